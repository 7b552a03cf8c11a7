#pragma once

#include <wx/propdlg.h>

#include "extraction/ExtractionSettings.h"

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

/// "Keyphrase Extraction Configuration": the keyphrase length, how many keyphrases are kept, the
/// initial word weights of the thesaurus, the weighting of phrases and what ranks them. It edits a
/// copy of the extraction settings; the caller takes them on OK.
class CExtractionConfigSheet final : public wxPropertySheetDialog {
public:
    enum ControlId : int {
        ID_LENGTH = 1099,
        ID_BY_WEIGHT = 1080,
        ID_BY_PERCENTAGE = 1081,
        ID_BY_QUANTITY = 1082,
        ID_BY_PERCENTAGE_AND_WEIGHT = 1092,
        ID_WEIGHT = 1077,
        ID_PERCENTAGE = 1084,
        ID_QUANTITY = 1087,
        ID_COMBINED_PERCENTAGE = 1093,
        ID_COMBINED_WEIGHT = 1094,
        ID_WORD_IN_PHRASE = 1177,  // 1077 on its own page; kept apart from the weight field here
        ID_WORD_ALONE = 1076,
        ID_FREQUENCY = 1075,
        ID_MISSING_WORD_WEIGHT = 1078,
        ID_WEIGHT_METHOD = 1079,
        ID_RANKING = 1181,
        ID_VOCABULARY_ONLY = 1182,
        ID_MERGE_FORMS = 1183,
        ID_TAGGER = 1184,
    };

    CExtractionConfigSheet(wxWindow* parent, const ExtractionSettings& settings);

    /// The settings as edited; valid after OK.
    const ExtractionSettings& Settings() const { return settings_; }

    bool TransferDataFromWindow() override;

private:
    wxWindow* LengthPage();
    wxWindow* ThresholdPage();
    wxWindow* WordWeightPage();
    wxWindow* PhraseWeightPage();
    wxWindow* RankingPage();
    /// Enables the controls of the chosen threshold mode only.
    void ShowThresholdMode(int mode);

    ExtractionSettings settings_;
    wxChoice* length_ = nullptr;
    wxChoice* tagger_ = nullptr;
    wxRadioButton* modes_[4] = {};
    wxTextCtrl* weight_ = nullptr;
    wxChoice* percentage_ = nullptr;
    wxChoice* quantity_ = nullptr;
    wxChoice* combinedPercentage_ = nullptr;
    wxTextCtrl* combinedWeight_ = nullptr;
    wxChoice* wordInPhrase_ = nullptr;
    wxChoice* wordAlone_ = nullptr;
    wxChoice* frequency_ = nullptr;
    wxChoice* missingWordWeight_ = nullptr;
    wxChoice* weightMethod_ = nullptr;
    wxChoice* ranking_ = nullptr;
    wxCheckBox* mergeForms_ = nullptr;
    wxCheckBox* vocabularyOnly_ = nullptr;
};
