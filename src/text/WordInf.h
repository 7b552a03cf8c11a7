#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

/// Part-of-speech classes. The numbers are fixed: they are stored and shown as tag labels.
enum class PartOfSpeech : int {
    Unknown = 0,
    Noun = 1,
    Verb = 2,
    Adj = 3,
    Adv = 4,
    NounPlural = 5,
    VerbIng = 6,
    StopWord = 7,     ///< never assigned
    Punctuation = 8,
    Determiner = 9,
    Conjunction = 10,
    Preposition = 11,
    Pronoun = 12,
    Number = 13,
    VerbS = 14,       ///< never assigned
    VerbPast = 15,    ///< never assigned
};

/// The label of a class as it appears in tag strings ("Noun", "N(Plural)", "PUNC.", ...).
std::string_view Label(PartOfSpeech cls);

/// One word of a sentence: as written, its base form, its class and whether the class is settled.
/// Both texts are views, into the sentence, the dictionary or the parser's spellings: a word lives
/// no longer than the text it was split from.
class CWordInf {
public:
    explicit CWordInf(std::string_view text) : surface_(text), base_(text) {}

    std::string_view Surface() const { return surface_; }
    void SetSurface(std::string_view text)
    {
        surface_ = text;
        surfaceTables_ = kTablesUnknown;
    }
    std::string_view Base() const { return base_; }
    void SetBase(std::string_view text) { base_ = text; }
    /// The closed word tables the surface text is in (ClosedClasses), when the tagger looked them
    /// up and the surface has not changed since, so that the chunker need not ask again.
    std::optional<unsigned> SurfaceTables() const
    {
        return surfaceTables_ == kTablesUnknown ? std::nullopt : std::optional<unsigned>(surfaceTables_);
    }
    void SetSurfaceTables(unsigned tables) { surfaceTables_ = tables; }
    PartOfSpeech Class() const { return class_; }
    void SetClass(PartOfSpeech cls) { class_ = cls; }
    bool Ambiguous() const { return ambiguous_; }
    void SetAmbiguous(bool ambiguous) { ambiguous_ = ambiguous; }

    bool Is(PartOfSpeech cls) const { return class_ == cls; }
    template <typename... Classes>
    bool IsAnyOf(Classes... classes) const { return ((class_ == classes) || ...); }

private:
    static constexpr unsigned kTablesUnknown = ~0u;

    std::string_view surface_;
    std::string_view base_;
    PartOfSpeech class_ = PartOfSpeech::Unknown;
    unsigned surfaceTables_ = kTablesUnknown;
    bool ambiguous_ = false;
};

/// The few forms the tagger spells itself, a stem with its "e" restored, kept where words can
/// view them until the sentence is done with.
class CSpellings {
public:
    /// `stem` followed by `ending`, stored.
    std::string_view Join(std::string_view stem, std::string_view ending)
    {
        return texts_.emplace_back(std::string(stem).append(ending));
    }
    void Clear() { texts_.clear(); }

private:
    std::deque<std::string> texts_;  ///< a deque: adding a text moves none of the others
};
