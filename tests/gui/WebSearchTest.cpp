/*
 * Drives web searches through the main frame, from the dialog and from the search bar, with
 * loopback servers standing behind the engines. Each fixture writes its server into the profile,
 * so a search command ends up in that fixture's Answer function. The tests then follow the results
 * onward: into the document's source mode and address list, the status bar, the pages in the temp
 * folder, and the terms and hierarchy made from them.
 */
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "MainFrameFixture.h"
#include "OntologyView.h"
#include "SearchBar.h"
#include "WebDlg.h"
#include "platform/Files.h"
#include "support/FixtureServer.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

/// Fills in the search dialog as a user would, presses "Search" (or Enter), looks at the results and
/// presses "Use Results".
class CSearchWithDialog final : public wxExpectModalBase<CWebDlg, CSearchWithDialog> {
public:
    // With engineButton 0 neither the engine nor the year box is touched, so since has an effect
    // only together with an engine button.
    CSearchWithDialog(std::string keyword, std::string count, bool download, bool pressEnter = false,
                      int engineButton = 0, std::string since = {})
        : keyword_(std::move(keyword)),
          count_(std::move(count)),
          download_(download),
          pressEnter_(pressEnter),
          engineButton_(engineButton),
          since_(std::move(since))
    {
    }

protected:
    // Runs instead of the dialog's modal loop: wxTEST_DIALOG hands the dialog over here, and the
    // value returned becomes the result of ShowModal. Every step is a directly processed event, so
    // each handler has finished before the next line looks at its effect.
    int OnInvoked(CWebDlg* dialog) const override
    {
        if (engineButton_) {
            static_cast<wxRadioButton*>(dialog->FindWindow(engineButton_))->SetValue(true);
            // SetValue on a radio button sends no event, so the dialog would not learn of the
            // choice without this one. The engine is chosen before the other fields are filled in,
            // so whatever its handler does to them cannot overwrite the test's values.
            wxCommandEvent choose(wxEVT_RADIOBUTTON, engineButton_);
            dialog->ProcessWindowEvent(choose);
            static_cast<wxTextCtrl*>(dialog->FindWindow(CWebDlg::ID_SINCE))->ChangeValue(since_);
        }
        static_cast<wxTextCtrl*>(dialog->FindWindow(CWebDlg::ID_KEYWORD))->ChangeValue(keyword_);
        static_cast<wxComboBox*>(dialog->FindWindow(CWebDlg::ID_RESULT_COUNT))->SetValue(count_);
        static_cast<wxCheckBox*>(dialog->FindWindow(CWebDlg::ID_DOWNLOAD))->SetValue(download_);
        if (pressEnter_) {
            // Sent to the field itself, as a real key press would be, and from there a command
            // event can travel up to the dialog.
            wxCommandEvent enter(wxEVT_TEXT_ENTER, CWebDlg::ID_KEYWORD);
            dialog->FindWindow(CWebDlg::ID_KEYWORD)->ProcessWindowEvent(enter);
        } else {
            wxCommandEvent search(wxEVT_BUTTON, CWebDlg::ID_SEARCH);
            dialog->ProcessWindowEvent(search);
        }
        rows_ = static_cast<wxListBox*>(dialog->FindWindow(CWebDlg::ID_RESULTS))->GetCount();
        // The return code stays 0 until something ends the dialog, so 0 here means that the search
        // did not close it. This has to be read before the OK event below.
        stayedOpen_ = dialog->GetReturnCode() == 0;
        wxCommandEvent use(wxEVT_BUTTON, wxID_OK);
        dialog->ProcessWindowEvent(use);
        return dialog->GetReturnCode();
    }
    wxString GetDefaultDescription() const override { return "the search dialog"; }

public:
    // Both results are mutable because OnInvoked, which fills them in, is const in the wxWidgets
    // base class.
    mutable unsigned rows_ = 0;        ///< the result rows the dialog showed after the search
    mutable bool stayedOpen_ = false;  ///< the dialog was still open after the search

private:
    std::string keyword_;
    std::string count_;
    bool download_;
    bool pressEnter_;    ///< Enter in the keyword field instead of the Search button
    int engineButton_;   ///< the engine button to check first; 0: the document's engine
    std::string since_;  ///< the "from year" box, with an engine button
};

/// A search engine and the web behind it on one loopback server: "/search..." is a Google page
/// listing three documents of the same server, "/docN" is document N.
class WebSearchTest : public CMainFrameFixture {
protected:
    WebSearchTest()
    {
        profile_.SetString("Web Search", "GoogleHost", server_.Host());
        // Filled in the constructor, before a test body can send a request, since the search page
        // is made from this list. The same strings are later compared with the document's selected
        // documents.
        for (int n = 0; n < 3; ++n) addresses_.push_back(server_.Address() + "/doc" + std::to_string(n));
    }

    // Serves both roles by the request line: a path starting with /search gets the result page
    // with one link per address, and everything else gets a document. The links lead back to this
    // server, so downloading the results arrives here again.
    CFixtureServer::Reply Answer(const std::string& request)
    {
        if (request.starts_with("GET /search")) {
            std::string page = "<div>";
            for (std::size_t n = 0; n < addresses_.size(); ++n)
                page += "<p class=g><a href=" + addresses_[n] + ">Paper " + std::to_string(n) +
                        "</a><br>About text mining<br>";
            return CFixtureServer::Http(page + "</div>");
        }
        // The phrase "digital library indexing" stands in the second and third text but not in the
        // first. The test looks for it in the term tree, where it can only have come from the
        // downloaded pages.
        static const char* const kTexts[] = {
            "Text mining finds patterns in large document collections. Text mining uses keyphrase extraction.",
            "Keyphrase extraction supports text mining and digital library indexing.",
            "Digital library indexing relies on a domain thesaurus and keyphrase extraction."};
        // "GET /doc" is eight characters long, so request[8] is the document's digit: "GET /doc2
        // HTTP/1.1" gives 2. Any other path gets document 0, and the remainder taken below keeps
        // the index inside the table whatever character follows.
        const std::size_t n = request.find("GET /doc") == 0 ? static_cast<std::size_t>(request[8] - '0') : 0;
        return CFixtureServer::Http("<html><head><title>Paper</title></head>\n<body>\n<p>" +
                                    std::string(kTexts[n % 3]) + "</p>\n</body>\n</html>\n");
    }

    // Declared before server_, whose handler reads it through this, so the list is constructed
    // before the server and destroyed after it.
    Strings addresses_;
    CFixtureServer server_{[this](const std::string& request) { return Answer(request); }};
};

// Follows one search all the way: dialog, stored pages, log line, extraction, term tree. The
// extraction at the end works on what the dialog left in the document, so the order of the steps
// matters.
TEST_F(WebSearchTest, TheDialogSearchesDownloadsAndHandsTheResultsToTheExtraction)
{
    CSearchWithDialog search("text mining", "3", true);
    wxTEST_DIALOG(Run(ID_WEB_SEARCH_DIALOG), search);
    EXPECT_EQ(search.rows_, 3u);
    EXPECT_TRUE(search.stayedOpen_) << "the results are shown until the user uses them";
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0), "Google: 3 results, 3 pages stored");
    EXPECT_EQ(document_.sourceMode, static_cast<int>(SourceMode::DownloadedPages));
    EXPECT_EQ(document_.selectedDocuments, addresses_) << "the addresses, not the pages written";
    EXPECT_EQ(document_.searchKeywords, Strings{"text mining"});
    EXPECT_EQ(document_.resultsWanted, 3);
    for (int n = 0; n < 3; ++n) {
        // Stored pages are numbered from 0 in result order: H0.html, H1.html and H2.html for the
        // three addresses.
        const auto page = ReadWholeFile(program_.Path() / "temp" / ("H" + std::to_string(n) + ".html"));
        ASSERT_TRUE(page) << n;
        EXPECT_NE(page->find("<body>"), std::string::npos);
    }
    const Strings log = program_.LogLines();
    ASSERT_FALSE(log.empty());
    // Only the end of the line is compared, as the text before it varies from run to run.
    EXPECT_TRUE(log.back().ends_with(", Search Web, 3 Documents, Query: text mining")) << log.back();

    Run(ID_EXTRACT_KEYPHRASES);
    // An empty index stops the test here, before the tree is searched for a term that could not be
    // in it.
    ASSERT_FALSE(document_.termIndex.Empty());
    bool listed = false;
    for (const std::string& line : TreeLines())
        listed = listed || line.find("digital library indexing") != std::string::npos;
    EXPECT_TRUE(listed) << "the term list shows the pages' terms";
}

TEST_F(WebSearchTest, EnterInTheKeywordFieldSearchesAndLocalDocumentsLeaveInternetModeAfterwards)
{
    // Downloading is off and Enter replaces the Search button; the rows and addresses must be the
    // same as with the button.
    CSearchWithDialog search("text mining", "3", false, true);
    wxTEST_DIALOG(Run(ID_WEB_SEARCH_DIALOG), search);
    EXPECT_EQ(search.rows_, 3u);
    EXPECT_EQ(document_.selectedDocuments, addresses_);

    // Choosing local documents afterwards leaves internet mode, with none of the addresses.
    const fs::path local = program_.Temp().Write("local.txt", "Text mining at home.");
    // The new choice replaces the search results instead of joining them: the list ends with one
    // path, not with three addresses and a path.
    frame_->AddDocuments({local.string()});
    EXPECT_EQ(document_.sourceMode, static_cast<int>(SourceMode::LocalFiles));
    EXPECT_EQ(document_.selectedDocuments, Strings{local.string()});
}

TEST_F(WebSearchTest, CancellingTheDialogStillSwitchesToDownloadedPages)
{
    // The dialog is dismissed without any field being filled in. The empty request list then shows
    // that the change of mode comes from opening and leaving the dialog, not from a search.
    wxTEST_DIALOG(Run(ID_WEB_SEARCH_DIALOG), wxExpectDismissableModal<CWebDlg>(wxID_CANCEL));
    EXPECT_EQ(document_.sourceMode, static_cast<int>(SourceMode::DownloadedPages));
    EXPECT_TRUE(server_.Targets().empty());
}

TEST_F(WebSearchTest, TheSearchBarListsGooglesResultsOnAPage)
{
    // The bar is brought up by its command first, and the test stops if the pane is not shown,
    // since the controls below belong to it.
    Run(ID_VIEW_SEARCH_BAR);
    ASSERT_TRUE(frame_->Panes().GetPane("Search Bar").IsShown());
    CSearchBar& bar = *frame_->SearchBar();
    static_cast<wxComboBox*>(bar.FindWindow(CSearchBar::ID_BAR_QUERY))->SetValue("text mining");
    static_cast<wxComboBox*>(bar.FindWindow(CSearchBar::ID_BAR_RESULT_COUNT))->SetValue("3");
    wxCommandEvent go(wxEVT_BUTTON, CSearchBar::ID_BAR_GO);
    bar.ProcessWindowEvent(go);

    const std::string page = WaitForPage("doclist0.html");
    EXPECT_NE(page.find("About text mining"), std::string::npos) << page;
    // One request only: the bar lists the results and fetches none of the three pages behind them.
    ASSERT_EQ(server_.Targets().size(), 1u);
    // The blank of the query is sent as a plus sign, and the filter text in the status bar shows
    // the same form.
    EXPECT_NE(server_.Targets()[0].find("q=text+mining"), std::string::npos) << server_.Targets()[0];
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0), "Google: 3 results");
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(1), "Filter: text+mining");
    EXPECT_EQ(static_cast<wxComboBox*>(bar.FindWindow(CSearchBar::ID_BAR_QUERY))->GetCount(), 1u)
        << "the query joins the box's list";
}

/// PubMed's E-utilities on a loopback server: the search lists three PMIDs, the fetch describes them.
class PubMedSearchTest : public CMainFrameFixture {
protected:
    PubMedSearchTest()
    {
        profile_.SetString("Web Search", "PubMedHost", server_.Address());
        profile_.SetString("Web Search", "PubMedRequestInterval", "1");
        // The log check in the test looks for this value. Without it set, that check would pass
        // whatever was logged.
        profile_.SetString("Web Search", "ContactEmail", "reader@example.org");
    }

    // The search request gets three PMIDs and every other request gets all three articles,
    // whichever ids it names. PMIDs count from 1 but titles from 0: PMID 2 is "Paper 1", published
    // in 2011, with the second abstract.
    static CFixtureServer::Reply Answer(const std::string& request)
    {
        if (request.starts_with("GET /entrez/eutils/esearch.fcgi?"))
            return CFixtureServer::Http(R"({"esearchresult":{"count":"3","idlist":["1","2","3"]}})");
        static const char* const kAbstracts[] = {
            "Text mining finds patterns in large document collections. Text mining uses keyphrase extraction.",
            "Keyphrase extraction supports text mining and digital library indexing.",
            "Digital library indexing relies on a domain thesaurus and keyphrase extraction."};
        std::string articles;
        for (int n = 0; n < 3; ++n)
            articles += "<PubmedArticle><MedlineCitation><PMID>" + std::to_string(n + 1) +
                        "</PMID><Article><Journal><Title>Journal of Indexing</Title><JournalIssue><PubDate><Year>" +
                        std::to_string(2010 + n) + "</Year></PubDate></JournalIssue></Journal><ArticleTitle>Paper " +
                        std::to_string(n) + "</ArticleTitle><Abstract><AbstractText>" + kAbstracts[n] +
                        "</AbstractText></Abstract></Article></MedlineCitation></PubmedArticle>";
        return CFixtureServer::Http("<PubmedArticleSet>" + articles + "</PubmedArticleSet>");
    }

    CFixtureServer server_{[](const std::string& request) { return Answer(request); }};
};

TEST_F(PubMedSearchTest, TheDialogSearchesPubMedAndTheExtractionAndHierarchyReadTheAbstracts)
{
    // The year 2009 lies before all three articles (2010 to 2012) and serves to check that the
    // year box reaches the search request.
    CSearchWithDialog search("text mining", "3", true, false, CWebDlg::ID_PUBMED, "2009");
    wxTEST_DIALOG(Run(ID_WEB_SEARCH_DIALOG), search);
    EXPECT_EQ(search.rows_, 3u);
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0), "PubMed: 3 results, 3 pages stored");
    EXPECT_EQ(document_.searchEngine, static_cast<int>(SearchEngine::PubMed));
    // The documents are the public page addresses made from the PMIDs, although the texts came
    // from the local server.
    EXPECT_EQ(document_.selectedDocuments,
              (Strings{"https://pubmed.ncbi.nlm.nih.gov/1/", "https://pubmed.ncbi.nlm.nih.gov/2/",
                       "https://pubmed.ncbi.nlm.nih.gov/3/"}));
    const Strings targets = server_.Targets();
    // One search and one fetch: the three stored pages are made from a single answer, not from a
    // request for each article. The size is asserted because targets[0] is read next.
    ASSERT_EQ(targets.size(), 2u);
    // The year box supplies the lower limit, and 3000 fills the upper one, for which the dialog
    // was given nothing.
    EXPECT_NE(targets[0].find("&mindate=2009&maxdate=3000"), std::string::npos) << targets[0];
    const auto page = ReadWholeFile(program_.Path() / "temp" / "H1.html");
    ASSERT_TRUE(page);
    // H1.html is the second result, so it holds "Paper 1" and the abstract on digital library
    // indexing, with the title as heading and the abstract as paragraph.
    EXPECT_NE(page->find("<h1>Paper 1</h1>\n<p>Keyphrase extraction supports"), std::string::npos) << *page;
    for (const std::string& line : program_.LogLines())
        EXPECT_EQ(line.find("reader@example.org"), std::string::npos) << "the e-mail address stays out of the log";

    Run(ID_EXTRACT_KEYPHRASES);
    ASSERT_FALSE(document_.termIndex.Empty());
    bool listed = false;
    for (const std::string& line : TreeLines())
        listed = listed || line.find("digital library indexing") != std::string::npos;
    EXPECT_TRUE(listed) << "the term list shows the abstracts' terms";
    // Needs the term index that the extraction above has just filled.
    Run(ID_BUILD_HIERARCHY);
    EXPECT_FALSE(frame_->OntologyView()->Model().Empty()) << "the hierarchy is built over the abstracts";
}

}  // namespace
