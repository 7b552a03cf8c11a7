#pragma once

#include "text/TaggerFeatures.h"
#include "text/WordInf.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// A part-of-speech model file that cannot be used; the message names the file and says why.
class TaggerModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where the English part-of-speech model lies in the program's data folder.
inline std::filesystem::path EnglishTaggerModelFile(const std::filesystem::path& dataFolder)
{
    return dataFolder / "en" / "tagger.kvt";
}

/// The class the noun-phrase chunker knows for a model tag ("NOUN_PL" is a plural noun).
PartOfSpeech ClassOfModelTag(std::string_view tag);

/// The weights of a trained part-of-speech tagger (an averaged perceptron) and the words it knows,
/// as one compact file: the tags, the words met often enough with their usual tag, and per
/// feature (a 64-bit hash, TaggerFeatures.h) the tags it speaks for, with their weights.
///
/// Weighing features reads a row of 8-bit weights, one per tag, for each, found in a table of
/// two-choice buckets; a feature the model lacks reads a row of zeros. Nothing on the way depends
/// on what was found, so the reads of several features overlap and no guess of the processor's
/// can go wrong.
class CTaggerModel {
public:
    /// The most tags a model has, and the most features one word is weighed by.
    static constexpr std::size_t kMaxTags = 32;
    static constexpr std::size_t kMaxFeatures = 32;
    /// The largest weight in size: a weight is a byte, and the weights of kMaxFeatures features
    /// add up in 16 bits.
    static constexpr int kLargestWeight = 127;
    /// What a feature adds to the score of one tag.
    struct Weight {
        std::uint8_t tag;
        std::int8_t value;
    };
    /// Each feature's weights, none of them 0, none larger in size than kLargestWeight.
    using FeatureWeights = std::map<std::uint64_t, std::vector<Weight>>;
    /// A score per tag: the weights of a feature, or their sum over several. The lanes add as
    /// one vector: a handful of instructions whatever the processor's vector width.
    struct Row {
        using Lanes = std::int16_t __attribute__((vector_size(2 * kMaxTags)));
        using Bytes = std::int8_t __attribute__((vector_size(kMaxTags)));
        Lanes weights = {};
        Row& operator+=(const Row& other)
        {
            weights += other.weights;
            return *this;
        }
        Row& operator+=(const Bytes& other)
        {
            weights += __builtin_convertvector(other, Lanes);
            return *this;
        }
    };

    /// `tags` are model tags as the treebank reader makes them (ModelTagOf); `words` gives words,
    /// as written, their usual tag.
    using UsualTags = std::map<std::string, UsualTag, std::less<>>;
    CTaggerModel(std::vector<std::string> tags, const UsualTags& words, const FeatureWeights& weights);

    /// Reads a model file. Throws TaggerModelError naming the file when it is missing, damaged or
    /// of another version.
    static CTaggerModel Load(const std::filesystem::path& file);
    /// The file's bytes; the same model gives the same bytes.
    std::string Serialize() const;
    /// Writes the file whole or throws TaggerModelError.
    void Save(const std::filesystem::path& file) const;

    std::size_t TagCount() const { return tags_.size(); }
    const std::string& TagName(std::size_t tag) const { return tags_[tag]; }
    /// The universal part of speech of a tag ("NOUN" for "NOUN_PL").
    std::string_view UniversalTag(std::size_t tag) const;
    /// The class the noun-phrase chunker knows for a tag.
    PartOfSpeech ClassOf(std::size_t tag) const { return classes_[tag]; }
    /// The usual tag of a word, as written.
    UsualTag UsualTagOf(std::string_view word) const;
    /// The sum of the features' weights; of at most kMaxFeatures features, with what it adds to.
    Row SumOf(std::span<const std::uint64_t> features) const;
    /// The tag that scores highest, the first of equals.
    std::uint8_t BestTag(const Row& scores) const;

private:
    static constexpr std::size_t kBucketEntries = 4;
    struct Entry {
        std::uint32_t check = 0;  ///< a part of the feature's hash the bucket indexes do not use; 0: empty
        std::uint32_t row = 0;
    };
    struct Bucket {
        Entry entries[kBucketEntries];
    };
    static std::uint32_t CheckOf(std::uint64_t feature) { return static_cast<std::uint32_t>(feature >> 32) | 1u; }
    std::size_t FirstBucket(std::uint64_t feature) const { return feature & mask_; }
    std::size_t SecondBucket(std::uint64_t feature) const { return (feature >> 16) & mask_; }
    /// The feature's row, or row 0 (all zeros) when the model lacks it.
    std::uint32_t RowOf(std::uint64_t feature) const;

    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
    };

    CTaggerModel() = default;
    /// Fills the classes from the tags.
    void NameClasses();
    /// Adds a feature's row; its place in the table comes with Index.
    void AddRow(std::uint64_t hash, const Weight* weights, std::size_t count);
    /// Places every row's feature in the bucket table, made large enough for all of them.
    void Index();

    std::vector<std::string> tags_;
    std::vector<PartOfSpeech> classes_;
    std::unordered_map<std::string, UsualTag, WordHash, std::equal_to<>> words_;
    std::vector<Row::Bytes> rows_ = std::vector<Row::Bytes>(1);  ///< row 0 is the zeros of a missing feature
    std::vector<std::uint64_t> rowFeatures_ = std::vector<std::uint64_t>(1);  ///< each row's feature
    std::vector<Bucket> buckets_;
    std::size_t mask_ = 0;
};
