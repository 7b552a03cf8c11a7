/*
 * Runs the progress window over a real main frame and checks its caption, its two ways of being
 * cancelled, its modality and its placement. Each test builds the window as a local object, so
 * leaving the scope closes it while the main frame still exists. The fixture's profile, kept in a
 * temporary folder, is what the placement test uses to carry a position from one window to the
 * next.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <memory>

#include "GuiSupport.h"
#include "WaitProgressWnd.h"
#include "platform/Profile.h"

namespace {

class WaitProgressWndTest : public ::testing::Test {
protected:
    WaitProgressWndTest() : profile_(folder_.Path() / "profile.ini")
    {
        main_ = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(800, 600));
        main_->Show();
    }
    ~WaitProgressWndTest() override { main_->Destroy(); }

    /// An Escape key press waiting for the next pump.
    void PressEscape(CWaitProgressWnd& progress)
    {
        // The event must be on the heap because QueueEvent takes ownership of it. Nothing reacts
        // to the key until the queue is pumped.
        auto* key = new wxKeyEvent(wxEVT_CHAR_HOOK);
        key->m_keyCode = WXK_ESCAPE;
        progress.Window()->GetEventHandler()->QueueEvent(key);
    }

    // Declared before profile_, whose initializer asks this folder for its path; members are
    // constructed in this order.
    CTempFolder folder_;
    CProfile profile_;
    wxFrame* main_;
};

TEST_F(WaitProgressWndTest, CaptionShowsThePercentageAsItemsAdvance)
{
    CWaitProgressWnd progress(main_, "Indexing documents", profile_);
    progress.BeginModal("Progress", false);
    // With three items one step is 33.3 %, shown as 33. Setting the bounds alone leaves the
    // caption without a percentage.
    progress.SetBounds(0, 3, 1);
    EXPECT_EQ(progress.Window()->GetTitle(), "Indexing documents");
    progress.Advance();
    EXPECT_EQ(progress.Window()->GetTitle(), "Indexing documents [33%]");
    EXPECT_EQ(progress.CountText()->GetLabel(), "1 of 3");
    progress.Advance();
    progress.Advance();
    EXPECT_EQ(progress.Window()->GetTitle(), "Indexing documents [100%]");
    EXPECT_EQ(progress.CountText()->GetLabel(), "3 of 3");
}

TEST_F(WaitProgressWndTest, EscapeCancelsOnlyWhenThePumpAllowsIt)
{
    CWaitProgressWnd progress(main_, "Extracting Keyphrases from documents", profile_);
    progress.BeginModal("Progress", false);
    PressEscape(progress);
    progress.PumpMessages(false);
    EXPECT_FALSE(progress.IsCancelled());
    // A fresh press is queued, so the second half does not depend on whether the first pump
    // consumed the earlier key.
    PressEscape(progress);
    progress.PumpMessages(true);
    EXPECT_TRUE(progress.IsCancelled());
}

TEST_F(WaitProgressWndTest, CancelButtonCancels)
{
    CWaitProgressWnd progress(main_, "Extracting Keyphrases from documents", profile_);
    progress.BeginModal("Progress", false);
    wxCommandEvent click(wxEVT_BUTTON, progress.CancelButton()->GetId());
    // The handler runs inside this call, so the flag can be checked without pumping.
    progress.CancelButton()->ProcessWindowEvent(click);
    EXPECT_TRUE(progress.IsCancelled());
}

TEST_F(WaitProgressWndTest, ModalWindowDisablesTheMainWindowUntilItCloses)
{
    {
        CWaitProgressWnd progress(main_, "Calculate Initial Weights for Words & Phrases of Thesaurus DB.", profile_);
        progress.BeginModal("Progress", false);
        EXPECT_FALSE(main_->IsEnabled());
        EXPECT_TRUE(progress.Window()->IsEnabled());
    }
    EXPECT_TRUE(main_->IsEnabled());
}

TEST_F(WaitProgressWndTest, ReturnsWhereItWasLeftUnlessThatIsOffTheScreen)
{
    profile_.SetInt("Settings", "X", 40);
    profile_.SetInt("Settings", "Y", 50);
    {
        CWaitProgressWnd progress(main_, "Progress", profile_);
        // Showing a window can complete later than the call that asks for it, so its position is
        // read only once it is on screen.
        WaitUntil([&] { return progress.Window()->IsShownOnScreen(); });
        EXPECT_EQ(progress.Window()->GetScreenPosition(), wxPoint(40, 50));
    }
    EXPECT_EQ(profile_.GetInt("Settings", "X", -1), 40);

    // Five pixels past the right edge of the display, so the stored position cannot be used.
    profile_.SetInt("Settings", "X", wxGetDisplaySize().x + 5);
    CWaitProgressWnd progress(main_, "Progress", profile_);
    const wxRect window = progress.Window()->GetScreenRect();
    const wxRect parent = main_->GetScreenRect();
    // Integer halving can move each centre by up to a pixel, hence the tolerance.
    EXPECT_NEAR(window.GetLeft() + window.GetWidth() / 2, parent.GetLeft() + parent.GetWidth() / 2, 2)
        << "centred on the main window";
}

}  // namespace
