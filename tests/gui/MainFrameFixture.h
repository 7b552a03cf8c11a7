#pragma once

// The main window as the tests meet it: over a program folder, a profile and a document of the
// test's own, with ways to read its tree and to wait for its pages.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/webview.h>

#include <functional>
#include <string>
#include <vector>

#include "CommandIds.h"
#include "GuiSupport.h"
#include "MainFrame.h"
#include "TermListView.h"
#include "TextView.h"
#include "app/KorvelDoc.h"
#include "platform/Odbc.h"
#include "platform/Profile.h"
#include "thesaurus/ThesaurusDatabase.h"

/// The main window over a program folder, a profile and a document of the test's own, on the
/// tests' own thesaurus unless given another data source's connection string.
class CMainFrameFixture : public ::testing::Test {
protected:
    explicit CMainFrameFixture(std::string connection = TestConnectionString())
        : profile_(program_.Path() / "profile.ini"), connection_(std::move(connection))
    {
        document_.thesaurus.complete =
            LoadThesaurusCaches(connection_, document_.thesaurus.keywords, document_.thesaurus.keyphrases);
        CDictionary dictionary(program_.Path() / "dict");
        EXPECT_TRUE(dictionary.LoadDictionary());
        frame_ = new CMainFrame(document_, profile_, program_.Folders(), connection_, std::move(dictionary),
                                CTaggerModel::Load(EnglishTaggerModelFile(program_.Path())));
        frame_->NewProject();
        frame_->TextView()->Browser()->Bind(wxEVT_WEBVIEW_LOADED,
                                            [this](wxWebViewEvent& event) { loaded_ = event.GetURL().utf8_string(); });
        frame_->SetSize(1000, 700);
        frame_->Show();
        WaitUntil([&] { return frame_->IsShownOnScreen(); });
    }
    ~CMainFrameFixture() override
    {
        // Nothing a test wrote to the thesaurus stays for the next one.
        COdbcConnection database(connection_);
        database.Execute("delete from keyword_table");
        database.Execute("delete from keyphrase_table");
        document_.modified = false;  // closing asks nothing
        frame_->Destroy();
        wxTheApp->Yield(true);
    }

    void Run(int command)
    {
        wxCommandEvent event(wxEVT_MENU, command);
        frame_->ProcessWindowEvent(event);
    }

    /// The keyphrase tree as lines: "depth text #image".
    std::vector<std::string> TreeLines()
    {
        std::vector<std::string> lines;
        CTermListView& tree = *frame_->TermListView();
        tree.ExpandAll();  // items join the tree as their parents open
        std::function<void(wxTreeItemId, int)> walk = [&](wxTreeItemId parent, int depth) {
            wxTreeItemIdValue cookie;
            for (auto item = tree.GetFirstChild(parent, cookie); item.IsOk();
                 item = tree.GetNextChild(parent, cookie)) {
                lines.push_back(std::to_string(depth) + " " + tree.GetItemText(item).utf8_string() + " #" +
                                std::to_string(tree.GetItemImage(item)));
                walk(item, depth + 1);
            }
        };
        if (tree.GetRootItem().IsOk()) walk(tree.GetRootItem(), 0);
        return lines;
    }

    wxTreeItemId FindItem(const std::string& text) { return FindItemIn(*frame_->TermListView(), text); }

    /// The first item of the tree with this text, among the items made so far.
    static wxTreeItemId FindItemIn(wxTreeCtrl& tree, const std::string& text)
    {
        std::function<wxTreeItemId(wxTreeItemId)> find = [&](wxTreeItemId parent) -> wxTreeItemId {
            wxTreeItemIdValue cookie;
            for (auto item = tree.GetFirstChild(parent, cookie); item.IsOk();
                 item = tree.GetNextChild(parent, cookie)) {
                if (tree.GetItemText(item).utf8_string() == text) return item;
                if (auto found = find(item); found.IsOk()) return found;
            }
            return {};
        };
        return find(tree.GetRootItem());
    }

    /// Waits until the browser has loaded a page whose address ends so, and returns its source.
    std::string WaitForPage(const std::string& ending)
    {
        EXPECT_TRUE(WaitUntil([&] { return loaded_.ends_with(ending); })) << "last loaded: " << loaded_;
        wxString source;
        frame_->TextView()->Browser()->RunScript("document.documentElement.outerHTML", &source);
        return source.utf8_string();
    }

    CProgramFolder program_;
    CProfile profile_;
    std::string connection_;  ///< of the thesaurus the frame reads and writes
    CKorvelDoc document_;
    CMainFrame* frame_ = nullptr;
    std::string loaded_;  ///< the address of the page the browser loaded last
};
