#include "views/DocumentPages.h"

#include <algorithm>
#include <fstream>
#include <new>

#include "extraction/DocumentExtractor.h"
#include "extraction/TextSource.h"
#include "platform/Files.h"
#include "text/Characters.h"
#include "text/HtmlCharacterReferences.h"

namespace {

namespace fs = std::filesystem;

constexpr char kEndOfDocument = static_cast<char>(0xFF);
constexpr char kSentenceEnds[] = {'.', '?', '!', kEndOfDocument, '\0'};

/// The bytes before the first 0xFF byte: the documents were read with a reader that took that
/// byte for the end of the file.
std::string_view UpToEndMark(std::string_view text)
{
    return text.substr(0, std::min(text.find(kEndOfDocument), text.size()));
}

/// The page's opening up to the rule under the document's name. A page of relevant sentences
/// says so: the mode stays for the documents shown after it until the user asks for the full view.
std::string PageHeader(std::string_view documentPath, DisplayMode mode, const PageSource& source = {})
{
    std::string header = "<html>\n<head>\n<meta charset=\"utf-8\">\n" + PhraseMarkStyle() +
                         "<title>Relevant Document retrieved</title>\n</head>\n\n<body>\n"
                         "<p><b><font face=\"Arial Black\" color=\"#008080\">Document: ";
    AppendPageText(header, documentPath);
    header += "</font></b></p>";
    if (source.format != DocumentFormat::Text) {
        header += "<p>" + std::string(FormatName(source.format)) + " document";
        if (source.pages > 0) header += ", " + std::to_string(source.pages) + (source.pages == 1 ? " page" : " pages");
        header += ", shown as the text read from it. <a href=\"" + std::string(kOpenOriginalAddress) +
                  "\">Open the original</a></p>";
    }
    if (mode == DisplayMode::RelevantSentences) header += kRelevantSentencesNotice;
    return header + PhraseLegend() + "<hr>\n";
}

/// The text of an HTML document as the extraction reads it (CHtmlFileExtractor): the paragraphs
/// of its body without markup, character references decoded, one a line. A page without a body
/// is read from its start.
std::string HtmlDocumentText(std::string_view html)
{
    CTextSource source{std::string(html)};
    if (CHtmlFileExtractor::FindBody(source)) {
        for (int c = source.ReadChar(); c >= 0 && c != '>'; c = source.ReadChar()) {
        }
    } else {
        source.Rewind();
    }
    std::string text;
    while (!source.AtEnd()) {
        const std::string paragraph = CHtmlFileExtractor::ReadParagraph(source);
        if (!paragraph.empty()) text += DecodeCharacterReferences(paragraph) + '\n';
    }
    return text;
}

constexpr std::string_view kPageFooter = "</p></blockquote>\n</body>\n</html>\n";

/// Reads a text sentence by sentence: up to and including the first '.', '?' or '!'.
class CSentenceReader {
public:
    explicit CSentenceReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return position_ >= text_.size(); }

    /// Up to and including the next '.', '?' or '!'; a 0xFF byte ends a sentence too, but is
    /// dropped, and reading goes on after it.
    std::string_view Next()
    {
        const std::size_t start = position_;
        const std::size_t mark = text_.find_first_of(kSentenceEnds, start);
        if (mark == std::string_view::npos) {
            position_ = text_.size();
            return text_.substr(start);
        }
        position_ = mark + 1;
        return text_.substr(start, mark - start + (text_[mark] == kEndOfDocument ? 0 : 1));
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

/// Reads the paragraphs of a page copy as the text between paragraph-ending tags.
class CParagraphReader {
public:
    explicit CParagraphReader(std::string_view page) : page_(page) {}

    bool AtEnd() const { return position_ >= page_.size(); }

    /// Moves past the body's opening tag; from the first byte when there is none. Each '<' is
    /// read with the four bytes after it, so those four are not looked at again.
    void SkipToBody()
    {
        while (position_ < page_.size()) {
            if (page_[position_++] != '<') continue;
            if (position_ + 4 > page_.size()) break;
            const bool body = EqualsIgnoreCase(page_.substr(position_ - 1, 5), "<body");
            position_ += 4;
            if (body) {
                const std::size_t close = page_.find('>', position_);
                position_ = close == std::string_view::npos ? page_.size() : close + 1;
                return;
            }
        }
        position_ = 0;
    }

    /// The text up to the first byte outside a tag that follows a paragraph-ending tag; that byte
    /// begins the next paragraph. Runs of blanks and line ends are read as one, and line feeds
    /// come out as blanks. A 0xFF byte ends the paragraph and is dropped.
    std::string Next()
    {
        std::string paragraph;
        while (position_ < page_.size()) {
            const char c = page_[position_];
            if (c == kEndOfDocument) {
                ++position_;
                break;
            }
            if (c == '<') {
                tag_ = "<";
                inTag_ = true;
            } else if (inTag_) {
                tag_ += c;
                if (c == '>') inTag_ = false;
            } else if (EndsParagraph(tag_)) {
                // Forgetting the tag lets the next paragraph start with this byte.
                tag_.clear();
                break;
            } else if (c == ' ' || c == '\n' || c == '\r') {
                if (!paragraph.empty() && paragraph.back() != ' ' && paragraph.back() != '\n' &&
                    paragraph.back() != '\r')
                    paragraph += c;
            } else {
                paragraph += c;
            }
            ++position_;
        }
        std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
        paragraph.erase(0, paragraph.find_first_not_of(' '));
        return paragraph;
    }

private:
    static bool EndsParagraph(std::string_view tag)
    {
        for (std::string_view ending : {"<br>", "</p>", "<p>", "</td>", "</li>"})
            if (EqualsIgnoreCase(tag, ending)) return true;
        return false;
    }

    std::string_view page_;
    std::size_t position_ = 0;
    std::string tag_;  ///< the last tag read, from '<' to '>'
    bool inTag_ = false;
};

/// Opens the page file for writing; false when it cannot be created.
bool Create(std::ofstream& out, const fs::path& page)
{
    std::error_code ignored;
    fs::create_directories(page.parent_path(), ignored);
    out.open(page, std::ios::binary | std::ios::trunc);
    return out.is_open();
}

bool Write(std::ofstream& out, std::string_view bytes)
{
    out.write(kNoPageScripts.data(), static_cast<std::streamsize>(kNoPageScripts.size()));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

/// Drops a page that was created but not written.
RenderedPage Failed(std::ofstream& out, const fs::path& page, std::string error)
{
    out.close();
    std::error_code ignored;
    fs::remove(page, ignored);
    return {{}, std::move(error)};
}

constexpr std::string_view kCannotCreatePage = "Can't open temporary html file.";
constexpr std::string_view kOutOfMemory = "Out of Memory";

/// Renders the document into the page: reports a page that cannot be created, a document that
/// cannot be read, and memory running out, and leaves no half-written page behind.
template <typename Render>
RenderedPage WritePage(const fs::path& page, const std::string& documentPath, const DocumentReading& reading,
                       Render render)
{
    std::ofstream out;
    if (!Create(out, page)) return {{}, std::string(kCannotCreatePage)};
    try {
        const DocumentText document = ReadDocumentText(documentPath, reading);
        if (!document.text) return Failed(out, page, "Can't open :" + documentPath + ": " + document.whyNot);
        if (!Write(out, render(document))) return Failed(out, page, std::string(kCannotCreatePage));
    } catch (const std::bad_alloc&) {
        return Failed(out, page, std::string(kOutOfMemory));
    }
    return {page, {}};
}

}  // namespace

std::string TextDocumentPage(std::string_view text, std::string_view documentPath, const PagePhrases& phrases,
                             DisplayMode mode, const PageSource& source)
{
    const std::string document = InTextMode(text);
    std::string page = PageHeader(documentPath, mode, source) + "<blockquote>\n<p>";
    const CPhraseColourer colourer(phrases);
    const auto colour = [&](std::string_view sentence) { return colourer.Colour(sentence, TextKind::PlainText); };
    CSentenceReader sentences(document);
    int passedOver = 0;  // sentences not written since the last one written
    std::string lastPassedOver;
    while (!sentences.AtEnd()) {
        const std::string_view sentence = sentences.Next();
        if (mode == DisplayMode::FullText) {
            page += colour(sentence);
        } else if (!colourer.HoldsKeyphrase(sentence)) {
            lastPassedOver = colour(sentence);
            ++passedOver;
        } else {
            if (passedOver > 1) page += "\t   ......   \t";
            if (passedOver >= 1) page += lastPassedOver;
            page += colour(sentence);
            // The sentence after a relevant one is its context, whatever it holds.
            if (!sentences.AtEnd()) page += colour(sentences.Next());
            passedOver = 0;
        }
    }
    return page += kPageFooter;
}

std::string HtmlDocumentPage(std::string_view html, const PagePhrases& phrases)
{
    // The page was decoded to UTF-8 when read: the first declaration a browser meets is the one it
    // follows, so this one goes before whatever the page itself declares.
    return "<meta charset=\"utf-8\">\n" + PhraseMarkStyle() + ColourPhrases(UpToEndMark(html), TextKind::Html, phrases);
}

std::string HtmlRelevantSentencesPage(std::string_view html, std::string_view documentPath, const PagePhrases& phrases)
{
    // Markup is no sentence: the sentences are read from the text the keyphrases came from.
    return TextDocumentPage(HtmlDocumentText(html), documentPath, phrases, DisplayMode::RelevantSentences);
}

std::string LocalPageCopy(std::string_view text)
{
    const std::string lines = InTextMode(text);
    std::string page = "<html><head><meta charset=\"utf-8\"></head><body>";
    page.reserve(lines.size() + lines.size() / 16 + 64);
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        page += "<p>";
        // The copy is a page: a line's own '<' and '&' must stay text.
        AppendPageText(page, std::string_view(lines).substr(start, end - start));
        page += '\n';
        start = end + 1;
    }
    return page += "</body></html>";
}

std::string RelevantParagraphPage(std::string_view pageCopy, std::string_view documentPath,
                                  const std::vector<std::string>& keyphrases)
{
    CParagraphReader paragraphs(pageCopy);
    paragraphs.SkipToBody();
    std::string page = PageHeader(documentPath, DisplayMode::RelevantSentences) + "<blockquote><p>\n";
    const CPhraseColourer relevance(PagePhrases{keyphrases, {}, {}});
    while (!paragraphs.AtEnd()) {
        const std::string paragraph = paragraphs.Next();
        if (relevance.HoldsKeyphrase(paragraph)) page += "  ......  <br>" + paragraph + "  ......  <br>";
    }
    return page += kPageFooter;
}

CDocumentPages::CDocumentPages(std::filesystem::path workFolder, DocumentReading reading)
    : temp_(std::move(workFolder) / "temp"), reading_(std::move(reading))
{
}

std::filesystem::path CDocumentPages::NextPagePath(int& pageCounter) const
{
    return temp_ / ("temp" + std::to_string(pageCounter++) + ".html");
}

std::filesystem::path CDocumentPages::NextDocumentListPath(int& pageCounter) const
{
    return temp_ / ("doclist" + std::to_string(pageCounter++) + ".html");
}

RenderedPage CDocumentPages::WriteDocumentList(std::string_view page, int& pageCounter) const
{
    const fs::path file = NextDocumentListPath(pageCounter);
    std::ofstream out;
    if (!Create(out, file) || !Write(out, page)) return Failed(out, file, "Cannot write the page " + file.string());
    return {file, {}};
}

std::filesystem::path CDocumentPages::PageCopyPath() const
{
    return temp_ / "Htemp.html";
}

RenderedPage CDocumentPages::RenderTextDocument(const std::string& documentPath, const PagePhrases& phrases,
                                                DisplayMode mode, int& pageCounter) const
{
    return WritePage(NextPagePath(pageCounter), documentPath, reading_, [&](const DocumentText& document) {
        return TextDocumentPage(*document.text, documentPath, phrases, mode, {document.format, document.pages});
    });
}

RenderedPage CDocumentPages::RenderHtmlDocument(const std::string& documentPath, const PagePhrases& phrases,
                                                DisplayMode mode, int& pageCounter) const
{
    return WritePage(NextPagePath(pageCounter), documentPath, reading_, [&](const DocumentText& document) {
        // A downloaded page that is really a PDF or office file shows the text read from it.
        if (document.format != DocumentFormat::Text)
            return TextDocumentPage(*document.text, documentPath, phrases, mode, {document.format, document.pages});
        return mode == DisplayMode::FullText ? HtmlDocumentPage(*document.text, phrases)
                                             : HtmlRelevantSentencesPage(*document.text, documentPath, phrases);
    });
}

RenderedPage CDocumentPages::RenderRelevantParagraphs(const std::string& documentPath,
                                                      const std::vector<std::string>& keyphrases,
                                                      int& pageCounter) const
{
    std::string copy;
    try {
        const std::optional<std::string> document = ReadDocumentText(documentPath, reading_).text;
        if (!document) return {};
        copy = LocalPageCopy(*document);
    } catch (const std::bad_alloc&) {
        return {{}, std::string(kOutOfMemory)};
    }
    std::ofstream copyOut;
    if (!Create(copyOut, PageCopyPath()) || !Write(copyOut, copy)) return {};

    constexpr std::string_view kCannotCreate = "Can't open temp.html";
    const fs::path page = NextPagePath(pageCounter);
    std::ofstream out;
    if (!Create(out, page)) return {{}, std::string(kCannotCreate)};
    try {
        if (!Write(out, RelevantParagraphPage(copy, documentPath, keyphrases)))
            return Failed(out, page, std::string(kCannotCreate));
    } catch (const std::bad_alloc&) {
        return Failed(out, page, std::string(kOutOfMemory));
    }
    return {page, {}};
}
