#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One word of the dictionary: its class scores, flags and, for an irregular form, its base form.
struct WordRecord {
    std::string word;   ///< lower case
    std::uint32_t scores = 0;
    std::uint32_t flags = 0;
    std::string base;   ///< empty unless the word is an irregular form
};

/// The dictionary's word file: a hash table laid out so that loading is one read and a check.
///
/// Layout (little-endian): header {magic "KVWORDS1", u32 entries, u32 slots, u32 textBytes,
/// u32 reserved, u64 FNV-1a of everything after the header}; entries {u32 textOffset, u8 wordLength,
/// u8 baseLength, u16 reserved, u32 scores, u32 flags}; slots {u32 entry + 1, 0 = empty; a power of
/// two, linear probing}; text (each word followed by its base form).
class CWordsTable {
public:
    struct Entry {
        std::string_view word;
        std::string_view base;
        std::uint32_t scores;
        std::uint32_t flags;
    };

    /// Writes the records (lower-case, unique words of at most 255 bytes); throws std::runtime_error.
    static void Write(const std::filesystem::path& file, const std::vector<WordRecord>& records);
    /// The table in `bytes`, or nothing when they are not a whole, undamaged word file.
    static std::optional<CWordsTable> Parse(std::string bytes);

    /// The entry of a lower-case word, or nothing.
    std::optional<Entry> Find(std::string_view lowerWord) const;
    std::size_t Size() const { return entries_.size(); }

private:
    struct StoredEntry {
        std::uint32_t textOffset;
        std::uint8_t wordLength;
        std::uint8_t baseLength;
        std::uint32_t scores;
        std::uint32_t flags;
    };

    Entry Expand(const StoredEntry& stored) const;

    std::string text_;
    std::vector<StoredEntry> entries_;
    std::vector<std::uint32_t> slots_;
};
