/*
 * Tests the main window as a whole: menus and panes, extraction, the document browser, companion
 * programs, projects and the saved layout. Tests send menu commands through the fixture's Run and
 * then look at the document, the tree, the log or the page the browser loaded. Rendered pages are
 * numbered temp0.html, temp1.html and so on, and the browser loads them asynchronously, so tests
 * wait for each expected number before they read or go on. Commands that open a modal box or
 * dialog run inside wxTEST_DIALOG with an expectation that answers it, as nothing else would close
 * the window.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/webview.h>

#include <fstream>

#include "CommandIds.h"
#include "DocDlg.h"
#include "GuiSupport.h"
#include "MainFrame.h"
#include "MainFrameFixture.h"
#include "TermListView.h"
#include "TextView.h"
#include "app/KorvelDoc.h"
#include "platform/Profile.h"
#include "thesaurus/ThesaurusDatabase.h"

namespace {

namespace fs = std::filesystem;

class MainFrameTest : public CMainFrameFixture {};

TEST_F(MainFrameTest, MenusToolbarAndCaptionAreThoseOfTheProgram)
{
    EXPECT_EQ(frame_->GetTitle(), "Brindlemark - Korvel");
    wxMenuBar* menus = frame_->GetMenuBar();
    std::vector<std::string> titles;
    // GetMenuLabelText strips the mnemonic marks, while GetLabel below returns the raw text with
    // "&" and the shortcut after the tab.
    for (size_t i = 0; i < menus->GetMenuCount(); ++i) titles.push_back(menus->GetMenuLabelText(i).utf8_string());
    EXPECT_EQ(titles, (std::vector<std::string>{"File", "View", "Setting", "Run", "AddNewPhrase", "Tools", "Help"}));
    EXPECT_EQ(menus->GetLabel(ID_EXTRACT_KEYPHRASES), "&Extract Keyphrases for selected document\tCtrl+E");
    const wxMenu* file = menus->GetMenu(0);
    EXPECT_EQ(file->FindItemByPosition(file->GetMenuItemCount() - 1)->GetId(), ID_APP_EXIT) << "Exit comes last";
    EXPECT_EQ(menus->GetLabel(ID_EXTRACTION_CONFIGURATION), "&Keyphrase Extraction Configuretion... \tCtrl+K");

    wxToolBar* tools = frame_->GetToolBar();
    std::vector<int> buttons;
    // Separators count as tools with the id wxID_SEPARATOR, so the comparison below checks the
    // grouping of the buttons too.
    for (size_t i = 0; i < tools->GetToolsCount(); ++i) buttons.push_back(tools->GetToolByPos(i)->GetId());
    EXPECT_EQ(buttons,
              (std::vector<int>{ID_SELECT_DOCUMENTS, wxID_SEPARATOR, ID_SAVE_HTML_FILE, ID_SAVE_ALL_KEYPHRASES,
                                wxID_SEPARATOR, ID_EXTRACTION_CONFIGURATION, wxID_SEPARATOR, ID_EXTRACT_KEYPHRASES,
                                wxID_SEPARATOR, ID_ADD_PHRASE, ID_UPDATE_THESAURUS, wxID_SEPARATOR, ID_BROWSE_REFRESH,
                                ID_BROWSE_BACK, ID_BROWSE_FORWARD, wxID_SEPARATOR, ID_HELP_HOW_TO}));
    for (size_t i = 0; i < tools->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = tools->GetToolByPos(i);
        // Separators carry no bitmap and are left out.
        if (tool->IsButton()) {
            EXPECT_TRUE(tool->GetNormalBitmap().IsOk()) << tool->GetId();
        }
    }
    EXPECT_EQ(tools->GetToolShortHelp(ID_EXTRACT_KEYPHRASES), "Extract KeyPhrases ");

    // Enabled states are set by update handlers that normally run in idle time. Without this call
    // the toolbar would still show its initial state.
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(tools->GetToolEnabled(ID_EXTRACT_KEYPHRASES));
    for (const int browsing : {ID_BROWSE_BACK, ID_BROWSE_FORWARD, ID_BROWSE_REFRESH})
        EXPECT_FALSE(tools->GetToolEnabled(browsing)) << browsing << ": greyed out until a page is shown";
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(1), "Filter: ");
}

TEST_F(MainFrameTest, BarCommandsShowAndHideTheirPanesWithTheirCheckMarks)
{
    const struct {
        int command;
        const char* pane;
        bool shownAtStart;
    } bars[] = {{ID_VIEW_HIERARCHY_BAR, "Result", true},
                {ID_VIEW_SELECTED_TERMS_BAR, "Selected Terms Information", false}};
    for (const auto& bar : bars) {
        SCOPED_TRACE(bar.pane);
        wxAuiPaneInfo& pane = frame_->Panes().GetPane(bar.pane);
        // Every round checks the state first and then toggles it. For a pane shown at the start
        // the checks see shown, hidden, shown, so the command is proved to work in both
        // directions.
        for (const bool shown : {bar.shownAtStart, !bar.shownAtStart, bar.shownAtStart}) {
            EXPECT_EQ(pane.IsShown(), shown);
            // Check marks follow the panes only when the update handlers run, so they are run
            // before each check.
            frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            EXPECT_EQ(frame_->GetMenuBar()->IsChecked(bar.command), shown);
            Run(bar.command);
        }
    }
}

TEST_F(MainFrameTest, ExtractsTheSamplesShowsTheTreeAndColoursTheSelectedDocument)
{
    // A folder stands for the documents in it; the samples folder gives five.
    frame_->AddDocuments({SamplesFolder().string()});
    ASSERT_EQ(document_.selectedDocuments.size(), 5u);
    Run(ID_EXTRACT_KEYPHRASES);

    const auto lines = TreeLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "0 File_KeyPhrase_List: Total Files:5 #0");
    std::vector<std::string> documents;
    // TreeLines puts the depth first: "0 " is the heading, "1 " a document, "2 " a group of
    // keyphrases and "3 " a keyphrase. The digit after "#" at the end is the item's image.
    for (const auto& line : lines)
        if (line.starts_with("1 ")) documents.push_back(line);
    ASSERT_EQ(documents.size(), 5u);
    // Documents appear in the tree in the order in which they were selected.
    for (std::size_t i = 0; i < documents.size(); ++i)
        EXPECT_EQ(documents[i], "1 " + document_.selectedDocuments[i] + " #1");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "2 System Generated Keyphrase #7"), lines.end());
    const auto keyphrases = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("3 ") && line.find("   (weight:") != std::string::npos && line.ends_with(" ) #4");
    });
    EXPECT_GT(keyphrases, 10) << "an empty thesaurus: every keyphrase is new, a red book";

    const auto log = program_.LogLines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].ends_with(", Search Local Document"));
    EXPECT_TRUE(log[1].ends_with(", Index Done"));
    // Log lines open with their time. Both entries of one extraction must carry the same one, even
    // though the indexing lies between them.
    EXPECT_EQ(log[0].substr(0, 19), log[1].substr(0, 19));

    // Selecting a plain-text document shows it with its keyphrases in red.
    const std::string text = (SamplesFolder() / "keyphrase-extraction.txt").string();
    // Selecting a document in the tree renders it into a new page, so the first selection gives
    // temp0.html and the second temp1.html.
    frame_->TermListView()->SelectItem(FindItem(text));
    const std::string page = WaitForPage("/temp/temp0.html");
    EXPECT_NE(page.find("Document: " + text), std::string::npos);
    EXPECT_NE(page.find("<font color=\"#FF0000\">"), std::string::npos);

    // An HTML document is shown as itself, coloured.
    const std::string html = (SamplesFolder() / "web-crawling.html").string();
    frame_->TermListView()->SelectItem(FindItem(html));
    EXPECT_NE(WaitForPage("/temp/temp1.html").find("<font color=\"#FF0000\">"), std::string::npos);
    EXPECT_EQ(program_.LogLines().size(), 2u) << "the program's own pages are not clicks";
}

TEST_F(MainFrameTest, KnownKeyphrasesAreBlueAndTheSelectionKeepsItsMarkup)
{
    const std::string text =
        program_.Temp().Write("notes.txt", "Text mining finds patterns. Weather is fine.\n").string();
    document_.selectedDocuments = {text};
    Run(ID_EXTRACT_KEYPHRASES);
    ASSERT_FALSE(document_.results.files.empty());
    COdbcConnection database(TestConnectionString());
    // The row is added after the extraction and over a separate connection, so the caches the
    // fixture loaded do not hold it. The phrase can turn blue only if rendering takes the new row
    // into account.
    database.Execute("insert into keyphrase_table values ('text mining', 1, 's')");
    frame_->TextView()->RenderTextDocument(text, {"text mining"});
    const std::string page = WaitForPage("/temp/temp0.html");
    // The stored phrase is in lower case and the text begins with a capital: the match ignores
    // case, and the page keeps the document's spelling.
    EXPECT_NE(page.find("<font color=\"#0000FF\">Text mining</font>"), std::string::npos) << page;
    // What the user selects comes back with the colouring's markup.
    frame_->TextView()->Browser()->RunScript("document.execCommand('selectAll')");
    EXPECT_NE(frame_->TextView()->GetSelectedHtml().find("<font color=\"#0000FF\">Text mining</font>"),
              std::string::npos);
}

TEST_F(MainFrameTest, CancellingOnTheFirstDocumentStillShowsTheTreeAndLogs)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        document_.selectedDocuments.push_back(program_.Temp().Write(name, "Keyphrase extraction.").string());
    // Escape waits for the progress window's first pump, before the first document.
    frame_->CallAfter([] {
        // Runs from the event queue once the progress window exists, since Run does not return
        // until the extraction has ended. The window is recognised by the start of its title;
        // other top-level windows are skipped.
        for (wxWindow* window : wxTopLevelWindows) {
            auto* top = dynamic_cast<wxTopLevelWindow*>(window);
            if (!top || !top->GetTitle().StartsWith("Extracting Keyphrases from documents")) continue;
            // Allocated with new because QueueEvent takes ownership of the event and deletes it
            // after handling.
            auto* escape = new wxKeyEvent(wxEVT_CHAR_HOOK);
            escape->m_keyCode = WXK_ESCAPE;
            top->GetEventHandler()->QueueEvent(escape);
        }
    });
    wxTEST_DIALOG(Run(ID_EXTRACT_KEYPHRASES), CExpectMessage("Progress Cancelled"));
    // The cancel came before the first document, so there are no results. The tree still gets its
    // heading, with a total of 0.
    EXPECT_TRUE(document_.results.files.empty());
    EXPECT_TRUE(frame_->IsEnabled()) << "the main window takes input again";
    EXPECT_EQ(TreeLines(), std::vector<std::string>{"0 File_KeyPhrase_List: Total Files:0 #0"});
    // A cancelled run logs its start and its end like a complete one.
    EXPECT_EQ(program_.LogLines().size(), 2u);
    // The default of -1 tells a missing entry from a stored position.
    EXPECT_GE(profile_.GetInt("Settings", "X", -1), 0) << "the progress window's place is kept";
}

TEST_F(MainFrameTest, ExtractingWithoutDocumentsWarns)
{
    wxTEST_DIALOG(
        Run(ID_EXTRACT_KEYPHRASES),
        CExpectMessage("No document !\n\nYou should select documents first From 'Setting->Select Documents...'"));
    // The warning comes before anything is logged.
    EXPECT_TRUE(program_.LogLines().empty());
}

/// Plays the user in the Select Documents dialog: adds a folder's documents, then confirms or cancels.
class CUseDocDlg final : public wxExpectModalBase<CDocDlg, CUseDocDlg> {
public:
    // The button is the dialog command to press after the folder is shown; the answer is what the
    // dialog then returns to the main window.
    CUseDocDlg(fs::path folder, int button, int answer) : folder_(std::move(folder)), button_(button), answer_(answer)
    {
    }

protected:
    // Called in place of the dialog's modal loop. The button press is handled before this returns,
    // so the document list is complete when the main window receives the answer.
    int OnInvoked(CDocDlg* dialog) const override
    {
        dialog->ShowFolder(folder_);
        wxCommandEvent press(wxEVT_BUTTON, button_);
        dialog->ProcessWindowEvent(press);
        return answer_;
    }
    wxString GetDefaultDescription() const override { return "the Select Documents Dialog"; }

private:
    fs::path folder_;
    int button_;
    int answer_;
};

TEST_F(MainFrameTest, SelectDocumentsReplacesTheListOnlyWhenConfirmed)
{
    document_.selectedDocuments = {"/kept.txt"};
    const fs::path file = program_.Temp().Write("picked/a.txt", "a");
    // The same action is cancelled first and confirmed afterwards, so that the answer alone makes
    // the difference.
    wxTEST_DIALOG(Run(ID_SELECT_DOCUMENTS), CUseDocDlg(file.parent_path(), CDocDlg::ID_ADD_ALL, wxID_CANCEL));
    EXPECT_EQ(document_.selectedDocuments, std::vector<std::string>{"/kept.txt"});
    wxTEST_DIALOG(Run(ID_SELECT_DOCUMENTS), CUseDocDlg(file.parent_path(), CDocDlg::ID_ADD_ALL, wxID_OK));
    // The dialog starts from the documents already selected, so the kept entry stays in front of
    // the new one.
    EXPECT_EQ(document_.selectedDocuments, (std::vector<std::string>{"/kept.txt", file.string()}));
    wxTEST_DIALOG(Run(ID_SELECT_DOCUMENTS), CUseDocDlg(file.parent_path(), CDocDlg::ID_REMOVE_ALL, wxID_OK));
    EXPECT_TRUE(document_.selectedDocuments.empty()) << "an empty list confirmed empties the selection";
}

TEST_F(MainFrameTest, OpeningADocumentIsLoggedAndRelevantModeShowsItsRelevantParagraphs)
{
    const std::string text =
        program_.Temp().Write("lines.txt", "Text mining here\nnothing\nmore text mining\n").string();
    document_.selectedDocuments = {"/other.txt", text};
    frame_->TextView()->RenderTextDocument(text, {"text mining"});
    WaitForPage("temp0.html");
    // Changing the mode renders the shown document again as a new page, hence temp1.html.
    frame_->TextView()->SetDisplayMode(DisplayMode::RelevantSentences);
    WaitForPage("temp1.html");

    frame_->TextView()->NavigateToFile(text);
    const std::string page = WaitForPage("temp2.html");
    // In plain text every line counts as a paragraph. The first and third contain the phrase and
    // are each led in by dots; the second is left out.
    EXPECT_NE(page.find("  ......  <br>Text mining here "), std::string::npos) << page;
    EXPECT_NE(page.find("  ......  <br>more text mining "), std::string::npos);
    EXPECT_EQ(page.find("nothing"), std::string::npos);
    const auto log = program_.LogLines();
    // Only NavigateToFile is logged; neither the direct rendering nor the change of mode adds an
    // entry.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].ends_with(", Click Url, (id: 2) " + text)) << log[0];
    EXPECT_EQ(frame_->TextView()->DocumentPath(), text);
}

TEST_F(MainFrameTest, SwitchingModesAfterTheShownDocumentsResultIsGoneRendersItAgain)
{
    const std::string text = program_.Temp().Write("a.txt", "Data mining. Weather.").string();
    document_.selectedDocuments = {text};
    Run(ID_EXTRACT_KEYPHRASES);
    frame_->TextView()->RenderTextDocument(text, {"data mining"});
    WaitForPage("temp0.html");
    // Clearing the selection makes the next extraction stop with its warning, which also empties
    // the results, while the browser still shows the old page.
    document_.selectedDocuments.clear();
    wxTEST_DIALOG(
        Run(ID_EXTRACT_KEYPHRASES),
        CExpectMessage("No document !\n\nYou should select documents first From 'Setting->Select Documents...'"));
    ASSERT_TRUE(document_.results.files.empty());
    // No result is left for the shown document, so the new page has to be made without one.
    frame_->TextView()->SetDisplayMode(DisplayMode::RelevantSentences);
    EXPECT_NE(WaitForPage("temp1.html").find("Data mining"), std::string::npos);
}

TEST_F(MainFrameTest, RelevantSentencesOfAnHtmlDocumentAreItsTextAndTheModeShowsUntilTheFullView)
{
    // The phrase is broken by a line end and followed by a tag. The relevant view must join it to
    // "Grid computing" and drop the tags around "shares".
    const std::string html = program_.Temp()
                                 .Write("grid.html",
                                        "<html><head><title>Grid</title></head><body><p>Grid\ncomputing "
                                        "<b>shares</b> machines.</p><p>Weather. Rain.</p></body></html>")
                                 .string();
    const std::string text = program_.Temp().Write("a.txt", "Data mining. Weather.").string();
    frame_->TextView()->RenderHtmlDocument(html, {"grid computing"});
    EXPECT_EQ(WaitForPage("temp0.html").find("Relevant sentences only"), std::string::npos);

    frame_->TextView()->SetDisplayMode(DisplayMode::RelevantSentences);
    const std::string relevant = WaitForPage("temp1.html");
    EXPECT_NE(relevant.find("Relevant sentences only"), std::string::npos) << relevant;
    EXPECT_NE(relevant.find(">Grid computing</font> shares machines."), std::string::npos) << relevant;
    EXPECT_EQ(relevant.find("&lt;"), std::string::npos) << "no markup shown as text";
    // The phrase is in the first sentence, so "Weather." is still within the view and "Rain." is
    // the first one beyond it.
    EXPECT_EQ(relevant.find("Rain"), std::string::npos) << "only the relevant sentence and the one after it";

    frame_->TextView()->RenderTextDocument(text, {"data mining"});
    EXPECT_NE(WaitForPage("temp2.html").find("Relevant sentences only"), std::string::npos)
        << "the mode stays for the next document, and the page says so";
    // Returning to the full text renders the document once more, so the fourth page is temp3.html.
    frame_->TextView()->SetDisplayMode(DisplayMode::FullText);
    const std::string full = WaitForPage("temp3.html");
    EXPECT_EQ(full.find("Relevant sentences only"), std::string::npos);
    EXPECT_NE(full.find("Weather"), std::string::npos);
}

TEST_F(MainFrameTest, BackAndNextWalkThePagesShownAndAreLogged)
{
    const std::string text = program_.Temp().Write("a.txt", "Data mining. Weather.").string();
    frame_->TextView()->RenderTextDocument(text, {"data mining"});
    WaitForPage("temp0.html");
    // The same file with another phrase makes a second page, which gives the browser a history of
    // two to walk through.
    frame_->TextView()->RenderTextDocument(text, {"weather"});
    WaitForPage("temp1.html");
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(frame_->GetToolBar()->GetToolEnabled(ID_BROWSE_BACK));
    EXPECT_TRUE(frame_->GetToolBar()->GetToolEnabled(ID_BROWSE_REFRESH));

    Run(ID_BROWSE_BACK);
    // Waiting for each address keeps the steps apart: Next has a page to go to only after Back has
    // arrived.
    WaitForPage("temp0.html");
    Run(ID_BROWSE_FORWARD);
    WaitForPage("temp1.html");
    // No wait follows: the address stays temp1.html, which WaitForPage would accept at once.
    Run(ID_BROWSE_REFRESH);
    EXPECT_EQ(program_.LogTexts(), (std::vector<std::string>{"Click Back", "Click Next"}))
        << "refreshing is not logged";
}

TEST_F(MainFrameTest, CompanionProgramsStartWhenInstalledBesideTheProgram)
{
    const fs::path downloader = program_.Path() / "Harrowfen";
    // The program is not there yet, so the message names the full path at which it was looked for.
    wxTEST_DIALOG(Run(ID_VIVISIMO_DOWNLOADER), CExpectMessage("Cannot find\r\n" + downloader.string()));

    const fs::path ran = program_.Path() / "ran";
    // A shell script takes the program's place and leaves a file behind as proof that it ran.
    program_.Temp().Write("Harrowfen", "#!/bin/sh\ntouch '" + ran.string() + "'\n");
    // The file as written is not executable; the owner's right to run it is added to its other
    // permissions.
    fs::permissions(downloader, fs::perms::owner_exec, fs::perm_options::add);
    Run(ID_VIVISIMO_DOWNLOADER);
    // The program starts as a separate process, so its file may appear some time after the command
    // returns.
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(ran); }));
    wxTEST_DIALOG(Run(ID_YAHOO_DOWNLOADER),
                  CExpectMessage("Cannot find\r\n" + (program_.Path() / "Pellucine").string()));
}

TEST_F(MainFrameTest, ScriptsOfAShownPageDoNotRun)
{
    // Tries two ways for a page to run code: a script element, and an error handler on an image
    // that cannot be loaded. Either would change the title to "ran".
    const std::string html = program_.Temp()
                                 .Write("reply.html",
                                        "<html><head><title>quiet</title></head><body>Text mining."
                                        "<script>document.title = 'ran';</script>"
                                        "<img src=x onerror=\"document.title = 'ran'\"></body></html>")
                                 .string();
    frame_->TextView()->RenderHtmlDocument(html, {"text mining"});
    WaitForPage("temp0.html");
    wxString title;
    // Scripts run by the program itself must still work, because the view reads pages and
    // selections that way.
    ASSERT_TRUE(frame_->TextView()->Browser()->RunScript("document.title", &title)) << "the view still asks the page";
    EXPECT_EQ(title, "quiet");
}

TEST_F(MainFrameTest, DroppedFoldersJoinTheSelectedDocumentsOnce)
{
    // Write returns the path of the new file, so its parent is the folder to drop.
    const fs::path folder = program_.Temp().Write("drop/b.txt", "b").parent_path();
    program_.Temp().Write("drop/a.html", "a");
    program_.Temp().Write("drop/picture.png", "p");
    program_.Temp().Write("drop/c.pdf", "%PDF-1.4");
    // The capital letters check that a file's type is recognised regardless of case.
    program_.Temp().Write("drop/d.EPUB", "PK");
    frame_->AddDocuments({folder.string()});
    // This file has already come in with its folder, so the second drop must change nothing. The
    // list holds four documents in order of name, without the picture.
    frame_->AddDocuments({(folder / "b.txt").string()});
    EXPECT_EQ(document_.selectedDocuments,
              (std::vector<std::string>{(folder / "a.html").string(), (folder / "b.txt").string(),
                                        (folder / "c.pdf").string(), (folder / "d.EPUB").string()}));
}

TEST_F(MainFrameTest, OpensAProjectFileAndRefusesADamagedOne)
{
    CKorvelDoc saved;
    saved.selectedDocuments = {"/d/a.txt"};
    ProjectTrees trees;
    // A node is written as its text, a number and its children; this is a heading with one
    // document below it.
    trees.keyphraseList.Roots() = {{"File_KeyPhrase_List: Total Files:1", 0, {{"/d/a.txt", 0, {}}}}};
    const fs::path project = program_.Temp().Write("study.opj", WriteProjectFile(saved, trees));
    // A single byte, too short for a project.
    const fs::path damaged = program_.Temp().Write("damaged.opj", "\x01");

    // The damaged file is tried first, on a fresh window, so the unchanged title shows that a
    // failed opening leaves the current project's name alone.
    wxTEST_DIALOG(EXPECT_FALSE(frame_->OpenProject(damaged)),
                  CExpectMessage("Cannot open the project " + damaged.string() +
                                 ": The project file ends too early: it is truncated or damaged."));
    EXPECT_EQ(frame_->GetTitle(), "Brindlemark - Korvel");

    ASSERT_TRUE(frame_->OpenProject(project));
    EXPECT_EQ(frame_->GetTitle(), "study.opj - Korvel");
    EXPECT_EQ(document_.selectedDocuments, saved.selectedDocuments);
    EXPECT_EQ(TreeLines(), (std::vector<std::string>{"0 File_KeyPhrase_List: Total Files:1 #0", "1 /d/a.txt #1"}));
    // Only the project that opened joins the recent files; the refused one does not.
    EXPECT_EQ(profile_.RecentFiles(), std::vector<std::string>{project.string()});
}

TEST_F(MainFrameTest, NewProjectEmptiesTheTempFolderOfFilesOnly)
{
    program_.Temp().Write("temp/temp3.html", "x");
    // A file one level deeper, which must survive: only files directly in the temp folder are
    // removed.
    program_.Temp().Write("temp/kept/inner.html", "y");
    // Any value other than 0 would do; it makes the reset visible.
    document_.pageCounter = 7;
    frame_->NewProject();
    EXPECT_FALSE(fs::exists(program_.Path() / "temp/temp3.html"));
    EXPECT_TRUE(fs::exists(program_.Path() / "temp/kept/inner.html"));
    EXPECT_EQ(document_.pageCounter, 0);
}

}  // namespace

namespace {

TEST_F(MainFrameTest, TheWindowsPlaceSizeAndPanesComeBackAtTheNextStart)
{
    CMainFrame* fresh = nullptr;
    // Stands for a restart: a second main window over the same profile and document, while the
    // fixture's own stays open. Each call needs its own dictionary, because the window takes it
    // over by move.
    const auto startAgain = [&] {
        CDictionary dictionary(program_.Path() / "dict");
        EXPECT_TRUE(dictionary.LoadDictionary());
        fresh = new CMainFrame(document_, profile_, program_.Folders(), connection_, std::move(dictionary),
                               CTaggerModel::Load(EnglishTaggerModelFile(program_.Path())));
    };
    startAgain();
    // Has to come before SaveLayout, while the profile holds no layout yet.
    EXPECT_FALSE(fresh->RestoreLayout()) << "a profile without a layout keeps the first one";
    fresh->Destroy();

    // Both panes are put opposite to their state at the start, so a layout that was not restored
    // cannot pass for one that was.
    frame_->Panes().GetPane("Result").Hide();
    frame_->Panes().GetPane("Selected Terms Information").Show();
    // Changes to pane settings take effect on the windows only with Update.
    frame_->Panes().Update();
    frame_->SetSize(wxRect(30, 40, 900, 600));
    // The window system may apply a new size later. Saving before that could store the old one.
    WaitUntil([&] { return frame_->GetSize() == wxSize(900, 600); });
    frame_->SaveLayout();

    startAgain();
    ASSERT_TRUE(fresh->RestoreLayout());
    EXPECT_EQ(fresh->GetSize(), wxSize(900, 600));
    EXPECT_FALSE(fresh->Panes().GetPane("Result").IsShown());
    EXPECT_TRUE(fresh->Panes().GetPane("Selected Terms Information").IsShown());
    fresh->Destroy();
    // Destroy defers the deletion, so events are handled here while the profile and document given
    // to the window still exist.
    wxTheApp->Yield(true);
}

}  // namespace
