#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct zip;

/// A zip archive read from memory (office documents and EPUB books are zip archives). Entries are
/// unpacked with caps against zip bombs: one that would unpack past kMaxEntryBytes, or to more than
/// kMaxRatio times its packed size, is refused before anything of it is unpacked.
class CZipArchive {
public:
    static constexpr std::size_t kMaxEntryBytes = std::size_t{256} << 20;
    static constexpr std::size_t kMaxRatio = 200;

    /// Opens the archive; throws DocumentError when the bytes are no zip archive. The bytes must
    /// outlive the archive.
    explicit CZipArchive(std::string_view bytes);
    ~CZipArchive();
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    bool Contains(const std::string& name) const;
    /// The unpacked entry, or nothing when the archive has no such entry. Throws DocumentError when
    /// the entry is refused by the caps or cannot be unpacked.
    std::optional<std::string> Entry(const std::string& name) const;

private:
    zip* archive_ = nullptr;
};
