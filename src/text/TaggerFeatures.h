#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IDictionary;

/// The tag a word takes most often in the training sentences, and whether it always takes it
/// (a sure word is tagged without weighing).
struct UsualTag {
    int tag = -1;  ///< -1: a word seldom or never met
    bool sure = false;
};

/// The features a trained part-of-speech tagger weighs for one word of a sentence, each a 64-bit
/// hash of its kind and its values: the word, its prefixes, suffixes and shape, what the
/// dictionary knows of it and of its stem, the two words on either side, and the tags given to the
/// two words before. Training and tagging read the same features through this one class.
///
/// What the features need of a word alone is worked out once per spelling and kept for the
/// sentences after, since a document repeats its words. Most features read one word only, as
/// itself or as a neighbour of the word weighed, so a tagger may add up their weights once per
/// spelling too: only the few context features that read two words or the tags before change from
/// word to word.
class CTaggerSentence {
public:
    /// The tag index that stands before a sentence's first word.
    static constexpr unsigned kStartTag = 255;
    static constexpr std::size_t kContextFeatures = 8;

    /// The usual tags of words; the features read them of the words after the one weighed,
    /// whose tags are not chosen yet.
    using UsualTags = std::function<UsualTag(std::string_view word)>;

    explicit CTaggerSentence(UsualTags usualTags) : usualTags_(std::move(usualTags)) {}

    /// What a word's spelling tells: its features as the word weighed, and as each of the
    /// neighbours of a word weighed.
    struct Spelling {
        std::uint64_t form = 0;                     ///< of the word lower-cased, digits as '0'
        UsualTag usual;
        std::array<std::uint64_t, 10> own{};        ///< form, suffixes, prefixes, shape, readings, bias
        std::array<std::uint64_t, 3> asPrevious{};  ///< form, suffix and shape, read from the word after
        std::array<std::uint64_t, 1> asBeforePrevious{};
        std::array<std::uint64_t, 5> asNext{};      ///< form, suffix, shape, readings and usual tag
        std::array<std::uint64_t, 2> asAfterNext{}; ///< form and usual tag
        std::uint64_t shape = 0;
        /// A tagger's own note on this spelling (an index of its own), -1 until it makes one.
        int taggerNote = -1;
    };
    static constexpr std::size_t kFeatureCount = 10 + 3 + 1 + 5 + 2 + kContextFeatures;
    using Features = std::array<std::uint64_t, kFeatureCount>;

    /// Starts a sentence of these words, as written; the views must outlive the sentence's use.
    void Prepare(const IDictionary& dictionary, const std::vector<std::string_view>& words);

    std::size_t Size() const { return words_.size(); }
    /// Word i's spelling, or for a place before the first word or after the last the edge of
    /// the sentence, whose neighbour features every such place shares.
    Spelling& At(std::ptrdiff_t i) const;
    bool IsEdge(const Spelling& spelling) const { return &spelling == &edge_; }
    /// Counts the times the kept spellings were dropped (and their taggers' notes with them).
    std::size_t Generation() const { return generation_; }

    /// The features of word i that read two words or the tags before it.
    std::array<std::uint64_t, kContextFeatures> ContextFeatures(std::size_t i, unsigned previous,
                                                                unsigned beforePrevious) const;
    /// Every feature of word i after words tagged `previous` and `beforePrevious`.
    void FeaturesOf(std::size_t i, unsigned previous, unsigned beforePrevious, Features& features) const;

private:
    Spelling& Learn(const IDictionary& dictionary, std::string_view surface);

    struct SpellingHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    UsualTags usualTags_;
    std::vector<Spelling*> words_;  ///< into spellings_, whose elements stay where they are
    std::unordered_map<std::string, Spelling, SpellingHash, std::equal_to<>> spellings_;
    mutable Spelling edge_ = Edge();
    std::size_t generation_ = 0;

    static Spelling Edge();
};
