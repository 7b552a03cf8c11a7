/*
 * Shows keyphrases or index terms as a tree and turns mouse, keyboard and drag input on them into
 * commands. MenuOf decides for all three whether an item is a phrase that can be acted on. The
 * exclude and delete handlers work on the selected path, so an item has to be selected before its
 * command runs; they change the document and model together, then rebuild the tree.
 */
#include "TermListView.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/menu.h>

#include "CommandIds.h"
#include "Icons.h"
#include "TextView.h"
#include "WxText.h"
#include "app/KorvelDoc.h"
#include "views/KeyphraseTree.h"
#include "views/PhraseCommands.h"

std::unique_ptr<wxMenu> CreateKeyphraseMenu(PhraseMenu kind, const std::string& phrase)
{
    auto menu = std::make_unique<wxMenu>();
    // Any other kind gets the delete command alone; callers turn PhraseMenu::None away beforehand.
    if (kind == PhraseMenu::ExcludeOrDelete) {
        menu->Append(ID_EXCLUDE_PHRASE, ToWx("Exclude this phrase from adding to the thesauri database: " + phrase));
        menu->AppendSeparator();
    }
    menu->Append(ID_DELETE_PHRASE, ToWx("Delete this phrase from keyphrase list: " + phrase));
    return menu;
}

CTermListView::CTermListView(wxWindow* parent, const ViewContext& context)
    : CModelTreeView(parent, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_NONE), context_(context)
{
    SetImages(TreeImages());
    Bind(wxEVT_TREE_SEL_CHANGED, &CTermListView::OnSelectionChanged, this);
    Bind(wxEVT_RIGHT_DOWN, &CTermListView::OnRightDown, this);
    Bind(wxEVT_TREE_KEY_DOWN, &CTermListView::OnKeyDown, this);
    Bind(wxEVT_TREE_BEGIN_DRAG, &CTermListView::OnBeginDrag, this);
    Bind(wxEVT_MENU, &CTermListView::OnExclude, this, ID_EXCLUDE_PHRASE);
    Bind(wxEVT_MENU, &CTermListView::OnDelete, this, ID_DELETE_PHRASE);
}

void CTermListView::ShowFileKeyphrases()
{
    ShowModel(BuildKeyphraseTree(context_.document.results.files));
}

void CTermListView::ShowTermList()
{
    ShowModel(BuildTermListTree(context_.document.termIndex, context_.document.thesaurus));
}

// Does not check MirroringModel, so the item selected when a tree is first shown or rebuilt goes
// through here too.
void CTermListView::OnSelectionChanged(wxTreeEvent& event)
{
    const CTreeModel::Node* node = NodeOf(event.GetItem());
    if (!node || !textView_) return;
    // A top-level item's parent is the hidden root, which has no node, so an empty parent text is
    // passed on.
    const CTreeModel::Node* parent = NodeOf(GetItemParent(event.GetItem()));
    const auto document = DocumentForItem(parent ? parent->text : "", node->text, context_.document.results.files);
    if (document) textView_->Render(*document);
}

void CTermListView::OnRightDown(wxMouseEvent& event)
{
    event.Skip();
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    if (!item.IsOk() ||
        !(flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMSTATEICON)))
        return;
    // Checked before selecting, so that a right-click on an item without a menu does not select it
    // here.
    if (MenuOf(item) == PhraseMenu::None) return;
    SelectItem(item);
    ShowMenu(item, event.GetPosition());
}

void CTermListView::OnKeyDown(wxTreeEvent& event)
{
    const wxKeyEvent& key = event.GetKeyEvent();
    const int code = key.GetKeyCode();
    // Shift+F10 counts as a menu key; F10 alone does not and is skipped.
    const bool menuKey = code == WXK_MENU || code == WXK_WINDOWS_MENU || (code == WXK_F10 && key.ShiftDown());
    const wxTreeItemId item = GetSelection();
    if ((code != WXK_DELETE && !menuKey) || !item.IsOk() || MenuOf(item) == PhraseMenu::None) {
        // Skipped keys go on to the tree control, which needs them for moving around.
        event.Skip();
        return;
    }
    if (menuKey) {
        wxRect label;
        // A key press has no pointer position, so the menu opens at the lower left corner of the
        // label.
        GetBoundingRect(item, label, true);
        ShowMenu(item, label.GetBottomLeft());
        return;
    }
    // Delete is the menu's last command, question and all.
    wxCommandEvent remove(wxEVT_MENU, ID_DELETE_PHRASE);
    // Handled at once by OnDelete, just as if the menu command had been chosen.
    ProcessWindowEvent(remove);
}

void CTermListView::OnBeginDrag(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || MenuOf(item) == PhraseMenu::None) return;
    // Carries the phrase taken from the item's text, not the whole label, as plain text that a
    // text drop target can accept.
    wxTextDataObject phrase(ToWx(PhraseOfItem(NodeOf(item)->text)));
    wxDropSource source(phrase, this);
    source.DoDragDrop(wxDrag_CopyOnly);
}

PhraseMenu CTermListView::MenuOf(const wxTreeItemId& item) const
{
    // An item is judged by its picture and by whether it is at the top level, so a wrong image
    // would give a wrong menu.
    return PhraseMenuFor(GetItemImage(item), GetItemParent(item) == GetRootItem());
}

void CTermListView::ShowMenu(const wxTreeItemId& item, const wxPoint& where)
{
    // The temporary menu lives until PopupMenu returns.
    PopupMenu(CreateKeyphraseMenu(MenuOf(item), PhraseOfItem(NodeOf(item)->text)).get(), where);
}

void CTermListView::OnExclude(wxCommandEvent&)
{
    // The path is read again before the old items go, so the same position is selected after the
    // rebuild.
    if (ExcludePhrase(context_.document, EditModel(), SelectedPath(), context_.prompts)) Rebuild(SelectedPath());
}

void CTermListView::OnDelete(wxCommandEvent&)
{
    // Kept from before the deletion to find the group afterwards: {1, 3} leads back to {1}.
    const std::vector<std::size_t> item = SelectedPath();
    const PhraseDeletion deletion = DeletePhrase(context_.document, EditModel(), item, context_.prompts);
    if (!deletion) return;
    // The deleted item's group stays, and is selected in its place.
    Rebuild(std::vector<std::size_t>(item.begin(), item.end() - 1));
    // Rendered after the rebuild, so that this document is the last one put into the text view.
    if (deletion.render && textView_) textView_->Render(*deletion.render);
}
