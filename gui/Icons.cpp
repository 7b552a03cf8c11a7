#include "Icons.h"

#include <wx/gdicmn.h>

#include "CommandIds.h"
#include "ProgramIconSvg.h"

// Every picture is a small hand-drawn SVG. Outlines of one pixel sit on half-pixel coordinates and filled
// shapes on whole ones, so the 1x bitmap lands on the pixel grid; a dark outline around light fills keeps
// each shape readable on light and dark themes alike. Palette: outline #2e3436, blue #3465a4 / #729fcf,
// red #cc0000, green #007832 (the page's colour of user phrases) / #8ae234, amber #c4a000 / #fce94f.

namespace {

// --- Toolbar, 16 x 15 ----------------------------------------------------------------------------------------

/// A folder with a document in it.
constexpr const char* kSelectDocumentsSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="15">
<path d="M0.5 13.5V1.5H5.5L7 3H13.5V13.5Z" fill="#c4a000" stroke="#2e3436"/>
<path d="M3.5 11V0.5H9.5L11.5 2.5V11Z" fill="#fff" stroke="#2e3436"/>
<path d="M5 2.5H8M5 4.5H10" stroke="#888a85"/>
<path d="M0.5 13.5L2.5 6.5H15.5L13.5 13.5Z" fill="#fce94f" stroke="#2e3436" stroke-linejoin="round"/>
</svg>)svg";

/// A browser window showing "<>", with a disk on its corner.
constexpr const char* kSavePageSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="15">
<rect x="0.5" y="0.5" width="12" height="13" fill="#fff" stroke="#2e3436"/>
<rect x="1" y="1" width="11" height="2" fill="#729fcf"/>
<path d="M4 4h2v1h-2zM3 5h2v1h-2zM2 6h2v1h-2zM3 7h2v1h-2zM4 8h2v1h-2zM7 4h2v1h-2zM8 5h2v1h-2zM9 6h2v1h-2zM8 7h2v1h-2z
M7 8h2v1h-2z" fill="#3465a4"/>
<path d="M9.5 8.5H14L15.5 10V14.5H9.5Z" fill="#3465a4" stroke="#2e3436"/>
<rect x="11" y="9" width="3" height="2" fill="#d3d7cf"/>
<rect x="11" y="12" width="3" height="2" fill="#fff"/>
</svg>)svg";

/// A floppy disk whose label is a list.
constexpr const char* kSaveAllPhrasesSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="15">
<path d="M0.5 0.5H12.5L15.5 3.5V14.5H0.5Z" fill="#3465a4" stroke="#2e3436"/>
<rect x="3" y="1" width="8" height="4" fill="#d3d7cf"/>
<rect x="8" y="2" width="2" height="2" fill="#2e3436"/>
<rect x="2.5" y="7.5" width="11" height="7" fill="#fff" stroke="#2e3436"/>
<path d="M4 9.5H12M4 11.5H12" stroke="#888a85"/>
</svg>)svg";

/// Three sliders.
constexpr const char* kOptionsSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="15">
<path d="M0 2.5H16M0 7.5H16M0 12.5H16" stroke="#888a85"/>
<rect x="9.5" y="0.5" width="3" height="4" fill="#3465a4" stroke="#2e3436"/>
<rect x="3.5" y="5.5" width="3" height="4" fill="#cc0000" stroke="#2e3436"/>
<rect x="6.5" y="10.5" width="3" height="4" fill="#fce94f" stroke="#2e3436"/>
</svg>)svg";

/// A page with highlighted phrases under a magnifier: the main action.
constexpr const char* kExtractSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="15">
<path d="M0.5 0.5H7.5L10.5 3.5V14.5H0.5Z" fill="#fff" stroke="#2e3436"/>
<rect x="2" y="2" width="4" height="1" fill="#888a85"/>
<rect x="2" y="4" width="7" height="2" fill="#8ae234"/>
<rect x="2" y="7" width="5" height="1" fill="#888a85"/>
<rect x="2" y="9" width="6" height="2" fill="#fce94f"/>
<rect x="2" y="12" width="5" height="1" fill="#888a85"/>
<path d="M12 10.5L14.5 13" stroke="#2e3436" stroke-width="3.5" stroke-linecap="round"/>
<path d="M12 10.5L14.5 13" stroke="#c4a000" stroke-width="1.5" stroke-linecap="round"/>
<circle cx="10" cy="8.5" r="3" fill="#729fcf" fill-opacity="0.5" stroke="#2e3436" stroke-width="1.5"/>
</svg>)svg";

/// A green highlighted line and a plus.
constexpr const char* kAddPhraseSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="15">
<rect x="1" y="0" width="12" height="1" fill="#888a85"/>
<rect x="0.5" y="2.5" width="13" height="4" fill="#8ae234" stroke="#007832"/>
<rect x="2" y="4" width="10" height="1" fill="#007832"/>
<rect x="1" y="9" width="6" height="1" fill="#888a85"/>
<rect x="1" y="12" width="6" height="1" fill="#888a85"/>
<path d="M10.5 7.5H13.5V9.5H15.5V12.5H13.5V14.5H10.5V12.5H8.5V9.5H10.5Z" fill="#4e9a06" stroke="#2e3436"/>
</svg>)svg";

/// A database with a circular arrow.
constexpr const char* kUpdateThesaurusSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="15">
<path d="M0.5 2.5A5 2 0 0 1 10.5 2.5V11.5A5 2 0 0 1 0.5 11.5Z" fill="#3465a4" stroke="#2e3436"/>
<ellipse cx="5.5" cy="2.5" rx="5" ry="2" fill="#729fcf" stroke="#2e3436"/>
<path d="M0.5 7A5 2 0 0 0 10.5 7" fill="none" stroke="#2e3436"/>
<path d="M14.44 10.11A2.6 2.6 0 1 1 11.55 8.44" fill="none" stroke="#2e3436" stroke-width="3.5"/>
<path d="M11.15 6.17L13.91 8.02L11.95 10.7Z" fill="#8ae234" stroke="#2e3436" stroke-linejoin="round"/>
<path d="M14.44 10.11A2.6 2.6 0 1 1 11.55 8.44" fill="none" stroke="#8ae234" stroke-width="1.5"/>
</svg>)svg";

/// A circular arrow.
constexpr const char* kRefreshSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="15">
<path d="M12.23 6.46A4.5 4.5 0 1 1 8 3.5" fill="none" stroke="#2e3436" stroke-width="4"/>
<path d="M8 0.3L11.6 3.5L8 6.7Z" fill="#729fcf" stroke="#2e3436" stroke-linejoin="round"/>
<path d="M12.23 6.46A4.5 4.5 0 1 1 8 3.5" fill="none" stroke="#729fcf" stroke-width="2"/>
</svg>)svg";

/// An arrow to the left.
constexpr const char* kBackSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="15">
<path d="M0.5 7.5L7.5 0.5V4.5H15.5V10.5H7.5V14.5Z" fill="#729fcf" stroke="#2e3436"/>
</svg>)svg";

/// An arrow to the right.
constexpr const char* kForwardSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="15">
<path d="M15.5 7.5L8.5 0.5V4.5H0.5V10.5H8.5V14.5Z" fill="#729fcf" stroke="#2e3436"/>
</svg>)svg";

/// A question mark in a circle.
constexpr const char* kHelpSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="15">
<circle cx="8" cy="7.5" r="7" fill="#3465a4" stroke="#2e3436"/>
<path d="M5.5 5.5C5.5 2.5 10.5 2.5 10.5 5.5C10.5 7.5 8 7.3 8 9.5" fill="none" stroke="#fff" stroke-width="1.8"/>
<circle cx="8" cy="11.8" r="1.1" fill="#fff"/>
</svg>)svg";

struct ToolbarPicture {
    int commandId;
    const char* svg;
};

/// A magnifying glass: search the web.
constexpr const char* kSearchWebSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="15">
<circle cx="6.5" cy="6" r="4.5" fill="#dbe7f3" stroke="#2e3436" stroke-width="1.5"/>
<path d="M10 9.5L14.5 14" stroke="#2e3436" stroke-width="2.5" stroke-linecap="round"/>
</svg>)svg";

constexpr ToolbarPicture kToolbarPictures[] = {
    {ID_SELECT_DOCUMENTS, kSelectDocumentsSvg},
    {ID_SAVE_HTML_FILE, kSavePageSvg},
    {ID_SAVE_ALL_KEYPHRASES, kSaveAllPhrasesSvg},
    {ID_EXTRACTION_CONFIGURATION, kOptionsSvg},
    {ID_EXTRACT_KEYPHRASES, kExtractSvg},
    {ID_ADD_PHRASE, kAddPhraseSvg},
    {ID_UPDATE_THESAURUS, kUpdateThesaurusSvg},
    {ID_BROWSE_REFRESH, kRefreshSvg},
    {ID_BROWSE_BACK, kBackSvg},
    {ID_BROWSE_FORWARD, kForwardSvg},
    {ID_HELP_HOW_TO, kHelpSvg},
    {ID_SEARCH_WEB, kSearchWebSvg},
};

// --- Tree images, 16 x 16 ------------------------------------------------------------------------------------

/// Three boxes joined as a hierarchy.
constexpr const char* kHierarchySvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<path d="M3.5 4.5V13.5H8.5M3.5 8.5H8.5" fill="none" stroke="#888a85"/>
<rect x="0.5" y="0.5" width="7" height="4" fill="#3465a4" stroke="#2e3436"/>
<rect x="8.5" y="6.5" width="7" height="4" fill="#8ae234" stroke="#2e3436"/>
<rect x="8.5" y="11.5" width="7" height="4" fill="#fce94f" stroke="#2e3436"/>
</svg>)svg";

/// The letter F in a red frame.
constexpr const char* kDocumentSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<rect x="1" y="1" width="14" height="14" fill="#fff" stroke="#cc0000" stroke-width="2"/>
<path d="M5 4H11V6H7V7H10V9H7V12H5Z" fill="#2e3436"/>
</svg>)svg";

/// The letter G on a page.
constexpr const char* kPageGSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<path d="M2.5 0.5H9.5L13.5 4.5V15.5H2.5Z" fill="#fff" stroke="#2e3436"/>
<path d="M9.5 0.5V4.5H13.5" fill="none" stroke="#2e3436"/>
<path d="M11 7H7.5A1.5 1.5 0 0 0 6 8.5V11.5A1.5 1.5 0 0 0 7.5 13H10V10H8" fill="none" stroke="#3465a4"
 stroke-width="2"/>
</svg>)svg";

// A phrase's picture carries the same line as its underline on the page, so that known, new and
// user-added phrases differ by more than their colour: solid for known, dotted for new, double for
// the user's own (on their group's picture).

/// A blue book over a solid line.
constexpr const char* kThesaurusPhraseSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<rect x="3.5" y="0.5" width="9" height="12" fill="#fff" stroke="#2e3436"/>
<rect x="3.5" y="0.5" width="9" height="10" fill="#3465a4" stroke="#2e3436"/>
<path d="M5.5 1V10" stroke="#204a87"/>
<rect x="7" y="3" width="4" height="2" fill="#fff"/>
<rect x="1" y="14" width="14" height="2" fill="#3465a4"/>
</svg>)svg";

/// A red book over a dotted line.
constexpr const char* kNewPhraseSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<rect x="3.5" y="0.5" width="9" height="12" fill="#fff" stroke="#2e3436"/>
<rect x="3.5" y="0.5" width="9" height="10" fill="#cc0000" stroke="#2e3436"/>
<path d="M5.5 1V10" stroke="#a40000"/>
<rect x="7" y="3" width="4" height="2" fill="#fff"/>
<rect x="1" y="14" width="2" height="2" fill="#cc0000"/><rect x="5" y="14" width="2" height="2" fill="#cc0000"/>
<rect x="9" y="14" width="2" height="2" fill="#cc0000"/><rect x="13" y="14" width="2" height="2" fill="#cc0000"/>
</svg>)svg";

/// A blue cross.
constexpr const char* kExcludedPhraseSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<path d="M1.5 4.5L4.5 1.5L8 5L11.5 1.5L14.5 4.5L11 8L14.5 11.5L11.5 14.5L8 11L4.5 14.5L1.5 11.5L5 8Z"
 fill="#3465a4" stroke="#2e3436" stroke-linejoin="round"/>
</svg>)svg";

/// The letter U over a double line in a red frame.
constexpr const char* kUserGroupSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<rect x="1" y="1" width="14" height="14" fill="#fff" stroke="#cc0000" stroke-width="2"/>
<path d="M6 3V6.5A2 2 0 0 0 10 6.5V3" fill="none" stroke="#2e3436" stroke-width="2"/>
<rect x="4" y="10" width="8" height="1" fill="#007832"/><rect x="4" y="12" width="8" height="1" fill="#007832"/>
</svg>)svg";

/// The letter S in a red frame.
constexpr const char* kSystemGroupSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<rect x="1" y="1" width="14" height="14" fill="#fff" stroke="#cc0000" stroke-width="2"/>
<path d="M11 5H7.5A1.5 1.5 0 0 0 7.5 8H8.5A1.5 1.5 0 0 1 8.5 11H5" fill="none" stroke="#2e3436"
 stroke-width="2"/>
</svg>)svg";

/// Nothing: keeps the slot of the list without a picture.
/// A concept with narrower concepts: a yellow folder-like card with a branch.
constexpr const char* kConceptBranchSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<rect x="0.5" y="0.5" width="9" height="6" rx="1" fill="#fce94f" stroke="#8f5902"/>
<path d="M3.5 7V13.5H8" fill="none" stroke="#888a85"/>
<circle cx="11.5" cy="13" r="2.5" fill="#8ae234" stroke="#4e9a06"/>
</svg>)svg";

/// A concept with nothing under it: a green dot.
constexpr const char* kConceptLeafSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<circle cx="8" cy="8" r="4.5" fill="#8ae234" stroke="#4e9a06"/>
</svg>)svg";

constexpr const char* kEmptySvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"></svg>)svg";

}  // namespace

wxBitmapBundle ToolbarIcon(int commandId)
{
    for (const ToolbarPicture& picture : kToolbarPictures)
        if (picture.commandId == commandId) return wxBitmapBundle::FromSVG(picture.svg, wxSize(16, 15));
    return wxBitmapBundle();
}

wxVector<wxBitmapBundle> TreeImages()
{
    const wxSize size(16, 16);
    wxVector<wxBitmapBundle> images;
    for (const char* svg : {kHierarchySvg, kDocumentSvg, kPageGSvg, kThesaurusPhraseSvg, kNewPhraseSvg,
                            kExcludedPhraseSvg, kUserGroupSvg, kSystemGroupSvg, kEmptySvg})
        images.push_back(wxBitmapBundle::FromSVG(svg, size));
    return images;
}

wxVector<wxBitmapBundle> HierarchyImages()
{
    const wxSize size(16, 16);
    wxVector<wxBitmapBundle> images;
    for (const char* svg : {kConceptBranchSvg, kEmptySvg, kEmptySvg, kConceptLeafSvg})
        images.push_back(wxBitmapBundle::FromSVG(svg, size));
    return images;
}

wxBitmapBundle ProgramIcon()
{
    return wxBitmapBundle::FromSVG(kProgramSvg, wxSize(32, 32));
}
