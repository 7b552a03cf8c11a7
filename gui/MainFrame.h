#pragma once

#include <wx/aui/framemanager.h>
#include <wx/filehistory.h>
#include <wx/frame.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionLog.h"
#include "app/ProjectFile.h"
#include "platform/Files.h"
#include "text/Dictionary.h"
#include "text/TaggerModel.h"
#include "web/SearchBar.h"

class CKorvelDoc;
class COntologyView;
class CSearchBar;
class CProfile;
class CTermListView;
class CTextView;
class IUserPrompts;
class wxAuiNotebook;

/// The program's one main window: menus, toolbar, status bar, the keyphrase tree on the left, the
/// document in the browser in the middle, the (hidden) hierarchy pane at the bottom. Its handlers
/// gather what a command needs, run the core's command and show what it returns.
class CMainFrame final : public wxFrame {
public:
    CMainFrame(CKorvelDoc& document, CProfile& profile, ProgramFolders folders,
               std::string connectionString, CDictionary dictionary, CTaggerModel tagger);
    ~CMainFrame() override;

    /// A new project: the temp folder emptied, the document's project fields reset, both trees cleared.
    void NewProject();
    /// Opens a project file (a damaged one is reported and changes nothing).
    bool OpenProject(const std::filesystem::path& file);
    /// Adds the documents under these files and folders to the selected documents.
    void AddDocuments(const std::vector<std::string>& paths);
    /// Keeps the window's place and size, whether it is maximised, and the panes' layout in the
    /// profile's [Window] section; closing the program keeps them.
    void SaveLayout();
    /// Gives the window the layout the profile keeps; false when it keeps none.
    bool RestoreLayout();

    CTermListView* TermListView() { return termList_; }
    CTextView* TextView() { return textView_; }
    COntologyView* OntologyView() { return ontologyView_; }
    CSearchBar* SearchBar() { return searchBar_; }
    wxAuiManager& Panes() { return panes_; }

private:
    void CreateMenus();
    void CreateToolbar();
    void CreateStatusPanes();
    void CreatePanes();
    void BindCommands();
    void UpdateCaption();

    /// The trees a project file keeps.
    ProjectTrees Trees() const;
    void ShowOpenedProject(ProjectTrees trees);
    /// The caption and the recent list after the project got its file.
    void RememberProject();
    void ShowRecentFiles();

    void OnOpenProject(wxCommandEvent&);
    void OnOpenRecentProject(wxCommandEvent& event);
    void OnSaveProject(wxCommandEvent&);
    void OnClose(wxCloseEvent& event);
    void OnAddPhrase(wxCommandEvent&);
    void OnUpdateThesaurus(wxCommandEvent&);
    void OnImportVocabulary(wxCommandEvent&);
    void OnExportVocabulary(wxCommandEvent&);
    void OnExtractionConfiguration(wxCommandEvent&);
    void OnConfiguration(wxCommandEvent&);
    void OnSaveAllKeyphrases(wxCommandEvent&);
    void OnSelectDocuments(wxCommandEvent&);
    void OnExtract(wxCommandEvent&);
    /// Shows or hides the left pane or the bottom one.
    void OnTogglePane(wxCommandEvent& event);
    void OnBuildHierarchy(wxCommandEvent&);
    void OnWebSearchDialog(wxCommandEvent&);
    /// The search bar's search.
    void OnSearchWeb(wxCommandEvent&);
    /// Back, forward, refresh and stop for the browser of the text view.
    void OnBrowse(wxCommandEvent& event);
    void OnUpdateBrowse(wxUpdateUIEvent& event);
    /// Starts the downloader program of a search engine.
    void OnCompanionProgram(wxCommandEvent& event);
    void OnClipboard(wxCommandEvent& event);
    void OnSwitchPane(wxCommandEvent&);
    void OnIdle(wxIdleEvent& event);

    CKorvelDoc& document_;
    CProfile& profile_;
    ProgramFolders folders_;
    std::string connectionString_;
    CDictionary dictionary_;
    CTaggerModel tagger_;  ///< tags the words when the settings choose the trained tagger
    CActionLog log_;
    std::unique_ptr<IUserPrompts> prompts_;
    wxAuiManager panes_;
    CTermListView* termList_ = nullptr;
    CTextView* textView_ = nullptr;
    wxAuiNotebook* resultBar_ = nullptr;
    wxAuiNotebook* hierarchyBar_ = nullptr;
    COntologyView* ontologyView_ = nullptr;
    CSearchBar* searchBar_ = nullptr;
    /// What the search bar's last search found.
    BarSearchData barSearch_;
    wxFileHistory recentFiles_{4};
};
