/*
 * Drives the main frame through menu commands, tree events and dialogs, then checks what they
 * leave in the document, the tree, the shown page, the thesaurus tables and the saved files. Tests
 * usually extract a small text or the samples folder first and then run the command under test.
 * Dialogs are answered by expectation objects passed to wxTEST_DIALOG, which inspect or set the
 * controls and return the button id that the waiting command receives. Pages are awaited by file
 * name, temp0.html for the first one shown and temp1.html after a change, so the order in which a
 * test displays pages matters.
 */
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>
#include <functional>

#include "AddPhraseDlg.h"
#include "ConfigurationSheet.h"
#include "ExtractionConfigSheet.h"
#include "InformationDialogs.h"
#include "MainFrameFixture.h"
#include "TextView.h"
#include "WxText.h"
#include "app/ExtractionSettingsProfile.h"
#include "platform/Files.h"
#include "support/WeightRanking.h"
#include "views/KeyphraseTree.h"

namespace {

namespace fs = std::filesystem;

class ReviewTest : public CMainFrameFixture {
protected:
    // The base fixture is constructed first, so document_ already exists here and the settings are
    // in place before a test's first extraction.
    ReviewTest() { document_.settings = WeightRankingSettings(); }

    /// Extracts one small plain-text document and shows it.
    std::string ExtractAndShow(const char* name, const char* text)
    {
        // The full path serves twice: as the selected document and as the label by which its tree
        // item is found.
        const std::string path = program_.Temp().Write(name, text).string();
        document_.selectedDocuments = {path};
        Run(ID_EXTRACT_KEYPHRASES);
        frame_->TermListView()->SelectItem(FindItem(path));
        // Waiting for temp0.html assumes that no page was shown earlier in the test, so call this
        // helper once, before anything else displays a page.
        WaitForPage("temp0.html");
        return path;
    }

    // Counts the rows of a thesaurus table over a connection of its own, so it can be called
    // before and after an update.
    int Count(const char* table)
    {
        COdbcConnection database(TestConnectionString());
        // A table name cannot be a bound parameter, so it is joined into the statement; pass fixed
        // names only.
        COdbcStatement count = database.Prepare(std::string("select count(*) from ") + table);
        count.Execute();
        // An aggregate without grouping yields exactly one row, even for an empty table, so column
        // 1 is there to read.
        count.Fetch();
        return static_cast<int>(count.Double(1));
    }
};

/// Confirms the "Add a new phrase" dialog as it opens, after checking the phrase it offers.
class CConfirmPhrase final : public wxExpectModalBase<CAddPhraseDlg, CConfirmPhrase> {
public:
    explicit CConfirmPhrase(std::string offered) : offered_(std::move(offered)) {}

protected:
    int OnInvoked(CAddPhraseDlg* dialog) const override
    {
        // The checks here are EXPECT and not ASSERT, because ASSERT returns without a value and
        // this method has to return a button id.
        EXPECT_EQ(dialog->Phrase(), offered_);
        EXPECT_TRUE(dialog->ToThesaurus() && dialog->AsKeyphrase()) << "both options start on";
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "the Add a new phrase dialog"; }

private:
    std::string offered_;
};

TEST_F(ReviewTest, ASelectionOfThePageIsAddedAsAUserPhraseAndShownInGreen)
{
    const std::string path = ExtractAndShow("notes.txt", "Keyphrase extraction finds phrases. Weather is fine.");
    // The user selects "Weather is" in the page: WebKit's own selection, markup and all.
    const auto select = [&] { frame_->TextView()->Browser()->RunScript("window.find('Weather is')"); };
    // The selection has to exist before the command runs, since the dialog offers the selected
    // text as its phrase.
    select();
    wxTEST_DIALOG(Run(ID_ADD_PHRASE), CConfirmPhrase("Weather is"));

    EXPECT_EQ(document_.pending.userPhrases, std::vector<std::string>{"Weather is"});
    const auto lines = TreeLines();
    // A tree line reads as level, label, then " #" and the picture number: "3 Weather is #4" is
    // the phrase one level below its "User Added Keyphrase" group.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "2 User Added Keyphrase #6"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "3 Weather is #4"), lines.end()) << "new to the thesaurus";
    // Adding the phrase displays the document again under the next page name, so waiting for
    // temp0.html would return the page without the new colour.
    EXPECT_NE(WaitForPage("temp1.html").find("<font color=\"#007832\">Weather is</font>"), std::string::npos);
    EXPECT_TRUE(document_.modified);

    // The update writes it to the thesaurus as the user's, with its recalculated weight.
    Run(ID_UPDATE_THESAURUS);
    // The row is read straight from the database, in lower case, although the pending list keeps
    // the phrase as selected.
    COdbcConnection database(TestConnectionString());
    COdbcStatement row = database.Prepare("select weight, type from keyphrase_table where keyphrase='weather is'");
    row.Execute();
    ASSERT_TRUE(row.Fetch());
    EXPECT_GT(row.Double(1), 0);
    EXPECT_EQ(row.Text(2), "u");

    // The page was loaded anew after the phrase was added, which dropped the first selection.
    select();
    // Expectations are met in order: the dialog still opens and is confirmed, and only then does
    // the message refuse the phrase. The earlier update to the thesaurus does not make it addable
    // again.
    wxTEST_DIALOG(Run(ID_ADD_PHRASE), CConfirmPhrase("Weather is"),
                  CExpectMessage("Phrase: 'Weather is' is already added! You can only add it once."));
}

/// Answers the "Add a new phrase" dialog with neither option chosen, after typing a phrase.
class CChooseNeither final : public wxExpectModalBase<CAddPhraseDlg, CChooseNeither> {
public:
    explicit CChooseNeither(std::string typed) : typed_(std::move(typed)) {}

protected:
    int OnInvoked(CAddPhraseDlg* dialog) const override
    {
        // GetChildren lists direct children only, so the function calls itself for nested panels;
        // a lambda needs the std::function to name itself. It clears every check box and fills
        // every text control, so a second text field in the dialog would receive the phrase too.
        const std::function<void(wxWindow*)> answer = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren()) {
                if (auto* box = dynamic_cast<wxCheckBox*>(child)) box->SetValue(false);
                if (auto* text = dynamic_cast<wxTextCtrl*>(child)) text->SetValue(ToWx(typed_));
                answer(child);
            }
        };
        answer(dialog);
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "the Add a new phrase dialog, neither option"; }

private:
    std::string typed_;
};

TEST_F(ReviewTest, NeitherOptionOpensTheDialogAgainOnTheTypedPhraseWhichIsKeptWithoutItsPunctuation)
{
    ExtractAndShow("notes.txt", "Keyphrase extraction finds phrases. Weather is fine.");
    frame_->TextView()->Browser()->RunScript("window.find('Weather is')");
    // One command opens two dialogs. The first is confirmed with both options off, so the second
    // opens with "fine weather," still carrying its comma and, as CConfirmPhrase checks, both
    // options on again. The comma is gone only in the stored phrase.
    wxTEST_DIALOG(Run(ID_ADD_PHRASE), CChooseNeither("fine weather,"), CConfirmPhrase("fine weather,"));
    EXPECT_EQ(document_.pending.userPhrases, std::vector<std::string>{"fine weather"});
}

TEST_F(ReviewTest, CtrlFFindsInThePageAndEscapeClosesTheFindBar)
{
    ExtractAndShow("notes.txt", "Keyphrase extraction finds phrases. Weather is fine. Die Größe \"zählt\".");
    CTextView& view = *frame_->TextView();
    EXPECT_FALSE(view.FindBar()->IsShown());
    Run(ID_FIND_IN_PAGE);
    EXPECT_TRUE(view.FindBar()->IsShown());

    const auto find = [&](const char* text) {
        // ChangeValue sends no text event, unlike SetValue, so the explicit call below is what
        // starts the search.
        view.FindField()->ChangeValue(text);
        view.FindInPage(false);
        return view.FindResult()->GetLabel().utf8_string();
    };
    // The page has "Weather" with a capital, so this also shows that the search ignores case.
    EXPECT_EQ(find("weather"), "");
    EXPECT_EQ(find("Größe \"zählt\""), "") << "letters beyond ASCII and quotes reach the page as typed";
    EXPECT_EQ(find("thunderstorm"), "Not found");

    // The key event is handed directly to the find bar, so the test does not depend on keyboard
    // focus.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    view.FindBar()->ProcessWindowEvent(escape);
    EXPECT_FALSE(view.FindBar()->IsShown());
}

TEST_F(ReviewTest, KeyphraseMenusOfferWhatEachPictureAllows)
{
    const struct {
        int image;
        std::vector<std::string> items;
    } cases[] = {
        {kNewPhraseImage,
         {"Exclude this phrase from adding to the thesauri database: data mining", "",
          "Delete this phrase from keyphrase list: data mining"}},
        {kKnownPhraseImage, {"Delete this phrase from keyphrase list: data mining"}},
        {kExcludedPhraseImage, {"Delete this phrase from keyphrase list: data mining"}},
    };
    for (const auto& c : cases) {
        const auto menu = CreateKeyphraseMenu(PhraseMenuFor(c.image, false), "data mining");
        std::vector<std::string> items;
        // GetItemLabelText leaves out mnemonics and accelerators, so the table above holds plain
        // text; comparing vectors checks the order of the items as well.
        for (const wxMenuItem* item : menu->GetMenuItems()) items.push_back(item->GetItemLabelText().utf8_string());
        EXPECT_EQ(items, c.items) << c.image;
    }
}

TEST_F(ReviewTest, ExcludingAndDeletingChangeTheTreeAndThePage)
{
    ExtractAndShow("notes.txt", "Keyphrase extraction finds noun phrases. Keyphrase extraction is useful.");
    const auto red = [](const std::string& page) {
        const std::string tag = "<font color=\"#FF0000\">";
        std::size_t count = 0;
        // Searching on from at + 1 keeps the same tag from being found again; npos ends the loop.
        for (auto at = page.find(tag); at != std::string::npos; at = page.find(tag, at + 1)) ++count;
        return count;
    };
    const std::size_t redBefore = red(WaitForPage("temp0.html"));
    // Must stop the test when the list is empty, because front() on an empty vector is undefined.
    ASSERT_FALSE(document_.pending.newPhrases.empty());
    // Copied, not referenced, because excluding the phrase removes its entry from newPhrases.
    const std::string phrase = document_.pending.newPhrases.front().text;

    const auto lines = TreeLines();
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const std::string& l) { return l.starts_with("3 " + phrase + "   (weight:"); });
    ASSERT_NE(line, lines.end());
    // Cuts the level and the picture number off, leaving the item's label. For "3 data mining
    // (weight: 2) #4", " #" is at 27, so 25 characters from position 2 give "data mining
    // (weight: 2)".
    const std::string item = line->substr(2, line->rfind(" #") - 2);

    CTermListView& tree = *frame_->TermListView();
    tree.SelectItem(FindItem(item));
    wxCommandEvent exclude(wxEVT_MENU, ID_EXCLUDE_PHRASE);
    wxTEST_DIALOG(tree.ProcessWindowEvent(exclude), wxExpectModal<wxMessageDialog>(wxID_YES));
    // The item is found under its old label: excluding changes the picture but keeps the phrase in
    // the tree, while it leaves the list of new phrases.
    EXPECT_EQ(tree.GetItemImage(FindItem(item)), kExcludedPhraseImage);
    EXPECT_TRUE(std::none_of(document_.pending.newPhrases.begin(), document_.pending.newPhrases.end(),
                             [&](const CNewPhraseEntry& entry) { return entry.text == phrase; }));

    tree.SelectItem(FindItem(item));
    wxCommandEvent remove(wxEVT_MENU, ID_DELETE_PHRASE);
    wxTEST_DIALOG(tree.ProcessWindowEvent(remove), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_TRUE(FindItem(item).IsOk()) << "No changes nothing";
    // The Delete key asks the same question.
    tree.SelectItem(FindItem(item));
    // A tree reports keys through its own event type, which carries the original key event inside;
    // the key code has to be set before it is wrapped.
    wxTreeEvent key(wxEVT_TREE_KEY_DOWN, &tree);
    wxKeyEvent deleteKey(wxEVT_KEY_DOWN);
    deleteKey.m_keyCode = WXK_DELETE;
    key.SetKeyEvent(deleteKey);
    wxTEST_DIALOG(tree.ProcessWindowEvent(key), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_FALSE(FindItem(item).IsOk());
    EXPECT_LT(red(WaitForPage("temp1.html")), redBefore) << "the page is shown again without the phrase's colour";
}

/// Sets the threshold to the three best keyphrases and confirms the sheet.
class CKeepThree final : public wxExpectModalBase<CExtractionConfigSheet, CKeepThree> {
protected:
    int OnInvoked(CExtractionConfigSheet* sheet) const override
    {
        dynamic_cast<wxRadioButton*>(sheet->FindWindow(CExtractionConfigSheet::ID_BY_QUANTITY))->SetValue(true);
        // Index 2 is the third entry, and it is the index that ends up in topCountIndex.
        dynamic_cast<wxChoice*>(sheet->FindWindow(CExtractionConfigSheet::ID_QUANTITY))->SetSelection(2);
        // The expectation answers in place of the running dialog, so no OK button is pressed;
        // without this call the controls' values would not reach the settings.
        EXPECT_TRUE(sheet->TransferDataFromWindow());
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "the Keyphrase Extraction Configuration"; }
};

TEST_F(ReviewTest, ASettingsChangeShowsInTheNextExtractionAndTheUpdateWritesTheThesaurus)
{
    wxTEST_DIALOG(Run(ID_EXTRACTION_CONFIGURATION), CKeepThree());
    EXPECT_EQ(document_.settings.topCountIndex, 2);
    EXPECT_EQ(ReadExtractionSettings(profile_), document_.settings) << "kept for the next start";
    EXPECT_EQ(Count("keyword_table"), 0) << "no word-weight setting changed: nothing is rewritten";

    frame_->AddDocuments({SamplesFolder().string()});
    Run(ID_EXTRACT_KEYPHRASES);
    // The limit holds for each document separately, not for the whole extraction.
    for (const auto& result : document_.results.files) EXPECT_LE(result->keyphrases.size(), 3u) << result->path;
    const std::string extracted = frame_->GetStatusBar()->GetStatusText(0).utf8_string();
    EXPECT_TRUE(extracted.starts_with("Extracted " + std::to_string(document_.results.files.size()) + " documents: "))
        << extracted;

    // Taken before the update, which empties the list; the count is needed afterwards for the
    // table and the status text.
    const std::size_t pending = document_.pending.newPhrases.size();
    ASSERT_GT(pending, 0u);
    Run(ID_UPDATE_THESAURUS);
    EXPECT_EQ(Count("keyphrase_table"), static_cast<int>(pending));
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0).utf8_string(),
              "Thesaurus updated: " + std::to_string(pending) + " phrases, " +
                  std::to_string(Count("keyword_table")) + " words written");
    EXPECT_GT(Count("keyword_table"), 0);
    EXPECT_TRUE(document_.pending.newPhrases.empty());
}

TEST_F(ReviewTest, AProjectSavedAndOpenedAgainShowsTheSameTree)
{
    ExtractAndShow("notes.txt", "Keyphrase extraction finds noun phrases.");
    const auto before = TreeLines();
    const fs::path project = program_.Path() / "study.opj";
    wxTEST_DIALOG(Run(ID_FILE_SAVE_PROJECT), wxExpectModal<wxFileDialog>(project.string()));
    EXPECT_EQ(frame_->GetTitle(), "study.opj - Korvel");
    EXPECT_FALSE(document_.modified);
    // Set by hand so that the second save has a flag to clear; no dialog is expected for it.
    document_.modified = true;
    Run(ID_FILE_SAVE_PROJECT);  // a project with its file is saved there without asking
    EXPECT_FALSE(document_.modified);

    frame_->NewProject();
    EXPECT_TRUE(TreeLines().empty());
    // Opens by path, which leaves the file dialog out of this test.
    ASSERT_TRUE(frame_->OpenProject(project));
    EXPECT_EQ(TreeLines(), before) << "every item with the picture of its standing";
}

TEST_F(ReviewTest, OpeningAnotherProjectAsksToSaveTheModifiedOne)
{
    document_.modified = true;
    // The question is the only dialog expected, so Cancel must also keep the file dialog from
    // opening.
    wxTEST_DIALOG(Run(ID_FILE_OPEN_PROJECT), CExpectMessage("Save changes to Brindlemark?", wxID_CANCEL));
    EXPECT_TRUE(document_.modified) << "Cancel keeps the project as it is";
}

/// Asks for phrases of at least three words in the Configuration sheet, then answers.
class CLongerPhrases final : public wxExpectModalBase<CConfigurationSheet, CLongerPhrases> {
public:
    explicit CLongerPhrases(int answer) : answer_(answer) {}

protected:
    int OnInvoked(CConfigurationSheet* sheet) const override
    {
        dynamic_cast<wxChoice*>(sheet->FindWindow(CConfigurationSheet::ID_PHRASE_LENGTH))->SetSelection(2);
        // With Cancel the changed control is left untransferred, as a user's abandoned edit would
        // be.
        if (answer_ == wxID_OK) {
            EXPECT_TRUE(sheet->TransferDataFromWindow());
        }
        return answer_;
    }
    wxString GetDefaultDescription() const override { return "the Configuration sheet"; }

private:
    int answer_;
};

TEST_F(ReviewTest, ConfigurationIsKeptOnOkOnlyAndMarksTheProjectModified)
{
    // Cancel comes first, while the untouched value 1 can still be told from the 2 that OK stores.
    wxTEST_DIALOG(Run(ID_CONFIGURATION), CLongerPhrases(wxID_CANCEL));
    EXPECT_EQ(document_.minPhraseWords, 1);
    EXPECT_FALSE(document_.modified);
    wxTEST_DIALOG(Run(ID_CONFIGURATION), CLongerPhrases(wxID_OK));
    EXPECT_EQ(document_.minPhraseWords, 2);
    EXPECT_DOUBLE_EQ(document_.hierarchyThreshold, 0.8) << "the closed threshold field keeps its value";
    EXPECT_TRUE(document_.modified);
    // The title follows the flag with a delay, so it is waited for before being compared.
    WaitUntil([&] { return frame_->GetTitle() == "*Brindlemark - Korvel"; });
    EXPECT_EQ(frame_->GetTitle(), "*Brindlemark - Korvel") << "the title marks the unsaved change";
}

TEST_F(ReviewTest, SelectingOtherDocumentsMarksTheProjectModified)
{
    frame_->AddDocuments({SamplesFolder().string()});
    EXPECT_TRUE(document_.modified);
    // Reset by hand so that the flag shows the effect of the second call alone.
    document_.modified = false;
    frame_->AddDocuments({SamplesFolder().string()});
    EXPECT_FALSE(document_.modified) << "the same documents again change nothing";
}

TEST_F(ReviewTest, ClosingAModifiedProjectAsksAndCancelKeepsTheWindow)
{
    document_.modified = true;
    // Close returns false when the close event is vetoed, which is how Cancel shows here.
    wxTEST_DIALOG(EXPECT_FALSE(frame_->Close()), CExpectMessage("Save changes to Brindlemark?", wxID_CANCEL));
    EXPECT_TRUE(frame_->IsShown());
}

TEST_F(ReviewTest, TheShownPageIsSavedByteForByte)
{
    ExtractAndShow("notes.txt", "Keyphrase extraction finds noun phrases.");
    const fs::path saved = program_.Path() / "page.html";
    wxTEST_DIALOG(Run(ID_SAVE_HTML_FILE), wxExpectModal<wxFileDialog>(saved.string()));
    // The page file in the temp folder is the reference, so any conversion of line ends or
    // encoding while saving would fail the test.
    EXPECT_EQ(ReadWholeFile(saved), ReadWholeFile(program_.Path() / "temp" / "temp0.html"));
}

TEST_F(ReviewTest, SavedKeyphrasesListEveryDocumentWithoutWeights)
{
    const std::string path = ExtractAndShow("notes.txt", "Keyphrase extraction finds noun phrases.");
    const fs::path saved = program_.Path() / "keyphrases.txt";
    wxTEST_DIALOG(Run(ID_SAVE_ALL_KEYPHRASES), wxExpectModal<wxFileDialog>(saved.string()));
    // Binary mode keeps the "\r\n" line ends as they are in the file on every platform.
    std::ifstream in(saved, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(text.starts_with("\r\n" + path + "\r\n   System Generated Keyphrase\r\n      ")) << text;
    // The tree labels do carry "(weight:", so the saved list cannot simply repeat them.
    EXPECT_EQ(text.find("(weight"), std::string::npos);
}

TEST_F(ReviewTest, InformationWindows)
{
    Run(ID_HELP_HOW_TO);
    Run(ID_HELP_HOW_TO);
    int helpWindows = 0;
    // Help windows stay open without blocking the command, so they are counted among the top-level
    // windows; each match adds 1.
    for (wxWindow* window : wxTopLevelWindows) helpWindows += dynamic_cast<CHelpWnd*>(window) != nullptr;
    EXPECT_EQ(helpWindows, 2) << "each use opens another window";
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<CHelpWnd*>(window)) window->Destroy();

    wxTEST_DIALOG(Run(ID_APP_ABOUT), wxExpectDismissableModal<CAboutDlg>(wxID_OK));
    wxTEST_DIALOG(Run(ID_PROPERTIES), wxExpectDismissableModal<CPropertyDlg>(wxID_OK));
}

}  // namespace
