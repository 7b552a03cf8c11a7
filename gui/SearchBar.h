#pragma once

#include <wx/panel.h>

#include "web/SearchBar.h"

class CKorvelDoc;
class wxChoice;
class wxComboBox;

/// The one-line search bar above the document: an engine, a number of documents and a query;
/// its go button (or Enter) asks the main window to search the web with them.
class CSearchBar final : public wxPanel {
public:
    enum ControlId : int {
        ID_BAR_RESULT_COUNT = 1038,
        ID_BAR_GO = 1044,
        ID_BAR_QUERY = 1070,
        ID_BAR_ENGINE = 1071,
    };

    CSearchBar(wxWindow* parent, CKorvelDoc& document);

    /// Shows the document's engine, number of results and first keyword.
    void RefreshFromDocument();
    const SearchBarValues& Values() const { return values_; }

private:
    void ReadControls();
    void ShowValues();
    void OnEngine(wxCommandEvent&);
    void OnQueryLeft(wxFocusEvent& event);
    void OnGo(wxCommandEvent&);

    CKorvelDoc& document_;
    SearchBarValues values_;
    wxChoice* engine_ = nullptr;
    wxComboBox* count_ = nullptr;
    wxComboBox* query_ = nullptr;
};
