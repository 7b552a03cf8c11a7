#pragma once

#include <wx/panel.h>

#include <filesystem>
#include <string>

class IUserPrompts;
class wxStaticText;
class wxTextCtrl;
class wxWebView;

/// A view that shows pages in the embedded browser (WebKit): navigation, the selected HTML of the
/// shown page, saving it and printing it, and a find bar over it.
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

    /// Shows the find bar over the page, its field ready for typing. Enter finds the next
    /// occurrence, Shift+Enter the one before; Escape or its close button hides it.
    void ShowFindBar();
    /// Finds the field's text in the page from the current occurrence on (wrapping), selected,
    /// and says on the bar whether it is there.
    void FindInPage(bool backwards);
    wxWindow* FindBar() const { return findBar_; }
    wxTextCtrl* FindField() const { return findField_; }
    wxStaticText* FindResult() const { return findResult_; }

private:
    void CreateFindBar();
    void HideFindBar();

    wxWebView* browser_;
    wxWindow* findBar_ = nullptr;
    wxTextCtrl* findField_ = nullptr;
    wxStaticText* findResult_ = nullptr;
};
