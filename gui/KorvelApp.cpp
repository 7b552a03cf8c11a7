/*
 * Starts the desktop program: main answers a lone help option itself and otherwise hands over to
 * the toolkit, which creates the application object and calls OnInit. OnInit loads profile,
 * settings, thesaurus caches, dictionary and tagger model in turn, then builds the main window
 * from them. Returning false there ends the program before any window is shown.
 */
#include "KorvelApp.h"

#include <wx/display.h>
#include <wx/msgdlg.h>

#include <cctype>
#include <iostream>
#include <string_view>

#include "MainFrame.h"
#include "WxText.h"
#include "app/DocumentFolders.h"
#include "app/ExtractionSettingsProfile.h"
#include "app/KorvelDoc.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "text/Characters.h"
#include "thesaurus/ThesaurusDatabase.h"

// Supplies the function wxEntry uses to create the application object, but no main, so that the
// one below can run first.
wxIMPLEMENT_APP_NO_MAIN(CKorvelApp);

namespace {

const char* const kHelp =
    "usage: brindlemark [PROJECT.opj | PATH...]\n"
    "\n"
    "Opens the desktop program of Brindlemark (Tolvane), which finds the keyphrases of plain-text, HTML,\n"
    "PDF, DOCX, ODT and EPUB documents, shows them coloured in the document, lets you correct them, and\n"
    "grows the domain thesaurus (ODBC data source DB_Personalization) from that work.\n"
    "\n"
    "With one project file (.opj), opens it. With documents or folders, selects them for extraction:\n"
    "a folder is searched through for documents (.txt, .htm, .html, .pdf, .docx, .odt, .epub in any\n"
    "case, and files without an extension), passing over keyphrase_outputs folders. Without arguments,\n"
    "starts a new project.\n"
    "\n"
    "Options:\n"
    "  -h, --help             print this text and exit\n";

}  // namespace

int main(int argc, char** argv)
{
    // Answered before the toolkit starts, so that it needs no display.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kHelp;
        return 0;
    }
    return wxEntry(argc, argv);
}

// Defined here because the header only forward-declares the two classes held by unique_ptr, and
// destroying them needs their full definitions.
CKorvelApp::CKorvelApp() = default;
CKorvelApp::~CKorvelApp() = default;

bool CKorvelApp::OnInit()
{
    SetAppName("brindlemark");
    SetAppDisplayName("Brindlemark");
    profile_ = std::make_unique<CProfile>(CProfile::DefaultFile());
    const ProgramFolders folders = LocateProgramFolders();
    const std::string connectionString = ConnectionStringFor(kThesaurusDataSource);

    document_ = std::make_unique<CKorvelDoc>();
    document_->settings = ReadExtractionSettings(*profile_);
    // The result is only recorded: unlike a missing dictionary or tagger model, an incomplete
    // cache does not stop the start.
    document_->thesaurus.complete =
        LoadThesaurusCaches(connectionString, document_->thesaurus.keywords, document_->thesaurus.keyphrases);

    const std::filesystem::path dictionaryFolder = folders.data / "dict";
    CDictionary dictionary(dictionaryFolder);
    if (!dictionary.LoadDictionary()) {
        wxMessageBox(ToWx("The word dictionary cannot be loaded: " + (dictionaryFolder / "words.kvd").string() +
                          " is missing or damaged.\n\nBuild the program again to regenerate it."),
                     "Brindlemark", wxOK | wxICON_ERROR);
        return false;
    }
    std::optional<CTaggerModel> tagger;
    try {
        tagger = CTaggerModel::Load(EnglishTaggerModelFile(folders.data));
    } catch (const TaggerModelError& error) {
        std::string message = error.what();
        // The cast to unsigned char matters, because toupper is undefined for negative char
        // values.
        message.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(message.front())));
        wxMessageBox(ToWx(message + ".\n\nInstall the program again, or build it again, to restore it."), "Brindlemark",
                     wxOK | wxICON_ERROR);
        return false;
    }
    auto* frame =
        new CMainFrame(*document_, *profile_, folders, connectionString, std::move(dictionary), std::move(*tagger));
    // Comes before the arguments are handled, so a project file that fails to open leaves an empty
    // project on screen.
    frame->NewProject();

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(FromWx(argv[i]));
    // Only a lone argument counts as a project: "a.OPJ" is opened, while "a.opj b.txt" goes to
    // AddDocuments as two paths.
    if (arguments.size() == 1 && EqualsIgnoreCase(std::filesystem::path(arguments[0]).extension().string(), ".opj"))
        frame->OpenProject(arguments[0]);
    else if (!arguments.empty())
        frame->AddDocuments(arguments);

    if (!frame->RestoreLayout()) {
        // Without a window manager nothing maximises a window: give it the screen instead.
        frame->SetSize(wxDisplay(0u).GetClientArea());
        frame->Maximize();
    }
    frame->Show();
    SetTopWindow(frame);
    return true;
}

bool CKorvelApp::OnExceptionInMainLoop()
{
    std::string reason = "an unknown error";
    try {
        // Rethrows the exception the toolkit is handling, to reach its type and text. Returning
        // true below keeps the main loop running.
        throw;
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
    }
    wxMessageBox(ToWx("The command was abandoned: " + reason), "Brindlemark", wxOK | wxICON_ERROR, GetTopWindow());
    return true;
}
