/*
 * Builds the web search dialog and carries values between its controls and the state in logic_,
 * which does the searching. Commands that take time go through WithDisplay: the controls are read
 * into the state, the work runs while a timer refreshes the progress, and the state is written
 * back to the controls. The radio buttons are the exception, storing their choice in the state as
 * soon as they are clicked. Use Results hands the outcome to the document and ends the dialog with
 * wxID_OK.
 */
#include "WebDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CommandIds.h"
#include "WxText.h"
#include "web/ApiServices.h"
#include "web/SearchQuery.h"

namespace {

/// The engine buttons in the order the row shows them, with the engine codes they stand for.
constexpr std::pair<int, int> kEngineButtons[] = {
    {CWebDlg::ID_GOOGLE, 1},    {CWebDlg::ID_VIVISIMO, 4}, {CWebDlg::ID_EXCITE, 3},    {CWebDlg::ID_YAHOO, 2},
    {CWebDlg::ID_INFOSEEK, 5},  {CWebDlg::ID_LYCOS, 6},    {CWebDlg::ID_NCBI, 7},      {CWebDlg::ID_PUBMED, 8},
    {CWebDlg::ID_EUROPEPMC, 9}, {CWebDlg::ID_ARXIV, 10},   {CWebDlg::ID_CROSSREF, 11}, {CWebDlg::ID_OPENALEX, 12},
    {CWebDlg::ID_SEARXNG, 13},
};
// Matched to kEngineButtons by position, not by engine code, so both tables must keep the same
// order and length. Index 1, for example, is the Vivisimo button, whose code is 4.
constexpr const char* kEngineNames[] = {"Google", "Vivisimo",   "Excite", "Yahoo",    "InfoSeek", "Lycos",  "NCBI",
                                        "PubMed", "Europe PMC", "arXiv",  "Crossref", "OpenAlex", "SearXNG"};
/// The engines before the API services fill the row's first line; the services the second.
constexpr int kEnginesPerLine = 7;

void ShowRows(wxListBox* box, const std::vector<std::string>& rows)
{
    wxArrayString items;
    for (const std::string& row : rows) items.Add(ToWx(row));
    // Set drops the selection and the scroll position, and the timer comes here ten times a
    // second, so the list is refilled only when its rows have changed.
    if (box->GetStrings() != items) box->Set(items);
}

}  // namespace

CWebDlg::CWebDlg(wxWindow* parent, CKorvelDoc& document, WebSearchServices& services)
    : wxDialog(parent, wxID_ANY, "Search Option ", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      document_(document),
      logic_(services),
      displayTimer_(this)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(CreateEngineRow(), 0, wxEXPAND | wxALL, 7);
    column->Add(CreateKeywordRows(), 0, wxEXPAND | wxLEFT | wxRIGHT, 7);
    column->Add(CreateYearRow(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 7);

    status_ = new wxStaticText(this, ID_STATUS, "Downloading to tempory directory...");
    column->Add(status_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    progress_ = new wxGauge(this, ID_PROGRESS, 100, wxDefaultPosition, wxSize(-1, 14));
    searchRow->Add(progress_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    auto* search = new wxButton(this, ID_SEARCH, "Search");
    search->SetDefault();
    searchRow->Add(search, 0, wxRIGHT, 6);
    searchRow->Add(new wxButton(this, wxID_OK, "Use Results"), 0, wxRIGHT, 6);
    searchRow->Add(new wxButton(this, wxID_CANCEL, "Close"));
    column->Add(searchRow, 0, wxEXPAND | wxALL, 7);

    auto* resultsBox = new wxStaticBoxSizer(wxVERTICAL, this, "URL of Results:");
    results_ = new wxListBox(resultsBox->GetStaticBox(), ID_RESULTS, wxDefaultPosition, wxSize(-1, 150), 0, nullptr,
                             wxLB_SINGLE | wxLB_HSCROLL);
    resultsBox->Add(results_, 1, wxEXPAND | wxALL, 4);
    column->Add(resultsBox, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    // These controls stay outside the sizer, so they take no part in the fitted size below.
    CreateLowerBand();
    SetSizerAndFit(column);
    // The fitted size becomes the minimum, but never narrower than 560: a fit of 500 is widened to
    // 560, one of 700 stays.
    SetMinSize(wxSize(std::max(GetSize().x, 560), GetSize().y));
    SetSize(GetMinSize());

    // Bound without an id, so the engine buttons and the OR/AND pair all arrive in OnEngine, which
    // tells them apart.
    Bind(wxEVT_RADIOBUTTON, &CWebDlg::OnEngine, this);
    Bind(wxEVT_BUTTON, &CWebDlg::OnSearch, this, ID_SEARCH);
    // The keyword field sends this event only because it is created with wxTE_PROCESS_ENTER.
    Bind(wxEVT_TEXT_ENTER, &CWebDlg::OnSearch, this, ID_KEYWORD);
    Bind(wxEVT_BUTTON, &CWebDlg::OnUseResults, this, wxID_OK);
    // wxWidgets asks for this state again and again while idle, so the button follows the search
    // state without being set after each command. It is enabled once the state holds a completed
    // search value in searched.
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(logic_.state.searched.has_value()); }, wxID_OK);
    Bind(wxEVT_BUTTON, &CWebDlg::OnSearchOnly, this, ID_SEARCH_ONLY);
    Bind(wxEVT_BUTTON, &CWebDlg::OnFullText, this, ID_FULL_TEXT);
    Bind(wxEVT_BUTTON, &CWebDlg::OnAddKeyword, this, ID_ADD_KEYWORD);
    Bind(wxEVT_BUTTON, &CWebDlg::OnRemoveKeyword, this, ID_REMOVE_KEYWORD);
    Bind(wxEVT_BUTTON, &CWebDlg::OnOptions, this, ID_OPTIONS);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowDisplay(); });
    // The years apply to the services that can be asked for them.
    const auto yearsApply = [this](wxUpdateUIEvent& event) {
        // A code that matches no engine gives an empty value, and the fields are then disabled.
        const auto engine = EngineOfCode(logic_.state.engine);
        event.Enable(engine && FiltersYears(*engine));
    };
    Bind(wxEVT_UPDATE_UI, yearsApply, ID_SINCE);
    Bind(wxEVT_UPDATE_UI, yearsApply, ID_UNTIL);
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) {
            const auto engine = EngineOfCode(logic_.state.engine);
            event.Enable(engine && FiltersTypes(*engine));
        },
        ID_TYPE);

    // Comes after all the controls exist, hidden ones included, since ShowState writes to them.
    logic_.Load(document_);
    ShowState();
    keyword_->SetFocus();
    CentreOnParent();
}

wxSizer* CWebDlg::CreateEngineRow()
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Select Search Engine");
    auto* grid = new wxGridSizer(kEnginesPerLine, 0, 0);
    for (std::size_t i = 0; i < std::size(kEngineButtons); ++i) {
        // Only the first button starts a group, which makes the whole row one exclusive choice.
        // The 13 buttons fall into lines of 7 and 6.
        auto* button = new wxRadioButton(box->GetStaticBox(), kEngineButtons[i].first, kEngineNames[i],
                                         wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        grid->Add(button, 0, wxALL, 4);
    }
    box->Add(grid, 0, wxEXPAND);
    return box;
}

wxSizer* CWebDlg::CreateKeywordRows()
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Search Keywords");
    wxWindow* parent = box->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    download_ = new wxCheckBox(parent, ID_DOWNLOAD, "Download full text");
    row->Add(download_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 24);
    row->Add(new wxStaticText(parent, wxID_ANY, "Number of Results:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    wxArrayString counts;
    for (const char* count : kResultCountChoices) counts.Add(count);
    // The box can be typed in as well as chosen from, which is why the state keeps the count as
    // text.
    resultCount_ =
        new wxComboBox(parent, ID_RESULT_COUNT, "", wxDefaultPosition, wxSize(90, -1), counts, wxCB_DROPDOWN);
    row->Add(resultCount_, 0, wxALIGN_CENTER_VERTICAL);
    row->AddStretchSpacer();
    row->Add(new wxButton(parent, ID_OPTIONS, "Options..."), 0, wxALIGN_CENTER_VERTICAL);
    box->Add(row, 0, wxEXPAND | wxALL, 4);
    // Enter in the keyword field searches, as the Search button does.
    keyword_ = new wxTextCtrl(parent, ID_KEYWORD, "", wxDefaultPosition, wxSize(380, -1), wxTE_PROCESS_ENTER);
    box->Add(keyword_, 0, wxEXPAND | wxALL, 4);
    return box;
}

wxSizer* CWebDlg::CreateYearRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Published from year"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    since_ = new wxTextCtrl(this, ID_SINCE, "", wxDefaultPosition, wxSize(70, -1));
    row->Add(since_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(new wxStaticText(this, wxID_ANY, "to"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    until_ = new wxTextCtrl(this, ID_UNTIL, "", wxDefaultPosition, wxSize(70, -1));
    row->Add(until_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 18);
    row->Add(new wxStaticText(this, wxID_ANY, "Type"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // In the order of WorkType.
    const wxString types[] = {"Any", "Journal articles", "Reviews", "Preprints"};
    type_ = new wxChoice(this, ID_TYPE, wxDefaultPosition, wxDefaultSize, std::size(types), types);
    row->Add(type_, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

void CWebDlg::CreateLowerBand()
{
    // Out of the sizer and hidden: the keyword list, its buttons, OR/AND, "Full Text" and a search.
    new wxRadioButton(this, ID_OR, "OR", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    // Without wxRB_GROUP it joins the group that OR has just started, so the two must be created
    // one after the other.
    new wxRadioButton(this, ID_AND, "AND");
    new wxButton(this, ID_FULL_TEXT, "Full Text");
    new wxButton(this, ID_SEARCH_ONLY, "Search");
    new wxButton(this, ID_ADD_KEYWORD, "Add Keyword");
    new wxButton(this, ID_REMOVE_KEYWORD, "Remove Keyword");
    keywords_ = new wxListBox(this, ID_KEYWORDS);
    // Hidden but still needed: ShowState finds OR and AND by id, and both it and ReadControls use
    // the keyword list.
    for (const int id : {ID_OR, ID_AND, ID_FULL_TEXT, ID_SEARCH_ONLY, ID_ADD_KEYWORD, ID_REMOVE_KEYWORD, ID_KEYWORDS})
        FindWindow(id)->Hide();
}

// Brings the state up to date before a command uses it. The engine and OR/AND are not read here,
// because OnEngine has already stored them.
void CWebDlg::ReadControls()
{
    WebDlgState& state = logic_.state;
    state.resultCountText = FromWx(resultCount_->GetValue());
    state.keywordText = FromWx(keyword_->GetValue());
    state.downloadFullText = download_->GetValue();
    state.sinceText = FromWx(since_->GetValue());
    state.untilText = FromWx(until_->GetValue());
    // With nothing chosen the selection is -1, which becomes 0, the first entry, "Any". The index
    // is used directly as a WorkType, and ShowState casts it back.
    state.workType = static_cast<WorkType>(std::max(type_->GetSelection(), 0));
    state.selectedKeyword = keywords_->GetSelection();
}

// The reverse of ReadControls. It overwrites what is typed in the fields, so a handler must read
// the controls first or the user's latest input is lost.
void CWebDlg::ShowState()
{
    const WebDlgState& state = logic_.state;
    for (const auto& [id, code] : kEngineButtons)
        if (code == state.engine) static_cast<wxRadioButton*>(FindWindow(id))->SetValue(true);
    static_cast<wxRadioButton*>(FindWindow(state.matchAll == 1 ? ID_AND : ID_OR))->SetValue(true);
    resultCount_->SetValue(ToWx(state.resultCountText));
    // ChangeValue sends no text event, unlike SetValue, so filling the fields does not look like
    // typing.
    keyword_->ChangeValue(ToWx(state.keywordText));
    download_->SetValue(state.downloadFullText);
    since_->ChangeValue(ToWx(state.sinceText));
    until_->ChangeValue(ToWx(state.untilText));
    type_->SetSelection(static_cast<int>(state.workType));
    ShowRows(keywords_, state.keywordRows);
    // The index can be -1, or past the end once a row has gone: with two rows left, index 2
    // selects nothing.
    if (state.selectedKeyword >= 0 && state.selectedKeyword < static_cast<int>(keywords_->GetCount()))
        keywords_->SetSelection(state.selectedKeyword);
    ShowDisplay();
}

// Writes only the status line, the gauge and the results, not the input fields, so the timer can
// call it in the middle of a search.
void CWebDlg::ShowDisplay()
{
    const WebDlgState& state = logic_.state;
    status_->SetLabel(ToWx(state.display.statusLine));
    // The range is kept at 1 or more and the position inside it: position 120 of 100 shows as 100,
    // and -1 as 0.
    progress_->SetRange(std::max(state.display.progressUpper, 1));
    progress_->SetValue(std::clamp(state.display.progressPosition, 0, progress_->GetRange()));
    ShowRows(results_, state.resultRows);
    if (state.selectedResultRow >= 0 && state.selectedResultRow < static_cast<int>(results_->GetCount()))
        results_->SetSelection(state.selectedResultRow);
}

// Runs a piece of work between reading the controls and showing the state, and passes its result
// on. The work has to return a value, since the result is stored. The return type is deduced, so
// this definition must stay above the handlers that call it.
template <typename Work>
auto CWebDlg::WithDisplay(Work work)
{
    ReadControls();
    // The progress window lets timers through while it waits: the dialog keeps showing where it is.
    displayTimer_.Start(100);
    const auto result = work();
    // Stopped before ShowState, which refreshes the display one last time and so shows whatever
    // changed since the last tick.
    displayTimer_.Stop();
    ShowState();
    return result;
}

void CWebDlg::OnEngine(wxCommandEvent& event)
{
    // OR and AND share this handler but set matchAll, and must return before the engine table is
    // searched.
    if (event.GetId() == ID_OR || event.GetId() == ID_AND) {
        logic_.state.matchAll = event.GetId() == ID_AND ? 1 : 0;
        return;
    }
    for (const auto& [id, code] : kEngineButtons)
        if (id == event.GetId()) logic_.state.engine = code;
}

void CWebDlg::OnSearch(wxCommandEvent&)
{
    // The result is not needed here, because ShowState has already shown what the search left in
    // the state. The focus then moves to the results for keyboard use.
    WithDisplay([this] { return logic_.SearchKeyword(); });
    results_->SetFocus();
}

void CWebDlg::OnUseResults(wxCommandEvent&)
{
    // On failure the dialog stays open with the state shown.
    if (!WithDisplay([this] { return logic_.UseResults(document_); })) return;
    SetReturnCode(wxID_OK);  // the answer, also where the dialog runs without a modal loop of its own
    EndDialog(wxID_OK);
}

void CWebDlg::OnSearchOnly(wxCommandEvent&)
{
    // Serves the hidden Search button. Unlike OnSearch it calls RunSearch and leaves the focus
    // where it is.
    WithDisplay([this] { return logic_.RunSearch(); });
}

void CWebDlg::OnFullText(wxCommandEvent&)
{
    // Returns true only because WithDisplay needs a value from its work.
    WithDisplay([this] {
        logic_.DownloadFullText();
        return true;
    });
}

void CWebDlg::OnAddKeyword(wxCommandEvent&)
{
    // The typed keyword must be in the state before AddKeyword runs. The progress timer is left
    // out here and in OnRemoveKeyword, which change the state without a search.
    ReadControls();
    logic_.AddKeyword();
    ShowState();
    keyword_->SetFocus();
}

void CWebDlg::OnRemoveKeyword(wxCommandEvent&)
{
    // Stores the selected row first, so the state names the keyword the user has picked.
    ReadControls();
    logic_.RemoveKeyword();
    ShowState();
}

void CWebDlg::OnOptions(wxCommandEvent&)
{
    // The configuration sheet opens over the dialog, from the main window.
    wxCommandEvent open(wxEVT_MENU, ID_CONFIGURATION);
    // The event is copied and queued, so the parent handles it after this handler has returned.
    // The parent must exist and answer ID_CONFIGURATION; the dialog's own fields keep what is
    // typed in them.
    wxPostEvent(GetParent(), open);
}
