#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "documents/DocumentReaders.h"
#include "views/PhraseColouring.h"

/// How the document text view shows a plain-text document.
enum class DisplayMode : int {
    FullText = 1,
    RelevantSentences = 2,
};

/// What every page written for the browser starts with. Pages carry documents and search engines'
/// replies: their own scripts must not run beside the user's files. The view itself still asks a
/// page for its selection, which the browser evaluates.
inline constexpr std::string_view kNoPageScripts =
    "<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'unsafe-eval'; object-src 'none'\">\n";

/// The line under the document's name on a page that shows its relevant sentences only.
inline constexpr std::string_view kRelevantSentencesNotice =
    "<p><i>Relevant sentences only. Right-click the page and choose View Full Document to see all of it.</i></p>";

/// The address of the link, on the page of a PDF, DOCX, ODT or EPUB document, that opens the
/// original file in the desktop's program for its type.
inline constexpr std::string_view kOpenOriginalAddress = "korvel-open:";

/// What a document's page says of the file besides its name: the format and page count of a PDF,
/// DOCX, ODT or EPUB file, whose page shows the text read from it.
struct PageSource {
    DocumentFormat format = DocumentFormat::Text;
    int pages = 0;
};

/// A page written for the browser, or the message that says why there is none.
struct RenderedPage {
    std::filesystem::path page;  ///< empty when rendering failed
    std::string error;           ///< the message the user is shown, when rendering failed
};

/// The page of a plain-text document: a header naming the document, then its sentences coloured,
/// all of them or only the relevant ones with a little context. `text` is the document's text; for
/// a PDF, DOCX, ODT or EPUB file the header also names its format and pages and links the original.
std::string TextDocumentPage(std::string_view text, std::string_view documentPath, const PagePhrases& phrases,
                             DisplayMode mode, const PageSource& source = {});
/// The page of an HTML document: the document itself with its keyphrases coloured.
std::string HtmlDocumentPage(std::string_view html, const PagePhrases& phrases);
/// The relevant sentences of an HTML document as a text page (TextDocumentPage): the sentences
/// of its text as the extraction reads it, never its markup.
std::string HtmlRelevantSentencesPage(std::string_view html, std::string_view documentPath, const PagePhrases& phrases);
/// The copy of a local text document as a page: one paragraph per line.
std::string LocalPageCopy(std::string_view text);
/// The page of the relevant paragraphs of a page copy, each between two markers.
std::string RelevantParagraphPage(std::string_view pageCopy, std::string_view documentPath,
                                  const std::vector<std::string>& keyphrases);

/// Writes the generated pages of the document text view into the temp folder of the program
/// directory, each under a new number taken from the document's page counter.
class CDocumentPages {
public:
    /// Documents are read with `reading`, as the extraction reads them.
    explicit CDocumentPages(std::filesystem::path workFolder, DocumentReading reading = {});
    void SetReading(DocumentReading reading) { reading_ = std::move(reading); }

    /// The temp folder's page "temp<N>.html" for the counter's value, which is then incremented.
    std::filesystem::path NextPagePath(int& pageCounter) const;
    /// The temp folder's document-list page "doclist<N>.html" for the counter's value, which is then
    /// incremented (the same counter as the other pages).
    std::filesystem::path NextDocumentListPath(int& pageCounter) const;
    /// Writes a page listing documents as the next "doclist<N>.html".
    RenderedPage WriteDocumentList(std::string_view page, int& pageCounter) const;
    /// The copy of the page being opened in the relevant-sentence mode ("Htemp.html").
    std::filesystem::path PageCopyPath() const;

    RenderedPage RenderTextDocument(const std::string& documentPath, const PagePhrases& phrases, DisplayMode mode,
                                    int& pageCounter) const;
    /// The document coloured (full text), or its relevant sentences; a page that is really a PDF or
    /// office file as RenderTextDocument shows it.
    RenderedPage RenderHtmlDocument(const std::string& documentPath, const PagePhrases& phrases, DisplayMode mode,
                                    int& pageCounter) const;
    /// Copies the local document into the page copy, then writes its relevant-paragraph page.
    /// An empty page and no error when the copy cannot be made.
    RenderedPage RenderRelevantParagraphs(const std::string& documentPath, const std::vector<std::string>& keyphrases,
                                          int& pageCounter) const;

private:
    std::filesystem::path temp_;
    DocumentReading reading_;
};
