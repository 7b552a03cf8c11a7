#pragma once

// The windows that only show information: the help text, the About box, the project properties.

#include <wx/dialog.h>

#include <string>

/// "How to use this program": modeless and without a parent, so that it stays open beside the
/// program; each use opens another. OK closes it.
class CHelpWnd final : public wxDialog {
public:
    explicit CHelpWnd(const std::string& text);
    /// It goes with the program: an open help window does not keep it running.
    bool ShouldPreventAppExit() const override { return false; }
};

/// "About Tolvane".
class CAboutDlg final : public wxDialog {
public:
    explicit CAboutDlg(wxWindow* parent);
};

/// "Property": the current project's settings as text.
class CPropertyDlg final : public wxDialog {
public:
    CPropertyDlg(wxWindow* parent, const std::string& text);
};
