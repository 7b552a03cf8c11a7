#pragma once

#include <wx/panel.h>

#include <filesystem>
#include <string>

class IUserPrompts;
class wxWebView;

/// A view that shows pages in the embedded browser (WebKit): navigation, the selected HTML of the
/// shown page, saving it and printing it.
class CHtmlView2 : public wxPanel {
public:
    explicit CHtmlView2(wxWindow* parent);

    wxWebView* Browser() const { return browser_; }
    /// Opens a local file.
    void NavigateToFile(const std::filesystem::path& file);
    /// The markup of the current selection in the shown page (tags inside it kept), or "".
    std::string GetSelectedHtml() const;
    /// Asks where, then writes the shown page there: a local page byte for byte, any other as the
    /// browser holds it. Failures are reported.
    void SaveShownPageAs(IUserPrompts& prompts) const;
    void Print() const;
    /// Whether the browser shows a page of its own address (not the start page or a blank one).
    bool ShowsPage() const;

private:
    wxWebView* browser_;
};
