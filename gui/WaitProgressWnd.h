#pragma once

#include <string>

#include "platform/Ports.h"
#include "views/ProgressMeter.h"

class CProfile;
class wxButton;
class wxDialog;
class wxGauge;
class wxKeyEvent;
class wxStaticText;
class wxWindow;

/// The progress window of long commands: a caption with the percentage, a few lines of text, a
/// bar and a Cancel button. The command's loop drives it item by item and keeps the program alive
/// through PumpMessages; while it is modal the main window takes no input. It remembers where the
/// user dragged it (profile "Settings", "X" and "Y"). UI thread only.
class CWaitProgressWnd final : public IProgress {
public:
    CWaitProgressWnd(wxWindow* parent, const std::string& title, CProfile& profile);
    ~CWaitProgressWnd() override;
    CWaitProgressWnd(const CWaitProgressWnd&) = delete;
    CWaitProgressWnd& operator=(const CWaitProgressWnd&) = delete;

    void BeginModal(std::string_view caption, bool smooth) override;
    void SetBounds(int lower, int upper, int step) override;
    void ShowMessage(std::string_view text) override;
    void Advance() override;
    void PumpMessages(bool handleCancel) override;
    bool IsCancelled() const override { return cancelled_; }
    void RequestCancel() { cancelled_ = true; }

    wxDialog* Window() const { return window_; }
    wxButton* CancelButton() const { return cancel_; }
    /// "n of N" beside the gauge: how far through its items the work is.
    wxStaticText* CountText() const { return count_; }

private:
    void RestorePosition();
    void OnCharHook(wxKeyEvent& event);

    CProfile& profile_;
    wxWindow* parent_;
    wxDialog* window_ = nullptr;
    wxStaticText* text_ = nullptr;
    wxGauge* gauge_ = nullptr;
    wxStaticText* count_ = nullptr;
    wxButton* cancel_ = nullptr;
    CProgressMeter meter_;
    bool cancelled_ = false;
    bool modal_ = false;
    bool escapeCancels_ = false;  ///< set while a pump that lets Escape cancel runs
};
