/*
 * Writes and reads a word table stored as one block of bytes: a header, a hash table of fixed-size
 * slots, then the text of the words and base forms. Write places the records by linear probing and
 * saves the block. Open and Parse get the bytes from a mapped file or a string and pass them to
 * InPlace, which checks the header, size and checksum before handing out a table. Find then probes
 * the slots directly in those bytes, so hash, slot layout and probe order have to stay the same on
 * both sides.
 */
#include "text/WordsTable.h"

#include "platform/Files.h"

#include <fstream>
#include <stdexcept>

namespace {

constexpr std::string_view kMagic = "KVWORDS3";
// Magic at 0, entry count at 8, slot count at 12, text size at 16, a zero at 20 and the checksum
// at 24.
constexpr std::size_t kHeaderSize = 32;
// Text offset at 0, word length at 4, base length at 5, hash tag at 6, scores at 8 and flags at
// 12.
constexpr std::size_t kSlotSize = 16;
// Each length is kept in one byte, and word length 0 marks an empty slot.
constexpr std::size_t kMaxWordLength = 255;

// FNV-1a over the bytes as they are, so case matters. Slot positions in saved files depend on it:
// a changed hash makes their words unfindable.
std::uint32_t HashWord(std::string_view word)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : word) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

/// The part of a word's hash a slot keeps, so that most slots of other words are passed over
/// without reading their text.
std::uint16_t TagOf(std::uint32_t hash)
{
    // The slot position comes from the low bits of the hash, so the high half still tells apart
    // words that land close together.
    return static_cast<std::uint16_t>(hash >> 16);
}

void PutU16(std::string& out, std::uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void PutU32(std::string& out, std::uint32_t value)
{
    // Low byte first whatever the machine: 0x12345678 is stored as 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift & 0xFF));
}

void PutU64(std::string& out, std::uint64_t value)
{
    for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<char>(value >> shift & 0xFF));
}

std::uint16_t GetU16(const char* p)
{
    // Without the unsigned casts a byte of 0x80 or more could be sign-extended and spoil the other
    // half.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(p[1]) << 8 | static_cast<unsigned char>(p[0]));
}

std::uint32_t GetU32(const char* p)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(p[i]);
    return value;
}

std::uint64_t GetU64(const char* p)
{
    return static_cast<std::uint64_t>(GetU32(p + 4)) << 32 | GetU32(p);
}

std::uint64_t Checksum(std::string_view bytes)
{
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = 14695981039346656037ull;
    std::size_t at = 0;
    // Mixes eight bytes per step and the rest singly: 20 bytes take two wide steps and four narrow
    // ones. The result differs from a bytewise FNV-1a.
    for (; at + 8 <= bytes.size(); at += 8) hash = (hash ^ GetU64(bytes.data() + at)) * kPrime;
    for (; at < bytes.size(); ++at) hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kPrime;
    return hash;
}

// A power of two, so that a mask can wrap the probe, and at least twice the entries, so that empty
// slots remain to end it: 100 entries get 256 slots.
std::size_t SlotCountFor(std::size_t entries)
{
    std::size_t slots = 16;
    while (slots < entries * 2) slots *= 2;
    return slots;
}

}  // namespace

void CWordsTable::Write(const std::filesystem::path& file, const std::vector<WordRecord>& records)
{
    const std::size_t slotCount = SlotCountFor(records.size());
    std::vector<std::uint32_t> recordInSlot(slotCount, 0);  // record number + 1, 0 = empty
    for (std::size_t i = 0; i < records.size(); ++i) {
        const WordRecord& record = records[i];
        if (record.word.empty() || record.word.size() > kMaxWordLength || record.base.size() > kMaxWordLength)
            throw std::runtime_error("word or base form of bad length: '" + record.word + "'");
        std::size_t slot = HashWord(record.word) & (slotCount - 1);
        // Equal words start at the same slot, so a duplicate is bound to meet the earlier one
        // before an empty slot.
        while (recordInSlot[slot] != 0) {
            if (records[recordInSlot[slot] - 1].word == record.word)
                throw std::runtime_error("duplicate word: '" + record.word + "'");
            slot = (slot + 1) & (slotCount - 1);
        }
        recordInSlot[slot] = static_cast<std::uint32_t>(i + 1);
    }

    std::string slots;
    std::string text;
    for (const std::uint32_t number : recordInSlot) {
        if (number == 0) {
            slots.append(kSlotSize, '\0');
            continue;
        }
        const WordRecord& record = records[number - 1];
        // The offset counts from the start of the text, and the base form follows its word
        // directly, so one offset serves both.
        PutU32(slots, static_cast<std::uint32_t>(text.size()));
        slots.push_back(static_cast<char>(record.word.size()));
        slots.push_back(static_cast<char>(record.base.size()));
        PutU16(slots, TagOf(HashWord(record.word)));
        PutU32(slots, record.scores);
        PutU32(slots, record.flags);
        text += record.word;
        text += record.base;
    }

    std::string body = slots;
    body += text;

    std::string header(kMagic);
    PutU32(header, static_cast<std::uint32_t>(records.size()));
    PutU32(header, static_cast<std::uint32_t>(slotCount));
    PutU32(header, static_cast<std::uint32_t>(text.size()));
    PutU32(header, 0);
    // Covers the slots and the text but not the header, whose fields InPlace checks one by one.
    PutU64(header, Checksum(body));

    // Opened only after all records have passed, so a bad record leaves an existing file as it
    // was.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    // A failed open or write leaves the stream in a failed state, so this one test catches those
    // too.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

std::optional<CWordsTable> CWordsTable::Open(const std::filesystem::path& file)
{
    std::shared_ptr<const CMappedFile> mapped = CMappedFile::Open(file);
    if (!mapped) return {};
    const std::string_view bytes = mapped->Bytes();
    return InPlace(bytes, std::move(mapped));
}

std::optional<CWordsTable> CWordsTable::Parse(std::string bytes)
{
    // The string moves to its shared place before the view is taken; a short string may hold its
    // characters inside the object, and a view of `bytes` would be left behind.
    auto owned = std::make_shared<const std::string>(std::move(bytes));
    const std::string_view view(*owned);
    return InPlace(view, std::move(owned));
}

std::optional<CWordsTable> CWordsTable::InPlace(std::string_view bytes, std::shared_ptr<const void> keeper)
{
    if (bytes.size() < kHeaderSize || bytes.substr(0, kMagic.size()) != kMagic) return {};
    const char* header = bytes.data();
    const std::uint64_t entryCount = GetU32(header + 8);
    const std::uint64_t slotCount = GetU32(header + 12);
    const std::uint64_t textBytes = GetU32(header + 16);
    if (slotCount == 0 || (slotCount & (slotCount - 1)) != 0 || slotCount < entryCount) return {};
    if (GetU32(header + 20) != 0) return {};
    // The sum is done in 64 bits and has to match exactly, so a cut-off file and one with extra
    // bytes are both refused. With 256 slots the text starts at 32 + 4096 = 4128.
    if (bytes.size() != kHeaderSize + slotCount * kSlotSize + textBytes) return {};
    if (Checksum(bytes.substr(kHeaderSize)) != GetU64(header + 24)) return {};

    // Slots are checked where they are read: a table used in place is not walked whole.
    CWordsTable table;
    table.keeper_ = std::move(keeper);
    table.slots_ = header + kHeaderSize;
    table.text_ = bytes.substr(bytes.size() - textBytes);
    table.entryCount_ = static_cast<std::uint32_t>(entryCount);
    table.slotCount_ = static_cast<std::uint32_t>(slotCount);
    return table;
}

std::optional<CWordsTable::Entry> CWordsTable::Find(std::string_view lowerWord) const
{
    // A table without slots has no valid mask and finds nothing.
    if (slotCount_ == 0) return {};
    const std::size_t mask = slotCount_ - 1;
    const std::uint32_t hash = HashWord(lowerWord);
    const std::uint16_t tag = TagOf(hash);
    std::size_t slot = hash & mask;
    // Every slot can be taken in a damaged-but-checksummed file; bound the probe anyway.
    for (std::size_t probes = 0; probes < slotCount_; ++probes, slot = (slot + 1) & mask) {
        const char* entry = slots_ + slot * kSlotSize;
        const std::size_t wordLength = static_cast<unsigned char>(entry[4]);
        // An empty slot ends the search, since Write would have put the word there at the latest.
        // An empty `lowerWord` is never found.
        if (wordLength == 0) return {};
        // Length and tag are compared first, so the text is read only for a likely match.
        if (wordLength != lowerWord.size() || GetU16(entry + 6) != tag) continue;
        const std::size_t offset = GetU32(entry);
        const std::size_t baseLength = static_cast<unsigned char>(entry[5]);
        // A slot pointing past the text ends the search with no result.
        if (offset + wordLength + baseLength > text_.size()) return {};
        if (text_.substr(offset, wordLength) != lowerWord) continue;
        // Both texts are views into the table's bytes, so they are valid only while those bytes
        // are kept.
        return Entry{text_.substr(offset, wordLength), text_.substr(offset + wordLength, baseLength),
                     GetU32(entry + 8), GetU32(entry + 12)};
    }
    return {};
}
