/*
 * Reads and writes vocabulary files, handing each format to its own functions: the two Annif forms
 * have one each way, while the three SKOS forms share ReadSkos and WriteSkos. Beside this choice
 * stand helpers for work on files: reading in chunks through a callback, replacing a file whole,
 * checking an entry's text for UTF-8 and building messages. Failures are thrown as VocabularyError
 * with the file's name in front, except a cancelled reading, which says only that.
 */
#include "vocabulary/VocabularyFiles.h"

#include "platform/FileDescriptor.h"
#include "platform/ReplaceFile.h"
#include "text/Characters.h"
#include "text/TextDecoding.h"
#include "vocabulary/FormatReaders.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Big enough that reading costs little beside parsing, small enough that progress moves often.
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Only builds the error; the caller throws it. Callers pass strerror(errno) straight after the
// failed call, before anything else can change errno.
VocabularyError CannotRead(const std::filesystem::path& file, std::string_view why)
{
    return VocabularyError(file.string() + ": cannot be read: " + std::string(why));
}

}  // namespace

// Each chunk is a view into one buffer that the next read overwrites, so `take` must copy whatever
// it wants to keep. Chunks end at any byte, in the middle of a line or of a UTF-8 character. An
// empty file calls neither `take` nor `progress`.
void ReadInChunks(const std::filesystem::path& file, const ReadProgress& progress,
                  const std::function<void(std::string_view chunk)>& take)
{
    // Without O_NONBLOCK, opening a pipe nobody writes to would wait for ever.
    const CFileDescriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) throw CannotRead(file, std::strerror(errno));
    struct stat status {};
    if (fstat(fd.Get(), &status) != 0) throw CannotRead(file, std::strerror(errno));
    // Checked on the open descriptor, so the answer holds for the very file that is read. A pipe,
    // which O_NONBLOCK lets open at once, is turned away here.
    if (!S_ISREG(status.st_mode))
        throw CannotRead(file, S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "not a regular file");

    // Taken once, before reading; a file that grows meanwhile can report more bytes read than
    // this.
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    std::string buffer(kChunkBytes, '\0');
    std::uintmax_t done = 0;
    for (;;) {
        const ssize_t got = read(fd.Get(), buffer.data(), buffer.size());
        // A signal broke off the read before any byte came, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw CannotRead(file, std::strerror(errno));
        if (got == 0) break;
        std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
        if (done == 0 && chunk.starts_with(kUtf8ByteOrderMark)) chunk.remove_prefix(kUtf8ByteOrderMark.size());
        // Counts the bytes read, the byte order mark included, so that progress can reach the full
        // size: a 10-byte file with a mark gives `take` 7 bytes but reports 10 of 10.
        done += static_cast<std::uintmax_t>(got);
        take(chunk);
        if (progress && !progress(done, size)) throw VocabularyError("Cancelled");
    }
}

void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes)
{
    const std::string failure = ReplaceFile(file, bytes, Flush::ToDisk);
    // ReplaceFile answers with the reason it failed, and with an empty text when it succeeded.
    if (!failure.empty()) throw VocabularyError(file.string() + ": cannot be written: " + failure);
}

// Looks at the URI, every label's text, language and datatype, and every relation's target, and
// throws if one of them is not UTF-8.
void RequireUtf8(const std::filesystem::path& file, const Concept& entry)
{
    bool valid = IsValidUtf8(entry.uri);
    for (const ConceptLabel& label : entry.labels)
        valid = valid && IsValidUtf8(label.text) && IsValidUtf8(label.language) && IsValidUtf8(label.datatype);
    for (const Relation& relation : entry.relations) valid = valid && IsValidUtf8(relation.target);
    if (!valid) throw VocabularyError(file.string() + ": " + entry.uri + ": text that is not UTF-8 cannot be written");
}

std::string AsciiLowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) c = ToAsciiLower(c);
    return lower;
}

std::string LineMessage(const std::filesystem::path& file, std::size_t line, std::string_view what)
{
    return file.string() + ":" + std::to_string(line) + ": " + std::string(what);
}

// `language` matters to the TSV form alone. The SKOS formats leave the switch by break and meet in
// ReadSkos.
VocabularyReading ReadVocabulary(const std::filesystem::path& file, VocabularyFormat format, std::string_view language,
                                 const ReadProgress& progress)
{
    switch (format) {
        case VocabularyFormat::AnnifTsv:
            return ReadAnnifTsv(file, language, progress);
        case VocabularyFormat::AnnifCsv:
            return ReadAnnifCsv(file, progress);
        case VocabularyFormat::Turtle:
        case VocabularyFormat::RdfXml:
        case VocabularyFormat::NTriples:
            break;
    }
    return ReadSkos(file, format, progress);
}

void WriteVocabulary(const CVocabulary& vocabulary, const std::filesystem::path& file, VocabularyFormat format,
                     const VocabularyWriting& writing)
{
    switch (format) {
        case VocabularyFormat::AnnifTsv:
            return WriteAnnifTsv(vocabulary, file, writing);
        case VocabularyFormat::AnnifCsv:
            return WriteAnnifCsv(vocabulary, file, writing);
        case VocabularyFormat::Turtle:
        case VocabularyFormat::RdfXml:
        case VocabularyFormat::NTriples:
            break;
    }
    WriteSkos(vocabulary, file, format, writing);
}
