/*
 * Holds the weights of a trained part-of-speech tagger and turns the feature hashes of a word into
 * a score for each tag. The constructor and Load both fill the tags, the words' usual tags and a
 * row of weights per feature, then build a bucket table that leads from a feature hash to its row.
 * To score a word, SumOf finds the rows through RowOf and adds them up, and BestTag picks the
 * highest sum. Serialize and Load describe the same byte layout and must change together. Failures
 * are thrown as TaggerModelError.
 */
#include "text/TaggerModel.h"

#include "platform/Files.h"
#include "platform/ReplaceFile.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

static_assert(std::endian::native == std::endian::little, "the model file is read and written in place");

namespace {

constexpr std::string_view kMagic = "KORVELTG";
// Load accepts this number alone, so a change to the layout Serialize writes needs a new one.
constexpr std::uint32_t kVersion = 1;

/// FNV-1a over the bytes: a damaged file is told by its last eight bytes.
std::uint64_t Checksum(std::string_view bytes)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

class CWriter {
public:
    template <typename Number>
    void Put(Number value)
    {
        // The number's own bytes go out with no padding or type mark, so Load must ask for the
        // same types in the same order.
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void PutText(std::string_view text)
    {
        // The length takes one byte, so a text may have at most 255 bytes.
        Put(static_cast<std::uint8_t>(text.size()));
        bytes_.append(text);
    }
    void PutRaw(std::string_view raw) { bytes_.append(raw); }
    std::string Take()
    {
        // The checksum covers what was put before it, so this call comes last; it also moves the
        // bytes out of the writer.
        Put(Checksum(bytes_));
        return std::move(bytes_);
    }

private:
    std::string bytes_;
};

class CReader {
public:
    CReader(std::string_view bytes, const std::filesystem::path& file) : bytes_(bytes), file_(file) {}

    template <typename Number>
    Number Get()
    {
        Number value;
        // Copied rather than cast, since numbers follow texts of varying length and may lie
        // unaligned.
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }
    std::string GetText() { return std::string(Take(Get<std::uint8_t>())); }
    std::string_view Take(std::size_t size)
    {
        // Compared with what is left, not by adding to at_, so a huge size cannot wrap around; at_
        // never passes the end.
        if (size > bytes_.size() - at_) Fail("it ends early");
        const std::string_view part = bytes_.substr(at_, size);
        at_ += size;
        return part;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - at_; }
    [[noreturn]] void Fail(const std::string& why) const
    {
        throw TaggerModelError("the part-of-speech model " + file_.string() + " cannot be used: " + why);
    }

private:
    std::string_view bytes_;
    // A reference, so the path must outlive the reader.
    const std::filesystem::path& file_;
    std::size_t at_ = 0;
};

}  // namespace

// The part before the first underscore picks the class and the ending refines it: "NOUN_PL" gives
// NounPlural, "VERB_ING" gives VerbIng. An ending matters only to nouns and verbs; "ADJ_PL" is
// still Adj. A tag without an underscore is taken whole.
PartOfSpeech ClassOfModelTag(std::string_view tag)
{
    using enum PartOfSpeech;
    const bool plural = tag.ends_with("_PL");
    const bool ing = tag.ends_with("_ING");
    const std::string_view universal = tag.substr(0, tag.find('_'));
    if (universal == "NOUN" || universal == "PROPN") return plural ? NounPlural : Noun;
    if (universal == "VERB" || universal == "AUX") return ing ? VerbIng : Verb;
    if (universal == "ADJ") return Adj;
    if (universal == "ADV" || universal == "PART" || universal == "INTJ") return Adv;
    if (universal == "ADP") return Preposition;
    if (universal == "CCONJ" || universal == "SCONJ") return Conjunction;
    if (universal == "DET") return Determiner;
    if (universal == "PRON") return Pronoun;
    if (universal == "NUM" || universal == "SYM") return Number;
    if (universal == "PUNCT") return Punctuation;
    return Unknown;  // X: foreign words, typos and the like join no phrase
}

CTaggerModel::CTaggerModel(std::vector<std::string> tags, const UsualTags& words, const FeatureWeights& weights)
    : tags_(std::move(tags)), words_(words.begin(), words.end())
{
    if (tags_.empty() || tags_.size() > kMaxTags) throw TaggerModelError("a part-of-speech model has 1 to 32 tags");
    NameClasses();
    for (const auto& [hash, featureWeights] : weights) AddRow(hash, featureWeights.data(), featureWeights.size());
    Index();
}

void CTaggerModel::NameClasses()
{
    // classes_[t] belongs to tags_[t], so this runs again whenever the tags are set.
    classes_.clear();
    for (const std::string& tag : tags_) classes_.push_back(ClassOfModelTag(tag));
}

// rows_ and rowFeatures_ grow together, as one index serves both. Tags without a weight here keep
// the value of a new row, and a tag given twice keeps its last weight. The row is not found until
// Index has run.
void CTaggerModel::AddRow(std::uint64_t hash, const Weight* weights, std::size_t count)
{
    Row::Bytes& row = rows_.emplace_back();
    for (std::size_t w = 0; w < count; ++w) row[weights[w].tag] = weights[w].value;
    rowFeatures_.push_back(hash);
}

void CTaggerModel::Index()
{
    // Two choices of four places each: up to three quarters full, a feature nearly always finds
    // room; when one does not, the table doubles.
    std::size_t size = 16;
    while (size * kBucketEntries * 3 < rows_.size() * 4) size *= 2;
    // A row that finds no room makes every row start over in an empty table of twice the size;
    // entries already placed are never moved aside. With 49 rows the loop above has gone from 16
    // buckets to 32, since 16 * 4 * 3 = 192 is below 49 * 4 = 196.
    for (;; size *= 2) {
        buckets_.assign(size, Bucket{});
        mask_ = size - 1;
        const auto place = [&](std::uint32_t row) {
            const std::uint64_t feature = rowFeatures_[row];
            for (const std::size_t b : {FirstBucket(feature), SecondBucket(feature)})
                for (Entry& entry : buckets_[b].entries)
                    if (entry.check == 0) {
                        entry = {CheckOf(feature), row};
                        return true;
                    }
            return false;
        };
        // Row 0 gets no entry: it is RowOf's answer for a feature the table does not hold.
        std::uint32_t row = 1;
        while (row < rows_.size() && place(row)) ++row;
        if (row == rows_.size()) return;
    }
}

std::uint32_t CTaggerModel::RowOf(std::uint64_t feature) const
{
    // Masks, not branches: whether an entry matches cannot be guessed.
    const std::uint32_t check = CheckOf(feature);
    std::uint32_t row = 0;
    // A match negates 1 to all ones and lets the row through; a miss gives 0. A match at row 7
    // thus yields 7 whatever the other entries hold, and reading the same bucket twice changes
    // nothing.
    for (const std::size_t b : {FirstBucket(feature), SecondBucket(feature)})
        for (const Entry& entry : buckets_[b].entries) row |= -static_cast<std::uint32_t>(entry.check == check) & entry.row;
    return row;
}

// Takes at most kMaxFeatures features, which is not checked here. All buckets are asked for before
// the first is read, so the memory fetches overlap instead of being waited for one by one.
CTaggerModel::Row CTaggerModel::SumOf(std::span<const std::uint64_t> features) const
{
    for (const std::uint64_t feature : features) {
        __builtin_prefetch(&buckets_[FirstBucket(feature)]);
        __builtin_prefetch(&buckets_[SecondBucket(feature)]);
    }
    std::uint32_t rows[kMaxFeatures];
    for (std::size_t f = 0; f < features.size(); ++f) rows[f] = RowOf(features[f]);
    Row sum;
    // An unknown feature adds row 0, so no branch is needed for it.
    for (std::size_t f = 0; f < features.size(); ++f) sum += rows_[rows[f]];
    return sum;
}

std::uint8_t CTaggerModel::BestTag(const Row& scores) const
{
    std::size_t best = 0;
    // Only places that have a tag are compared, and a tie goes to the lower index.
    for (std::size_t t = 1; t < tags_.size(); ++t)
        if (scores.weights[t] > scores.weights[best]) best = t;
    return static_cast<std::uint8_t>(best);
}

// The view points into tags_, so it must not outlive the model.
std::string_view CTaggerModel::UniversalTag(std::size_t tag) const
{
    const std::string_view name = tags_[tag];
    return name.substr(0, name.find('_'));
}

UsualTag CTaggerModel::UsualTagOf(std::string_view word) const
{
    const auto found = words_.find(word);
    // An unknown word gets tag -1 and is not sure.
    return found == words_.end() ? UsualTag{} : found->second;
}

std::string CTaggerModel::Serialize() const
{
    CWriter out;
    out.PutRaw(kMagic);
    out.Put(kVersion);
    out.Put(static_cast<std::uint32_t>(tags_.size()));
    for (const std::string& tag : tags_) out.PutText(tag);
    // Sorted so that equal models give equal bytes, whatever the order of the hash table.
    const std::map<std::string_view, UsualTag> sortedWords(words_.begin(), words_.end());
    out.Put(static_cast<std::uint32_t>(sortedWords.size()));
    for (const auto& [word, usual] : sortedWords) {
        out.PutText(word);
        // The tag must be a real index: -1 would become 255, which Load refuses.
        out.Put(static_cast<std::uint8_t>(usual.tag));
        out.Put(static_cast<std::uint8_t>(usual.sure));
    }
    std::map<std::uint64_t, std::size_t> features;  // by hash: the file does not depend on the order of rows
    for (std::size_t row = 1; row < rows_.size(); ++row) features.emplace(rowFeatures_[row], row);
    out.Put(static_cast<std::uint32_t>(features.size()));
    for (const auto& [hash, row] : features) {
        const Row::Bytes& weights = rows_[row];
        std::uint8_t count = 0;
        // Zero weights are left out, so a feature with three weights takes 8 + 1 + 3 * 2 = 15
        // bytes.
        for (std::size_t t = 0; t < tags_.size(); ++t) count += weights[t] != 0;
        out.Put(hash);
        out.Put(count);
        for (std::size_t t = 0; t < tags_.size(); ++t) {
            if (weights[t] == 0) continue;
            out.Put(static_cast<std::uint8_t>(t));
            out.Put(static_cast<std::int8_t>(weights[t]));
        }
    }
    return out.Take();
}

void CTaggerModel::Save(const std::filesystem::path& file) const
{
    const std::string why = ReplaceFile(file, Serialize(), Flush::ToKernel);
    if (!why.empty()) throw TaggerModelError("cannot write the part-of-speech model " + file.string() + ": " + why);
}

CTaggerModel CTaggerModel::Load(const std::filesystem::path& file)
{
    const std::optional<std::string> read = ReadWholeFile(file);
    if (!read) throw TaggerModelError("the part-of-speech model " + file.string() + " cannot be opened");
    const std::string& bytes = *read;
    CReader check(bytes, file);
    // The size is tested first because the subtraction below needs at least eight bytes.
    if (bytes.size() < kMagic.size() + sizeof(std::uint64_t) || bytes.compare(0, kMagic.size(), kMagic) != 0)
        check.Fail("it is not a part-of-speech model");
    const std::string_view body = std::string_view(bytes).substr(0, bytes.size() - sizeof(std::uint64_t));
    std::uint64_t stored;
    std::memcpy(&stored, bytes.data() + body.size(), sizeof stored);
    if (stored != Checksum(body)) check.Fail("it is damaged");

    // This reader stops before the checksum, so reaching its end means every byte was accounted
    // for.
    CReader body_(body, file);
    body_.Take(kMagic.size());
    if (body_.Get<std::uint32_t>() != kVersion) body_.Fail("it was written by another version");
    CTaggerModel model;
    const auto tagCount = body_.Get<std::uint32_t>();
    if (tagCount == 0 || tagCount > kMaxTags) body_.Fail("it has no usable tags");
    for (std::uint32_t t = 0; t < tagCount; ++t) model.tags_.push_back(body_.GetText());
    const auto wordCount = body_.Get<std::uint32_t>();
    // A word takes 3 bytes at least: room is made before a byte is trusted.
    if (wordCount > body_.Left() / 3) body_.Fail("it ends early");
    model.words_.reserve(wordCount);
    for (std::uint32_t w = 0; w < wordCount; ++w) {
        std::string word = body_.GetText();
        const auto tag = body_.Get<std::uint8_t>();
        const auto sure = body_.Get<std::uint8_t>();
        if (tag >= tagCount || sure > 1) body_.Fail("a word has a tag it does not name");
        model.words_.emplace(std::move(word), UsualTag{tag, sure == 1});
    }
    const auto featureCount = body_.Get<std::uint32_t>();
    // A feature takes 11 bytes at least: the rows are made room for before a byte is trusted.
    if (featureCount > body_.Left() / 11) body_.Fail("it ends early");
    model.NameClasses();
    // One more than the features, for row 0.
    model.rows_.reserve(std::size_t{featureCount} + 1);
    model.rowFeatures_.reserve(std::size_t{featureCount} + 1);
    Weight weights[kMaxTags];
    for (std::uint32_t f = 0; f < featureCount; ++f) {
        const auto hash = body_.Get<std::uint64_t>();
        const auto count = body_.Get<std::uint8_t>();
        // As tagCount is at most kMaxTags, this also keeps the loop below inside `weights`.
        if (count == 0 || count > tagCount) body_.Fail("a feature has more weights than tags");
        for (std::uint8_t w = 0; w < count; ++w) {
            weights[w].tag = body_.Get<std::uint8_t>();
            weights[w].value = body_.Get<std::int8_t>();
            // AddRow uses the tag as an index without a check of its own.
            if (weights[w].tag >= tagCount) body_.Fail("a weight has a tag it does not name");
            if (weights[w].value == 0 || weights[w].value < -kLargestWeight) body_.Fail("a weight is out of range");
        }
        model.AddRow(hash, weights, count);
    }
    if (!body_.AtEnd()) body_.Fail("it has bytes after its weights");
    // Comes after the last AddRow, because the table's size and entries are worked out from the
    // finished rows.
    model.Index();
    return model;
}
