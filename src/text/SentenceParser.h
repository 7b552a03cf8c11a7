#pragma once

#include "text/ChunkPhrases.h"
#include "text/TextList.h"
#include "text/TrainedTagger.h"
#include "text/WordInf.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CTaggerModel;
class IDictionary;

/// Noun-phrase candidates of one piece of text; entry k of each list describes the same phrase.
struct PhraseCandidates {
    CTextList phrases;  ///< the candidate keyphrases, in the order found
    CTextList bases;    ///< their words' base forms joined by single spaces
    CTextList tags;     ///< their words' class labels joined by single spaces
};

/// Turns one piece of text (a sentence, a paragraph or a query) into words and, in noun-phrase
/// mode, tags them and chunks them into noun-phrase candidates. One parser serves piece after
/// piece, reusing its word and phrase buffers.
///
/// The words are tagged by a trained model when the parser is given one, else by the English rules.
/// The words view the text parsed: it must outlive them (until the next Parse or ReleaseWords).
class CSentenceParser {
public:
    explicit CSentenceParser(const IDictionary& dictionary, const CTaggerModel* tagger = nullptr);
    /// A parser that has parsed `text`.
    CSentenceParser(const IDictionary& dictionary, std::string_view text, bool analyse,
                    const CTaggerModel* tagger = nullptr);
    /// A temporary string would leave the words viewing freed memory.
    template <typename Text>
        requires std::same_as<Text, std::string>
    CSentenceParser(const IDictionary&, Text&&, bool, const CTaggerModel* = nullptr) = delete;

    /// Replaces the words and phrases with those of `text`. With `analyse` the words are tagged and
    /// chunked; without it they keep class Unknown and there are no phrases.
    void Parse(std::string_view text, bool analyse);
    template <typename Text>
        requires std::same_as<Text, std::string>
    void Parse(Text&&, bool) = delete;

    /// Appends the surface text of every word that starts with a letter (single-word mode).
    void CollectWords(std::vector<std::string>& terms) const;
    /// Appends every phrase text (noun-phrase mode).
    void CollectPhrases(std::vector<std::string>& terms) const;
    /// Drops the words and every phrase list.
    void ReleaseWords();

    const std::vector<CWordInf>& Words() const { return words_; }
    const PhraseCandidates& Phrases() const { return phrases_; }

    /// True when more than 40% of the letters of `text` are lower case.
    static bool IsMixedCase(std::string_view text);

private:
    void SplitText(std::string_view text);
    void SplitToken(std::string_view token, bool semicolon);
    void SplitSemicolon(std::string_view token);
    void AddWord(std::string_view text) { words_.emplace_back(text); }

    const IDictionary& dictionary_;
    std::vector<CWordInf> words_;
    CSpellings spellings_;
    std::optional<CTrainedTagger> trainedTagger_;  ///< none: the rules tag
    CPhraseChunker chunker_;
    PhraseCandidates phrases_;
};
