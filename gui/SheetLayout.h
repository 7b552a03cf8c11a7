#pragma once

#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/propdlg.h>

#include <charconv>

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

/// A stored number as its shortest exact text ("0.8"), so that confirming a sheet keeps it.
inline wxString ShortestText(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return wxString(text, end - text);
}

/// A list of choices with the stored one selected (none when the stored index is out of range).
inline wxChoice* MakeChoice(wxWindow* parent, int id, const wxArrayString& items, int selected)
{
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, items);
    choice->SetSelection(selected >= 0 && selected < static_cast<int>(items.size()) ? selected : wxNOT_FOUND);
    return choice;
}
