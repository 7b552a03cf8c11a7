/*
 * Turns a ranking model into a compact byte string and back, and stores it in a file. The bytes
 * hold a magic word, version, kind, number of training documents and feature names, then the trees
 * or the weights, then the phrase statistics, and last a checksum over all before it. The decoder
 * reads the parts in exactly the order the encoder wrote them, so a change to one side needs the
 * same change on the other. Problems in the bytes surface as std::invalid_argument, which
 * ReadRankingModelFile turns into a FileError that names the file.
 */
#include "extraction/RankingModelFile.h"

#include "platform/Errors.h"
#include "platform/Files.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::string_view kMagic = "KVRANK";
// The decoder accepts this number and no other, so a change of the layout needs a new one.
constexpr std::uint8_t kVersion = 1;
// These numbers are written to files: a new kind needs a new number, and the present ones must
// keep their meaning.
enum class StoredKind : std::uint8_t { Logistic = 0, Boosted = 1 };

// The 64-bit FNV-1a hash: exclusive-or first, then multiply. The cast to unsigned char matters,
// because a negative char would otherwise extend its sign into the upper bits and give other
// checksums where char is signed.
std::uint64_t Fnv1a(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Appends values to one growing string. Nothing in the bytes tells a value's type, so CModelReader
// must be asked for the same types in the same order.
class CModelWriter {
public:
    void Byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    // Writes seven bits per byte, lowest first, with the top bit set while more follow. 127 takes
    // one byte; 300 becomes AC 02, as its low seven bits are 2C and the rest is 2. A negative int
    // cast to this type becomes a huge number, which the reader's Int refuses.
    void Count(std::uint64_t value)
    {
        for (; value >= 0x80; value >>= 7) Byte(static_cast<std::uint8_t>(value | 0x80));
        Byte(static_cast<std::uint8_t>(value));
    }
    void Text(std::string_view text)
    {
        Count(text.size());
        bytes_.append(text);
    }
    void Float32(float value) { Fixed(std::bit_cast<std::uint32_t>(value)); }
    void Float64(double value) { Fixed(std::bit_cast<std::uint64_t>(value)); }
    // Writes the lowest byte first whatever the byte order of the machine, so files can move
    // between machines: 0x01020304 becomes 04 03 02 01.
    template <typename Unsigned>
    void Fixed(Unsigned value)
    {
        for (std::size_t i = 0; i < sizeof value; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    // Gives direct access for what has no length in front: the magic word is appended through it,
    // the checksum computed from it and the result moved out of it.
    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;
};

/// Reads what CModelWriter wrote, every read checked against the end: a count never promises more
/// than the bytes left can hold, so that a damaged count cannot make it allocate without bound.
class CModelReader {
public:
    explicit CModelReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint8_t Byte()
    {
        if (bytes_.empty()) throw std::invalid_argument("it ends early");
        const auto value = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return value;
    }
    // The shifts run from 0 to 63, so a number has ten bytes at most. If the tenth still announces
    // another, the loop ends and the number is refused.
    std::uint64_t Count()
    {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t byte = Byte();
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) return value;
        }
        throw std::invalid_argument("it holds a number too long");
    }
    /// A count of items of at least `bytesEach` bytes each.
    std::size_t Items(std::size_t bytesEach)
    {
        // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 100
        // bytes left and 5 for each item, 20 passes and 21 throws. `bytesEach` must not be 0.
        const std::uint64_t count = Count();
        if (count > bytes_.size() / bytesEach) throw std::invalid_argument("it ends early");
        return static_cast<std::size_t>(count);
    }
    int Int()
    {
        const std::uint64_t value = Count();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            throw std::invalid_argument("it holds a number out of range");
        return static_cast<int>(value);
    }
    // The result is a view into the bytes being read, not a copy, so it is valid only as long as
    // they are.
    std::string_view Text()
    {
        const std::size_t size = Items(1);
        const std::string_view text = bytes_.substr(0, size);
        bytes_.remove_prefix(size);
        return text;
    }
    float Float32() { return std::bit_cast<float>(Fixed<std::uint32_t>()); }
    double Float64() { return std::bit_cast<double>(Fixed<std::uint64_t>()); }
    template <typename Unsigned>
    Unsigned Fixed()
    {
        if (bytes_.size() < sizeof(Unsigned)) throw std::invalid_argument("it ends early");
        Unsigned value = 0;
        // Without the cast to unsigned char, a byte of 0x80 or more could turn negative and set
        // all the bits above it.
        for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
            value |= static_cast<Unsigned>(static_cast<unsigned char>(bytes_[i])) << (8 * i);
        bytes_.remove_prefix(sizeof(Unsigned));
        return value;
    }
    bool AtEnd() const { return bytes_.empty(); }

private:
    std::string_view bytes_;
};

/// This version's index of each feature the file names, kFeatureCount for one it does not compute.
std::vector<std::size_t> ReadFeatureNames(CModelReader& reader)
{
    const auto& known = CRankingModel::FeatureNames();
    // Even an empty name takes its length byte, hence at least 1 byte for each. Position i of the
    // result stands for the file's i-th feature, so a file may list its features in another order
    // than this program.
    std::vector<std::size_t> indices(reader.Items(1));
    for (std::size_t& index : indices) {
        const std::string_view name = reader.Text();
        index = static_cast<std::size_t>(std::find(known.begin(), known.end(), name) - known.begin());
        if (index == known.size()) index = CRankingModel::kFeatureCount;
    }
    return indices;
}

std::string FeatureNameAt(std::size_t index) { return std::string(CRankingModel::FeatureNames()[index]); }

void WriteTrees(CModelWriter& writer, const CBoostedTrees& trees)
{
    writer.Float64(trees.BaseMargin());
    writer.Count(trees.Trees().size());
    for (const CBoostedTrees::Tree& tree : trees.Trees()) {
        writer.Count(tree.size());
        for (const CBoostedTrees::Node& node : tree) {
            // Shifted by one so that 0 can mark a leaf, which is how ReadTrees takes it: feature 0
            // is stored as 1. This relies on a leaf carrying the feature -1.
            writer.Count(static_cast<std::uint64_t>(node.feature + 1));
            if (node.IsLeaf()) {
                writer.Float32(node.leaf);
                continue;
            }
            writer.Float32(node.threshold);
            for (const int child : {node.yes, node.no, node.missing}) writer.Count(static_cast<std::uint64_t>(child));
        }
    }
}

CBoostedTrees ReadTrees(CModelReader& reader, const std::vector<std::size_t>& features)
{
    const double baseMargin = reader.Float64();
    std::vector<CBoostedTrees::Tree> trees(reader.Items(1));
    for (CBoostedTrees::Tree& tree : trees) {
        // The smallest node is a leaf, with 1 byte for its marker and 4 for its value. A split
        // takes at least 8, as its three children need a byte or more each.
        tree.resize(reader.Items(5));
        for (CBoostedTrees::Node& node : tree) {
            const std::uint64_t feature = reader.Count();
            if (feature == 0) {
                node.leaf = reader.Float32();
                continue;
            }
            // The stored number is the file's feature index plus 1, so the number of features
            // itself is still valid. It is then translated to this program's index, and a name
            // this program does not know is refused only when a split uses it.
            if (feature > features.size()) throw std::invalid_argument("a split names no feature of the file");
            if (features[feature - 1] == CRankingModel::kFeatureCount)
                throw std::invalid_argument("it splits on a feature this version does not compute");
            node.feature = static_cast<int>(features[feature - 1]);
            node.threshold = reader.Float32();
            node.yes = reader.Int();
            node.no = reader.Int();
            node.missing = reader.Int();
        }
    }
    return CBoostedTrees(baseMargin, std::move(trees), CRankingModel::kFeatureCount);
}

// Stricter than the trees: weights must be given for exactly the features known here. Dropping an
// unknown one or taking a missing one as 0 would change the scores without notice.
CRankingModel::Features ReadWeights(CModelReader& reader, const std::vector<std::size_t>& features)
{
    CRankingModel::Features weights{};
    std::vector<bool> given(CRankingModel::kFeatureCount);
    for (const std::size_t feature : features) {
        const double weight = reader.Float64();
        if (feature == CRankingModel::kFeatureCount)
            throw std::invalid_argument("it weighs a feature this version does not compute");
        weights[feature] = weight;
        given[feature] = true;
    }
    for (std::size_t f = 0; f < given.size(); ++f)
        if (!given[f]) throw std::invalid_argument("it lacks the weight of feature '" + FeatureNameAt(f) + "'");
    return weights;
}

void WriteStatistics(CModelWriter& writer, const PhraseStatisticsTable& statistics)
{
    std::vector<const PhraseStatisticsTable::value_type*> sorted;
    sorted.reserve(statistics.size());
    for (const auto& entry : statistics) sorted.push_back(&entry);
    // The table's own order is unspecified. Sorting makes the bytes depend on the contents alone
    // and puts keys with a common beginning next to each other, so that they can share it.
    std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    writer.Count(sorted.size());
    std::string_view previous;
    for (const auto* entry : sorted) {
        const std::string_view key = entry->first;
        // The number of leading bytes this key has in common with the one before. After "data
        // mine", the key "data mine system" is stored as 9 and " system"; the first key shares 0.
        const std::size_t shared =
            static_cast<std::size_t>(std::mismatch(key.begin(), key.end(), previous.begin(), previous.end()).first -
                                     key.begin());
        writer.Count(shared);
        writer.Text(key.substr(shared));
        writer.Count(static_cast<std::uint64_t>(entry->second.documents));
        writer.Count(static_cast<std::uint64_t>(entry->second.keyphraseDocuments));
        previous = key;
    }
}

PhraseStatisticsTable ReadStatistics(CModelReader& reader)
{
    // An entry has four parts, the shared length, the rest of the key and two counts, and each
    // takes at least one byte.
    const std::size_t count = reader.Items(4);
    PhraseStatisticsTable statistics;
    statistics.reserve(count);
    std::string key;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t shared = reader.Count();
        // This check ensures that the resize below can only shorten the key. What is left is the
        // shared beginning, to which the rest is appended.
        if (shared > key.size()) throw std::invalid_argument("a phrase shares more than the one before holds");
        key.resize(static_cast<std::size_t>(shared));
        key.append(reader.Text());
        const int documents = reader.Int();
        // The table gets a copy of the key, because the next round builds its own key from this
        // one.
        statistics.emplace(key, PhraseStatistics{documents, reader.Int()});
    }
    return statistics;
}

}  // namespace

std::string EncodeRankingModel(const CRankingModel& model)
{
    CModelWriter writer;
    writer.Bytes().append(kMagic);
    writer.Byte(kVersion);
    const CBoostedTrees* trees = model.Trees();
    writer.Byte(static_cast<std::uint8_t>(trees ? StoredKind::Boosted : StoredKind::Logistic));
    writer.Count(static_cast<std::uint64_t>(model.TrainingDocuments()));
    writer.Count(CRankingModel::kFeatureCount);
    for (const std::string_view name : CRankingModel::FeatureNames()) writer.Text(name);
    if (trees) {
        WriteTrees(writer, *trees);
    } else {
        writer.Float64(model.Bias());
        for (const double weight : model.Weights()) writer.Float64(weight);
    }
    WriteStatistics(writer, model.Statistics());
    // The checksum is computed before Fixed appends its eight bytes, so it covers everything from
    // the magic word on but not itself.
    writer.Fixed(Fnv1a(writer.Bytes()));
    return std::move(writer.Bytes());
}

CRankingModel DecodeRankingModel(std::string_view bytes)
{
    if (!bytes.starts_with(kMagic)) throw std::invalid_argument("it is not a ranking model file");
    // The subtraction below would wrap around for fewer than 8 bytes. With the magic word, the
    // least length is 6 + 8 = 14.
    if (bytes.size() < kMagic.size() + sizeof(std::uint64_t)) throw std::invalid_argument("it ends early");
    const std::string_view body = bytes.substr(0, bytes.size() - sizeof(std::uint64_t));
    // Compared before anything is parsed, so damage is reported as such and not as whatever odd
    // value it would produce further on.
    if (CModelReader(bytes.substr(body.size())).Fixed<std::uint64_t>() != Fnv1a(body))
        throw std::invalid_argument("it is damaged (its checksum does not match)");
    CModelReader reader(body.substr(kMagic.size()));
    if (const std::uint8_t version = reader.Byte(); version != kVersion)
        throw std::invalid_argument("it has format version " + std::to_string(version) + ", this program reads " +
                                    std::to_string(kVersion));
    const std::uint8_t kind = reader.Byte();
    const int trainingDocuments = reader.Int();
    const std::vector<std::size_t> features = ReadFeatureNames(reader);
    std::optional<CRankingModel> model;
    if (kind == static_cast<std::uint8_t>(StoredKind::Boosted)) {
        CBoostedTrees trees = ReadTrees(reader, features);
        // ReadStatistics is the one argument here that reads. The trees are read in a statement of
        // their own, since C++ leaves the order in which arguments are evaluated open; the same
        // goes for the bias and weights below.
        model.emplace(trainingDocuments, std::move(trees), ReadStatistics(reader));
    } else if (kind == static_cast<std::uint8_t>(StoredKind::Logistic)) {
        const double bias = reader.Float64();
        const CRankingModel::Features weights = ReadWeights(reader, features);
        model.emplace(trainingDocuments, bias, weights, ReadStatistics(reader));
    } else {
        throw std::invalid_argument("it holds a model of unknown kind " + std::to_string(kind));
    }
    // Bytes left over mean that the parts were not read as they were written, so the model is
    // refused even though each part could be read.
    if (!reader.AtEnd()) throw std::invalid_argument("it holds bytes past the model");
    return std::move(*model);
}

void WriteRankingModelFile(const std::filesystem::path& file, const CRankingModel& model)
{
    // Encoding comes before the file is opened, because opening empties it: if encoding throws,
    // the old file stays as it was.
    const std::string bytes = EncodeRankingModel(model);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the disk only on closing, so the test must follow it. The stream
    // keeps an earlier failure, so this one test covers opening, writing and closing.
    out.close();
    if (!out) throw FileError("Cannot write the ranking model file " + file.string(), file.string());
}

// Only builds the path; whether the file exists shows when it is read.
std::filesystem::path ShippedRankingModelFile(const std::filesystem::path& dataFolder)
{
    return dataFolder / "en" / "ranking.kvr";
}

CRankingModel ReadRankingModelFile(const std::filesystem::path& file)
{
    // Returns the error instead of throwing it, so that `throw` stands visibly at the places that
    // use it.
    const auto cannotRead = [&](const std::string& why) {
        return FileError("Cannot read the ranking model file " + file.string() + ": " + why, file.string());
    };
    std::string whyNot;
    const std::optional<std::string> bytes = ReadWholeFile(file, whyNot);
    if (!bytes) throw cannotRead(whyNot);
    // Only std::invalid_argument, which the decoder throws for bad contents, gets the file's name
    // added; other exceptions, such as running out of memory, pass through unchanged.
    try {
        return DecodeRankingModel(*bytes);
    } catch (const std::invalid_argument& damage) {
        throw cannotRead(damage.what());
    }
}
