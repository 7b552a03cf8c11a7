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
