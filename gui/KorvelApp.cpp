#include "KorvelApp.h"

#include <wx/display.h>
#include <wx/msgdlg.h>

#include "MainFrame.h"
#include "WxText.h"
#include "app/DocumentFolders.h"
#include "app/KorvelDoc.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "text/Ascii.h"
#include "thesaurus/ThesaurusDatabase.h"

wxIMPLEMENT_APP(CKorvelApp);

CKorvelApp::CKorvelApp() = default;
CKorvelApp::~CKorvelApp() = default;

bool CKorvelApp::OnInit()
{
    SetAppName("brindlemark");
    SetAppDisplayName("Brindlemark");
    profile_ = std::make_unique<CProfile>(CProfile::DefaultFile());
    const std::filesystem::path programDirectory = ProgramDirectory();
    const std::string connectionString = ConnectionStringFor(kThesaurusDataSource);

    document_ = std::make_unique<CKorvelDoc>();
    document_->thesaurusComplete =
        LoadThesaurusCaches(connectionString, document_->keywordCache, document_->keyphraseCache);

    const std::filesystem::path dictionaryFolder = programDirectory / "dict";
    CDictionary dictionary(dictionaryFolder);
    if (!dictionary.LoadDictionary()) {
        wxMessageBox(ToWx("The word dictionary cannot be loaded: " + (dictionaryFolder / "words.kvd").string() +
                          " is missing or damaged.\n\nBuild the program again to regenerate it."),
                     "Brindlemark", wxOK | wxICON_ERROR);
        return false;
    }
    auto* frame = new CMainFrame(*document_, *profile_, programDirectory, connectionString, std::move(dictionary));
    frame->NewProject();

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(FromWx(argv[i]));
    if (arguments.size() == 1 && EqualsIgnoreCase(std::filesystem::path(arguments[0]).extension().string(), ".opj"))
        frame->OpenProject(arguments[0]);
    else if (!arguments.empty())
        frame->AddDocuments(arguments);

    // Without a window manager nothing maximises a window: give it the screen instead.
    frame->SetSize(wxDisplay(0u).GetClientArea());
    frame->Maximize();
    frame->Show();
    SetTopWindow(frame);
    return true;
}

bool CKorvelApp::OnExceptionInMainLoop()
{
    std::string reason = "an unknown error";
    try {
        throw;
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
    }
    wxMessageBox(ToWx("The command was abandoned: " + reason), "Brindlemark", wxOK | wxICON_ERROR, GetTopWindow());
    return true;
}
