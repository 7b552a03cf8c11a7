#include "text/TaggerFeatures.h"

#include "text/Characters.h"
#include "text/Dictionary.h"

namespace {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;

std::uint64_t HashBytes(std::string_view bytes)
{
    std::uint64_t hash = kFnvOffset;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

/// One feature: its kind with one or two values, its bits spread (splitmix64's finish), so that
/// its low bits pick table places well.
std::uint64_t Feature(unsigned kind, std::uint64_t value, std::uint64_t other = 0)
{
    std::uint64_t x = (value ^ (kind * 0x9e3779b97f4a7c15ull)) + other * 0xff51afd7ed558ccdull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

/// The shape of a word: X for an upper-case letter, x lower case, d digit, u a character beyond
/// ASCII, any other character itself; a run of one kind counts once ("Xx-d" for "Covid-19").
std::uint64_t ShapeOf(std::string_view surface)
{
    std::uint64_t hash = kFnvOffset;
    char last = 0;
    for (const char c : surface) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte of the character before
        const char kind = IsAsciiDigit(c) ? 'd' : c >= 'A' && c <= 'Z' ? 'X' : c >= 'a' && c <= 'z' ? 'x' : byte >= 0x80 ? 'u' : c;
        if (kind != last) hash = (hash ^ static_cast<unsigned char>(kind)) * 1099511628211ull;
        last = kind;
    }
    return hash;
}

/// Bits 0-3: the word has a noun, verb, adjective or adverb reading; bit 4: it is an irregular form.
int ReadingsOf(const IDictionary& dictionary, std::string_view word)
{
    if (word.empty()) return 0;
    const DictionaryAnswer answer = dictionary.GetPartOfSpeech(word);
    int bits = 0;
    for (int b = 0; b < 4; ++b) bits |= ((answer.scores >> (8 * b)) & 0xFF) != 0 ? 1 << b : 0;
    return bits | ((answer.flags & IDictionary::kIrregularForm) ? 16 : 0);
}

/// The readings of a word's stem, marked with the ending taken off: -ing (with an "e" put back
/// where the stem alone has none), -ed, -s or -es.
int StemReadingsOf(const IDictionary& dictionary, std::string_view lower)
{
    const std::size_t n = lower.size();
    if (n > 5 && lower.ends_with("ing")) {
        const std::string_view stem = lower.substr(0, n - 3);
        const int readings = ReadingsOf(dictionary, stem);
        return 32 | (readings ? readings : ReadingsOf(dictionary, std::string(stem) + 'e'));
    }
    if (n > 4 && lower.ends_with("ed"))
        return 64 | ReadingsOf(dictionary, lower.substr(0, n - 2)) | ReadingsOf(dictionary, lower.substr(0, n - 1));
    if (n > 3 && lower.ends_with('s') && !lower.ends_with("ss")) {
        const int readings = 96 | ReadingsOf(dictionary, lower.substr(0, n - 1));
        return lower.ends_with("es") ? readings | ReadingsOf(dictionary, lower.substr(0, n - 2)) : readings;
    }
    return 0;
}

enum FeatureKind : unsigned {
    kBias, kForm, kSuffix1, kSuffix2, kSuffix3, kPrefix1, kPrefix3, kShape, kReadings, kStemReadings,
    kPreviousTag, kPreviousTwoTags, kPreviousTagAndForm, kPreviousForm, kPreviousSuffix, kPreviousShape,
    kBeforePreviousForm, kNextForm, kNextSuffix, kNextShape, kNextReadings, kAfterNextForm, kFirstShape,
    kPreviousAndForm, kNextUsualTag, kAfterNextUsualTag, kPreviousTagAndNextUsual, kSuffixAndNextUsual,
    kTwoTagsBackAndSuffix,
};

/// The neighbour features of a place beyond the sentence: the same for every word there.
constexpr std::uint64_t kBeforeSentence = 1;
constexpr std::uint64_t kAfterSentence = 2;

/// A document has a few tens of thousands of spellings; past this many the kept ones are dropped.
constexpr std::size_t kMostSpellings = 200000;

}  // namespace

CTaggerSentence::Spelling CTaggerSentence::Edge()
{
    Spelling edge;
    edge.form = kBeforeSentence;
    edge.asPrevious = {Feature(kPreviousForm, kBeforeSentence), Feature(kPreviousSuffix, kBeforeSentence),
                       Feature(kPreviousShape, kBeforeSentence)};
    edge.asBeforePrevious = {Feature(kBeforePreviousForm, kBeforeSentence)};
    edge.asNext = {Feature(kNextForm, kAfterSentence), Feature(kNextSuffix, kAfterSentence),
                   Feature(kNextShape, kAfterSentence), Feature(kNextReadings, 99),
                   Feature(kNextUsualTag, kAfterSentence)};
    edge.asAfterNext = {Feature(kAfterNextForm, kAfterSentence), Feature(kAfterNextUsualTag, kAfterSentence)};
    return edge;
}

CTaggerSentence::Spelling& CTaggerSentence::Learn(const IDictionary& dictionary, std::string_view surface)
{
    std::string lowered(surface);
    for (char& c : lowered) c = IsAsciiDigit(c) ? '0' : ToAsciiLower(c);
    const std::string_view lower = lowered;
    const auto suffix = [&](std::size_t length) { return HashBytes(lower.substr(lower.size() - std::min(length, lower.size()))); };
    Spelling spelling;
    spelling.form = HashBytes(lower);
    spelling.usual = usualTags_(surface);
    // 3 and up: a tag; the values of the sentence's edges stay apart
    const auto usualTag = static_cast<std::uint64_t>(spelling.usual.tag + 4);
    spelling.shape = ShapeOf(surface);
    const auto readings = static_cast<std::uint64_t>(ReadingsOf(dictionary, surface));
    spelling.own = {Feature(kForm, spelling.form),
                    Feature(kSuffix1, suffix(1)),
                    Feature(kSuffix2, suffix(2)),
                    Feature(kSuffix3, suffix(3)),
                    Feature(kPrefix1, HashBytes(lower.substr(0, 1))),
                    Feature(kPrefix3, HashBytes(lower.substr(0, 3))),
                    Feature(kShape, spelling.shape),
                    Feature(kReadings, readings),
                    Feature(kStemReadings, static_cast<std::uint64_t>(StemReadingsOf(dictionary, lower))),
                    Feature(kBias, 0)};
    spelling.asPrevious = {Feature(kPreviousForm, spelling.form), Feature(kPreviousSuffix, suffix(3)),
                           Feature(kPreviousShape, spelling.shape)};
    spelling.asBeforePrevious = {Feature(kBeforePreviousForm, spelling.form)};
    spelling.asNext = {Feature(kNextForm, spelling.form), Feature(kNextSuffix, suffix(3)),
                       Feature(kNextShape, spelling.shape), Feature(kNextReadings, readings),
                       Feature(kNextUsualTag, usualTag)};
    spelling.asAfterNext = {Feature(kAfterNextForm, spelling.form), Feature(kAfterNextUsualTag, usualTag)};
    return spellings_.emplace(std::string(surface), spelling).first->second;
}

void CTaggerSentence::Prepare(const IDictionary& dictionary, const std::vector<std::string_view>& words)
{
    words_.clear();
    if (spellings_.size() >= kMostSpellings) {
        spellings_.clear();
        ++generation_;
    }
    for (const std::string_view surface : words) {
        const auto found = spellings_.find(surface);
        words_.push_back(found != spellings_.end() ? &found->second : &Learn(dictionary, surface));
    }
}

CTaggerSentence::Spelling& CTaggerSentence::At(std::ptrdiff_t i) const
{
    return i >= 0 && i < static_cast<std::ptrdiff_t>(words_.size()) ? *words_[static_cast<std::size_t>(i)] : edge_;
}

std::array<std::uint64_t, CTaggerSentence::kContextFeatures>
CTaggerSentence::ContextFeatures(std::size_t i, unsigned previous, unsigned beforePrevious) const
{
    const Spelling& word = *words_[i];
    const std::uint64_t previousForm = At(static_cast<std::ptrdiff_t>(i) - 1).form;
    // Whether a word after a noun is a verb or the noun's plural head shows in the word after it.
    const auto nextUsual = static_cast<std::uint64_t>(i + 1 < words_.size() ? words_[i + 1]->usual.tag + 4 : kAfterSentence);
    return {Feature(kPreviousTag, previous), Feature(kPreviousTwoTags, previous, beforePrevious),
            Feature(kPreviousTagAndForm, previous, word.form), Feature(kFirstShape, i == 0, word.shape),
            Feature(kPreviousAndForm, previousForm, word.form),
            Feature(kPreviousTagAndNextUsual, previous, nextUsual),
            Feature(kSuffixAndNextUsual, word.own[2], nextUsual),
            // "a crawler collects": a singular determiner two words back does not go with a plural
            Feature(kTwoTagsBackAndSuffix, beforePrevious, At(static_cast<std::ptrdiff_t>(i) - 2).form ^ word.own[2])};
}

void CTaggerSentence::FeaturesOf(std::size_t i, unsigned previous, unsigned beforePrevious, Features& f) const
{
    const auto at = static_cast<std::ptrdiff_t>(i);
    auto out = f.begin();
    const auto add = [&](const auto& group) { out = std::copy(group.begin(), group.end(), out); };
    add(At(at).own);
    add(At(at - 1).asPrevious);
    add(At(at - 2).asBeforePrevious);
    add(At(at + 1).asNext);
    add(At(at + 2).asAfterNext);
    add(ContextFeatures(i, previous, beforePrevious));
}
