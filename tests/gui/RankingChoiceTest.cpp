#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>

#include "ExtractionConfigSheet.h"
#include "MainFrameFixture.h"

namespace {

/// Finds the learned ranking chosen on the sheet's last page, chooses ranking by weight instead
/// and confirms the sheet.
class CChooseWeight final : public wxExpectModalBase<CExtractionConfigSheet, CChooseWeight> {
protected:
    int OnInvoked(CExtractionConfigSheet* sheet) const override
    {
        auto* ranking = dynamic_cast<wxChoice*>(sheet->FindWindow(CExtractionConfigSheet::ID_RANKING));
        EXPECT_EQ(ranking->GetStringSelection(), "Learned") << "the default";
        ranking->SetSelection(0);
        EXPECT_TRUE(sheet->TransferDataFromWindow());
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "the Keyphrase Extraction Configuration"; }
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

TEST_F(RankingChoiceTest, TheLearnedRankingRanksWithTheShippedModelUntilAnotherIsChosen)
{
    frame_->AddDocuments({SamplesFolder().string()});
    Run(ID_EXTRACT_KEYPHRASES);  // a thesaurus without a model of its own asks for none
    ASSERT_FALSE(document_.results.files.empty());
    EXPECT_FALSE(document_.results.files.front()->keyphrases.empty());

    wxTEST_DIALOG(Run(ID_EXTRACTION_CONFIGURATION), CChooseWeight());
    EXPECT_EQ(document_.settings.ranking, static_cast<int>(KeyphraseRanking::Weight));
}

}  // namespace
