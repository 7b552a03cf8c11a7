#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

/// What the dictionary knows of a word.
struct DictionaryAnswer {
    /// Four class scores, byte 0 noun, byte 1 verb, byte 2 adjective, byte 3 adverb (read signed);
    /// 0 means "not of that class".
    unsigned scores = 0;
    unsigned long flags = 0;
    /// The base form when `flags` has kIrregularForm, else empty. It views the dictionary's own
    /// text or the word asked, and lives as long as both.
    std::string_view base;
};

/// The English word dictionary as the text analysis sees it. The parser is given a reference to
/// one, so that tests can stand in a dictionary with fixed scores.
class IDictionary {
public:
    /// Any of these flag bits: the scores are not an ordinary lemma reading.
    static constexpr unsigned long kNotALemmaMask = 0x00100EDA;
    /// The word is an irregular inflected form; the answer carries its base form.
    static constexpr unsigned long kIrregularForm = 0x00100000;

    virtual ~IDictionary() = default;

    /// The scores and flags of a word, asked ignoring case; all 0 for an unknown or empty word.
    virtual DictionaryAnswer GetPartOfSpeech(std::string_view word) const = 0;
    /// True for words and phrases that must never become keyphrases; case does not matter.
    virtual bool IsException(std::string_view text) const = 0;
};

/// Score bytes packed as DictionaryAnswer holds them.
inline unsigned PackScores(unsigned noun, unsigned verb, unsigned adjective, unsigned adverb)
{
    return (noun & 0xFF) | (verb & 0xFF) << 8 | (adjective & 0xFF) << 16 | (adverb & 0xFF) << 24;
}

/// The dictionary component over its data folder `dict/` (generated from WordNet 3.0 at build time):
/// `words.kvd` with lemma scores and irregular forms, `exceptions.txt` with the never-keyphrases.
class CDictionary final : public IDictionary {
public:
    explicit CDictionary(std::filesystem::path folder);
    ~CDictionary() override;
    CDictionary(CDictionary&&) noexcept;
    CDictionary& operator=(CDictionary&&) noexcept;

    /// Loads the data folder; false when it is missing or damaged (never throws on bad data).
    bool LoadDictionary();

    DictionaryAnswer GetPartOfSpeech(std::string_view word) const override;
    bool IsException(std::string_view text) const override;

private:
    struct Data;
    std::filesystem::path folder_;
    std::unique_ptr<Data> data_;
};
