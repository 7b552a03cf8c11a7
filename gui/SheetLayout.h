#pragma once

#include <wx/bookctrl.h>
#include <wx/propdlg.h>

/// Widens a property sheet so that every page's tab shows, instead of scrolling through them.
inline void ShowAllTabs(wxPropertySheetDialog& sheet)
{
    wxBookCtrlBase* book = sheet.GetBookCtrl();
    int width = 0;
    for (size_t page = 0; page < book->GetPageCount(); ++page)
        width += book->GetTextExtent(book->GetPageText(page)).x + 48;  // label and tab padding
    if (sheet.GetSize().x < width + 40) sheet.SetSize(width + 40, -1);
    sheet.Centre();
}
