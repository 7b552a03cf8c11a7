#include "WaitProgressWnd.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "WxText.h"
#include "app/StatusTexts.h"
#include "platform/Profile.h"

namespace {

constexpr int kTextLines = 4;
constexpr int kTextWidth = 390;
constexpr int kMargin = 10;

}  // namespace

CWaitProgressWnd::CWaitProgressWnd(wxWindow* parent, const std::string& title, CProfile& profile)
    : profile_(profile), parent_(parent ? parent : wxTheApp->GetTopWindow()), meter_(title)
{
    window_ = new wxDialog(parent_, wxID_ANY, ToWx(title), wxDefaultPosition, wxDefaultSize, wxCAPTION);
    text_ = new wxStaticText(window_, 11, "", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    // Room for four lines of the message font, whatever the theme's font.
    const wxSize line = text_->GetTextExtent("M");
    text_->SetMinSize(wxSize(kTextWidth, line.y * kTextLines));
    gauge_ = new wxGauge(window_, 12, 100);
    count_ = new wxStaticText(window_, wxID_ANY, "");
    cancel_ = new wxButton(window_, 10, " Cancel ");
    cancel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RequestCancel(); });
    window_->Bind(wxEVT_CHAR_HOOK, &CWaitProgressWnd::OnCharHook, this);
    // Closing it from the window manager asks for the same as Cancel; the command closes it.
    window_->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto()) event.Veto();
        RequestCancel();
    });

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(gauge_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kMargin);
    row->Add(count_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kMargin);
    row->Add(cancel_, 0, wxALIGN_CENTER_VERTICAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(text_, 0, wxEXPAND | wxALL, kMargin);
    column->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    window_->SetSizerAndFit(column);
    RestorePosition();
    window_->Show();
    window_->Update();
}

CWaitProgressWnd::~CWaitProgressWnd()
{
    const wxPoint position = window_->GetScreenPosition();
    profile_.SetInt("Settings", "X", position.x);
    profile_.SetInt("Settings", "Y", position.y);
    if (modal_ && parent_) parent_->Enable();
    window_->Destroy();
}

void CWaitProgressWnd::RestorePosition()
{
    const int x = profile_.GetInt("Settings", "X", -1);
    const int y = profile_.GetInt("Settings", "Y", -1);
    const wxSize screen = wxGetDisplaySize();
    if (x < 0 || x >= screen.x || y < 0 || y >= screen.y)
        window_->CentreOnParent();
    else
        window_->Move(x, y);
}

void CWaitProgressWnd::BeginModal(std::string_view, bool)
{
    if (parent_) parent_->Disable();
    window_->Enable();
    modal_ = true;
}

void CWaitProgressWnd::SetBounds(int lower, int upper, int step)
{
    meter_.SetBounds(lower, upper, step);
    gauge_->SetRange(std::max(upper - lower, 1));
}

void CWaitProgressWnd::ShowMessage(std::string_view text)
{
    text_->SetLabelText(ToWx(text));
}

void CWaitProgressWnd::Advance()
{
    if (!window_->IsShown()) window_->Show();
    const auto caption = meter_.Advance();
    if (caption) window_->SetTitle(ToWx(*caption));
    const int done = std::clamp(meter_.Position() - meter_.Lower(), 0, gauge_->GetRange());
    gauge_->SetValue(done);
    // The count follows every item of a short run, and a long one (the thesaurus's rows) as its
    // percentage moves, so that relabelling never costs more than the work.
    if (caption || gauge_->GetRange() <= 1000) {
        count_->SetLabel(ToWx(GroupedNumber(static_cast<std::size_t>(done)) + " of " +
                              GroupedNumber(static_cast<std::size_t>(gauge_->GetRange()))));
        window_->Layout();
    }
}

void CWaitProgressWnd::PumpMessages(bool handleCancel)
{
    if (modal_ && !window_->HasFocus() && !cancel_->HasFocus()) cancel_->SetFocus();
    escapeCancels_ = handleCancel;
    // Everything waiting is handled: repaints, drags of this window, its Cancel button, Escape.
    if (!cancelled_) wxTheApp->Yield(true);
    escapeCancels_ = false;
}

void CWaitProgressWnd::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE) {
        if (escapeCancels_) RequestCancel();
        return;  // Escape never closes the window itself
    }
    event.Skip();
}
