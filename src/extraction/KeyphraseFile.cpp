#include "extraction/KeyphraseFile.h"

#include "extraction/KeyphraseResults.h"
#include "platform/Errors.h"
#include "platform/ReplaceFile.h"

#include <filesystem>

namespace {

struct DocumentName {
    std::string_view folder;  ///< up to, not including, the last '/'
    std::string_view name;    ///< after the last '/'
    std::string_view stem;    ///< between the last '/' and the last '.'
};

DocumentName SplitDocumentPath(std::string_view path)
{
    const auto slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const auto dot = path.rfind('.');
    // A '.' before the last '/' (a dotted folder, an extensionless name) leaves the stem empty.
    const std::size_t stemEnd = dot == std::string_view::npos ? path.size() : std::max(dot, nameStart);
    return {path.substr(0, slash == std::string_view::npos ? 0 : slash), path.substr(nameStart),
            path.substr(nameStart, stemEnd - nameStart)};
}

std::string OutputFolder(std::string_view folder) { return std::string(folder) + "/keyphrase_outputs"; }

}  // namespace

std::string KeyphraseFilePath(std::string_view documentPath)
{
    const DocumentName parts = SplitDocumentPath(documentPath);
    return OutputFolder(parts.folder) + "/" + std::string(parts.stem) + "_keyphrase.txt";
}

void WriteKeyphraseFile(const CFileResult& result)
{
    const DocumentName parts = SplitDocumentPath(result.path);
    std::string content = "ORIGINAL FILE NAME: " + std::string(parts.name) + "\r\n\r\n\r\nKey Phrases: \r\n--------------\r\n";
    for (const CKeyphraseEntry* entry : result.keyphrases) content += entry->text + "\r\n";

    const std::string file = KeyphraseFilePath(result.path);
    // Written beside and renamed into place, so a full disk leaves the last good file. Not flushed
    // to the disk: the next extraction makes the file again, and a flush per document costs more.
    std::string failure = ReplaceFile(file, content, Flush::ToKernel);
    if (!failure.empty()) {
        // Most documents share a folder whose keyphrase_outputs exists already: make it only when
        // the file cannot be written without it. A folder that cannot be made shows as a file that
        // cannot be written.
        std::error_code ignored;
        if (std::filesystem::create_directory(OutputFolder(parts.folder), ignored))
            failure = ReplaceFile(file, content, Flush::ToKernel);
    }
    if (!failure.empty()) throw FileError("Cannot write the keyphrase file " + file + ": " + failure, file);
}
