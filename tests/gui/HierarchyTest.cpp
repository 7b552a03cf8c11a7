/*
 * Tests the term hierarchy from building it out of indexed pages to exporting, comparing and
 * saving it. The fixture turns the sample documents into downloaded pages, and Build runs
 * extraction first, because the hierarchy is made from the term index that extraction fills. After
 * that the tests act on the hierarchy view like a user, selecting, expanding, deleting and
 * dropping terms, and check the tree model, the generated list pages, the status bar and the
 * action log. The drop test also writes to the thesaurus database that all tests share, so it has
 * to clear its tables again.
 */
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <fstream>

#include "MainFrameFixture.h"
#include "OntologyView.h"
#include "TocViewerDlg.h"
#include "hierarchy/HierarchyTexts.h"
#include "platform/Files.h"
#include "vocabulary/VocabularyStore.h"

namespace {

namespace fs = std::filesystem;

/// The samples as downloaded pages of a search for "subject indexing": each one's text as the
/// body of temp/H<n>.html, its address a web address.
class HierarchyTest : public CMainFrameFixture {
protected:
    HierarchyTest()
    {
        std::vector<fs::path> samples;
        for (const auto& entry : fs::directory_iterator(SamplesFolder()))
            if (entry.is_regular_file()) samples.push_back(entry.path());
        // A directory iterator promises no order. Sorting gives each sample the same page number
        // on every run.
        std::sort(samples.begin(), samples.end());
        for (std::size_t n = 0; n < samples.size(); ++n) {
            std::string page = "<html>\n<head><title>" + samples[n].filename().string() + "</title></head>\n<body>\n";
            std::ifstream in(samples[n]);
            // Lines with a '<' are dropped whole, so no markup of a sample gets into the page:
            // "<p>Grid</p>" vanishes, while "Grid" becomes "<p>Grid</p>".
            for (std::string line; std::getline(in, line);)
                if (!line.empty() && line.find('<') == std::string::npos) page += "<p>" + line + "</p>\n";
            page += "</body>\n</html>\n";
            // The base constructor has already run NewProject, which empties the temp folder, so
            // pages written here survive. Page H<n>.html and entry n of the selected documents
            // belong together and are added in the same pass.
            std::ofstream(program_.Path() / "temp" / ("H" + std::to_string(n) + ".html")) << page;
            document_.selectedDocuments.push_back("http://samples.example/" + samples[n].filename().string());
        }
        document_.sourceMode = static_cast<int>(SourceMode::DownloadedPages);
        document_.searchKeywords = {"subject indexing"};
    }

    COntologyView& View() { return *frame_->OntologyView(); }

    /// Indexes the pages and builds their hierarchy.
    void Build()
    {
        Run(ID_EXTRACT_KEYPHRASES);
        // A failed ASSERT leaves Build only; the calling test goes on with the failure recorded.
        ASSERT_FALSE(document_.termIndex.Empty());
        Run(ID_BUILD_HIERARCHY);
        ASSERT_FALSE(View().Model().Empty());
    }


    /// A top term with children and one of its children.
    std::pair<std::string, std::string> TopTermAndChild()
    {
        // Needs a built hierarchy whose first top term has children. The texts are returned as
        // copies, so they stay valid after a test deletes the nodes.
        const CTreeModel::Node& top = View().Model().Roots().front().children.front();
        return {top.text, top.children.front().text};
    }

    // Sends the command to the hierarchy view itself, whereas Run sends it to the main window.
    void RunOnView(int command)
    {
        wxCommandEvent event(wxEVT_MENU, command);
        View().ProcessWindowEvent(event);
    }
};

TEST_F(HierarchyTest, BuildingShowsTheHierarchyUnderTheKeywordAndListsTheRootsDocuments)
{
    Build();
    EXPECT_TRUE(frame_->Panes().GetPane("Selected Terms Information").IsShown());
    // Building leaves the root selected, which is why its document list appears without a click.
    const wxTreeItemId root = View().GetSelection();
    EXPECT_EQ(View().GetItemText(root), "subject indexing");
    EXPECT_EQ(View().GetItemTextColour(root), *wxBLUE);
    EXPECT_TRUE(View().IsExpanded(root));
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(1), "Filter: subject+indexing");
    // Every page's body is listed under the root.
    const std::string page = WaitForPage("doclist0.html");
    EXPECT_NE(page.find("<title>subject indexing</title>"), std::string::npos) << page;
    EXPECT_NE(page.find("compact summary"), std::string::npos);
    const auto log = program_.LogTexts(0);
    // Guards the access to the last two entries below.
    ASSERT_GE(log.size(), 2u);
    // The root's selection is logged before the build reports that it is done. The keyword's words
    // are parted by " > " here and by "+" in the filter.
    EXPECT_EQ(log[log.size() - 2], "Click Term, subject > indexing");
    EXPECT_EQ(log.back(), "Hierarchy Done");
    EXPECT_TRUE(document_.modified);
}

TEST_F(HierarchyTest, SelectingATermListsItsDocumentsAndLogsItsPath)
{
    Build();
    const auto [top, child] = TopTermAndChild();
    // Counted after the build, so that LogTexts(logged) returns only what the clicks below add.
    const std::size_t logged = program_.LogLines().size();
    View().SelectItem(FindItemIn(View(), top));  // the root is open: its terms are there
    View().Expand(FindItemIn(View(), top));
    View().SelectItem(FindItemIn(View(), child));
    // Each selection writes the next list page: the root took 0 during the build, the top term
    // takes 1 and this child 2. Expanding writes none.
    const std::string page = WaitForPage("doclist2.html");
    EXPECT_NE(page.find("<title>" + child + "</title>"), std::string::npos) << page;
    EXPECT_NE(page.find("<b>" + child + "</b>"), std::string::npos) << page;
    // The path runs from the selected term upwards, in the filter as in the log.
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(1).utf8_string(), "Filter: " + child + "+" + top);
    View().Collapse(FindItemIn(View(), top));
    EXPECT_EQ(program_.LogTexts(logged), (std::vector<std::string>{"Click Term, " + top, "Expand Term, " + top,
                                                         "Click Term, " + child + " > " + top,
                                                         "Collapse Term, " + top}));
}

TEST_F(HierarchyTest, DeletingATermAsksOnlyAtTheTopAndNeverTakesTheRoot)
{
    Build();
    const auto [top, child] = TopTermAndChild();
    View().Expand(FindItemIn(View(), top));
    View().SelectItem(FindItemIn(View(), child));
    // No wxTEST_DIALOG here, since a term below the top level is deleted without a question.
    RunOnView(ID_DELETE_HIERARCHY_ITEM);
    EXPECT_FALSE(FindItemIn(View(), child).IsOk()) << "a deeper term goes at once";
    // The selection moves to the parent, so the next delete command acts on the top term without
    // selecting it again.
    EXPECT_EQ(View().GetItemText(View().GetSelection()).utf8_string(), top);

    const std::string question = "This selected Item may have many children Items.\nAre you sure to DELETE IT ?";
    // No is tried first because it must leave the term in place for the Yes that follows.
    wxTEST_DIALOG(RunOnView(ID_DELETE_HIERARCHY_ITEM), CExpectMessage(question, wxID_NO));
    EXPECT_TRUE(FindItemIn(View(), top).IsOk());
    wxTEST_DIALOG(RunOnView(ID_DELETE_HIERARCHY_ITEM), CExpectMessage(question, wxID_YES));
    EXPECT_FALSE(FindItemIn(View(), top).IsOk());

    View().SelectItem(FindItemIn(View(), "subject indexing"));
    wxTEST_DIALOG(RunOnView(ID_DELETE_HIERARCHY_ITEM), CExpectMessage("Cannot delete the Root Item"));
    EXPECT_TRUE(FindItemIn(View(), "subject indexing").IsOk());
}

/// A vocabulary of one concept in the thesaurus while it lives; the thesaurus is shared by the tests.
class CVocabularyOfOne {
public:
    // Stores a single concept whose preferred English label is the given text. With a term of the
    // hierarchy as the label, a phrase dropped on that term finds a concept to become narrower
    // than.
    CVocabularyOfOne(const std::string& connection, const fs::path& dictionaryFolder, const std::string& label)
        : connection_(connection)
    {
        CDictionary dictionary(dictionaryFolder);
        EXPECT_TRUE(dictionary.LoadDictionary());
        CVocabulary vocabulary;
        vocabulary.Entry("http://example.org/top").labels = {{LabelRole::Preferred, "en", label, ""}};
        COdbcConnection database(connection_);
        CreateVocabularyTables(database);
        WriteVocabularyTables(database, vocabulary, dictionary);
    }
    // The fixture's destructor only empties the keyword and keyphrase tables. Left in place, these
    // three would give later tests a vocabulary where they expect none.
    ~CVocabularyOfOne()
    {
        COdbcConnection database(connection_);
        for (const char* table : {"concept_table", "concept_label_table", "concept_relation_table"})
            database.Execute(std::string("drop table if exists ") + table);
    }

private:
    std::string connection_;
};

TEST_F(HierarchyTest, AKeyphraseDroppedOnATermBecomesItsNarrowerConcept)
{
    Build();
    const std::string top = TopTermAndChild().first;
    // A path holds child positions from the root level down: {0, 0} is the first root's first
    // child, the same term that TopTermAndChild returns.
    const std::vector<std::size_t> topPath{0, 0};
    wxRect label;
    // With true, the rectangle covers the label only. The call fails for an item that is not
    // visible, hence the ASSERT.
    ASSERT_TRUE(View().GetBoundingRect(FindItemIn(View(), top), label, true));
    // Two pixels inside the corner, so that the point surely lies on the label.
    EXPECT_EQ(View().TermAt(label.GetPosition() + wxPoint(2, 2)), topPath);
    ASSERT_TRUE(View().GetBoundingRect(FindItemIn(View(), "subject indexing"), label, true));
    EXPECT_TRUE(View().TermAt(label.GetPosition() + wxPoint(2, 2)).empty()) << "the root is no term";

    // Without a vocabulary the drop is refused: a message appears and the result is false.
    wxTEST_DIALOG(EXPECT_FALSE(View().DropPhrase("grid middleware", topPath)),
                  CExpectMessage("The thesaurus holds no vocabulary to give \"grid middleware\" a broader concept: "
                                 "import one first."));

    const CVocabularyOfOne vocabulary(connection_, program_.Path() / "dict", top);
    // Building has already set the flag; it is cleared so that the check below sees the drop's own
    // change.
    document_.modified = false;
    EXPECT_TRUE(View().DropPhrase("grid middleware", topPath));
    // Dropping the same phrase again also succeeds but must add no second node, which the count of
    // 1 checks.
    EXPECT_TRUE(View().DropPhrase("grid middleware", topPath));
    const auto& under = View().Model().Roots().front().children.front().children;
    EXPECT_EQ(std::count_if(under.begin(), under.end(), [](const auto& node) { return node.text == "grid middleware"; }),
              1);
    EXPECT_EQ(View().GetItemText(View().GetSelection()), "grid middleware");
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0).utf8_string(),
              "\"grid middleware\" is now a narrower concept of \"" + top + "\".");
    EXPECT_TRUE(document_.modified);
    // Declared after the vocabulary object, so this connection closes before that object's
    // destructor drops the tables.
    COdbcConnection database(connection_);
    const CVocabulary stored = ReadVocabularyTables(database);
    // The new concept's address is made from the phrase, with its space written as %20.
    const Concept* middleware = stored.Find("urn:x-brindlemark:thesaurus:concept/grid%20middleware");
    ASSERT_NE(middleware, nullptr);
    // Exactly one relation, although the phrase was dropped twice.
    EXPECT_EQ(middleware->relations, (std::vector<Relation>{{RelationKind::Broader, "http://example.org/top"}}));
}

TEST_F(HierarchyTest, ExportedHierarchiesAreComparedSideBySideInTheTocViewer)
{
    Build();
    const fs::path first = program_.Path() / "first.txt";
    // The expectation answers the file dialog with this path, so no window waits for input.
    wxTEST_DIALOG(Run(ID_EXPORT_HIERARCHY), wxExpectModal<wxFileDialog>(first.string()));
    const auto exported = ReadWholeFile(first);
    ASSERT_TRUE(exported);
    const auto [top, child] = TopTermAndChild();
    // The export begins with the top term, not the root, ends its lines with CR LF and indents the
    // next level by at least five spaces.
    EXPECT_TRUE(exported->starts_with(top + "\r\n     ")) << *exported;

    // A second export without the top term's first child.
    View().Expand(FindItemIn(View(), top));
    View().SelectItem(FindItemIn(View(), child));
    RunOnView(ID_DELETE_HIERARCHY_ITEM);
    const fs::path second = program_.Path() / "second.txt";
    wxTEST_DIALOG(Run(ID_EXPORT_HIERARCHY), wxExpectModal<wxFileDialog>(second.string()));

    Run(ID_TOC_VIEWER);
    CTocViewerDlg* viewer = nullptr;
    // The command returns no pointer to the viewer, so it is looked up among the open top-level
    // windows.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<CTocViewerDlg*>(window)) viewer = found;
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->IsShown());
    EXPECT_EQ(viewer->GetClientSize(), wxSize(254, 345));
    viewer->RunMenuCode(0, CTocViewerDlg::kAddViewer);
    // A column is 254 wide, so two make 508; the height stays.
    EXPECT_EQ(viewer->GetClientSize(), wxSize(508, 345));
    const std::vector<std::string> files = {first.string(), second.string()};
    viewer->SetFileList(0, files);
    viewer->SetFileList(1, files);
    // Columns and files both count from 0: this shows the second file in the second column.
    viewer->RunMenuCode(1, CTocViewerDlg::kFirstFile + 1);

    // Each column's root names its file; the first shows the deleted term, the second does not.
    const auto topOf = [&](std::size_t column) -> const CTreeModel::Node& {
        const CTreeModel& shown = viewer->Tree(column).Model();
        EXPECT_FALSE(shown.Empty() || shown.Roots().front().children.empty());
        return shown.Roots().front().children.front();
    };
    EXPECT_EQ(viewer->Tree(0).Model().Roots().front().text, "first");
    EXPECT_EQ(viewer->Tree(1).Model().Roots().front().text, "second");
    EXPECT_EQ(topOf(0).text, top);
    EXPECT_EQ(topOf(1).text, top);
    EXPECT_EQ(topOf(0).children.front().text, child);
    // The two exports differ by the one child deleted between them.
    EXPECT_EQ(topOf(0).children.size(), topOf(1).children.size() + 1);

    const auto menu = viewer->ViewerMenu(1);
    ASSERT_EQ(menu->GetMenuItemCount(), 6u);
    EXPECT_EQ(menu->GetLabelText(CTocViewerDlg::kListFromDirectory), "Get List From Directory");
    EXPECT_EQ(menu->GetLabelText(CTocViewerDlg::kFirstFile), "first");
    EXPECT_FALSE(menu->IsChecked(CTocViewerDlg::kFirstFile));
    EXPECT_TRUE(menu->IsChecked(CTocViewerDlg::kFirstFile + 1)) << "the shown file is checked";

    wxTEST_DIALOG(viewer->SetFileList(0, {(program_.Path() / "missing.txt").string()}), CExpectMessage("File error!"));
    // A file that cannot be read leaves the column with a root that has no children, not with its
    // former tree.
    EXPECT_TRUE(viewer->Tree(0).Model().Roots().front().children.empty());

    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    viewer->ProcessWindowEvent(escape);
    // Closing only marks the window for deletion, so its pointer can still be looked up in the
    // pending list.
    EXPECT_TRUE(wxPendingDelete.Member(viewer)) << "Escape closes the viewer";
}

TEST_F(HierarchyTest, WithoutTermsNothingIsBuilt)
{
    // The fixture has selected documents, but no extraction has run, so the term index is empty.
    wxTEST_DIALOG(Run(ID_BUILD_HIERARCHY), CExpectMessage("No phases are found to build the TOC."));
    EXPECT_FALSE(frame_->Panes().GetPane("Selected Terms Information").IsShown());
}

TEST_F(HierarchyTest, AProjectKeepsTheHierarchy)
{
    Build();
    const fs::path project = program_.Path() / "hierarchy.opj";
    // Taken before saving; the export text serves as a comparable form of the whole tree.
    const std::string exported = HierarchyExportText(View().Model());
    wxTEST_DIALOG(Run(ID_FILE_SAVE_PROJECT), wxExpectModal<wxFileDialog>(project.string()));
    // Empties the view first, so that what appears after opening can only come from the file.
    frame_->NewProject();
    EXPECT_TRUE(View().Model().Empty());
    ASSERT_TRUE(frame_->OpenProject(project));
    EXPECT_EQ(HierarchyExportText(View().Model()), exported);
    EXPECT_EQ(View().GetItemTextColour(View().GetSelection()), *wxBLUE);
}

}  // namespace
