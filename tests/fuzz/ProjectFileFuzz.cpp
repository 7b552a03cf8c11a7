// Fuzz target for the project-file loader: any input either loads or is refused with an
// ArchiveError, and what we write of a file that loads must load again. Tree items whose text the
// section format cannot carry (empty, or holding a line feed) change on the first write-back, so
// stability is asked of the second.
//
// Built with libFuzzer by scripts/fuzz (clang); the test suite replays the seed corpus through the
// same function with ReplayMain.cpp.

#include "app/KorvelDoc.h"
#include "app/ProjectFile.h"
#include "platform/Archive.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CKorvelDoc document;
    ProjectTrees trees;
    try {
        ReadProjectFile(std::string_view(reinterpret_cast<const char*>(data), size), document, trees);
    } catch (const ArchiveError&) {
        return 0;
    }
    const auto rewrite = [](const std::string& bytes) {
        CKorvelDoc loaded;
        ProjectTrees loadedTrees;
        ReadProjectFile(bytes, loaded, loadedTrees);  // an ArchiveError here escapes and is reported
        return WriteProjectFile(loaded, loadedTrees);
    };
    const std::string once = rewrite(WriteProjectFile(document, trees));
    if (rewrite(once) != once) std::abort();
    return 0;
}
