/*
 * Opens a zip archive from bytes in memory through libzip and unpacks entries by name. The
 * constructor leaves an open handle in archive_ or throws, and the other methods work on that
 * handle. Entry checks the recorded sizes before it allocates anything, then insists on getting
 * exactly that many bytes.
 */
#include "documents/ZipArchive.h"

#include <zip.h>

#include <memory>

#include "documents/DocumentReaders.h"

namespace {

// The shift divides by 1,048,576 and rounds down, so 1,572,864 bytes read as "1 MB".
std::string Megabytes(zip_uint64_t bytes)
{
    return std::to_string(bytes >> 20) + " MB";
}

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

CZipArchive::CZipArchive(std::string_view bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership of the buffer with the caller; libzip does not copy it, so the bytes
    // must outlive this object.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source) {
        archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        // An opened archive owns its source; after a failed open it is still ours to free.
        if (!archive_) zip_source_free(source);
    }
    if (!archive_) {
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw DocumentError("the file is not a readable zip archive (" + why + ")");
    }
    zip_error_fini(&error);
}

CZipArchive::~CZipArchive()
{
    zip_discard(archive_);
}

bool CZipArchive::Contains(const std::string& name) const
{
    return zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

std::optional<std::string> CZipArchive::Entry(const std::string& name) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A missing entry is an empty optional, not an error; the failures below throw.
    if (zip_stat(archive_, name.c_str(), 0, &stat) != 0) return std::nullopt;
    if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
        throw DocumentError("its part " + name + " has no recorded size");
    if (stat.size > kMaxEntryBytes)
        throw DocumentError("its part " + name + " would unpack to " + Megabytes(stat.size) + ", more than " +
                            Megabytes(kMaxEntryBytes) + ": refused as a zip bomb");
    // Multiplying avoids dividing by a packed size of 0: such an entry passes only if its unpacked
    // size is 0 too.
    if (stat.size > kMaxRatio * stat.comp_size)
        throw DocumentError("its part " + name + " would unpack to more than " + std::to_string(kMaxRatio) +
                            " times its packed size: refused as a zip bomb");
    // Opening by the index from stat ensures that the entry read is the one whose sizes were
    // checked.
    const std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive_, stat.index, 0));
    if (!file) throw DocumentError("its part " + name + " cannot be unpacked (" + zip_strerror(archive_) + ")");
    // The recorded size is what was checked; an entry that unpacks to more than it says is damaged,
    // and its bytes past the recorded size are never read.
    std::string content(stat.size, '\0');
    zip_uint64_t filled = 0;
    // One read may return fewer bytes than asked for, so reading goes on until the string is full.
    // A read of 0 means the data ended early, which the check after the loop reports.
    while (filled < stat.size) {
        const zip_int64_t read = zip_fread(file.get(), content.data() + filled, stat.size - filled);
        if (read < 0) throw DocumentError("its part " + name + " is damaged (" + zip_file_strerror(file.get()) + ")");
        if (read == 0) break;
        filled += static_cast<zip_uint64_t>(read);
    }
    if (filled != stat.size) throw DocumentError("its part " + name + " is damaged (shorter than recorded)");
    return content;
}
