/*
 * Lets the user edit a phrase and tick what should be done with it. The constructor builds the
 * controls, and the three getters read them directly, so the caller asks for the answers after the
 * dialog closes but before it is destroyed.
 */
#include "AddPhraseDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "WxText.h"

CAddPhraseDlg::CAddPhraseDlg(wxWindow* parent, const std::string& phrase)
    : wxDialog(parent, wxID_ANY, "Add a new phrase")
{
    // The dialog owns its child controls and deletes them; the members are only pointers to them.
    // A height of -1 leaves the control its default height.
    phrase_ = new wxTextCtrl(this, ID_PHRASE, ToWx(phrase), wxDefaultPosition, wxSize(460, -1));
    toThesaurus_ = new wxCheckBox(this, ID_TO_THESAURUS, "Add this phrase  to the thesauri database");
    asKeyphrase_ = new wxCheckBox(this, ID_AS_KEYPHRASE, "Add this phrase  as a keyphrase of this document");
    toThesaurus_->SetValue(true);
    asKeyphrase_->SetValue(true);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, "You may edit this phrase:"), 0, wxLEFT | wxRIGHT | wxTOP, 12);
    column->Add(phrase_, 0, wxEXPAND | wxALL, 12);
    column->Add(new wxStaticText(this, wxID_ANY, "Choose at least one of the following options:"), 0, wxLEFT | wxRIGHT,
                12);
    column->Add(toThesaurus_, 0, wxLEFT | wxRIGHT | wxTOP, 12);
    column->Add(asKeyphrase_, 0, wxLEFT | wxRIGHT | wxTOP, 12);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 12);
    // Comes after all controls are in the sizer, because it fits the window to their sizes.
    SetSizerAndFit(column);
    phrase_->SetFocus();
}

std::string CAddPhraseDlg::Phrase() const
{
    return FromWx(phrase_->GetValue());
}
bool CAddPhraseDlg::ToThesaurus() const
{
    return toThesaurus_->GetValue();
}
bool CAddPhraseDlg::AsKeyphrase() const
{
    return asKeyphrase_->GetValue();
}
