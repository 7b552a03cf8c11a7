/*
 * Shows the project settings on three tabbed pages and writes the choices back when the user
 * confirms. The constructor creates the sheet and has each page method build its controls from
 * settings_. ShowIndexingStyle and ShowTermStyle keep the buttons and the fields that depend on
 * them in step, both at the start and on every click. TransferDataFromWindow is the single place
 * where the controls are read back into settings_.
 */
#include "ConfigurationSheet.h"

#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "SheetLayout.h"
#include "WxPrompts.h"
#include "WxText.h"
#include "app/SettingsInput.h"

// The order matters: the book control exists only after Create, the pages go into it, and the
// layout is done once they are all there. The threshold page must stay third, since
// TransferDataFromWindow selects it by index 2.
CConfigurationSheet::CConfigurationSheet(wxWindow* parent, const ProjectSettings& settings, bool localDocuments)
    : settings_(settings), localDocuments_(localDocuments)
{
    Create(parent, wxID_ANY, "Configuration");
    CreateButtons(wxOK | wxCANCEL);
    GetBookCtrl()->AddPage(IndexingPage(), "IndexingStyle");
    GetBookCtrl()->AddPage(TermPage(), "TermStyle");
    GetBookCtrl()->AddPage(ThresholdPage(), "ThresholdValue");
    LayoutDialog();
    ShowAllTabs(*this);
}

wxWindow* CConfigurationSheet::IndexingPage()
{
    auto* page = new wxPanel(GetBookCtrl());
    automatic_ =
        new wxRadioButton(page, ID_AUTOMATIC, "Automatic indexing", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    matchingQuery_ = new wxRadioButton(page, ID_MATCHING_QUERY, "Matching Query ");
    // Closed to the user, yet ShowIndexingStyle can still turn it on for a project that stores
    // style 2.
    matchingQuery_->Disable();
    query_ = new wxTextCtrl(page, ID_QUERY, ToWx(settings_.query), wxDefaultPosition, wxSize(360, -1));
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, "Choose the level of retrieving terms:");
    wxWindow* box = group->GetStaticBox();
    // Level n is kept in levels_[n - 1]: sentences are level 3 and documents level 1. The buttons
    // are created from the narrowest level to the widest, and the first one carries wxRB_GROUP so
    // that they exclude each other but not the two style buttons above.
    levels_[2] = new wxRadioButton(box, ID_SENTENCES, "Retrieve terms in sentences including query terms",
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    levels_[1] = new wxRadioButton(box, ID_PARAGRAPHS, "Retrieve terms in paraphraphs including query terms");
    levels_[0] = new wxRadioButton(box, ID_DOCUMENTS, "Retrieve terms in documents including query terms");
    for (wxRadioButton* level : {levels_[2], levels_[1], levels_[0]}) group->Add(level, 0, wxALL, 4);
    // Guards the array index: a stored level of 3 selects levels_[2], while 0 or 4 selects no
    // button.
    if (settings_.matchingLevel >= 1 && settings_.matchingLevel <= 3)
        levels_[settings_.matchingLevel - 1]->SetValue(true);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(automatic_, 0, wxALL, 12);
    column->Add(matchingQuery_, 0, wxLEFT | wxRIGHT, 12);
    auto* queryRow = new wxBoxSizer(wxHORIZONTAL);
    queryRow->Add(new wxStaticText(page, wxID_ANY, "Input query:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    queryRow->Add(query_, 1);
    column->Add(queryRow, 0, wxEXPAND | wxALL, 12);
    column->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    page->SetSizer(column);

    automatic_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowIndexingStyle(1); });
    matchingQuery_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowIndexingStyle(2); });
    // Called last because it touches the style buttons, the levels and the query field, all of
    // which must exist by then.
    ShowIndexingStyle(settings_.indexingStyle);
    return page;
}

// Style 1 is automatic indexing and 2 is query matching. The levels open only for style 2, and the
// query field needs local documents as well. SetValue raises no radio button event, so the
// handlers that call this are not triggered again.
void CConfigurationSheet::ShowIndexingStyle(int style)
{
    automatic_->SetValue(style == 1);
    matchingQuery_->SetValue(style == 2);
    for (wxRadioButton* level : levels_) level->Enable(style == 2);
    query_->Enable(style == 2 && localDocuments_);
}

wxWindow* CConfigurationSheet::TermPage()
{
    auto* page = new wxPanel(GetBookCtrl());
    singleTerm_ = new wxRadioButton(page, ID_SINGLE_TERM, "Single Term", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    singleTerm_->Disable();
    nounPhrase_ = new wxRadioButton(page, ID_NOUN_PHRASE, "Noun Phrase");
    wxArrayString lengths;
    for (const char* text : {"Any", "At least 2-word phrase", "At least 3-word phrase", "At least 4-word phrase"})
        lengths.Add(text);
    // The setting is the position in the list, not the number of words: "Any" is 0 and "At least
    // 3-word phrase" is 2. Reordering the texts would change the meaning of stored projects.
    phraseLength_ = MakeChoice(page, ID_PHRASE_LENGTH, lengths, settings_.minPhraseWords);
    wxArrayString counts;
    counts.Add("Any");
    for (int count = 2; count <= 10; ++count) counts.Add(wxString::Format("At least %d", count));
    // Stored by position too: "At least 2" is 1 and "At least 10" is 9.
    documentCount_ = MakeChoice(page, ID_DOCUMENT_COUNT, counts, settings_.minDocumentCount);
    documentCount_->Disable();

    auto* grid = new wxFlexGridSizer(2, wxSize(8, 10));
    grid->Add(new wxStaticText(page, wxID_ANY, "Length of Noun Phrase:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(phraseLength_);
    grid->Add(new wxStaticText(page, wxID_ANY, "Number of Documents that term appears in:"), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(documentCount_);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(singleTerm_, 0, wxALL, 12);
    column->Add(nounPhrase_, 0, wxLEFT | wxRIGHT, 12);
    column->Add(grid, 0, wxALL, 12);
    page->SetSizer(column);

    singleTerm_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowTermStyle(1); });
    nounPhrase_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowTermStyle(2); });
    ShowTermStyle(settings_.termStyle);
    return page;
}

// Style 1 is single terms and 2 is noun phrases; the length choice applies to phrases only and is
// closed otherwise.
void CConfigurationSheet::ShowTermStyle(int style)
{
    singleTerm_->SetValue(style == 1);
    nounPhrase_->SetValue(style == 2);
    phraseLength_->Enable(style == 2);
}

wxWindow* CConfigurationSheet::ThresholdPage()
{
    auto* page = new wxPanel(GetBookCtrl());
    threshold_ = new wxTextCtrl(page, ID_THRESHOLD, ShortestText(settings_.hierarchyThreshold));
    threshold_->Disable();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(page, wxID_ANY, "Input Threshold Value (0 - 1.0]:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
             8);
    row->Add(threshold_);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxALL, 12);
    page->SetSizer(column);
    return page;
}

// wx calls this when the user presses OK, and false keeps the sheet open. The threshold is settled
// before the first assignment, so a refused value leaves settings_ entirely unchanged.
bool CConfigurationSheet::TransferDataFromWindow()
{
    std::string message;
    // The field is closed to the user: what a project stored in it stays as it is.
    const auto threshold = threshold_->IsEnabled() ? ParseHierarchyThreshold(FromWx(threshold_->GetValue()), message)
                                                   : std::optional<double>(settings_.hierarchyThreshold);
    if (!threshold) {
        // Brings the threshold page to the front so that the message refers to a field the user
        // can see.
        GetBookCtrl()->SetSelection(2);
        wxMessageBox(ToWx(message), kApplicationTitle, wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // When neither button is on, because the project holds a style other than 1 or 2, the stored
    // number is kept. The term style below follows the same rule.
    settings_.indexingStyle = matchingQuery_->GetValue() ? 2 : automatic_->GetValue() ? 1 : settings_.indexingStyle;
    settings_.query = FromWx(query_->GetValue());
    // Disabled buttons are read as well, so a chosen level survives while automatic indexing is
    // on. With no button on, the stored level stays.
    for (int level = 1; level <= 3; ++level)
        if (levels_[level - 1]->GetValue()) settings_.matchingLevel = level;
    settings_.termStyle = singleTerm_->GetValue() ? 1 : nounPhrase_->GetValue() ? 2 : settings_.termStyle;
    // wxNOT_FOUND is -1 and must not reach the settings; a choice without a selection leaves the
    // stored value alone.
    if (phraseLength_->GetSelection() != wxNOT_FOUND) settings_.minPhraseWords = phraseLength_->GetSelection();
    if (documentCount_->GetSelection() != wxNOT_FOUND) settings_.minDocumentCount = documentCount_->GetSelection();
    settings_.hierarchyThreshold = *threshold;
    return true;
}
