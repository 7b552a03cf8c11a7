#pragma once

#include <optional>
#include <string>
#include <vector>

#include "HtmlView2.h"
#include "ViewContext.h"
#include "views/DocumentPages.h"
#include "views/KeyphraseTree.h"

class wxWebViewEvent;

/// The main view: the selected document in the browser, its keyphrases coloured by their standing
/// in the thesaurus (blue known, red new, dark green added by the user). Documents can be shown
/// whole or as their relevant sentences (right-click menu); the mode holds for the documents shown
/// after, until the user chooses the full view again. A PDF, DOCX, ODT or EPUB document shows as the
/// text read from it, under a link that opens the original in the desktop's program for its type.
class CTextView final : public CHtmlView2 {
public:
    CTextView(wxWindow* parent, const ViewContext& context);

    void RenderTextDocument(const std::string& path, std::vector<std::string> keyphrases);
    void RenderHtmlDocument(const std::string& path, std::vector<std::string> keyphrases);
    /// Shows a document as its extension asks: HTML, or plain text.
    void Render(const DocumentToShow& document);
    /// Shows a page the program wrote, as it is.
    void ShowPage(const RenderedPage& page) { ShowRendered(page); }
    /// Shows a document-list page. Its documents open as their relevant sentences, with the terms
    /// of `pathList` as the phrases that make a sentence relevant.
    void ShowDocumentList(const RenderedPage& page, std::vector<std::string> pathList);
    /// Shows the document again in the asked mode, when one has been shown.
    void SetDisplayMode(DisplayMode mode);
    /// How documents are read for their pages: as the extraction reads them.
    void SetDocumentReading(DocumentReading reading) { pages_.SetReading(std::move(reading)); }

    const std::string& DocumentPath() const { return documentPath_; }

private:
    /// The phrases of a rendering, after asking the thesaurus which keyphrases it knows; nothing
    /// when the database failed (the user has been told).
    std::optional<PagePhrases> PreparePhrases(const std::string& path, std::vector<std::string> keyphrases);
    void ShowRendered(const RenderedPage& rendered);
    void OnNavigating(wxWebViewEvent& event);
    void ShowDisplayModeMenu();

    ViewContext context_;
    CDocumentPages pages_;
    std::string documentPath_;
    DisplayMode displayMode_ = DisplayMode::FullText;
    bool rendered_ = false;  ///< a document has been shown since the view was made
    std::vector<std::string> keyphrases_;
    /// The user phrases of the shown document's result as they were when it was shown: the
    /// result itself goes with the next extraction.
    std::vector<std::string> userPhrases_;
};
