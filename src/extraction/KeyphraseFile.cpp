#include "extraction/KeyphraseFile.h"

#include "extraction/KeyphraseResults.h"
#include "platform/Errors.h"
#include "platform/ReplaceFile.h"

#include <algorithm>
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
    WriteKeyphraseFile(result, KeyphraseFilePath(result.path));
}

void WriteKeyphraseFile(const CFileResult& result, const std::string& file)
{
    std::string content = "ORIGINAL FILE NAME: " + std::string(SplitDocumentPath(result.path).name) +
                          "\r\n\r\n\r\nKey Phrases: \r\n--------------\r\n";
    for (const CKeyphraseEntry* entry : result.keyphrases) content += entry->Shown() + "\r\n";

    // Written beside and renamed into place, so a full disk leaves the last good file. Not flushed
    // to the disk: the next extraction makes the file again, and a flush per document costs more.
    std::string failure = ReplaceFile(file, content, Flush::ToKernel);
    if (!failure.empty()) {
        // Most documents share a folder whose keyphrase_outputs exists already: make it only when
        // the file cannot be written without it. Another process may make it first (the parts of a
        // sharded run share folders): a folder there now, made here or not, is written into.
        const std::filesystem::path folder = std::filesystem::path(file).parent_path();
        std::error_code error;
        if (std::filesystem::create_directory(folder, error) || !error)
            failure = ReplaceFile(file, content, Flush::ToKernel);
        // When something of that name is there already, the write's own failure says what is wrong.
        else if (error && error != std::errc::file_exists)
            throw FileError("Cannot make the folder " + folder.string() + " for the keyphrase file " + file + ": " +
                                error.message(),
                            file);
    }
    if (!failure.empty()) throw FileError("Cannot write the keyphrase file " + file + ": " + failure, file);
}

CKeyphraseFileNames::Claim CKeyphraseFileNames::ClaimFor(const std::string& documentPath)
{
    if (const auto known = claimOfDocument_.find(documentPath); known != claimOfDocument_.end()) return known->second;
    Claim claim{KeyphraseFilePath(documentPath)};
    if (const auto holder = documentOfFile_.find(claim.file); holder != documentOfFile_.end()) {
        claim.holder = holder->second;
        const DocumentName parts = SplitDocumentPath(documentPath);
        const std::string named = OutputFolder(parts.folder) + "/" + std::string(parts.name);
        claim.file = named + "_keyphrase.txt";
        for (int number = 2; documentOfFile_.contains(claim.file); ++number)
            claim.file = named + "_" + std::to_string(number) + "_keyphrase.txt";
    }
    documentOfFile_.emplace(claim.file, documentPath);
    return claimOfDocument_.emplace(documentPath, claim).first->second;
}

std::size_t CKeyphraseFileNames::RenamedCount() const
{
    return static_cast<std::size_t>(std::count_if(claimOfDocument_.begin(), claimOfDocument_.end(),
                                                  [](const auto& entry) { return !entry.second.holder.empty(); }));
}
