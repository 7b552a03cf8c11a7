#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>

#include "ExtractionConfigSheet.h"
#include "MainFrameFixture.h"

namespace {

/// Chooses the learned ranking on the sheet's last page and confirms the sheet.
class CChooseLearned final : public wxExpectModalBase<CExtractionConfigSheet, CChooseLearned> {
protected:
    int OnInvoked(CExtractionConfigSheet* sheet) const override
    {
        auto* ranking = dynamic_cast<wxChoice*>(sheet->FindWindow(CExtractionConfigSheet::ID_RANKING));
        EXPECT_EQ(ranking->GetString(2), "Learned from training (korvel train)");
        ranking->SetSelection(2);
        EXPECT_TRUE(sheet->TransferDataFromWindow());
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "the Keyphrase Extraction Configuration"; }
};

/// Expects the message that the thesaurus database holds no ranking model.
class CNoModelMessage final : public wxExpectModalBase<wxMessageDialog, CNoModelMessage> {
protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        EXPECT_NE(box->GetMessage().utf8_string().find("holds no ranking model"), std::string::npos)
            << box->GetMessage().utf8_string();
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "the message that there is no ranking model"; }
};

/// Checks "Merge inflected forms" on the ranking page and confirms the sheet.
class CMergeForms final : public wxExpectModalBase<CExtractionConfigSheet, CMergeForms> {
protected:
    int OnInvoked(CExtractionConfigSheet* sheet) const override
    {
        auto* merge = dynamic_cast<wxCheckBox*>(sheet->FindWindow(CExtractionConfigSheet::ID_MERGE_FORMS));
        EXPECT_EQ(merge->GetLabel(), "Merge inflected forms");
        EXPECT_FALSE(merge->GetValue()) << "off by default";
        merge->SetValue(true);
        EXPECT_TRUE(sheet->TransferDataFromWindow());
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "the Keyphrase Extraction Configuration"; }
};

class RankingChoiceTest : public CMainFrameFixture {};

TEST_F(RankingChoiceTest, MergingInflectedFormsIsCheckedOnTheRankingPage)
{
    wxTEST_DIALOG(Run(ID_EXTRACTION_CONFIGURATION), CMergeForms());
    EXPECT_EQ(document_.settings.mergeInflectedForms, 1);
    EXPECT_TRUE(document_.settings.MergesInflectedForms());
}

TEST_F(RankingChoiceTest, TheLearnedRankingIsChosenOnTheSheetAndAsksForATrainedModel)
{
    wxTEST_DIALOG(Run(ID_EXTRACTION_CONFIGURATION), CChooseLearned());
    EXPECT_EQ(document_.settings.ranking, static_cast<int>(KeyphraseRanking::Learned));

    frame_->AddDocuments({SamplesFolder().string()});
    wxTEST_DIALOG(Run(ID_EXTRACT_KEYPHRASES), CNoModelMessage());
    EXPECT_TRUE(document_.results.files.empty() || document_.results.files.front()->keyphrases.empty());
}

}  // namespace
