#include "app/ProjectFile.h"

#include "app/KorvelDoc.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

void WriteStrings(CArchiveWriter& archive, const std::vector<std::string>& strings)
{
    archive.WriteCount(static_cast<std::uint32_t>(strings.size()));
    for (const std::string& text : strings) archive.WriteString(text);
}

std::vector<std::string> ReadStrings(CArchiveReader& archive)
{
    std::vector<std::string> strings;
    // Each string takes at least its length byte: the loop ends at the file's end, whatever the count says.
    for (std::uint32_t n = archive.ReadCount(); n > 0; --n) strings.push_back(archive.ReadString());
    return strings;
}

const std::string kFilter = "Korvel Files (.opj)";

}  // namespace

std::string WriteProjectFile(const CKorvelDoc& document, const ProjectTrees& trees)
{
    CArchiveWriter archive;
    const auto word = [&](int value) { archive.WriteU16(static_cast<std::uint16_t>(value)); };
    word(document.indexingStyle);
    archive.WriteString(document.query);
    word(document.matchingLevel);
    word(document.termStyle);
    word(document.minPhraseWords);
    word(document.minDocumentCount);
    archive.WriteDouble(document.hierarchyThreshold);
    word(document.matchAllKeywords);
    word(document.searchEngine);
    word(document.sourceMode);
    word(document.resultsWanted);
    WriteStrings(archive, document.searchKeywords);
    WriteStrings(archive, document.selectedDocuments);
    document.termIndex.Store(archive);
    trees.keyphraseList.Store(archive, kKeyphraseTreeEnd);
    trees.conceptHierarchy.Store(archive, kHierarchyTreeEnd);
    return archive.Bytes();
}

void ReadProjectFile(std::string_view bytes, CKorvelDoc& document, ProjectTrees& trees)
{
    CArchiveReader archive(bytes, CTermIndex::ArchiveClasses());
    // Everything is read into fresh objects first: a damaged file changes nothing.
    const int indexingStyle = archive.ReadU16();
    std::string query = archive.ReadString();
    const int matchingLevel = archive.ReadU16();
    const int termStyle = archive.ReadU16();
    const int minPhraseWords = archive.ReadU16();
    const int minDocumentCount = archive.ReadU16();
    const double hierarchyThreshold = archive.ReadDouble();
    const int matchAllKeywords = archive.ReadU16();
    const int searchEngine = archive.ReadU16();
    const int sourceMode = archive.ReadU16();
    const int resultsWanted = archive.ReadU16();
    std::vector<std::string> searchKeywords = ReadStrings(archive);
    std::vector<std::string> selectedDocuments = ReadStrings(archive);
    CTermIndex termIndex;
    termIndex.Load(archive);
    ProjectTrees loadedTrees;
    loadedTrees.keyphraseList.Load(archive, kKeyphraseTreeEnd);
    loadedTrees.conceptHierarchy.Load(archive, kHierarchyTreeEnd);

    document.indexingStyle = indexingStyle;
    document.query = std::move(query);
    document.matchingLevel = matchingLevel;
    document.termStyle = termStyle;
    document.minPhraseWords = minPhraseWords;
    document.minDocumentCount = minDocumentCount;
    document.hierarchyThreshold = hierarchyThreshold;
    document.matchAllKeywords = matchAllKeywords;
    document.searchEngine = searchEngine;
    document.sourceMode = sourceMode;
    document.resultsWanted = resultsWanted;
    document.searchKeywords = std::move(searchKeywords);
    document.selectedDocuments = std::move(selectedDocuments);
    document.termIndex = std::move(termIndex);
    trees = std::move(loadedTrees);
}

std::string DefaultProjectFileName(std::string_view title)
{
    return std::string(title.substr(0, title.find_first_of(" #%;/\\"))) + ".opj";
}

bool SaveProjectWithPrompt(CKorvelDoc& document, const ProjectTrees& trees, IUserPrompts& prompts)
{
    const std::string proposed = document.pathName.empty() ? DefaultProjectFileName(document.title) : document.pathName;
    const auto chosen = prompts.ChooseFileToSave({}, proposed, kFilter, "opj");
    if (!chosen) return false;
    std::error_code error;
    const bool existed = std::filesystem::exists(*chosen, error);
    const std::string bytes = WriteProjectFile(document, trees);
    std::ofstream out(*chosen, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        const std::string reason = std::strerror(errno);
        if (!existed) std::filesystem::remove(*chosen, error);
        prompts.ShowMessage("Cannot save the project " + chosen->string() + ": " + reason);
        return false;
    }
    document.pathName = chosen->string();
    document.title = chosen->filename().string();
    return true;
}

bool OpenProjectFile(const std::filesystem::path& file, CKorvelDoc& document, ProjectTrees& trees,
                     IUserPrompts& prompts)
{
    const auto bytes = ReadWholeFile(file);
    if (!bytes) {
        prompts.ShowMessage("Cannot open the project " + file.string() + ".");
        return false;
    }
    try {
        ReadProjectFile(*bytes, document, trees);
    } catch (const ArchiveError& error) {
        prompts.ShowMessage("Cannot open the project " + file.string() + ": " + error.what());
        return false;
    }
    document.pathName = file.string();
    document.title = file.filename().string();
    return true;
}

bool OpenProjectWithPrompt(CKorvelDoc& document, ProjectTrees& trees, IUserPrompts& prompts)
{
    const auto chosen = prompts.ChooseFileToOpen(kFilter, "opj");
    return chosen && OpenProjectFile(*chosen, document, trees, prompts);
}
