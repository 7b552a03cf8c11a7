#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include "web/WebDlgLogic.h"

class CKorvelDoc;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxGauge;
class wxListBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

/// The "Search Option " dialog: the user picks an engine, types keywords and a number of results
/// and searches, the results staying in view, as often as needed; "Use Results" hands the last
/// results to the document (downloading their full texts when asked), whose extraction then
/// indexes the pages. The window mirrors the core's state.
class CWebDlg final : public wxDialog {
public:
    enum ControlId : int {
        ID_GOOGLE = 1029,
        ID_INFOSEEK = 1030,
        ID_EXCITE = 1031,
        ID_OR = 1032,
        ID_AND = 1033,
        ID_KEYWORDS = 1034,
        ID_ADD_KEYWORD = 1035,
        ID_REMOVE_KEYWORD = 1036,
        ID_RESULT_COUNT = 1038,
        ID_RESULTS = 1039,
        ID_SEARCH_ONLY = 1044,
        ID_PROGRESS = 1045,
        ID_STATUS = 1046,
        ID_LYCOS = 1052,
        ID_YAHOO = 1059,
        ID_VIVISIMO = 1060,
        ID_FULL_TEXT = 1063,
        ID_NCBI = 1064,
        ID_DOWNLOAD = 1067,
        ID_OPTIONS = 1068,
        ID_KEYWORD = 1000,
        ID_SEARCH = 1001,
        // The API services, after the engines above.
        ID_PUBMED = 1070,
        ID_EUROPEPMC = 1071,
        ID_ARXIV = 1072,
        ID_CROSSREF = 1073,
        ID_OPENALEX = 1074,
        ID_SEARXNG = 1075,
        ID_SINCE = 1076,
        ID_UNTIL = 1077,
        ID_TYPE = 1078,
    };

    CWebDlg(wxWindow* parent, CKorvelDoc& document, WebSearchServices& services);

    const WebDlgState& State() const { return logic_.state; }

private:
    wxSizer* CreateEngineRow();
    wxSizer* CreateKeywordRows();
    /// The years of publication and the kind of work the literature services are asked for.
    wxSizer* CreateYearRow();
    /// The band of keyword-list controls below the window's edge: they keep working, out of sight.
    void CreateLowerBand();
    /// The controls into the state, before a handler runs.
    void ReadControls();
    /// The state into the controls, after a handler ran.
    void ShowState();
    /// The status line and the progress bar, also while a search runs.
    void ShowDisplay();
    /// Runs a search or a download with the display kept up to date.
    template <typename Work>
    auto WithDisplay(Work work);

    void OnEngine(wxCommandEvent& event);
    void OnSearch(wxCommandEvent&);
    void OnUseResults(wxCommandEvent&);
    void OnSearchOnly(wxCommandEvent&);
    void OnFullText(wxCommandEvent&);
    void OnAddKeyword(wxCommandEvent&);
    void OnRemoveKeyword(wxCommandEvent&);
    void OnOptions(wxCommandEvent&);

    CKorvelDoc& document_;
    CWebDlgLogic logic_;
    wxTimer displayTimer_;
    wxCheckBox* download_ = nullptr;
    wxComboBox* resultCount_ = nullptr;
    wxTextCtrl* keyword_ = nullptr;
    wxTextCtrl* since_ = nullptr;
    wxTextCtrl* until_ = nullptr;
    wxChoice* type_ = nullptr;
    wxStaticText* status_ = nullptr;
    wxGauge* progress_ = nullptr;
    wxListBox* results_ = nullptr;
    wxListBox* keywords_ = nullptr;
};
