#include "text/WordsTable.h"

#include <fstream>
#include <stdexcept>

namespace {

constexpr std::string_view kMagic = "KVWORDS1";
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kMaxWordLength = 255;

std::uint32_t HashWord(std::string_view word)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : word) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::uint64_t Checksum(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

void PutU32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift & 0xFF));
}

void PutU64(std::string& out, std::uint64_t value)
{
    for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<char>(value >> shift & 0xFF));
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
    std::vector<std::uint32_t> slots(slotCount, 0);
    std::string entries;
    std::string text;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const WordRecord& record = records[i];
        if (record.word.empty() || record.word.size() > kMaxWordLength || record.base.size() > kMaxWordLength)
            throw std::runtime_error("word or base form of bad length: '" + record.word + "'");
        std::size_t slot = HashWord(record.word) & (slotCount - 1);
        while (slots[slot] != 0) {
            if (records[slots[slot] - 1].word == record.word)
                throw std::runtime_error("duplicate word: '" + record.word + "'");
            slot = (slot + 1) & (slotCount - 1);
        }
        slots[slot] = static_cast<std::uint32_t>(i + 1);

        PutU32(entries, static_cast<std::uint32_t>(text.size()));
        entries.push_back(static_cast<char>(record.word.size()));
        entries.push_back(static_cast<char>(record.base.size()));
        entries.append(2, '\0');
        PutU32(entries, record.scores);
        PutU32(entries, record.flags);
        text += record.word;
        text += record.base;
    }

    std::string body = entries;
    for (std::uint32_t slot : slots) PutU32(body, slot);
    body += text;

    std::string header(kMagic);
    PutU32(header, static_cast<std::uint32_t>(records.size()));
    PutU32(header, static_cast<std::uint32_t>(slotCount));
    PutU32(header, static_cast<std::uint32_t>(text.size()));
    PutU32(header, 0);
    PutU64(header, Checksum(body));

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

std::optional<CWordsTable> CWordsTable::Parse(std::string bytes)
{
    if (bytes.size() < kHeaderSize || std::string_view(bytes).substr(0, kMagic.size()) != kMagic) return {};
    const char* header = bytes.data();
    const std::uint64_t entryCount = GetU32(header + 8);
    const std::uint64_t slotCount = GetU32(header + 12);
    const std::uint64_t textBytes = GetU32(header + 16);
    if (slotCount == 0 || (slotCount & (slotCount - 1)) != 0 || slotCount < entryCount) return {};
    if (GetU32(header + 20) != 0) return {};
    if (bytes.size() != kHeaderSize + entryCount * kEntrySize + slotCount * 4 + textBytes) return {};
    if (Checksum(std::string_view(bytes).substr(kHeaderSize)) != GetU64(header + 24)) return {};

    CWordsTable table;
    const char* p = bytes.data() + kHeaderSize;
    table.entries_.reserve(entryCount);
    for (std::uint64_t i = 0; i < entryCount; ++i, p += kEntrySize) {
        StoredEntry entry{GetU32(p), static_cast<std::uint8_t>(p[4]), static_cast<std::uint8_t>(p[5]),
                          GetU32(p + 8), GetU32(p + 12)};
        if (entry.wordLength == 0 ||
            std::uint64_t{entry.textOffset} + entry.wordLength + entry.baseLength > textBytes)
            return {};
        table.entries_.push_back(entry);
    }
    table.slots_.reserve(slotCount);
    for (std::uint64_t i = 0; i < slotCount; ++i, p += 4) {
        const std::uint32_t slot = GetU32(p);
        if (slot > entryCount) return {};
        table.slots_.push_back(slot);
    }
    table.text_.assign(p, textBytes);
    return table;
}

std::optional<CWordsTable::Entry> CWordsTable::Find(std::string_view lowerWord) const
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = HashWord(lowerWord) & mask;
    // Every slot can be taken in a damaged-but-checksummed file; bound the probe anyway.
    for (std::size_t probes = 0; probes < slots_.size() && slots_[slot] != 0; ++probes) {
        const Entry entry = Expand(entries_[slots_[slot] - 1]);
        if (entry.word == lowerWord) return entry;
        slot = (slot + 1) & mask;
    }
    return {};
}

CWordsTable::Entry CWordsTable::Expand(const StoredEntry& stored) const
{
    const std::string_view text(text_);
    return {text.substr(stored.textOffset, stored.wordLength),
            text.substr(stored.textOffset + stored.wordLength, stored.baseLength), stored.scores, stored.flags};
}
