/*
 * Drives the Select Documents dialog with no user at hand. The fixture fills a temporary folder
 * with a text file, a picture and a nested HTML page, then opens the dialog on it modelessly with
 * one document already listed. Each test sends button, list or text events straight to the windows
 * and reads the outcome from the document list, the count field and the current folder. Events are
 * processed at once, not queued, so a check can follow its event directly.
 */
#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "DocDlg.h"
#include "GuiSupport.h"

namespace {

namespace fs = std::filesystem;

class DocDlgTest : public ::testing::Test {
protected:
    DocDlgTest()
    {
        folder_.Write("report.txt", "r");
        folder_.Write("picture.png", "p");
        folder_.Write("sub/page.html", "h");
        dialog_ = new CDocDlg(nullptr, {"/earlier.txt"});
        dialog_->ShowFolder(folder_.Path());
        dialog_->Show();
    }
    // Destroy, not delete: wx defers the deletion of a top-level window until its pending events
    // are handled.
    ~DocDlgTest() override { dialog_->Destroy(); }

    void Press(int button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button);
        dialog_->ProcessWindowEvent(event);
    }
    std::string Count()
    {
        return dynamic_cast<wxTextCtrl*>(dialog_->FindWindow(CDocDlg::ID_COUNT))->GetValue().utf8_string();
    }
    std::string Path(const char* name) { return (folder_.Path() / name).string(); }

    CTempFolder folder_;
    CDocDlg* dialog_;
};

TEST_F(DocDlgTest, AddTakesTheSelectedDocumentsAndFoldersAndCountsThem)
{
    EXPECT_EQ(Count(), "1");
    // Three entries are selected but only two documents arrive: the folder stands for its page,
    // and Add passes over the picture. With the earlier one that makes 3.
    dialog_->SelectEntries({"report.txt", "picture.png", "sub"});
    Press(CDocDlg::ID_ADD);
    // In the browser's order: folders first.
    EXPECT_EQ(dialog_->Documents(),
              (std::vector<std::string>{"/earlier.txt", Path("sub/page.html"), Path("report.txt")}));
    EXPECT_EQ(Count(), "3");
    Press(CDocDlg::ID_ADD);
    EXPECT_EQ(Count(), "3") << "nothing is added twice";
    Press(CDocDlg::ID_REMOVE_ALL);
    EXPECT_EQ(Count(), "0");
    // The list is empty here, so the 3 are the fixture's own files, the picture included.
    Press(CDocDlg::ID_ADD_ALL);
    EXPECT_EQ(Count(), "3") << "every file below the folder, of every type";
}

TEST_F(DocDlgTest, RemoveAsksForASelectedEntryFirst)
{
    // Nothing is selected yet, so the button opens a message box, which wxTEST_DIALOG answers.
    wxTEST_DIALOG(Press(CDocDlg::ID_REMOVE), CExpectMessage("Please select item from document list first"));
    dynamic_cast<wxListBox*>(dialog_->FindWindow(CDocDlg::ID_DOCUMENT_LIST))->SetSelection(0);
    Press(CDocDlg::ID_REMOVE);
    EXPECT_TRUE(dialog_->Documents().empty());
    EXPECT_EQ(Count(), "0");
}

TEST_F(DocDlgTest, DoubleClickingAFileAddsItAndAFolderOpensIt)
{
    auto* entries = dynamic_cast<wxListCtrl*>(dialog_->FindWindowByName(wxListCtrlNameStr, dialog_));
    ASSERT_TRUE(entries);
    auto activate = [&](const char* name) {
        wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, entries->GetId());
        event.SetEventObject(entries);
        // The event names its entry by text alone; no index is set.
        wxListItem item;
        item.SetText(name);
        event.m_item = item;
        entries->ProcessWindowEvent(event);
    };
    activate("picture.png");
    EXPECT_EQ(dialog_->Documents().back(), Path("picture.png")) << "a confirmed file is taken without a type test";
    EXPECT_TRUE(dialog_->IsShown());
    activate("sub");
    EXPECT_EQ(dialog_->CurrentFolder(), folder_.Path() / "sub");
}

}  // namespace

namespace {

TEST_F(DocDlgTest, ATypedPathShowsItsFolderOrAddsItsFile)
{
    auto* field = dynamic_cast<wxTextCtrl*>(dialog_->FindWindow(CDocDlg::ID_FOLDER_FIELD));
    ASSERT_TRUE(field);
    const auto type = [&](const std::string& path) {
        // ChangeValue sends no text event, so the dialog reacts to Enter alone.
        field->ChangeValue(path);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, CDocDlg::ID_FOLDER_FIELD);
        field->ProcessWindowEvent(enter);
    };
    type(Path("sub"));
    EXPECT_EQ(dialog_->CurrentFolder(), folder_.Path() / "sub");
    // The trailing space must not keep the file from being found.
    type(Path("report.txt") + " ");
    EXPECT_EQ(dialog_->Documents(), (std::vector<std::string>{"/earlier.txt", Path("report.txt")}));
    wxTEST_DIALOG(type(Path("missing")), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(dialog_->CurrentFolder(), folder_.Path() / "sub");
}

}  // namespace
