#pragma once

#include <wx/app.h>

#include <memory>

class CKorvelDoc;
class CProfile;

/// The desktop program: starts with the document (its thesaurus caches loaded), the dictionary
/// and the main window, then opens the project file or selects the documents named on the
/// command line.
class CKorvelApp final : public wxApp {
public:
    CKorvelApp();
    ~CKorvelApp() override;

    bool OnInit() override;
    /// A command that fails in a way nobody foresaw is reported and abandoned; the program and
    /// its results stay.
    bool OnExceptionInMainLoop() override;

private:
    std::unique_ptr<CProfile> profile_;
    std::unique_ptr<CKorvelDoc> document_;
};
