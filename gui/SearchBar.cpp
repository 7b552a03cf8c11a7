/*
 * Keeps three controls, a set of bar values and the document in step, and passes search requests
 * to the parent window. Values flow from the document through values_ to the controls in
 * RefreshFromDocument, and back from the controls through ReadControls. Choosing an engine writes
 * to the document at once, while the count and query only reach values_, where Values() offers
 * them.
 */
#include "SearchBar.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "CommandIds.h"
#include "Icons.h"
#include "WxText.h"
#include "app/KorvelDoc.h"
#include "text/Characters.h"
#include "web/SearchQuery.h"

CSearchBar::CSearchBar(wxWindow* parent, CKorvelDoc& document) : wxPanel(parent, 1000), document_(document)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const auto label = [&](const char* text) {
        row->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    };
    label("Search Engine");
    wxArrayString engines;
    // Engines are added in bar order, so a selected position can be turned back into an engine by
    // EngineAtBarIndex.
    for (int index = 0; index < kEngineCount; ++index)
        engines.Add(ToWx(std::string(EngineName(*EngineAtBarIndex(index)))));
    engine_ = new wxChoice(this, ID_BAR_ENGINE, wxDefaultPosition, wxDefaultSize, engines);
    row->Add(engine_, 0, wxALIGN_CENTER_VERTICAL);
    label("Number of documents");
    wxArrayString counts;
    for (const char* count : kResultCountChoices) counts.Add(count);
    count_ = new wxComboBox(this, ID_BAR_RESULT_COUNT, "", wxDefaultPosition, wxSize(90, -1), counts, wxCB_DROPDOWN);
    row->Add(count_, 0, wxALIGN_CENTER_VERTICAL);
    label("Query");
    // Without wxTE_PROCESS_ENTER the field would not send the text-enter event bound to OnGo
    // below.
    query_ = new wxComboBox(this, ID_BAR_QUERY, "", wxDefaultPosition, wxSize(260, -1), 0, nullptr,
                            wxCB_DROPDOWN | wxCB_SORT | wxTE_PROCESS_ENTER);
    row->Add(query_, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxBitmapButton(this, ID_BAR_GO, ToolbarIcon(ID_SEARCH_WEB)), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    SetSizer(row);

    Bind(wxEVT_CHOICE, &CSearchBar::OnEngine, this, ID_BAR_ENGINE);
    query_->Bind(wxEVT_KILL_FOCUS, &CSearchBar::OnQueryLeft, this);
    Bind(wxEVT_BUTTON, &CSearchBar::OnGo, this, ID_BAR_GO);
    Bind(wxEVT_TEXT_ENTER, &CSearchBar::OnGo, this, ID_BAR_QUERY);
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(!query_->GetValue().empty()); }, ID_BAR_GO);
    // Comes last because it writes into all three controls, which must exist by then.
    RefreshFromDocument();
}

void CSearchBar::RefreshFromDocument()
{
    ::RefreshFromDocument(values_, document_);
    ShowValues();
}

void CSearchBar::ReadControls()
{
    values_.engineIndex = engine_->GetSelection();
    values_.countText = FromWx(count_->GetValue());
    values_.queryText = FromWx(query_->GetValue());
}

void CSearchBar::ShowValues()
{
    engine_->SetSelection(values_.engineIndex);
    count_->SetValue(ToWx(values_.countText));
    wxArrayString past;
    for (const std::string& query : values_.pastQueries) past.Add(ToWx(query));
    // The list is replaced before the text is set, since replacing it can clear the field.
    query_->Set(past);
    query_->SetValue(ToWx(values_.queryText));
}

void CSearchBar::OnEngine(wxCommandEvent&)
{
    ReadControls();
    // An index that stands for no engine leaves the document's choice alone.
    if (const auto engine = EngineAtBarIndex(values_.engineIndex)) document_.searchEngine = static_cast<int>(*engine);
}

void CSearchBar::OnQueryLeft(wxFocusEvent& event)
{
    // Focus events must be skipped so that the native control can finish its own handling.
    event.Skip();
    const std::string text = FromWx(query_->GetValue());
    // A change of case alone, "Tax Law" to "tax law", leaves the status line and the stored query
    // as they are until the next search.
    if (EqualsIgnoreCase(text, values_.queryText)) return;
    values_.queryText = text;
    if (auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame))
        frame->SetStatusText(ToWx(FilterText(text)), 1);
}

void CSearchBar::OnGo(wxCommandEvent&)
{
    ReadControls();
    // Enter gets here even when the go button is disabled, so an empty query is stopped again.
    if (values_.queryText.empty()) return;
    RememberQuery(values_.pastQueries, values_.queryText);
    ShowValues();
    wxCommandEvent search(wxEVT_MENU, ID_SEARCH_WEB);
    // Posting queues a copy of the event, so the search starts after this handler has returned,
    // with values_ already up to date.
    wxPostEvent(GetParent(), search);
}
