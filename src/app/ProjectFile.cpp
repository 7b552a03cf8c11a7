/*
 * Turns the document and its two result trees into archive bytes and back, and builds the save and
 * open commands on that. The fields are written without names, so WriteProjectFile and
 * ReadProjectFile must handle the same fields in the same order and width. The prompting functions
 * only settle on a path; SaveProject and OpenProjectFile do the work, report failures and set the
 * path name, title and modified flag after success. The document's settings, results, pending
 * phrases and thesaurus caches are not in the file, and loading leaves them alone.
 */
#include "app/ProjectFile.h"

#include "app/KorvelDoc.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/ReplaceFile.h"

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
    // Keeps the low 16 bits, so a setting comes back unchanged only from 0 to 65535; 70000 would
    // be read as 4464.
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
    // Each tree is stored with its own end marker, and ReadProjectFile must pass the same marker
    // when it loads that tree.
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

    // Reading is over, so no ArchiveError can arise from here on. A new field must be read above
    // this point and assigned below it, or a damaged file could leave the document half changed.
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
    // "My Project #2" gives "My.opj". When no such character occurs, find_first_of returns npos
    // and substr takes the whole title, so "Brindlemark" gives "Brindlemark.opj".
    return std::string(title.substr(0, title.find_first_of(" #%;/\\"))) + ".opj";
}

bool SaveProject(CKorvelDoc& document, const ProjectTrees& trees, const std::filesystem::path& file,
                 IUserPrompts& prompts)
{
    // An empty string means success. On failure the function returns before touching the document,
    // which keeps its old path name and title and stays modified.
    const std::string failure = ReplaceFile(file, WriteProjectFile(document, trees), Flush::ToDisk);
    if (!failure.empty()) {
        prompts.ShowMessage("Cannot save the project " + file.string() + ": " + failure);
        return false;
    }
    document.pathName = file.string();
    document.title = file.filename().string();
    document.modified = false;
    return true;
}

bool SaveProjectWithPrompt(CKorvelDoc& document, const ProjectTrees& trees, IUserPrompts& prompts)
{
    const std::string proposed = document.pathName.empty() ? DefaultProjectFileName(document.title) : document.pathName;
    const auto chosen = prompts.ChooseFileToSave({}, proposed, kFilter, "opj");
    // Without a chosen file the && stops here, so a cancelled prompt returns false and writes
    // nothing.
    return chosen && SaveProject(document, trees, *chosen, prompts);
}

bool SaveModifiedProject(CKorvelDoc& document, const ProjectTrees& trees, IUserPrompts& prompts)
{
    // The result tells whether the caller may go on, not whether anything was saved: an unmodified
    // project returns true without a prompt.
    if (!document.modified) return true;
    switch (prompts.ShowMessage("Save changes to " + document.title + "?", {}, MessageButtons::YesNoCancel)) {
        // The save's own result is passed on, so cancelling the file prompt or a failed write also
        // holds the caller back.
        case MessageResult::Yes:
            // A project that has its file is saved there; a new one asks where.
            return document.pathName.empty() ? SaveProjectWithPrompt(document, trees, prompts)
                                             : SaveProject(document, trees, document.pathName, prompts);
        case MessageResult::No:
            // The changes are given up, but the modified flag stays set; it is for the caller to
            // replace or close the project.
            return true;
        default:  // Cancel: the project stays open
            return false;
    }
}

bool OpenProjectFile(const std::filesystem::path& file, CKorvelDoc& document, ProjectTrees& trees,
                     IUserPrompts& prompts)
{
    const auto bytes = ReadWholeFile(file);
    if (!bytes) {
        prompts.ShowMessage("Cannot open the project " + file.string() + ".");
        return false;
    }
    // Only ArchiveError is caught; other exceptions pass to the caller. The document is still
    // whole in the handler, because ReadProjectFile assigns nothing until all has been read.
    try {
        ReadProjectFile(*bytes, document, trees);
    } catch (const ArchiveError& error) {
        prompts.ShowMessage("Cannot open the project " + file.string() + ": " + error.what());
        return false;
    }
    // Loading does not set these three, as they are not in the file. They follow it so that a
    // failed open keeps the old project's name and modified flag.
    document.pathName = file.string();
    document.title = file.filename().string();
    document.modified = false;
    return true;
}

bool OpenProjectWithPrompt(CKorvelDoc& document, ProjectTrees& trees, IUserPrompts& prompts)
{
    const auto chosen = prompts.ChooseFileToOpen(kFilter, "opj");
    return chosen && OpenProjectFile(*chosen, document, trees, prompts);
}
