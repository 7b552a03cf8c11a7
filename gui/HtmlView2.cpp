#include "HtmlView2.h"

#include <dlfcn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include <fstream>

#include "WxText.h"
#include "platform/Files.h"
#include "platform/Ports.h"

namespace {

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
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(browser_, 1, wxEXPAND);
    SetSizer(sizer);
}

void CHtmlView2::NavigateToFile(const std::filesystem::path& file)
{
    browser_->LoadURL(wxFileSystem::FileNameToURL(wxFileName(ToWx(file.string()))));
}

std::string CHtmlView2::GetSelectedHtml() const
{
    wxString markup;
    if (!browser_->RunScript(kSelectionMarkup, &markup)) return {};
    return FromWx(markup);
}

bool CHtmlView2::ShowsPage() const
{
    const wxString url = browser_->GetCurrentURL();
    return !url.empty() && !url.StartsWith("about:");
}

void CHtmlView2::SaveShownPageAs(IUserPrompts& prompts) const
{
    const wxString url = browser_->GetCurrentURL();
    const auto chosen = prompts.ChooseFileToSave({}, "", "HTML Files (*.html)", "html");
    if (!chosen) return;
    std::string bytes;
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
    out.close();
    if (!out) prompts.ShowMessage("Cannot write " + chosen->string());
}

void CHtmlView2::Print() const
{
    browser_->Print();
}
