/*
 * Builds the main window and turns its menu, toolbar and keyboard commands into work on one shared
 * document. Command ids tie the parts together: a table gives each listed id its texts, and
 * BindCommands gives ids their handlers. A typical handler asks through the prompts, calls a
 * function that changes the document, and then refreshes the tree, the page or the status line.
 * Handlers that depend on the profile read it as they run, so changed values count from the next
 * command. Idle time keeps the caption and the lock key indicators current.
 */
#include "MainFrame.h"

#include <wx/accel.h>
#include <wx/aui/auibook.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include <cstdio>
#include <fstream>

#include "AddPhraseDlg.h"
#include "CommandIds.h"
#include "ConfigurationSheet.h"
#include "DocDlg.h"
#include "ExtractionConfigSheet.h"
#include "Icons.h"
#include "InformationDialogs.h"
#include "OntologyView.h"
#include "SearchBar.h"
#include "TermListView.h"
#include "TextView.h"
#include "TocViewerDlg.h"
#include "WebDlg.h"
#include "WxPrompts.h"
#include "WxText.h"
#include "app/DocumentFolders.h"
#include "app/DocumentLimitsProfile.h"
#include "app/DocumentList.h"
#include "app/ExtractionCommand.h"
#include "app/ExtractionSettingsProfile.h"
#include "app/InformationTexts.h"
#include "app/KorvelDoc.h"
#include "app/OdbcThesaurusLookup.h"
#include "app/StatusTexts.h"
#include "app/TermMatrixExport.h"
#include "app/ThesaurusUpdateCommand.h"
#include "app/VocabularyCommands.h"
#include "extraction/RankingModelFile.h"
#include "extraction/TextSource.h"
#include "extraction/WorkAhead.h"
#include "platform/Profile.h"
#include "platform/SocketClient.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "views/KeyphraseTree.h"
#include "views/PhraseCommands.h"
#include "web/EngineAdapters.h"

namespace {

// The pane names are more than captions: GetPane finds panes by them, and the layout saved in the
// profile refers to them. Renaming one makes its part of an already saved layout go unrecognised.
constexpr const char* kResultPane = "Result";
constexpr const char* kSearchBarPane = "Search Bar";
/// Wide enough for the full paths of documents in a home folder.
constexpr int kResultPaneWidth = 440;  // a document's path fits, beside a readable page
/// The profile section that keeps the window's layout between runs.
constexpr std::string_view kLayoutSection = "Window";
constexpr const char* kHierarchyPane = "Selected Terms Information";
/// Tall enough for a dozen terms above the document.
constexpr int kHierarchyPaneHeight = 220;

/// The texts of a command: its menu item, the prompt the status line shows for it, and its
/// tooltip. Where it has no prompt of its own, the status line shows the tooltip.
struct CommandText {
    int id;
    const char* menu;
    const char* prompt;
    const char* tip;

    // Tests the first character, so a missing text in the table must be written as "" and not as a
    // null pointer.
    const char* StatusPrompt() const { return *prompt ? prompt : tip; }
};

// A tab in a menu text separates the label from its shortcut; keep that shortcut in step with the
// accelerator table in CreateMenus. Rows with an empty menu text belong to commands that
// CreateMenus puts in no menu.
constexpr CommandText kCommandTexts[] = {
    {ID_SELECT_DOCUMENTS, "Select &Documents...\tCtrl+D", "",
     "Select documents to extract keyphrases (plain text, html/htm, pdf, docx, odt or epub files)"},
    {ID_SAVE_ALL_KEYPHRASES, "Save All Keyphrases As ...", "", "Save all the extracted keyphrases into one file"},
    {ID_SAVE_HTML_FILE, "Save HTML File As...", "", "Save current displayed webpage as a html file"},
    {ID_IMPORT_VOCABULARY, "&Import Vocabulary...",
     "Store a SKOS or Annif vocabulary beside the thesaurus and add its labels to it", ""},
    {ID_EXPORT_VOCABULARY, "E&xport Vocabulary...", "Write the stored vocabulary as SKOS or an Annif file", ""},
    {ID_APP_EXIT, "E&xit", "", ""},
    {ID_VIEW_TOOLBAR, "&Toolbar", "", ""},
    {ID_VIEW_STATUS_BAR, "&Status Bar", "", ""},
    {ID_VIEW_HIERARCHY_BAR, "&Hierarchy Bar", "Show or hide the hierarchy bar", "Hierarchy Bar"},
    {ID_EXTRACTION_CONFIGURATION, "&Keyphrase Extraction Configuretion... \tCtrl+K", "",
     "Configure all the options for keyphrase extraction"},
    {ID_EXTRACT_KEYPHRASES, "&Extract Keyphrases for selected document\tCtrl+E", "", "Extract KeyPhrases "},
    {ID_ADD_PHRASE, "Add selected phrase as keyphrase or/and to the thesauri database ...", "",
     "Add selected text as a new keyphrase to database or this document"},
    {ID_UPDATE_THESAURUS, "Update thesauri database ...", "",
     "Update DB and calculate weights of keyphrases and keywords"},
    {ID_HELP_HOW_TO, "How to use this program", "", " How to use this program"},
    {ID_APP_ABOUT, "&About Tolvane...", "", " How to use this program"},
    {ID_FILE_OPEN_PROJECT, "&Open Project...\tCtrl+O", "Open a project file", ""},
    {ID_FILE_SAVE_PROJECT, "&Save Project\tCtrl+S", "Save the current project", ""},
    {ID_FILE_SAVE_PROJECT_AS, "Save Project &As...", "Save the current project under a new name", ""},
    {ID_CONFIGURATION, "&Configuration...", "Set up configuraitons", "Configurations"},
    {ID_EXPORT_MATRIX, "&Export Inverted File...", "Export the document and the term information into inverted file",
     "Export Inverted File"},
    {ID_PROPERTIES, "Project &Properties...", "Show the property of the current actived project", ""},
    {ID_VIEW_SELECTED_TERMS_BAR, "&Relevant Terms Bar", "Enable or Disable relevant terms bar", "Relevant Terms Bar"},
    {ID_BUILD_HIERARCHY, "&Build Concept Hierarchy", "Run ontology to get result", ""},
    {ID_EXPORT_HIERARCHY, "Export Concept &Hierarchy...", "Export the TOC tree into a text file", "Export TOC tree"},
    {ID_TOC_VIEWER, "Table of Contents &Viewer...", "Open the Table of Contents Viewer", "TOC Viewer"},
    {ID_BROWSE_BACK, "", "", "Go back to the previous page"},
    {ID_BROWSE_FORWARD, "", "Go forward to the next page", "Next"},
    {ID_BROWSE_REFRESH, "", "", "Refreshes the content of the current page"},
    {ID_BROWSE_STOP, "S&top Loading the Page", "", "Stop the current page from loading"},
    {ID_VIVISIMO_DOWNLOADER, "Vivisimo &Downloader...", "Download web pages processed by Vivisimo", "Vivisimo"},
    {ID_YAHOO_DOWNLOADER, "Yahoo D&ownloader...", "Download web pages retrieved by Yahoo!", "Yahoo"},
    {ID_WEB_SEARCH_DIALOG, "Search the &Web...", "Search the web and construct term hierarchy", "Search Web"},
    {ID_SEARCH_WEB, "", "Search the Web", "Search Web"},
    {ID_VIEW_SEARCH_BAR, "Search &Bar", "Show or hide the search bar", "Search Bar"},
};

// Returns a reference into the constant table, valid for the whole run. An id without a row
// throws, so a menu item or tool added without its texts shows up while the window is being built,
// not later as a blank entry.
const CommandText& TextOf(int id)
{
    for (const CommandText& text : kCommandTexts)
        if (text.id == id) return text;
    throw std::logic_error("a command without texts");
}

/// The engines where the profile puts them, and the clients that reach them, for one command: a
/// change of the profile counts from the next search on.
struct CWebSession {
    // Members are initialised in the order they are declared, whatever the order written here. The
    // settings come first because both clients take their limits from them, and the clients come
    // before the services that are given them. Moving a declaration below would hand over objects
    // that do not exist yet.
    CWebSession(const CProfile& profile, IUserPrompts& prompts, std::filesystem::path pagesFolder)
        : settings(ReadWebSearchSettings(profile)),
          http(MakeCurlHttpClient(settings.limits)),
          sockets(settings.limits),
          services{prompts, *http, sockets, settings, std::move(pagesFolder)}
    {
    }

    WebSearchSettings settings;
    std::unique_ptr<IHttpClient> http;
    CSocketClient sockets;
    WebSearchServices services;
};

/// Files and folders dropped from a file manager join the selected documents.
class CDocumentDropTarget final : public wxFileDropTarget {
public:
    // The window takes ownership of its drop target, so the target cannot outlive the frame it
    // refers to.
    explicit CDocumentDropTarget(CMainFrame& frame) : frame_(frame) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override
    {
        std::vector<std::string> paths;
        for (const wxString& name : names) paths.push_back(FromWx(name));
        frame_.AddDocuments(paths);
        // Reports the drop as accepted even if nothing could be collected; AddDocuments has
        // already shown the reason by then.
        return true;
    }

private:
    CMainFrame& frame_;
};

}  // namespace

// The log takes its path from the member folders_, because the parameter of similar name has been
// moved from by then. That works only while folders_ is declared before log_ in the class, since
// declaration order decides the order of initialisation.
CMainFrame::CMainFrame(CKorvelDoc& document, CProfile& profile, ProgramFolders folders, std::string connectionString,
                       CDictionary dictionary, CTaggerModel tagger)
    : wxFrame(nullptr, wxID_ANY, "", wxDefaultPosition, wxSize(1400, 900)),
      document_(document),
      profile_(profile),
      folders_(std::move(folders)),
      connectionString_(std::move(connectionString)),
      dictionary_(std::move(dictionary)),
      tagger_(std::move(tagger)),
      log_(folders_.log)
{
    // The order of these steps matters. The prompts must exist before CreatePanes, which hands
    // them to the views, and the menus before ShowRecentFiles, which fills the submenu that
    // CreateMenus attaches. Commands are bound once the views their handlers use are there.
    prompts_ = std::make_unique<CWxPrompts>(*this, profile_);
    SetIcon(ProgramIcon().GetIconFor(this));
    CreateMenus();
    ShowRecentFiles();
    CreateToolbar();
    CreateStatusPanes();
    CreatePanes();
    BindCommands();
    SetDropTarget(new CDocumentDropTarget(*this));
    UpdateCaption();
}

CMainFrame::~CMainFrame()
{
    // The pane manager hooks itself into the frame's event handling and must be detached before
    // the frame goes away.
    panes_.UnInit();
}

void CMainFrame::CreateMenus()
{
    // Takes label and status prompt from the command table, so a menu entry here is just an id
    // and, where needed, a kind.
    auto item = [](wxMenu* menu, int id, wxItemKind kind = wxITEM_NORMAL) {
        const CommandText& text = TextOf(id);
        menu->Append(id, text.menu, text.StatusPrompt(), kind);
    };
    auto* file = new wxMenu;
    item(file, ID_FILE_OPEN_PROJECT);
    item(file, ID_FILE_SAVE_PROJECT);
    item(file, ID_FILE_SAVE_PROJECT_AS);
    file->AppendSeparator();
    item(file, ID_SELECT_DOCUMENTS);
    file->AppendSeparator();
    item(file, ID_SAVE_ALL_KEYPHRASES);
    file->AppendSeparator();
    item(file, ID_SAVE_HTML_FILE);
    file->AppendSeparator();
    item(file, ID_IMPORT_VOCABULARY);
    item(file, ID_EXPORT_VOCABULARY);
    file->AppendSeparator();
    auto* recent = new wxMenu;
    file->AppendSubMenu(recent, "Recent &Projects");
    // From here on the history object maintains the submenu itself: adding or removing a file
    // there changes the menu.
    recentFiles_.UseMenu(recent);
    file->AppendSeparator();
    item(file, ID_APP_EXIT);
    auto* view = new wxMenu;
    // Nothing here sets the check marks; the update handlers in BindCommands derive them from what
    // is visible.
    item(view, ID_VIEW_TOOLBAR, wxITEM_CHECK);
    item(view, ID_VIEW_STATUS_BAR, wxITEM_CHECK);
    item(view, ID_VIEW_HIERARCHY_BAR, wxITEM_CHECK);
    item(view, ID_VIEW_SELECTED_TERMS_BAR, wxITEM_CHECK);
    item(view, ID_VIEW_SEARCH_BAR, wxITEM_CHECK);
    view->AppendSeparator();
    auto* setting = new wxMenu;
    // The same id also stands in the File menu. Both entries send the same event, so one binding
    // serves them.
    item(setting, ID_SELECT_DOCUMENTS);
    setting->AppendSeparator();
    item(setting, ID_EXTRACTION_CONFIGURATION);
    auto* run = new wxMenu;
    run->AppendSeparator();
    item(run, ID_EXTRACT_KEYPHRASES);
    run->AppendSeparator();
    auto* addPhrase = new wxMenu;
    addPhrase->AppendSeparator();
    item(addPhrase, ID_ADD_PHRASE);
    addPhrase->AppendSeparator();
    item(addPhrase, ID_UPDATE_THESAURUS);
    auto* help = new wxMenu;
    item(help, ID_HELP_HOW_TO);
    help->AppendSeparator();
    item(help, ID_APP_ABOUT);

    auto* tools = new wxMenu;
    item(tools, ID_CONFIGURATION);
    item(tools, ID_EXPORT_MATRIX);
    item(tools, ID_PROPERTIES);
    tools->AppendSeparator();
    item(tools, ID_BUILD_HIERARCHY);
    item(tools, ID_EXPORT_HIERARCHY);
    item(tools, ID_TOC_VIEWER);
    tools->AppendSeparator();
    item(tools, ID_WEB_SEARCH_DIALOG);
    item(tools, ID_BROWSE_STOP);
    item(tools, ID_VIVISIMO_DOWNLOADER);
    item(tools, ID_YAHOO_DOWNLOADER);

    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(view, "&View");
    bar->Append(setting, "&Setting");
    bar->Append(run, "&Run");
    bar->Append(addPhrase, "AddNewPhrase");
    bar->Append(tools, "&Tools");
    bar->Append(help, "&Help");
    SetMenuBar(bar);

    // Holds the shortcuts shown in the menu texts and also keys of commands without a menu item,
    // such as find, print, the clipboard commands and the switch between panes. Because Ctrl+C,
    // Ctrl+V and their like are caught here before the focused control sees them, OnClipboard has
    // to pass them on.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'C', ID_EDIT_COPY},
        {wxACCEL_CTRL, 'O', ID_FILE_OPEN_PROJECT},
        {wxACCEL_CTRL, 'P', ID_FILE_PRINT_PAGE},
        {wxACCEL_CTRL, 'S', ID_FILE_SAVE_PROJECT},
        {wxACCEL_CTRL, 'V', ID_EDIT_PASTE},
        {wxACCEL_ALT, WXK_BACK, ID_EDIT_UNDO},
        {wxACCEL_SHIFT, WXK_DELETE, ID_EDIT_CUT},
        {wxACCEL_CTRL, WXK_INSERT, ID_EDIT_COPY},
        {wxACCEL_SHIFT, WXK_INSERT, ID_EDIT_PASTE},
        {wxACCEL_CTRL, 'X', ID_EDIT_CUT},
        {wxACCEL_CTRL, 'Z', ID_EDIT_UNDO},
        {wxACCEL_NORMAL, WXK_F6, ID_NEXT_PANE},
        {wxACCEL_SHIFT, WXK_F6, ID_PREVIOUS_PANE},
        // The shortcuts the menu texts show.
        {wxACCEL_CTRL, 'D', ID_SELECT_DOCUMENTS},
        {wxACCEL_CTRL, 'K', ID_EXTRACTION_CONFIGURATION},
        {wxACCEL_CTRL, 'E', ID_EXTRACT_KEYPHRASES},
        {wxACCEL_CTRL, 'F', ID_FIND_IN_PAGE},
    };
    SetAcceleratorTable(wxAcceleratorTable(std::size(keys), keys));
}

void CMainFrame::CreateToolbar()
{
    // Creating the bar through the frame makes it the one GetToolBar returns, which the View
    // menu's toggle relies on.
    wxToolBar* tools = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    tools->SetToolBitmapSize(wxSize(16, 15));
    // A 0 stands for a separator, so it cannot be used as a command id here. Any other entry needs
    // a row in the command table, or TextOf throws, and a picture in ToolbarIcon, or the tool gets
    // an empty one.
    const int layout[] = {ID_SELECT_DOCUMENTS,
                          0,
                          ID_SAVE_HTML_FILE,
                          ID_SAVE_ALL_KEYPHRASES,
                          0,
                          ID_EXTRACTION_CONFIGURATION,
                          0,
                          ID_EXTRACT_KEYPHRASES,
                          0,
                          ID_ADD_PHRASE,
                          ID_UPDATE_THESAURUS,
                          0,
                          ID_BROWSE_REFRESH,
                          ID_BROWSE_BACK,
                          ID_BROWSE_FORWARD,
                          0,
                          ID_HELP_HOW_TO};
    for (const int id : layout) {
        if (id == 0) {
            tools->AddSeparator();
            continue;
        }
        const CommandText& text = TextOf(id);
        tools->AddTool(id, "", ToolbarIcon(id), text.tip);
        tools->SetToolLongHelp(id, text.StatusPrompt());
    }
    // Tools added before this call appear only once the bar is realized.
    tools->Realize();
}

void CMainFrame::CreateStatusPanes()
{
    // Field 0 takes messages, field 1 the search filter, and fields 2 to 4 the lock keys that
    // OnIdle writes.
    CreateStatusBar(5);
    // The filter pane holds a term with its broader terms.
    const int widths[] = {-1, 340, 40, 40, 40};
    // A width of -1 takes whatever the fixed fields leave: they need 340 + 3 * 40 = 460 pixels, so
    // a bar 1400 pixels wide leaves about 940 for messages.
    SetStatusWidths(5, widths);
    SetStatusText("Ready", 0);
    SetStatusText("Filter: ", 1);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
}

void CMainFrame::CreatePanes()
{
    // The manager must know its frame before panes are added. The text view is created first of
    // the views because the term list and the hierarchy view are both connected to it.
    panes_.SetManagedWindow(this);
    const ViewContext context{document_, *prompts_, log_, folders_.work, connectionString_};
    textView_ = new CTextView(this, context);
    // These are the limits at start; OnExtract sets them again from the profile, so that the view
    // follows later changes.
    textView_->SetDocumentReading({ReadDocumentLimits(profile_), EnglishWordTest(dictionary_)});
    panes_.AddPane(textView_, wxAuiPaneInfo().CenterPane().Name("Document"));

    const long barStyle = wxAUI_NB_TOP | wxAUI_NB_SCROLL_BUTTONS;
    // The notebook is the parent of the term list, so the pane manager handles the notebook and
    // never the list itself.
    resultBar_ = new wxAuiNotebook(this, 101, wxDefaultPosition, wxSize(kResultPaneWidth, 300), barStyle);
    termList_ = new CTermListView(resultBar_, context);
    termList_->LinkTextView(textView_);
    const auto images = TreeImages();
    resultBar_->AddPage(termList_, "File_KeyPhrase List", true, images[0]);
    panes_.AddPane(resultBar_, wxAuiPaneInfo()
                                   .Name(kResultPane)
                                   .Caption(kResultPane)
                                   .Left()
                                   .BestSize(kResultPaneWidth, 300)
                                   .MinSize(180, 120)
                                   .CloseButton(true));

    // Starts hidden, as does the hierarchy pane below. The best size doubles as the minimum, so
    // docking cannot squeeze the bar's fields.
    searchBar_ = new CSearchBar(this, document_);
    panes_.AddPane(searchBar_, wxAuiPaneInfo()
                                   .Name(kSearchBarPane)
                                   .Caption(kSearchBarPane)
                                   .Top()
                                   .CaptionVisible(false)
                                   .Resizable(false)
                                   .BestSize(searchBar_->GetBestSize())
                                   .MinSize(searchBar_->GetBestSize())
                                   .Hide());

    hierarchyBar_ = new wxAuiNotebook(this, 101, wxDefaultPosition, wxSize(300, 100), barStyle);
    ontologyView_ = new COntologyView(hierarchyBar_, context, *textView_);
    // Passes a function, not a value, so the naming is worked out from the profile at the time the
    // view asks for it. The function captures the frame, which outlives the view as its ancestor
    // window.
    ontologyView_->SetConceptNaming([this] { return ReviewedConceptNamingOf(profile_, dictionary_); });
    hierarchyBar_->AddPage(ontologyView_, "View Current Result", false, images[2]);
    panes_.AddPane(hierarchyBar_, wxAuiPaneInfo()
                                      .Name(kHierarchyPane)
                                      .Caption(kHierarchyPane)
                                      .Bottom()
                                      .BestSize(300, kHierarchyPaneHeight)
                                      .MinSize(120, 80)
                                      .Hide());
    // Pane settings take effect only with this call; it is made once, after all panes are in
    // place.
    panes_.Update();
}

// Menu items, tools and accelerators all send wxEVT_MENU with the command's id, so one binding
// covers each way to start a command. Short commands are lambdas; longer ones have a method. A
// command listed in the menus but not bound here would do nothing when chosen.
void CMainFrame::BindCommands()
{
    Bind(wxEVT_MENU, &CMainFrame::OnSelectDocuments, this, ID_SELECT_DOCUMENTS);
    Bind(wxEVT_MENU, &CMainFrame::OnExtract, this, ID_EXTRACT_KEYPHRASES);
    Bind(wxEVT_MENU, &CMainFrame::OnTogglePane, this, ID_VIEW_HIERARCHY_BAR);
    Bind(wxEVT_MENU, &CMainFrame::OnTogglePane, this, ID_VIEW_SELECTED_TERMS_BAR);
    Bind(wxEVT_MENU, &CMainFrame::OnTogglePane, this, ID_VIEW_SEARCH_BAR);
    Bind(wxEVT_MENU, &CMainFrame::OnWebSearchDialog, this, ID_WEB_SEARCH_DIALOG);
    Bind(wxEVT_MENU, &CMainFrame::OnSearchWeb, this, ID_SEARCH_WEB);
    Bind(wxEVT_MENU, &CMainFrame::OnBuildHierarchy, this, ID_BUILD_HIERARCHY);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            ontologyView_->Export({VocabularyBase(profile_), VocabularyLanguage(profile_), DayOf(std::time(nullptr))});
        },
        ID_EXPORT_HIERARCHY);
    // The viewer is modeless, so it is created with new and each use opens another; the prompts it
    // is given belong to the frame, which is also its parent.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { (new CTocViewerDlg(this, *prompts_))->Show(); }, ID_TOC_VIEWER);
    Bind(wxEVT_MENU, &CMainFrame::OnAddPhrase, this, ID_ADD_PHRASE);
    Bind(wxEVT_MENU, &CMainFrame::OnUpdateThesaurus, this, ID_UPDATE_THESAURUS);
    Bind(wxEVT_MENU, &CMainFrame::OnImportVocabulary, this, ID_IMPORT_VOCABULARY);
    Bind(wxEVT_MENU, &CMainFrame::OnExportVocabulary, this, ID_EXPORT_VOCABULARY);
    Bind(wxEVT_MENU, &CMainFrame::OnExtractionConfiguration, this, ID_EXTRACTION_CONFIGURATION);
    Bind(wxEVT_MENU, &CMainFrame::OnConfiguration, this, ID_CONFIGURATION);
    Bind(wxEVT_MENU, &CMainFrame::OnSaveAllKeyphrases, this, ID_SAVE_ALL_KEYPHRASES);
    Bind(wxEVT_MENU, &CMainFrame::OnOpenProject, this, ID_FILE_OPEN_PROJECT);
    Bind(wxEVT_MENU, &CMainFrame::OnSaveProject, this, ID_FILE_SAVE_PROJECT);
    // Save and Save As share a handler, which tells them apart by the event's id.
    Bind(wxEVT_MENU, &CMainFrame::OnSaveProject, this, ID_FILE_SAVE_PROJECT_AS);
    // One handler covers the whole id range of the recent files and works out the entry from the
    // id.
    Bind(wxEVT_MENU, &CMainFrame::OnOpenRecentProject, this, wxID_FILE1, wxID_FILE9);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { (new CHelpWnd(HelpText()))->Show(); }, ID_HELP_HOW_TO);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CAboutDlg(this).ShowModal(); }, ID_APP_ABOUT);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CPropertyDlg(this, ProjectPropertiesText(document_)).ShowModal(); },
        ID_PROPERTIES);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ExportTermMatrix(document_, *prompts_); }, ID_EXPORT_MATRIX);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { textView_->ShowFindBar(); }, ID_FIND_IN_PAGE);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, ID_APP_EXIT);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { textView_->SaveShownPageAs(*prompts_); }, ID_SAVE_HTML_FILE);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { textView_->Print(); }, ID_FILE_PRINT_PAGE);
    for (const int id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_UNDO})
        Bind(wxEVT_MENU, &CMainFrame::OnClipboard, this, id);
    Bind(wxEVT_MENU, &CMainFrame::OnSwitchPane, this, ID_NEXT_PANE);
    Bind(wxEVT_MENU, &CMainFrame::OnSwitchPane, this, ID_PREVIOUS_PANE);

    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            // Showing or hiding a bar does not lay the frame out again by itself. The size event
            // does that, so the panes take over the freed space or make room.
            GetToolBar()->Show(!GetToolBar()->IsShown());
            SendSizeEvent();
        },
        ID_VIEW_TOOLBAR);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            GetStatusBar()->Show(!GetStatusBar()->IsShown());
            SendSizeEvent();
        },
        ID_VIEW_STATUS_BAR);
    // The check marks are asked for from the windows and never stored. They therefore stay right
    // when a pane is closed with its own button, shown by another command or restored with the
    // saved layout.
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(GetToolBar()->IsShown()); }, ID_VIEW_TOOLBAR);
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(GetStatusBar()->IsShown()); },
        ID_VIEW_STATUS_BAR);
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(panes_.GetPane(kResultPane).IsShown()); },
        ID_VIEW_HIERARCHY_BAR);
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(panes_.GetPane(kHierarchyPane).IsShown()); },
        ID_VIEW_SELECTED_TERMS_BAR);
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(panes_.GetPane(kSearchBarPane).IsShown()); },
        ID_VIEW_SEARCH_BAR);
    // The four browser commands share one handler to run them and one to enable them; both switch
    // on the id, so a further command here needs a case in OnBrowse.
    for (const int id : {ID_BROWSE_BACK, ID_BROWSE_FORWARD, ID_BROWSE_REFRESH, ID_BROWSE_STOP}) {
        Bind(wxEVT_MENU, &CMainFrame::OnBrowse, this, id);
        Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateBrowse, this, id);
    }
    Bind(wxEVT_MENU, &CMainFrame::OnCompanionProgram, this, ID_VIVISIMO_DOWNLOADER);
    Bind(wxEVT_MENU, &CMainFrame::OnCompanionProgram, this, ID_YAHOO_DOWNLOADER);
}

void CMainFrame::UpdateCaption()
{
    // A "*" before the title marks changes not saved yet; idle time keeps it true after any command.
    const wxString caption = ToWx((document_.modified ? "*" : "") + document_.title + " - Korvel");
    // Runs at every idle event, so the title is set only when it differs. A changed document
    // titled "draft" shows as "*draft - Korvel", and without the star again once it is saved.
    if (GetTitle() != caption) SetTitle(caption);
}

// Empties the work folder's contents, the document and both trees together, so that no view keeps
// showing the former project. It does not ask about unsaved changes; a caller with a project open
// has to settle that first.
void CMainFrame::NewProject()
{
    PrepareTempFolder(folders_.work);
    document_.StartNewProject();
    termList_->Clear();
    ontologyView_->Reset();
    UpdateCaption();
}

// Pairs the two trees that live in the views and not in the document; saving a project needs both.
ProjectTrees CMainFrame::Trees() const
{
    return {termList_->Model(), ontologyView_->Model()};
}

// Reads into local trees first and touches the views only after success, so a failed open leaves
// the shown trees as they were. Unsaved changes are not asked about here; OnOpenRecentProject does
// that before calling.
bool CMainFrame::OpenProject(const std::filesystem::path& file)
{
    ProjectTrees trees;
    if (!OpenProjectFile(file, document_, trees, *prompts_)) return false;
    ShowOpenedProject(std::move(trees));
    return true;
}

void CMainFrame::ShowOpenedProject(ProjectTrees trees)
{
    // Has to come before the next line, which moves the tree into the view and leaves this one
    // without usable content.
    PictureRestoredTree(trees.keyphraseList, document_.thesaurus);
    termList_->ShowModel(std::move(trees.keyphraseList));
    ontologyView_->ShowRestored(std::move(trees.conceptHierarchy));
    resultBar_->SetSelection(0);
    RememberProject();
}

// Called after a project was opened or saved, when the document's path names the file to put on
// the recent list.
void CMainFrame::RememberProject()
{
    UpdateCaption();
    profile_.AddRecentFile(document_.pathName);
    ShowRecentFiles();
}

// Rebuilds the menu from the profile instead of adding to it, so the profile's order is the one
// shown. Entry 0 is removed repeatedly because the others move up each time.
void CMainFrame::ShowRecentFiles()
{
    while (recentFiles_.GetCount() > 0) recentFiles_.RemoveFileFromHistory(0);
    // With a, b, c in the profile, the loop adds c, then b, then a, and the menu reads a, b, c.
    const auto recent = profile_.RecentFiles();
    // The history puts each file it is given first: the oldest goes in first.
    for (auto file = recent.rbegin(); file != recent.rend(); ++file) recentFiles_.AddFileToHistory(ToWx(*file));
}

void CMainFrame::OnOpenProject(wxCommandEvent&)
{
    // False means the command must stop here, before the current project is replaced.
    if (!SaveModifiedProject(document_, Trees(), *prompts_)) return;
    ProjectTrees trees;
    if (OpenProjectWithPrompt(document_, trees, *prompts_)) ShowOpenedProject(std::move(trees));
}

void CMainFrame::OnOpenRecentProject(wxCommandEvent& event)
{
    // The id's distance from wxID_FILE1 is the index in the history: wxID_FILE1 + 2 gives entry 2,
    // the third in the menu. The name is copied out first, so it no longer depends on the history
    // when the project is opened.
    const wxString file = recentFiles_.GetHistoryFile(static_cast<size_t>(event.GetId() - wxID_FILE1));
    if (!SaveModifiedProject(document_, Trees(), *prompts_)) return;
    OpenProject(PathFromWx(file));
}

void CMainFrame::OnSaveProject(wxCommandEvent& event)
{
    // Save keeps a project that has its file there; Save As, and a new project, ask where.
    const bool ask = event.GetId() == ID_FILE_SAVE_PROJECT_AS || document_.pathName.empty();
    const bool saved = ask ? SaveProjectWithPrompt(document_, Trees(), *prompts_)
                           : SaveProject(document_, Trees(), document_.pathName, *prompts_);
    // A save that did not happen must not put its path on the recent list.
    if (saved) RememberProject();
}

// Asks about pending phrases first and about the modified project second, so that the project is
// saved in the state the first step leaves. If the first is refused, the second question is not
// asked. When the close cannot be vetoed, for instance because the system is ending the session,
// both are skipped and only the layout is saved.
void CMainFrame::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto() &&
        (!SettlePendingPhrases(document_, connectionString_, *prompts_, ReadUpdateWaitSeconds(profile_), ReviewedConceptNamingOf(profile_, dictionary_)) ||
         !SaveModifiedProject(document_, Trees(), *prompts_))) {
        event.Veto();
        return;
    }
    // Saved only once closing is certain, and before Destroy, while the panes still exist to be
    // described.
    SaveLayout();
    Destroy();
}

void CMainFrame::SaveLayout()
{
    profile_.SetInt(kLayoutSection, "Maximized", IsMaximized() ? 1 : 0);
    // A maximised window keeps the place it had before, to come back to.
    const wxRect place = IsMaximized() ? GetRect() : GetScreenRect();
    // Written as "x,y,width,height", for example "100,80,1400,900". RestoreLayout reads exactly
    // this form, so the two must change together.
    profile_.SetString(kLayoutSection, "Place",
                       wxString::Format("%d,%d,%d,%d", place.x, place.y, place.width, place.height).utf8_string());
    profile_.SetString(kLayoutSection, "Panes", panes_.SavePerspective().utf8_string());
}

// Applies the saved place, then the panes, then the maximised state. False means there is no
// usable place, in which case saved panes and maximised state are passed over too and
// CKorvelApp::OnInit chooses the size.
bool CMainFrame::RestoreLayout()
{
    int x = 0, y = 0, width = 0, height = 0;
    const std::string place = profile_.GetString(kLayoutSection, "Place");
    // An absent entry fails here as well, since an empty text yields no numbers. Sizes below 200
    // by 150 are refused, so a damaged entry cannot bring up a window too small to use.
    if (std::sscanf(place.c_str(), "%d,%d,%d,%d", &x, &y, &width, &height) != 4 || width < 200 || height < 150)
        return false;
    // A place off every display (a screen since unplugged) comes back onto the first one.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    // Limits the size to the first display: a saved width of 2500 becomes 1920 on a screen with
    // 1920 usable pixels.
    wxRect rect(x, y, std::min(width, screen.width), std::min(height, screen.height));
    // Only the top left corner is tested, so a window that merely reaches over the right or lower
    // edge keeps its place.
    if (wxDisplay::GetFromPoint(rect.GetTopLeft()) == wxNOT_FOUND) rect.SetPosition(screen.GetTopLeft());
    SetSize(rect);
    if (const std::string panes = profile_.GetString(kLayoutSection, "Panes"); !panes.empty())
        panes_.LoadPerspective(ToWx(panes));
    // Comes after SetSize, so that leaving the maximised state returns to the restored place.
    if (profile_.GetInt(kLayoutSection, "Maximized", 0) == 1) Maximize();
    return true;
}

// Goes ahead only for a page that belongs to an extracted document and a selection that yields a
// phrase. The selection is read once, before the loop; later rounds use the text from the dialog.
void CMainFrame::OnAddPhrase(wxCommandEvent&)
{
    if (!IsExtractedPage(document_, textView_->DocumentPath(), *prompts_)) return;
    auto phrase = PhraseFromSelection(textView_->GetSelectedHtml(), *prompts_);
    if (!phrase) return;
    for (;;) {
        // A new dialog for each round, filled from the current phrase. Cancelling in any round
        // leaves without calling AddPhrase.
        CAddPhraseDlg dialog(this, *phrase);
        if (dialog.ShowModal() != wxID_OK) return;
        // Works directly on the term list's own model, which is why the view must be rebuilt
        // afterwards to show the new item.
        const AddPhraseResult result =
            AddPhrase(document_, termList_->EditModel(), textView_->DocumentPath(),
                      {dialog.Phrase(), dialog.ToThesaurus(), dialog.AsKeyphrase()}, *prompts_);
        if (result.askAgain) {
            // Neither option chosen: the dialog opens again on the phrase as the user left it (the
            // page's selection may be gone by now).
            phrase = dialog.Phrase();
            continue;
        }
        // No render data means there is nothing new to show, and both tree and page stay as they
        // are.
        if (result.render) {
            termList_->Rebuild(result.addedItem);
            textView_->Render(*result.render);
        }
        return;
    }
}

void CMainFrame::OnUpdateThesaurus(wxCommandEvent&)
{
    // The project counts as modified only if the update reports success; otherwise the flag keeps
    // its former value and is not cleared.
    if (RunThesaurusUpdate(document_.thesaurus, document_.pending, document_.settings, connectionString_, *prompts_,
                           ReadUpdateWaitSeconds(profile_), ReviewedConceptNamingOf(profile_, dictionary_)))
        document_.modified = true;
}

// Each step can end the command: no file chosen, a format that cannot be told, or an import
// without a result. The format is settled before the import so that an unsuitable file is reported
// without the database being involved.
void CMainFrame::OnImportVocabulary(wxCommandEvent&)
{
    const auto file = prompts_->ChooseFileToOpen("Vocabularies (*.ttl;*.rdf;*.owl;*.nt;*.tsv;*.csv)",
                                                 "ttl;*.rdf;*.owl;*.xml;*.nt;*.tsv;*.csv");
    if (!file) return;
    const auto format = FormatOfFile(*file);
    if (!format) {
        prompts_->ShowMessage("Cannot tell what kind of vocabulary " + file->string() +
                              " is: SKOS in Turtle, RDF/XML or N-Triples, or an Annif TSV or CSV file.");
        return;
    }
    const auto import = ImportVocabulary(*file, *format, VocabularyLanguage(profile_), dictionary_, document_.thesaurus,
                                         WeightRuleOf(document_.settings), connectionString_, *prompts_,
                                         ReadUpdateWaitSeconds(profile_));
    if (!import) return;
    // The status line is set before the warnings, so the outcome can already be read behind the
    // message box.
    SetStatusText(ToWx(VocabularyImportStatus(*import)), 0);
    if (!import->warnings.empty()) prompts_->ShowMessage(VocabularyWarningsText(import->warnings));
}

void CMainFrame::OnExportVocabulary(wxCommandEvent&)
{
    const auto file = prompts_->ChooseFileToSave("Export Vocabulary", "vocabulary.ttl", "SKOS Turtle (*.ttl)", "ttl");
    if (!file) return;
    const VocabularyExport options{{VocabularyLanguage(profile_), DayOf(std::time(nullptr))},
                                   VocabularyBase(profile_)};
    // The extension of the chosen name decides the format, and one that is not recognised falls
    // back to Turtle.
    const auto written = ExportVocabulary(*file, FormatOfExtension(*file).value_or(VocabularyFormat::Turtle), options,
                                          connectionString_, *prompts_);
    // Tests whether there is a result, not its value, so an export of 0 concepts is still
    // announced.
    if (written) SetStatusText(ToWx("Exported " + Counted(*written, "concept") + " to " + file->string()), 0);
}

void CMainFrame::OnExtractionConfiguration(wxCommandEvent&)
{
    CExtractionConfigSheet sheet(this, document_.settings);
    if (sheet.ShowModal() != wxID_OK) return;
    // The dialog edits its own settings; they reach the document only here, after OK.
    if (ApplyExtractionSettings(document_.settings, document_.thesaurus, sheet.Settings(), connectionString_, *prompts_,
                                ReadUpdateWaitSeconds(profile_)))
        document_.modified = true;
    // Writes what the document holds after the step above, whether or not that reported a change.
    // The next start reads these values back as its initial settings.
    WriteExtractionSettings(profile_, document_.settings);
}

void CMainFrame::OnConfiguration(wxCommandEvent&)
{
    // The last argument tells the sheet whether the project works on local files. Cancelling
    // leaves the document untouched, since its settings change only through ApplyProjectSettings.
    CConfigurationSheet sheet(this, ProjectSettings::Of(document_),
                              document_.sourceMode == static_cast<int>(SourceMode::LocalFiles));
    if (sheet.ShowModal() == wxID_OK) ApplyProjectSettings(document_, sheet.Settings());
}

void CMainFrame::OnSaveAllKeyphrases(wxCommandEvent&)
{
    SaveKeyphraseList(termList_->Model(), *prompts_);
}

// Serves both the command line and files dropped on the window. If collecting fails, the message
// is shown and the selection stays as it was, with none of the paths taken.
void CMainFrame::AddDocuments(const std::vector<std::string>& paths)
{
    std::string error;
    const auto documents = CollectDocuments(paths, error);
    if (!documents) {
        prompts_->ShowMessage(error);
        return;
    }
    // Starts from the documents already selected, so new ones join them. The count shown is the
    // total: two new files dropped onto three selected ones give "5 documents selected".
    CDocumentList selected(document_.LocalDocuments());
    selected.AddConfirmed(*documents);
    document_.SelectLocalDocuments(selected.Paths());
    SetStatusText(wxString::Format("%d documents selected", selected.Count()), 0);
}

void CMainFrame::OnSelectDocuments(wxCommandEvent&)
{
    CDocDlg dialog(this, document_.LocalDocuments());
    if (dialog.ShowModal() != wxID_OK) return;
    // Replaces the whole selection with the dialog's list, which began as the present one;
    // documents removed there are therefore gone from it.
    document_.SelectLocalDocuments(dialog.Documents());
}

// Gathers everything the extraction needs, runs it, and shows the result in the tree and the
// status line. The lookup and the services are local and are built anew for each run, so the
// present profile values apply.
void CMainFrame::OnExtract(wxCommandEvent&)
{
    COdbcThesaurusLookup thesaurus(connectionString_, ShippedRankingModelFile(folders_.data));
    ExtractionCommandServices services{dictionary_, thesaurus, *prompts_, log_, folders_.work};
    services.labelLanguage = VocabularyLanguage(profile_);
    services.documentLimits = ReadDocumentLimits(profile_);
    services.taggerModel = &tagger_;
    // The view gets the same limits and word test as the extraction, so that it reads a document
    // on the same terms when showing it.
    textView_->SetDocumentReading({services.documentLimits, EnglishWordTest(dictionary_)});
    // Documents are read and analysed on worker threads ahead of this one, which alone weighs,
    // commits, pumps the progress window and checks Cancel, once per document as before.
    services.analysisThreads = ThreadsForAllCores();
    ExtractionTally tally;
    // For any other outcome the tree is not switched to new results; only the status line is
    // reset.
    if (RunExtractionCommand(document_, services, tally) != ExtractionOutcome::Finished) {
        SetStatusText("Ready", 0);
        return;
    }
    // Downloaded pages are indexed, not given keyphrases: the tree lists their terms.
    if (document_.sourceMode == static_cast<int>(SourceMode::DownloadedPages))
        termList_->ShowTermList();
    else
        termList_->ShowFileKeyphrases();
    resultBar_->SetSelection(0);
    SetStatusText(ToWx(ExtractionStatus(document_, tally)), 0);
}

// The ids do not match the pane names: the hierarchy bar command toggles the result pane, and the
// selected terms command toggles the hierarchy pane. The update handlers in BindCommands use the
// same pairing, and the two must stay in step for the check marks to be right. Any other id falls
// to the search bar.
void CMainFrame::OnTogglePane(wxCommandEvent& event)
{
    const int id = event.GetId();
    wxAuiPaneInfo& pane = panes_.GetPane(id == ID_VIEW_HIERARCHY_BAR        ? kResultPane
                                         : id == ID_VIEW_SELECTED_TERMS_BAR ? kHierarchyPane
                                                                            : kSearchBarPane);
    pane.Show(!pane.IsShown());
    panes_.Update();
}

void CMainFrame::OnBuildHierarchy(wxCommandEvent&)
{
    // Without a hierarchy the panes and the status line are left alone.
    if (!ontologyView_->Build()) return;
    resultBar_->SetSelection(0);
    // A hierarchy built out of sight would look like a command that did nothing.
    panes_.GetPane(kHierarchyPane).Show();
    panes_.Update();
    SetStatusText("Ready", 0);
}

void CMainFrame::OnWebSearchDialog(wxCommandEvent&)
{
    BeginWebSearch(document_);
    // Declared before the dialog, so it is destroyed after it; the dialog works with the session's
    // services as long as it exists.
    CWebSession session(profile_, *prompts_, folders_.work / "temp");
    CWebDlg dialog(this, document_, session.services);
    if (dialog.ShowModal() != wxID_OK) return;
    // A log that cannot be written is reported, but the search results are kept and shown all the
    // same.
    if (!LogWebSearch(document_, log_, std::time(nullptr)))
        prompts_->ShowMessage("Cannot write the action log " + log_.File().string());
    searchBar_->RefreshFromDocument();
    // A code that belongs to no known engine leaves the status line unchanged.
    if (const auto engine = EngineOfCode(document_.searchEngine))
        SetStatusText(ToWx(SearchStatus(EngineName(*engine), document_.selectedDocuments.size(),
                                        static_cast<std::size_t>(dialog.State().pagesStored))),
                      0);
}

void CMainFrame::OnSearchWeb(wxCommandEvent&)
{
    // Shows the busy cursor until the method returns, by whichever way it does.
    wxBusyCursor wait;
    CWebSession session(profile_, *prompts_, folders_.work / "temp");
    // barSearch_ is a member, unlike the session, so what it holds lasts from one bar search to
    // the next.
    const auto shown =
        RunBarSearch(searchBar_->Values(), barSearch_, document_, session.services, {log_, folders_.work});
    // Set before the result is tested, so that a search without a page also ends with a neutral
    // status.
    SetStatusText("Ready", 0);
    if (!shown) return;
    SetStatusText(ToWx(shown->status), 0);
    SetStatusText(ToWx(shown->filterText), 1);
    textView_->ShowPage(shown->page);
}

// Gives the page the keyboard first, then acts. Back and Next are written to the action log before
// the browser moves; refresh and stop are not logged and act only while a page is shown.
void CMainFrame::OnBrowse(wxCommandEvent& event)
{
    wxWebView* browser = textView_->Browser();
    browser->SetFocus();
    switch (event.GetId()) {
        case ID_BROWSE_BACK:
            log_.Write(CActionLog::TimePrefix(std::time(nullptr)) + "Click Back", *prompts_);
            browser->GoBack();
            break;
        case ID_BROWSE_FORWARD:
            log_.Write(CActionLog::TimePrefix(std::time(nullptr)) + "Click Next", *prompts_);
            browser->GoForward();
            break;
        case ID_BROWSE_REFRESH:
            if (textView_->ShowsPage()) browser->Reload();
            break;
        case ID_BROWSE_STOP:
            if (textView_->ShowsPage()) browser->Stop();
            break;
    }
}

// Called by the toolkit to bring the tools and menu items up to date. Back and Next follow the
// browser's history; the default case covers refresh and stop, with the same test OnBrowse makes
// before acting.
void CMainFrame::OnUpdateBrowse(wxUpdateUIEvent& event)
{
    const wxWebView* browser = textView_->Browser();
    switch (event.GetId()) {
        case ID_BROWSE_BACK:
            event.Enable(browser->CanGoBack());
            break;
        case ID_BROWSE_FORWARD:
            event.Enable(browser->CanGoForward());
            break;
        default:
            event.Enable(textView_->ShowsPage());
    }
}

void CMainFrame::OnCompanionProgram(wxCommandEvent& event)
{
    // Separate programs that download pages for the search engines, installed beside this one.
    const std::filesystem::path program =
        folders_.program / (event.GetId() == ID_VIVISIMO_DOWNLOADER ? "Harrowfen" : "Pellucine");
    // With an error code the test does not throw: an unreadable folder counts as a missing program
    // and gets the same message.
    std::error_code error;
    if (!std::filesystem::is_regular_file(program, error)) {
        prompts_->ShowMessage("Cannot find\r\n" + program.string());
        return;
    }
    const std::string path = program.string();
    // Passing an argument list, ended by a null pointer, keeps a path with spaces in one piece. As
    // one command line, "/opt/my tools/x" would be split at the space. The list points into path,
    // which must therefore live until the call is over.
    const char* const argv[] = {path.c_str(), nullptr};
    // An asynchronous start returns the process id at once, without waiting for the program to
    // end; 0 says it could not be started.
    if (wxExecute(argv, wxEXEC_ASYNC) <= 0) prompts_->ShowMessage("Cannot start " + path);
}

void CMainFrame::OnClipboard(wxCommandEvent& event)
{
    wxWindow* focus = FindFocus();
    if (!focus) return;
    // Matches text fields and other controls with an editable text, such as combo boxes. Once one
    // has the focus the command is its alone: the return below keeps a copy from also reaching the
    // page.
    if (auto* entry = dynamic_cast<wxTextEntry*>(focus)) {
        switch (event.GetId()) {
            case ID_EDIT_COPY:
                entry->Copy();
                break;
            case ID_EDIT_CUT:
                entry->Cut();
                break;
            case ID_EDIT_PASTE:
                entry->Paste();
                break;
            case ID_EDIT_UNDO:
                entry->Undo();
                break;
        }
        return;
    }
    // Elsewhere only the shown page has something to copy.
    if (event.GetId() == ID_EDIT_COPY) textView_->Browser()->Copy();
}

void CMainFrame::OnSwitchPane(wxCommandEvent&)
{
    // Two panes take the keyboard: the tree and the page; either key moves to the other.
    if (termList_->HasFocus())
        textView_->Browser()->SetFocus();
    else
        termList_->SetFocus();
}

// Refreshes what can change without a command of this window, such as a lock key pressed
// elsewhere. It runs often, so it writes only what differs.
void CMainFrame::OnIdle(wxIdleEvent& event)
{
    // Lets the toolkit's own idle work go on, which includes the updates of menu items and tools.
    event.Skip();
    UpdateCaption();
    const std::pair<wxKeyCode, const char*> locks[] = {
        {WXK_CAPITAL, "CAP"}, {WXK_NUMLOCK, "NUM"}, {WXK_SCROLL, "SCRL"}};
    for (int pane = 0; pane < 3; ++pane) {
        // The loop index is two less than the status field: NUM is entry 1 and goes to field 3. A
        // lock that is off shows an empty field.
        const wxString shown = wxGetKeyState(locks[pane].first) ? locks[pane].second : "";
        if (GetStatusBar()->GetStatusText(pane + 2) != shown) SetStatusText(shown, pane + 2);
    }
}
