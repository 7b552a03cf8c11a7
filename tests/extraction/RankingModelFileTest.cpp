/*
 * Checks that a ranking model survives being written as bytes or as a file, and that bytes which
 * are not a whole, known model are refused with a telling message. Sample models are encoded and
 * decoded, then compared by nodes, scores and sorted statistics. For the refusals, good bytes are
 * altered and, where a check behind the checksum is meant, sealed again before decoding. The bytes
 * begin with a six-byte magic, then a version byte and a kind byte, and end with an eight-byte
 * checksum. Decoding reports damage as std::invalid_argument, reading a file as FileError.
 */
#include "extraction/RankingModelFile.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

using Node = CBoostedTrees::Node;

/// Two small trees, thresholds and leaves that need every digit of a float, and statistics of
/// phrases and words that share their first bytes.
CRankingModel Boosted(PhraseStatisticsTable statistics = {{"neural network", {7, 3}},
                                                          {"neural", {9, 0}},
                                                          {"#network", {12, 5}},
                                                          {"caf\xC3\xA9", {1, 1}}})
{
    // A first field of -1 marks a leaf, whose value is the last field; other nodes begin with a
    // feature index and name their children by position in the tree. The first tree goes from node
    // 0 to leaf 1 or node 2, and from there to leaf 3 or 4. Feature 31 is the last index the model
    // has.
    CBoostedTrees trees(-0.3125,
                        {{Node{1, 0.1F, 1, 2, 2, 0}, Node{-1, 0, 0, 0, 0, -0.123456789F}, Node{31, 1e-7F, 3, 4, 3, 0},
                          Node{-1, 0, 0, 0, 0, 0.75F}, Node{-1, 0, 0, 0, 0, 2.5F}},
                         {Node{-1, 0, 0, 0, 0, 1.0F / 3}}},
                        CRankingModel::kFeatureCount);
    return CRankingModel(2637, std::move(trees), std::move(statistics));
}

/// "key:documents/keyphrase documents" of every phrase, sorted.
std::vector<std::string> Rendered(const CRankingModel& model)
{
    std::vector<std::string> rows;
    for (const auto& [key, statistics] : model.Statistics())
        rows.push_back(key + ":" + std::to_string(statistics.documents) + "/" +
                       std::to_string(statistics.keyphraseDocuments));
    // The table promises no order, so two equal tables could otherwise render differently.
    std::sort(rows.begin(), rows.end());
    return rows;
}

/// The bytes with their checksum made right again after a change, so that what the reader meets
/// is the change, not the damage.
std::string Resealed(std::string bytes)
{
    // Drops the old checksum, so the input must hold at least 8 bytes.
    bytes.resize(bytes.size() - 8);
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // This is 64-bit FNV-1a and must match the encoder's checksum. The cast keeps bytes from 0x80
    // up from being sign-extended into the high bits of the hash, and the multiplication is meant
    // to wrap.
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ull;
    // Lowest byte first: a hash of 0x0102030405060708 ends the file as 08 07 06 05 04 03 02 01.
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(hash >> (8 * i)));
    return bytes;
}

/// What decoding the bytes says is wrong with them, or "decoded".
std::string Complaint(std::string_view bytes)
{
    // Only std::invalid_argument counts as a refusal; another exception escapes and fails the
    // test.
    try {
        DecodeRankingModel(bytes);
        return "decoded";
    } catch (const std::invalid_argument& damage) {
        return damage.what();
    }
}

TEST(RankingModelFile, BoostedAndLogisticModelsComeBackAsTheyWere)
{
    const CRankingModel boosted = Boosted();
    const CRankingModel decoded = DecodeRankingModel(EncodeRankingModel(boosted));
    EXPECT_EQ(decoded.TrainingDocuments(), 2637);
    ASSERT_NE(decoded.Trees(), nullptr);
    EXPECT_EQ(decoded.Trees()->BaseMargin(), -0.3125);
    EXPECT_TRUE(decoded.Trees()->Trees() == boosted.Trees()->Trees()) << "every node to the last bit";
    EXPECT_EQ(Rendered(decoded), Rendered(boosted));
    for (const CandidateFacts& facts : {CandidateFacts{2, 1, 10, 2, 0, {}}, CandidateFacts{1, 0, 1, 3, 0.5, {}}})
        EXPECT_EQ(decoded.Score("neural network", facts), boosted.Score("neural network", facts));

    CRankingModel::Features weights{};
    // The weights run from -1/3 upwards through zero, and most need every digit of a double, so a
    // rounded one would show in the exact comparison.
    for (std::size_t f = 0; f < weights.size(); ++f) weights[f] = 0.1 * static_cast<double>(f) - 1.0 / 3;
    const CRankingModel logistic(40, -2.5, weights, {{"search engine", {4, 2}}});
    const CRankingModel back = DecodeRankingModel(EncodeRankingModel(logistic));
    EXPECT_EQ(back.Trees(), nullptr);
    EXPECT_EQ(back.Bias(), -2.5);
    EXPECT_EQ(back.Weights(), weights);
    EXPECT_EQ(Rendered(back), (std::vector<std::string>{"search engine:4/2"}));
}

TEST(RankingModelFile, TheSameModelGivesTheSameBytesWhateverOrderItsTableHolds)
{
    PhraseStatisticsTable reversed;
    // Room reserved up front and insertion from the far end give equal contents a different
    // layout, so equal bytes require the encoder to settle the order itself.
    reversed.reserve(1000);
    PhraseStatisticsTable forward;
    for (int i = 0; i < 500; ++i) forward.emplace("phrase " + std::to_string(i), PhraseStatistics{i, i / 2});
    for (int i = 499; i >= 0; --i) reversed.emplace("phrase " + std::to_string(i), PhraseStatistics{i, i / 2});
    EXPECT_EQ(EncodeRankingModel(Boosted(forward)), EncodeRankingModel(Boosted(reversed)));
}

TEST(RankingModelFile, DamagedOrForeignBytesAreRefusedSayingWhy)
{
    const std::string good = EncodeRankingModel(Boosted());
    const auto changed = [&](const std::function<void(std::string&)>& change) {
        std::string bytes = good;
        change(bytes);
        return bytes;
    };
    // Rows with a stale checksum must be reported as damage; resealed rows must get past it to the
    // check they name. Byte 6 is the version and byte 7 the kind. Features are stored by name,
    // which is why "idf" can be found and altered. The extra "x" goes in before the old checksum,
    // so that it ends up in the body.
    const struct {
        const char* why;
        std::string bytes;
        std::string_view complaint;
    } cases[] = {
        {"an empty file", "", "not a ranking model file"},
        {"another file altogether", "ranking model\n", "not a ranking model file"},
        {"the magic alone", "KVRANK", "it ends early"},
        {"one bit flipped in a leaf", changed([](std::string& b) { b[b.size() / 2] ^= 0x10; }), "damaged"},
        {"cut short", good.substr(0, good.size() - 1), "damaged"},
        {"a later format version", Resealed(changed([](std::string& b) { b[6] = 2; })), "format version 2"},
        {"a kind of model this version lacks", Resealed(changed([](std::string& b) { b[7] = 9; })), "unknown kind 9"},
        {"a split on a feature this version does not compute",
         Resealed(changed([](std::string& b) { b.replace(b.find("idf"), 3, "idg"); })),
         "does not compute"},
        {"bytes past the model", Resealed(changed([](std::string& b) { b.insert(b.size() - 8, "x"); })),
         "bytes past the model"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        const std::string complaint = Complaint(row.bytes);
        EXPECT_NE(complaint.find(row.complaint), std::string::npos) << complaint;
    }
    // A count cut off anywhere is caught before it is trusted.
    const std::string body = good.substr(0, good.size() - 8);
    // Starts after the magic and stops one byte short of the whole body, which would decode. The
    // eight digits only stand where a checksum would, and Resealed replaces them with a right one,
    // so the decoder has to notice the missing bytes by itself.
    for (std::size_t size = 6; size < body.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_NE(Complaint(Resealed(body.substr(0, size) + "12345678")), "decoded");
    }
}

TEST(RankingModelFile, AModelFileThatCannotBeReadIsNamedInTheMessage)
{
    const CTempFolder folder;
    const auto written = folder.Path() / "ranking.kvr";
    WriteRankingModelFile(written, Boosted());
    EXPECT_EQ(Rendered(ReadRankingModelFile(written)), Rendered(Boosted()));

    // The last eight of the 100 bytes kept are no checksum of those before them, hence "damaged".
    const auto damaged = folder.Write("damaged.kvr", EncodeRankingModel(Boosted()).substr(0, 100));
    const struct {
        std::filesystem::path file;
        std::string_view why;
    } cases[] = {
        {folder.Path() / "missing.kvr", "No such file"},
        {damaged, "damaged"},
        {folder.Path(), "directory"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.file.string());
        try {
            ReadRankingModelFile(row.file);
            ADD_FAILURE() << "read";
        } catch (const FileError& error) {
            // The file reader has to turn the decoder's std::invalid_argument into a FileError
            // that carries both the path and the reason; the bare exception would not be caught
            // here.
            const std::string message = error.what();
            EXPECT_NE(message.find("ranking model file " + row.file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(row.why), std::string::npos) << message;
        }
    }
}

}  // namespace
