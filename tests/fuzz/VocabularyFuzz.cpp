// Fuzz target for the vocabulary readers. Any input, read as a Turtle file and as an Annif TSV file,
// either reads or is refused with a VocabularyError; and a vocabulary read from Turtle is written
// as Turtle and read back the same, so that nothing the reader takes in is lost or garbled by the
// writer's escaping.
//
// Built with libFuzzer by scripts/fuzz (clang); the test suite replays the seed corpus through the
// same function with ReplayMain.cpp.

#include "vocabulary/VocabularyFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

/// Stops the run on a broken property, naming it so that the crash report says which.
void Require(bool holds, const char* property)
{
    if (holds) return;
    std::fprintf(stderr, "vocabulary: %s\n", property);
    __builtin_trap();
}

/// A file of the run's own under the temp folder, rewritten for each input (the readers take a
/// path), removed when the run ends.
class CRunFile {
public:
    explicit CRunFile(const char* suffix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-vocabulary-XXXXXX").string() + suffix;
        const int fd = mkstemps(pattern.data(), static_cast<int>(std::string_view(suffix).size()));
        if (fd < 0) std::abort();
        close(fd);
        path_ = pattern;
    }
    ~CRunFile() { std::filesystem::remove(path_); }

    const std::filesystem::path& Path() const { return path_; }
    void Write(std::string_view bytes) const
    {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path path_;
};

/// The vocabulary with each entry's labels and relations sorted, and the entries by URI: a written
/// file need not keep their order.
std::vector<Concept> Sorted(const CVocabulary& vocabulary)
{
    std::vector<Concept> entries = vocabulary.Entries();
    for (Concept& entry : entries) {
        std::sort(entry.labels.begin(), entry.labels.end());
        std::sort(entry.relations.begin(), entry.relations.end());
    }
    std::sort(entries.begin(), entries.end(), [](const Concept& a, const Concept& b) { return a.uri < b.uri; });
    return entries;
}

bool Same(const CVocabulary& a, const CVocabulary& b)
{
    const std::vector<Concept> left = Sorted(a), right = Sorted(b);
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](const Concept& x, const Concept& y) {
        return x.uri == y.uri && x.isScheme == y.isScheme && x.origin == y.origin && x.added == y.added &&
               x.labels == y.labels && x.relations == y.relations;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CRunFile input(".ttl");
    static const CRunFile written(".ttl");
    input.Write(std::string_view(reinterpret_cast<const char*>(data), size));

    std::optional<VocabularyReading> reading;
    try {
        reading = ReadVocabulary(input.Path(), VocabularyFormat::Turtle, "en");
    } catch (const VocabularyError&) {
    }
    if (reading) {
        // A VocabularyError here escapes and is reported: what was read must be written readably.
        WriteVocabulary(reading->vocabulary, written.Path(), VocabularyFormat::Turtle, {});
        Require(Same(ReadVocabulary(written.Path(), VocabularyFormat::Turtle, "en").vocabulary, reading->vocabulary),
                "Turtle read back differs from what was written");
    }
    try {
        ReadVocabulary(input.Path(), VocabularyFormat::AnnifTsv, "en");
    } catch (const VocabularyError&) {
    }
    return 0;
}
