/*
 * Builds three information windows out of plain sizers, with the text handed in by the caller. The
 * help window is modeless and deletes itself, so it has to be created with new. The About and
 * property dialogs bind no handlers and leave closing to wxDialog, which suits a modal call on a
 * local object.
 */
#include "InformationDialogs.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Icons.h"
#include "WxText.h"

namespace {

/// A read-only text over an OK button.
void LayOutText(wxDialog& dialog, const std::string& text, const wxSize& size)
{
    // The requested size belongs to the text control; SetSizerAndFit then derives the dialog's
    // size from it, plus margins and button.
    auto* shown = new wxTextCtrl(&dialog, wxID_ANY, ToWx(text), wxDefaultPosition, size,
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the text all extra height when a dialog is resized; the button row stays
    // as it is.
    column->Add(shown, 1, wxEXPAND | wxALL, 10);
    column->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxALIGN_CENTER | wxBOTTOM, 10);
    dialog.SetSizerAndFit(column);
}

}  // namespace

CHelpWnd::CHelpWnd(const std::string& text)
    : wxDialog(nullptr, wxID_ANY, "How to use this program", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    LayOutText(*this, text, wxSize(620, 520));
    CentreOnScreen();
    // Modeless: OK closes and destroys this window only.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Destroy(); }, wxID_OK);
    // The default close handler would only hide a modeless dialog, leaving the object alive.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
}

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About Tolvane")
{
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new wxStaticText(this, wxID_ANY, "Tolvane Version 1.0"), 0, wxBOTTOM, 10);
    texts->Add(new wxStaticText(this, wxID_ANY, "This program is developed by:"), 0, wxBOTTOM, 4);
    texts->Add(new wxStaticText(this, wxID_ANY, "The Brindlemark developers\nkeyphrases and thesauri for text mining"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, wxID_ANY, ProgramIcon()), 0, wxALL, 12);
    row->Add(texts, 1, wxTOP | wxRIGHT | wxBOTTOM, 12);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row);
    column->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(column);
}

CPropertyDlg::CPropertyDlg(wxWindow* parent, const std::string& text) : wxDialog(parent, wxID_ANY, "Property")
{
    LayOutText(*this, text, wxSize(440, 240));
}
