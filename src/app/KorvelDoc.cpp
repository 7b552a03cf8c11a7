#include "app/KorvelDoc.h"

#include "text/Ascii.h"

CFileResult* CKorvelDoc::FindFileResult(std::string_view path)
{
    for (const auto& result : fileResults)
        if (EqualsIgnoreCase(result->path, path)) return result.get();
    return nullptr;
}

void CKorvelDoc::StartNewProject()
{
    termIndex.Clear();
    selectedDocuments.clear();
    searchKeywords.clear();
    pageCounter = 0;
    title = "Brindlemark";
    pathName.clear();
}
