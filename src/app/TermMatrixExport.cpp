/*
 * Writes the term counts as a text table and the document list as a second file beside it. Both
 * are built in memory before the first file is opened, and rows and list use the same document
 * numbers, so a column can be traced to its document.
 */
#include "app/TermMatrixExport.h"

#include "app/KorvelDoc.h"
#include "app/StatusTexts.h"
#include "platform/Ports.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

bool WriteFile(const std::filesystem::path& file, const std::string& content, IUserPrompts& prompts)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the buffer, so a disk that fills up at the end is noticed by the test below.
    out.close();
    if (out) return true;
    prompts.ShowMessage("Cannot write " + file.string() + ": " + std::strerror(errno));
    return false;
}

}  // namespace

std::filesystem::path TermMatrixIndexPath(const std::filesystem::path& matrix)
{
    std::string path = matrix.string();
    // The test is case-sensitive: "a.mat" gives "a.idx", but "a.MAT" gives "a.MAT.idx".
    if (path.ends_with(".mat")) path.resize(path.size() - 4);
    return path + ".idx";
}

bool ExportTermMatrix(const CKorvelDoc& document, IUserPrompts& prompts)
{
    if (document.termIndex.Empty()) {
        prompts.ShowMessage("You should run indexing first to get term list");
        return false;
    }
    const auto chosen = prompts.ChooseFileToSave("Export", "", "Term-Doc Matrix Files (.mat)", "mat");
    if (!chosen) return false;

    std::string matrix;
    for (const auto& term : document.termIndex.Terms()) {
        std::string name = term->Name();
        // Blanks separate the columns, so a name of several words must not contain them.
        std::replace(name.begin(), name.end(), ' ', '_');
        matrix += name;
        for (std::size_t d = 0; d < document.selectedDocuments.size(); ++d)
            matrix += "  " + std::to_string(term->CountInDocument(static_cast<int>(d)));
        matrix += "\r\n";
    }
    std::string index;
    for (std::size_t d = 0; d < document.selectedDocuments.size(); ++d)
        index += std::to_string(d) + " " + document.selectedDocuments[d] + "\r\n";
    // The matrix goes first; if it fails, the index file is not attempted.
    if (!WriteFile(*chosen, matrix, prompts) || !WriteFile(TermMatrixIndexPath(*chosen), index, prompts)) return false;
    prompts.SetStatusText("Exported " + Counted(document.termIndex.Terms().size(), "term") + " to " + chosen->string());
    return true;
}
