#pragma once

#include <wx/dialog.h>

#include <string>

class wxCheckBox;
class wxTextCtrl;

/// "Add a new phrase": the selected text to edit, and whether it goes to the thesaurus, becomes a
/// keyphrase of the shown document, or both.
class CAddPhraseDlg final : public wxDialog {
public:
    enum ControlId : int {
        ID_PHRASE = 1076,
        ID_TO_THESAURUS = 1101,
        ID_AS_KEYPHRASE = 1102,
    };

    CAddPhraseDlg(wxWindow* parent, const std::string& phrase);

    std::string Phrase() const;
    bool ToThesaurus() const;
    bool AsKeyphrase() const;

private:
    wxTextCtrl* phrase_;
    wxCheckBox* toThesaurus_;
    wxCheckBox* asKeyphrase_;
};
