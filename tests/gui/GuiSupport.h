#pragma once

// What the desktop-program tests share: a wx application under the test display, a thesaurus
// data source of their own, a program folder of their own, and ways to wait for the window.

#include <wx/testing.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "support/TempFolder.h"

class wxMessageDialog;

/// Handles pending events until the condition holds or the time is up; whether it holds.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20));

/// A program folder of the test: the dictionary and the shipped ranking model of the build beside
/// it, like an installed program.
class CProgramFolder {
public:
    CProgramFolder();
    const std::filesystem::path& Path() const { return folder_.Path(); }
    const CTempFolder& Temp() const { return folder_; }
    /// The folders of a program run from its build folder: this folder for all of them.
    ProgramFolders Folders() const { return {Path(), Path(), Path(), Path()}; }
    /// The lines of the action log, without their line ends.
    std::vector<std::string> LogLines() const;
    /// The action log's lines from `first` on, without their time.
    std::vector<std::string> LogTexts(std::size_t first = 0) const;

private:
    CTempFolder folder_;
};

/// The connection string of the test's thesaurus (a SQLite file with empty tables).
std::string TestConnectionString();

/// The bundled sample documents.
std::filesystem::path SamplesFolder();

/// Expects a message box with exactly this text, and answers it (OK unless told otherwise).
class CExpectMessage final : public wxExpectModalBase<wxMessageDialog, CExpectMessage> {
public:
    explicit CExpectMessage(std::string text, int answer = wxID_OK) : text_(std::move(text)), answer_(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;
    wxString GetDefaultDescription() const override { return "the message \"" + text_ + "\""; }

private:
    std::string text_;
    int answer_;
};
