/*
 * Resets the project and chooses its source of documents, where sourceMode tells whether
 * selectedDocuments holds local files or a web search's addresses.
 */
#include "app/KorvelDoc.h"

void CKorvelDoc::StartNewProject()
{
    termIndex.Clear();
    selectedDocuments.clear();
    searchKeywords.clear();
    pageCounter = 0;
    title = "Brindlemark";
    pathName.clear();
}

std::vector<std::string> CKorvelDoc::LocalDocuments() const
{
    if (sourceMode == static_cast<int>(SourceMode::DownloadedPages)) return {};
    return selectedDocuments;
}

bool CKorvelDoc::SelectLocalDocuments(std::vector<std::string> documents)
{
    const int local = static_cast<int>(SourceMode::LocalFiles);
    // The lists are compared in order, so the same files rearranged count as a change.
    if (sourceMode == local && documents == selectedDocuments) return false;
    sourceMode = local;
    selectedDocuments = std::move(documents);
    modified = true;
    return true;
}
