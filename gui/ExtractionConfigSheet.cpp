/*
 * Edits keyphrase extraction settings on five tabs. The constructor builds the tabs in order, and
 * each page method fills its controls from settings_ and keeps pointers to them. On OK,
 * TransferDataFromWindow checks the two typed weights first and then copies the controls back, so
 * a rejected entry leaves settings_ untouched. Many settings are stored as positions in a
 * drop-down rather than as the value shown, so the order and number of the items are part of the
 * stored format.
 */
#include "ExtractionConfigSheet.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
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

namespace {

/// "first", "first + step", ... as the choices' texts.
wxArrayString Numbers(int first, int count, int step = 1)
{
    // Numbers(10, 10, 10) gives "10", "20" up to "100", and Numbers(1, 30) gives "1" to "30". An
    // index i from such a list stands for first + i * step.
    wxArrayString items;
    for (int i = 0; i < count; ++i) items.Add(wxString::Format("%d", first + i * step));
    return items;
}

/// A label and its control on one row.
wxSizer* Row(wxWindow* parent, const wxString& label, wxWindow* control, const wxString& after = {})
{
    // The control must already be a child of the same parent as the labels. The returned sizer
    // belongs to whichever sizer it is added to.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    row->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    // The text behind the control is optional, and an empty one adds no label or gap.
    if (!after.empty()) row->Add(new wxStaticText(parent, wxID_ANY, after), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    return row;
}

}  // namespace

// The base class is built in two steps: its default constructor runs first, and Create then makes
// the window and its book. The pages are children of GetBookCtrl(), so none can be built before
// Create. settings_ is copied earlier still, in the initializer list, because every page reads it.
CExtractionConfigSheet::CExtractionConfigSheet(wxWindow* parent, const ExtractionSettings& settings)
    : settings_(settings)
{
    Create(parent, wxID_ANY, "Keyphrase Extraction Configuration");
    CreateButtons(wxOK | wxCANCEL);
    GetBookCtrl()->AddPage(LengthPage(), "Set Keyphrase Length");
    // This tab must stay second: TransferDataFromWindow goes back to it by its number, 1.
    GetBookCtrl()->AddPage(ThresholdPage(), "Set Keyphrase Threshhold");
    GetBookCtrl()->AddPage(WordWeightPage(), "Set Initial Word Weight");
    GetBookCtrl()->AddPage(PhraseWeightPage(), "Keyphrase's Weight Calculation Setting");
    GetBookCtrl()->AddPage(RankingPage(), "Keyphrase Ranking");
    // Comes after the last page, since the dialog's size is worked out from the pages it holds.
    LayoutDialog();
    ShowAllTabs(*this);
}

wxWindow* CExtractionConfigSheet::LengthPage()
{
    auto* page = new wxPanel(GetBookCtrl());
    wxArrayString items;
    // The item's position in PhraseLengthChoices() is what phraseLengthIndex stores.
    for (const PhraseLengthChoice& choice : PhraseLengthChoices()) items.Add(ToWx(choice.text));
    length_ = MakeChoice(page, ID_LENGTH, items, settings_.phraseLengthIndex);
    // In the order of PosTagger.
    std::array taggers{"Trained on the English Web Treebank", "Hand-written English rules"};
    // wxArrayString copies the texts, so the local array may go away. The stored setting is used
    // directly as the position, so reordering the names would change the meaning of saved
    // settings.
    tagger_ = MakeChoice(page, ID_TAGGER, wxArrayString(taggers.size(), taggers.data()), settings_.tagger);
    auto* taggerNote = new wxStaticText(
        page, wxID_ANY,
        "The keyphrase candidates are the noun phrases of the text, found through each word's part of\n"
        "speech. The trained tagger tells a verb after a noun (\"the engine answers\") from a plural\n"
        "noun much more often than the rules do.");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(
        new wxStaticText(page, wxID_ANY, "Please specify the Length of Keyphrase (number of words in a phrase)"), 0,
        wxALL, 12);
    column->Add(length_, 0, wxLEFT | wxRIGHT, 12);
    column->Add(Row(page, "Part-of-speech tagger", tagger_), 0, wxLEFT | wxRIGHT | wxTOP, 12);
    column->Add(taggerNote, 0, wxALL, 12);
    page->SetSizer(column);
    return page;
}

wxWindow* CExtractionConfigSheet::ThresholdPage()
{
    auto* page = new wxPanel(GetBookCtrl());
    auto* group =
        new wxStaticBoxSizer(wxVERTICAL, page, "Threshhold (How Many Keyphrases Will Be Extracted for Each Document)");
    // The controls below are children of the static box, not of the page, because the sizer lays
    // them out inside it.
    wxWindow* box = group->GetStaticBox();
    // wxRB_GROUP opens a group that the next three buttons join, so that choosing one clears the
    // others. The array follows the mode numbers less one: mode 1 is modes_[0].
    modes_[0] = new wxRadioButton(box, ID_BY_WEIGHT, "By Weight:   Greater than(0.0 -1)", wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP);
    modes_[1] = new wxRadioButton(box, ID_BY_PERCENTAGE, "By Percentage:               Top(%) ");
    modes_[2] = new wxRadioButton(box, ID_BY_QUANTITY, "BY Quantity:                   Top ");
    modes_[3] = new wxRadioButton(box, ID_BY_PERCENTAGE_AND_WEIGHT, "By Percentage and Weight:                Top(%)");
    weight_ = new wxTextCtrl(box, ID_WEIGHT, ShortestText(settings_.weightThreshold));
    // Index 0 is 10 percent and index 9 is 100 percent; a stored 2 shows 30.
    percentage_ = MakeChoice(box, ID_PERCENTAGE, Numbers(10, 10, 10), settings_.topPercentageIndex);
    // Index 0 is one keyphrase; a stored 4 shows 5.
    quantity_ = MakeChoice(box, ID_QUANTITY, Numbers(1, 30), settings_.topCountIndex);
    combinedPercentage_ =
        MakeChoice(box, ID_COMBINED_PERCENTAGE, Numbers(10, 10, 10), settings_.combinedPercentageIndex);
    combinedWeight_ = new wxTextCtrl(box, ID_COMBINED_WEIGHT, ShortestText(settings_.combinedWeightThreshold));

    // Two columns, so the cells must be added in pairs: a radio button, then what belongs to it.
    auto* grid = new wxFlexGridSizer(2, wxSize(12, 10));
    grid->Add(modes_[0], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(weight_);
    grid->Add(modes_[1], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(percentage_);
    grid->Add(modes_[2], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(quantity_);
    grid->Add(modes_[3], 0, wxALIGN_CENTER_VERTICAL);
    // The fourth mode has two inputs with a label between them, so they share one cell through a
    // sizer of their own.
    auto* combined = new wxBoxSizer(wxHORIZONTAL);
    combined->Add(combinedPercentage_, 0, wxALIGN_CENTER_VERTICAL);
    combined->Add(new wxStaticText(box, wxID_ANY, "AND          Weight is greater than(0.0 - 1)"), 0,
                  wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 8);
    combined->Add(combinedWeight_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(combined);
    group->Add(grid, 0, wxALL, 10);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(group, 0, wxEXPAND | wxALL, 12);
    page->SetSizer(column);

    // The mode is captured by value, so each handler keeps its own number after the loop has
    // ended.
    for (int mode = 1; mode <= 4; ++mode)
        modes_[mode - 1]->Bind(wxEVT_RADIOBUTTON, [this, mode](wxCommandEvent&) { ShowThresholdMode(mode); });
    // Called last because it enables or disables all five input controls, which must exist by
    // then.
    ShowThresholdMode(settings_.thresholdMode);
    return page;
}

void CExtractionConfigSheet::ShowThresholdMode(int mode)
{
    // The button is set here as well as by the user, since the first call comes from the stored
    // setting. SetValue sends no event, so the handler does not run again. A number outside 1 to 4
    // sets no button and leaves every input disabled.
    if (mode >= 1 && mode <= 4) modes_[mode - 1]->SetValue(true);
    // Mode 3, for example, enables the quantity list alone, while mode 4 enables both its
    // percentage and its weight. Disabled inputs keep their values and are still stored on OK.
    weight_->Enable(mode == 1);
    percentage_->Enable(mode == 2);
    quantity_->Enable(mode == 3);
    combinedPercentage_->Enable(mode == 4);
    combinedWeight_->Enable(mode == 4);
}

wxWindow* CExtractionConfigSheet::WordWeightPage()
{
    auto* page = new wxPanel(GetBookCtrl());
    // The stored value is the index, one less than the weight shown: index 0 is weight 1 and index
    // 9 is weight 10.
    wordInPhrase_ = MakeChoice(page, ID_WORD_IN_PHRASE, Numbers(1, 10), settings_.wordInPhraseWeightIndex);
    wordAlone_ = MakeChoice(page, ID_WORD_ALONE, Numbers(1, 10), settings_.wordAloneWeightIndex);
    // The temporary array lives until the end of this statement, long enough for wxArrayString to
    // copy from it. Index 0 is "Divided" and index 1 the other choice.
    frequency_ = MakeChoice(page, ID_FREQUENCY, wxArrayString(2, std::array{"Divided", "Mutiplied"}.data()),
                            settings_.frequencyOperation);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(Row(page, "The Word Is Part Of A Phrase       Weight:", wordInPhrase_), 0, wxALL, 12);
    column->Add(Row(page, "The Word is A Phrase By Itself         Weight:", wordAlone_), 0, wxLEFT | wxRIGHT, 12);
    column->Add(Row(page, "Word's  Weight  Is", frequency_, "By its Frequency"), 0, wxALL, 12);
    page->SetSizer(column);
    return page;
}

wxWindow* CExtractionConfigSheet::PhraseWeightPage()
{
    auto* page = new wxPanel(GetBookCtrl());
    wxArrayString weights;
    // Counting whole tenths avoids the rounding drift of adding 0.1 again and again. Index 0 shows
    // 0.1, index 9 shows 1.0 and index 19 shows 2.0.
    for (int tenths = 1; tenths <= 20; ++tenths) weights.Add(wxString::Format("%.1f", tenths / 10.0));
    missingWordWeight_ = MakeChoice(page, ID_MISSING_WORD_WEIGHT, weights, settings_.nonThesaurusWordWeightIndex);
    weightMethod_ =
        MakeChoice(page, ID_WEIGHT_METHOD, wxArrayString(2, std::array{"Addition", "Multiplication"}.data()),
                   settings_.phraseWeightMethod);
    // By this rule sub-phrase weights of 1 and 4 give 1 + 4 = 5 by Addition, and 2 times their
    // geometric mean of 2, so 4, by Multiplication.
    weightMethod_->SetToolTip(
        "How a keyphrase's weight is made from the weights of its sub-phrases: Addition sums them; "
        "Multiplication takes their number times their geometric mean, so that one weak sub-phrase "
        "pulls the whole phrase down.");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(Row(page, "Weight For The Words Not In The Thesaurus DB", missingWordWeight_), 0, wxALL, 12);
    column->Add(Row(page, "Keyphrase Weight Calculation Method", weightMethod_), 0, wxLEFT | wxRIGHT, 12);
    page->SetSizer(column);
    return page;
}

wxWindow* CExtractionConfigSheet::RankingPage()
{
    auto* page = new wxPanel(GetBookCtrl());
    // In the order of KeyphraseRanking.
    std::array choices{"By weight", "By weight and first position", "Learned"};
    ranking_ = MakeChoice(page, ID_RANKING, wxArrayString(choices.size(), choices.data()), settings_.ranking);
    // As the note puts it, a phrase at position 3 has its weight divided by the square root of 1 +
    // 3, so 0.8 becomes 0.4.
    auto* note = new wxStaticText(
        page, wxID_ANY,
        "By weight and first position divides each weight by the square root of 1 + the position of the\n"
        "phrase's first occurrence among the document's candidates: phrases of the title and the\n"
        "opening come first, which helps most on long papers.\n\n"
        "Learned ranks by a model of what makes a keyphrase: the one 'korvel train DOCS_DIR KEYS_DIR'\n"
        "stored in the thesaurus database from your documents and their gold keyphrases, else the\n"
        "one that comes with the program, trained on public abstracts, papers and news. Keyphrases\n"
        "written to the thesaurus with Update count as keyphrases for a model of the database.");
    mergeForms_ = new wxCheckBox(page, ID_MERGE_FORMS, "Merge inflected forms");
    // The flag is stored as a number; any value other than 1 shows as unchecked and is written
    // back as 0 on OK.
    mergeForms_->SetValue(settings_.mergeInflectedForms == 1);
    auto* mergeNote = new wxStaticText(
        page, wxID_ANY,
        "Phrases that differ only in the inflection of their words (\"UDDI registry\",\n"
        "\"UDDI registries\") are one keyphrase, shown in the form the document uses most. The other\n"
        "two rankings always merge them; checked, ranking by weight does too.");
    vocabularyOnly_ = new wxCheckBox(page, ID_VOCABULARY_ONLY, "Keep only phrases that are concepts of the vocabulary");
    vocabularyOnly_->SetValue(settings_.vocabularyOnly == 1);
    auto* vocabularyNote = new wxStaticText(
        page, wxID_ANY,
        "A phrase equal to a label of an imported vocabulary (File > Import Vocabulary...), in any\n"
        "inflection, stands for its concept. Checked, the keyphrases are the vocabulary's concepts\n"
        "alone; unchecked, the other phrases stay, in red: they are the new terms it may take.");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(Row(page, "Order The Keyphrases", ranking_), 0, wxALL, 12);
    column->Add(note, 0, wxLEFT | wxRIGHT, 12);
    column->Add(mergeForms_, 0, wxLEFT | wxRIGHT | wxTOP, 12);
    column->Add(mergeNote, 0, wxLEFT | wxRIGHT | wxTOP, 12);
    column->Add(vocabularyOnly_, 0, wxLEFT | wxRIGHT | wxTOP, 12);
    column->Add(vocabularyNote, 0, wxALL, 12);
    page->SetSizer(column);
    return page;
}

// wxWidgets calls this when OK is pressed, and a false result keeps the dialog open. The checks
// come before the first assignment, so the settings are changed completely or not at all.
bool CExtractionConfigSheet::TransferDataFromWindow()
{
    std::string message;
    const auto weight = ParseWeightThreshold(FromWx(weight_->GetValue()), message);
    // The second field is parsed only if the first was good, so the message belongs to the first
    // wrong field and the focus can be set from the same test. Both are checked whatever the mode,
    // because both are stored.
    const auto combinedWeight =
        weight ? ParseWeightThreshold(FromWx(combinedWeight_->GetValue()), message) : std::nullopt;
    if (!weight || !combinedWeight) {
        // Brings the threshold tab to the front, so that the field given the focus below can be
        // seen.
        GetBookCtrl()->SetSelection(1);
        wxMessageBox(ToWx(message), kApplicationTitle, wxOK | wxICON_EXCLAMATION, this);
        (weight ? combinedWeight_ : weight_)->SetFocus();
        return false;
    }
    // A list keeps the stored choice unless the user picked another.
    const auto pick = [](const wxChoice* choice, int& stored) {
        // Without the test an empty selection would store wxNOT_FOUND, which is -1, as an index.
        if (choice->GetSelection() != wxNOT_FOUND) stored = choice->GetSelection();
    };
    pick(length_, settings_.phraseLengthIndex);
    pick(tagger_, settings_.tagger);
    // If no button is on, the stored mode stays as it was.
    for (int mode = 1; mode <= 4; ++mode)
        if (modes_[mode - 1]->GetValue()) settings_.thresholdMode = mode;
    // Both optionals are known to hold a value here, because the early return above took the other
    // cases.
    settings_.weightThreshold = *weight;
    pick(percentage_, settings_.topPercentageIndex);
    pick(quantity_, settings_.topCountIndex);
    pick(combinedPercentage_, settings_.combinedPercentageIndex);
    settings_.combinedWeightThreshold = *combinedWeight;
    pick(wordInPhrase_, settings_.wordInPhraseWeightIndex);
    pick(wordAlone_, settings_.wordAloneWeightIndex);
    pick(frequency_, settings_.frequencyOperation);
    pick(missingWordWeight_, settings_.nonThesaurusWordWeightIndex);
    pick(weightMethod_, settings_.phraseWeightMethod);
    pick(ranking_, settings_.ranking);
    settings_.mergeInflectedForms = mergeForms_->GetValue() ? 1 : 0;
    settings_.vocabularyOnly = vocabularyOnly_->GetValue() ? 1 : 0;
    return true;
}
