/*
 * Shows HTML pages in an embedded web view under a find bar that appears on demand. Searching and
 * fetching the selection both run a script inside the page and read its result as text. Saving
 * copies a local page from its file and takes any other page from the browser's source.
 */
#include "HtmlView2.h"

#include <dlfcn.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include <fstream>

#include "WxText.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "text/Json.h"

namespace {

// Copies each selected range into a detached div, so the page itself is not changed, and returns
// the div's markup. The outer parentheses call the function at once, which makes its return value
// the script's result. No selection gives an empty string.
constexpr const char* kSelectionMarkup =
    "(function(){var s=window.getSelection();if(!s||!s.rangeCount)return '';"
    "var d=document.createElement('div');"
    "for(var i=0;i<s.rangeCount;i++)d.appendChild(s.getRangeAt(i).cloneContents());"
    "return d.innerHTML;})()";

/// The local file a file URL names, or nothing for any other address.
std::optional<std::filesystem::path> LocalFileOf(const wxString& url)
{
    wxFileName file = wxFileSystem::URLToFileName(url);
    if (!url.StartsWith("file:") || !file.IsOk()) return {};
    return PathFromWx(file.GetFullPath());
}

}  // namespace

CHtmlView2::CHtmlView2(wxWindow* parent) : wxPanel(parent)
{
    browser_ = wxWebView::New(this, wxID_ANY, wxWebViewDefaultURLStr);
    CreateFindBar();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(findBar_, 0, wxEXPAND);
    sizer->Add(browser_, 1, wxEXPAND);
    SetSizer(sizer);
    // Hidden windows take no room in a sizer, so the page fills the panel until ShowFindBar.
    findBar_->Hide();
}

void CHtmlView2::CreateFindBar()
{
    findBar_ = new wxPanel(this);
    findField_ = new wxTextCtrl(findBar_, wxID_ANY, "", wxDefaultPosition, wxSize(260, -1), wxTE_PROCESS_ENTER);
    auto* previous = new wxButton(findBar_, wxID_ANY, "Previous");
    auto* next = new wxButton(findBar_, wxID_ANY, "Next");
    auto* close = new wxButton(findBar_, wxID_ANY, "Close");
    findResult_ = new wxStaticText(findBar_, wxID_ANY, "");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(findBar_, wxID_ANY, "Find:"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    row->Add(findField_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(previous, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(next, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    row->Add(findResult_, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(close, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    findBar_->SetSizer(row);

    // Enter finds the next match and Shift+Enter the previous one.
    findField_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { FindInPage(wxGetKeyState(WXK_SHIFT)); });
    previous->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindInPage(true); });
    next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindInPage(false); });
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { HideFindBar(); });
    // The hook sees a key before the focused field does. Skip passes on everything but Escape;
    // without it nothing could be typed.
    findBar_->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            HideFindBar();
        else
            event.Skip();
    });
}

void CHtmlView2::ShowFindBar()
{
    findBar_->Show();
    // Makes room for the bar, since showing a window does not lay out its parent again.
    Layout();
    findField_->SetFocus();
    findField_->SelectAll();
}

void CHtmlView2::HideFindBar()
{
    findResult_->SetLabel("");
    findBar_->Hide();
    Layout();
    browser_->SetFocus();
}

void CHtmlView2::FindInPage(bool backwards)
{
    const std::string text = FromWx(findField_->GetValue());
    if (text.empty()) return;
    // The page's own find answers at once whether the text is there, and selects it; the
    // browser's find reports its matches only later. A JSON string is a script string.
    wxString found;
    // The arguments after the text are case sensitivity (off), direction and wrap-around (on).
    // JsonString supplies the quotes and escapes, so a quote in the search text cannot end the
    // string early.
    const std::string script = "window.find(" + JsonString(text) + ", false, " + (backwards ? "true" : "false") +
                               ", true)";
    browser_->RunScript(ToWx(script), &found);
    // If the script fails, found stays empty and the label reads "Not found".
    findResult_->SetLabel(found == "true" ? "" : "Not found");
}

void CHtmlView2::NavigateToFile(const std::filesystem::path& file)
{
    browser_->LoadURL(wxFileSystem::FileNameToURL(wxFileName(ToWx(file.string()))));
}

std::string CHtmlView2::GetSelectedHtml() const
{
    wxString markup;
    // A failed script and an empty selection look the same to the caller: both give an empty
    // string.
    if (!browser_->RunScript(kSelectionMarkup, &markup)) return {};
    return FromWx(markup);
}

bool CHtmlView2::ShowsPage() const
{
    const wxString url = browser_->GetCurrentURL();
    // Built-in addresses such as "about:blank" do not count as a page.
    return !url.empty() && !url.StartsWith("about:");
}

void CHtmlView2::SaveShownPageAs(IUserPrompts& prompts) const
{
    const wxString url = browser_->GetCurrentURL();
    const auto chosen = prompts.ChooseFileToSave({}, "", "HTML Files (*.html)", "html");
    if (!chosen) return;
    std::string bytes;
    // A local file is copied byte for byte, which keeps its encoding. It is read completely before
    // the target is opened, so saving a page over its own file does not empty it first.
    if (const auto local = LocalFileOf(url)) {
        auto read = ReadWholeFile(*local);
        if (!read) {
            prompts.ShowMessage("Can't open :" + local->string());
            return;
        }
        bytes = std::move(*read);
    } else {
        bytes = FromWx(browser_->GetPageSource());
    }
    std::ofstream out(*chosen, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, is still
    // seen by the test below.
    out.close();
    if (!out) prompts.ShowMessage("Cannot write " + chosen->string());
}

void CHtmlView2::Print() const
{
    browser_->Print();
}
