/*
 * Shows documents as generated pages in the embedded browser and steers what the browser may open.
 * A rendering asks the thesaurus about the keyphrases, keeps path and phrases in members, has
 * pages_ write the page and then navigates to it. Navigations pass through OnNavigating, which
 * cancels the private addresses, lets generated pages through and may replace a clicked document
 * by its relevant paragraphs. The kept path, phrases and mode are what a later click or mode
 * change works from.
 */
#include "TextView.h"

#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include "CommandIds.h"
#include "WxText.h"
#include "app/ActionLog.h"
#include "app/KorvelDoc.h"
#include "extraction/DocumentExtractor.h"
#include "platform/Errors.h"
#include "platform/Ports.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "views/Navigation.h"

namespace {

/// A right click in the page asks the view for its menu instead of the browser's own, by opening
/// this address, which the view never lets the browser open. (A script message handler would do
/// too, but registering one waits for the browser's page process: most of a second at start-up.)
constexpr const char* kMenuAddress = "korvel-menu:";
constexpr const char* kContextMenuScript =
    "document.addEventListener('contextmenu', function(e) {"
    "  e.preventDefault();"
    "  window.location.href = 'korvel-menu:';"
    "}, true);";

/// What the view shows before any document: how to get one.
constexpr const char* kStartPage =
    "<html><body style=\"font-family: sans-serif; color: #555; margin: 3em\">"
    "<h2 style=\"color: #008080\">Brindlemark</h2>"
    "<p>Select the documents to read with <b>Setting &gt; Select Documents...</b> (Ctrl+D), or drop files and "
    "folders on this window.</p>"
    "<p>Extract their keyphrases with <b>Run &gt; Extract Keyphrases</b> (Ctrl+E), then pick a document in the "
    "<b>Result</b> tree: its keyphrases are coloured "
    "<span style=\"color: #0000FF\">blue</span> when the thesaurus knows them and "
    "<span style=\"color: #FF0000\">red</span> when they are new to it.</p>"
    "</body></html>";

}  // namespace

CTextView::CTextView(wxWindow* parent, const ViewContext& context)
    : CHtmlView2(parent), context_(context), pages_(context.workFolder)
{
    Browser()->Bind(wxEVT_WEBVIEW_NAVIGATING, &CTextView::OnNavigating, this);
    // Added before the first page is set, because a user script runs only in pages loaded after it
    // was added.
    Browser()->AddUserScript(kContextMenuScript);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SetDisplayMode(DisplayMode::RelevantSentences); },
        ID_VIEW_RELEVANT_SENTENCES);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SetDisplayMode(DisplayMode::FullText); }, ID_VIEW_FULL_DOCUMENT);
    Browser()->SetPage(kStartPage, wxWebViewDefaultURLStr);
}

std::optional<PagePhrases> CTextView::PreparePhrases(const std::string& path, std::vector<std::string> keyphrases)
{
    PagePhrases phrases;
    try {
        // The lookup comes before any member changes, so a database failure leaves the former
        // document's path and phrases in place. It also has to precede the move of the keyphrases
        // below.
        phrases.known = KnownPhrases(context_.connectionString, keyphrases);
    } catch (const DatabaseError& error) {
        context_.prompts.ShowMessage(error.what());
        return {};
    }
    documentPath_ = path;
    keyphrases_ = std::move(keyphrases);
    // Without a result for the path, the phrases kept earlier stay, so a mode change can still use
    // them once the results are gone.
    if (const CFileResult* result = context_.document.results.Find(path)) userPhrases_ = result->userPhrases;
    phrases.keyphrases = keyphrases_;
    phrases.userPhrases = userPhrases_;
    return phrases;
}

void CTextView::RenderTextDocument(const std::string& path, std::vector<std::string> keyphrases)
{
    wxBusyCursor wait;
    const auto phrases = PreparePhrases(path, std::move(keyphrases));
    if (!phrases) return;
    // Set before the page is written, so that a later mode change tries again even if this
    // rendering reports an error.
    rendered_ = true;
    ShowRendered(pages_.RenderTextDocument(path, *phrases, displayMode_, context_.document.pageCounter));
}

void CTextView::RenderHtmlDocument(const std::string& path, std::vector<std::string> keyphrases)
{
    wxBusyCursor wait;
    const auto phrases = PreparePhrases(path, std::move(keyphrases));
    if (!phrases) return;
    rendered_ = true;
    ShowRendered(pages_.RenderHtmlDocument(path, *phrases, displayMode_, context_.document.pageCounter));
}

void CTextView::Render(const DocumentToShow& document)
{
    if (document.html)
        RenderHtmlDocument(document.path, document.keyphrases);
    else
        RenderTextDocument(document.path, document.keyphrases);
}

void CTextView::ShowDocumentList(const RenderedPage& page, std::vector<std::string> pathList)
{
    // The terms take the place of a document's keyphrases: a click on a listed document brings
    // OnNavigating to RenderRelevantParagraphs with them.
    keyphrases_ = std::move(pathList);
    userPhrases_.clear();
    displayMode_ = DisplayMode::RelevantSentences;
    rendered_ = false;  // a list is no document to show again in another mode
    ShowRendered(page);
}

void CTextView::ShowRendered(const RenderedPage& rendered)
{
    // Message and page are independent: a rendering can report a problem and still have a page to
    // show. With no page, the current one stays.
    if (!rendered.error.empty()) context_.prompts.ShowMessage(rendered.error);
    if (!rendered.page.empty()) NavigateToFile(rendered.page);
}

void CTextView::SetDisplayMode(DisplayMode mode)
{
    if (mode == displayMode_) return;
    displayMode_ = mode;
    // Goes through PreparePhrases again, so the colours follow the thesaurus as it is now. After a
    // document list nothing is redrawn, and the mode only decides how the next click opens.
    if (rendered_) Render({documentPath_, keyphrases_, IsHtmlDocument(documentPath_)});
}

void CTextView::OnNavigating(wxWebViewEvent& event)
{
    if (event.GetURL() == kMenuAddress) {
        event.Veto();
        // PopupMenu waits until the menu closes, so it is put off until this handler has returned
        // and the browser has its veto.
        CallAfter(&CTextView::ShowDisplayModeMenu);
        return;
    }
    if (FromWx(event.GetURL()) == kOpenOriginalAddress) {
        event.Veto();
        if (!documentPath_.empty() && !wxLaunchDefaultApplication(ToWx(documentPath_)))
            context_.prompts.ShowMessage("No program opens " + documentPath_ + " on this desktop.");
        return;
    }
    const NavigationStep step =
        ClassifyNavigation(FromWx(event.GetURL()), context_.workFolder, context_.document.selectedDocuments);
    // The path stays as it was: it names the source document, not the page generated from it.
    if (step.kind == NavigationStep::Kind::GeneratedPage) return;
    documentPath_ = step.address;
    if (step.kind == NavigationStep::Kind::DocumentList) return;
    context_.log.Write(CActionLog::TimePrefix(std::time(nullptr)) + ClickUrlLogText(step), context_.prompts);
    // A page from the web opens as it is: there is no copy of it to take relevant paragraphs from.
    if (displayMode_ != DisplayMode::RelevantSentences ||
        context_.document.sourceMode != static_cast<int>(SourceMode::LocalFiles))
        return;
    // The browser's own opening is cancelled and the excerpt page is navigated to instead. If no
    // page comes of it, the list stays on view.
    event.Veto();
    wxBusyCursor wait;
    ShowRendered(pages_.RenderRelevantParagraphs(documentPath_, keyphrases_, context_.document.pageCounter));
}

void CTextView::ShowDisplayModeMenu()
{
    if (documentPath_.empty()) return;
    wxMenu menu;
    menu.AppendCheckItem(ID_VIEW_RELEVANT_SENTENCES, "View Relevant Sentences");
    menu.AppendSeparator();
    menu.AppendCheckItem(ID_VIEW_FULL_DOCUMENT, "View Full Document");
    // The current mode is checked and greyed, so only the other one can be chosen. The choice
    // arrives at the menu handlers bound in the constructor.
    menu.Check(ID_VIEW_RELEVANT_SENTENCES, displayMode_ == DisplayMode::RelevantSentences);
    menu.Check(ID_VIEW_FULL_DOCUMENT, displayMode_ == DisplayMode::FullText);
    menu.Enable(ID_VIEW_RELEVANT_SENTENCES, displayMode_ == DisplayMode::FullText);
    menu.Enable(ID_VIEW_FULL_DOCUMENT, displayMode_ == DisplayMode::RelevantSentences);
    PopupMenu(&menu, ScreenToClient(wxGetMousePosition()));
}
