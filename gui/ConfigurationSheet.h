#pragma once

#include <wx/propdlg.h>

#include <string>

#include "app/ProjectSettings.h"

class wxChoice;
class wxRadioButton;
class wxTextCtrl;

/// "Configuration": the indexing style with the query and its matching level, the term style and
/// its filters, and the concept hierarchy's threshold.
class CConfigurationSheet final : public wxPropertySheetDialog {
public:
    enum ControlId : int {
        ID_AUTOMATIC = 1006,
        ID_MATCHING_QUERY = 1007,
        ID_QUERY = 1008,
        ID_SENTENCES = 1009,
        ID_PARAGRAPHS = 1010,
        ID_DOCUMENTS = 1011,
        ID_SINGLE_TERM = 1004,
        ID_NOUN_PHRASE = 1005,
        ID_PHRASE_LENGTH = 1051,
        ID_DOCUMENT_COUNT = 1053,
        ID_THRESHOLD = 1000,
    };

    /// `localDocuments`: the documents come from local files, so a query can be typed.
    CConfigurationSheet(wxWindow* parent, const ProjectSettings& settings, bool localDocuments);

    const ProjectSettings& Settings() const { return settings_; }
    bool TransferDataFromWindow() override;

private:
    wxWindow* IndexingPage();
    wxWindow* TermPage();
    wxWindow* ThresholdPage();
    void ShowIndexingStyle(int style);
    void ShowTermStyle(int style);

    ProjectSettings settings_;
    bool localDocuments_;
    wxRadioButton* automatic_ = nullptr;
    wxRadioButton* matchingQuery_ = nullptr;
    wxTextCtrl* query_ = nullptr;
    wxRadioButton* levels_[3] = {};  ///< documents (1), paragraphs (2), sentences (3)
    wxRadioButton* singleTerm_ = nullptr;
    wxRadioButton* nounPhrase_ = nullptr;
    wxChoice* phraseLength_ = nullptr;
    wxChoice* documentCount_ = nullptr;
    wxTextCtrl* threshold_ = nullptr;
};
