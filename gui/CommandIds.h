#pragma once

// The program's commands. The standard ones take wx's stock ids (with their stock accelerators and
// pictures); the program's own are its command numbers less 20000, since wx keeps menu ids below
// 32767.

#include <wx/defs.h>

enum CommandId : int {
    ID_FILE_OPEN_PROJECT = wxID_OPEN,
    ID_FILE_SAVE_PROJECT = wxID_SAVE,
    ID_FILE_PRINT_PAGE = wxID_PRINT,
    ID_EDIT_COPY = wxID_COPY,
    ID_EDIT_CUT = wxID_CUT,
    ID_EDIT_PASTE = wxID_PASTE,
    ID_EDIT_UNDO = wxID_UNDO,
    ID_APP_ABOUT = wxID_ABOUT,
    ID_APP_EXIT = wxID_EXIT,
    ID_VIEW_TOOLBAR = wxID_HIGHEST + 1,
    ID_VIEW_STATUS_BAR = wxID_HIGHEST + 2,
    ID_NEXT_PANE = wxID_HIGHEST + 3,
    ID_PREVIOUS_PANE = wxID_HIGHEST + 4,

    ID_SELECT_DOCUMENTS = 12775,
    ID_SAVE_ALL_KEYPHRASES = 12827,
    ID_SAVE_HTML_FILE = 12826,
    ID_VIEW_HIERARCHY_BAR = 12791,
    ID_EXTRACTION_CONFIGURATION = 12821,
    ID_EXTRACT_KEYPHRASES = 12772,
    ID_ADD_PHRASE = 12822,
    ID_UPDATE_THESAURUS = 12823,
    ID_HELP_HOW_TO = 12831,
    ID_BROWSE_BACK = 12816,
    ID_BROWSE_FORWARD = 12817,
    ID_BROWSE_REFRESH = 12819,
    ID_VIEW_RELEVANT_SENTENCES = 12781,
    ID_VIEW_FULL_DOCUMENT = 12782,
    ID_EXCLUDE_PHRASE = 12824,
    ID_DELETE_PHRASE = 12828,
};
