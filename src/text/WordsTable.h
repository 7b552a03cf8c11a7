#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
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

/// The dictionary's word file: a hash table laid out so that it is used in place where it lies,
/// after one pass that checks it is whole.
///
/// Layout (little-endian): header {magic "KVWORDS3", u32 entries, u32 slots, u32 textBytes,
/// u32 reserved, u64 checksum of everything after the header}; slots {u32 textOffset, u8 wordLength
/// (0 = empty slot), u8 baseLength, u16 tag (the top half of the word's hash), u32 scores, u32 flags;
/// a power of two, linear probing}; text (each word followed by its base form). A word is found in
/// its slot itself, and the tag passes over other words' slots without reading their text. The
/// checksum folds the bytes eight at a time, h = (h ^ word) * prime, so that any change to one of
/// them changes it.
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
    /// The table of a word file, mapped and used in place, or nothing when it is not a whole,
    /// undamaged word file.
    static std::optional<CWordsTable> Open(const std::filesystem::path& file);
    /// The table in `bytes`, or nothing when they are not a whole, undamaged word file.
    static std::optional<CWordsTable> Parse(std::string bytes);

    /// The entry of a lower-case word, or nothing.
    std::optional<Entry> Find(std::string_view lowerWord) const;
    std::size_t Size() const { return entryCount_; }

private:
    /// Checks the bytes; `keeper` owns them and lives as long as the table.
    static std::optional<CWordsTable> InPlace(std::string_view bytes, std::shared_ptr<const void> keeper);

    std::shared_ptr<const void> keeper_;
    const char* slots_ = nullptr;
    std::string_view text_;
    std::uint32_t entryCount_ = 0;
    std::uint32_t slotCount_ = 0;
};
