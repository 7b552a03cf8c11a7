// Fuzz target for the pages of the document text view: the phrase colouring of plain text and HTML,
// the text and HTML document pages, and the local page copy with its relevant paragraphs. Taking out
// the font tags the colouring inserted (and, in plain text, undoing the escapes) must give the
// document back; those tags must neither nest nor overlap, each must wrap whole words of a phrase of
// its colour, none may land in HTML markup, and a text's relevance must agree with the keyphrases
// the colouring finds.
//
// The bytes before the first NUL name the phrases, split at '|': "+phrase" is a user phrase,
// "=phrase" a keyphrase the thesaurus knows, "~phrase" known only, "@path" the document's path, any
// other entry a keyphrase. The rest is the document. Without a NUL the whole input is the document,
// coloured with a few fixed phrases, so that the sample documents seed this target too.
//
// Built with libFuzzer by scripts/fuzz (clang); the test suite replays the seed corpus through the
// same function with ReplayMain.cpp.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/Characters.h"
#include "views/DocumentPages.h"
#include "views/PhraseColouring.h"

namespace {

/// Stops the run on a broken property, naming it so that the crash report says which.
void Require(bool holds, const char* property)
{
    if (holds) return;
    std::fprintf(stderr, "page rendering: %s\n", property);
    __builtin_trap();
}

constexpr std::size_t kMaxPhrases = 12;
constexpr std::size_t kMaxPhraseLength = 48;
constexpr char kEndOfDocument = static_cast<char>(0xFF);
constexpr std::string_view kOpeningTagStart = "<font color=\"";
constexpr std::string_view kClosingTag = "</font>";
constexpr std::array kColours = {kNewPhraseColour, kUserPhraseColour, kKnownPhraseColour};
constexpr std::string_view kTextPageOpening = "<blockquote>\n<p>";
constexpr std::string_view kParagraphPageOpening = "<blockquote><p>\n";
constexpr std::string_view kPageFooter = "</p></blockquote>\n</body>\n</html>\n";
constexpr std::string_view kParagraphMarker = "  ......  ";

/// The phrases, document path and document one input stands for.
struct FuzzInput {
    PagePhrases phrases;
    std::string documentPath = "/home/reader/<draft> & notes.txt";
    std::string_view document;
};

/// Splits the input as the header comment says; at most kMaxPhrases entries of kMaxPhraseLength bytes.
FuzzInput ReadInput(std::string_view bytes)
{
    FuzzInput input;
    const std::size_t end = bytes.find('\0');
    if (end == std::string_view::npos) {
        input.phrases = {{"keyphrase", "Index", "subject indexing"}, {"index"}, {"the"}};
        input.document = bytes;
        return input;
    }
    input.document = bytes.substr(end + 1);
    std::string_view header = bytes.substr(0, end);
    for (std::size_t count = 0; count < kMaxPhrases; ++count) {
        const std::size_t bar = std::min(header.find('|'), header.size());
        std::string_view entry = header.substr(0, std::min(bar, kMaxPhraseLength));
        header.remove_prefix(std::min(bar + 1, header.size()));
        const char kind = entry.empty() ? ' ' : entry.front();
        if (kind == '+' || kind == '=' || kind == '~' || kind == '@') entry.remove_prefix(1);
        std::string phrase(entry);
        switch (kind) {
            case '+':
                input.phrases.userPhrases.push_back(std::move(phrase));
                break;
            case '=':
                input.phrases.known.push_back(phrase);
                input.phrases.keyphrases.push_back(std::move(phrase));
                break;
            case '~':
                input.phrases.known.push_back(std::move(phrase));
                break;
            case '@':
                input.documentPath = std::move(phrase);
                break;
            default:
                input.phrases.keyphrases.push_back(std::move(phrase));
        }
        if (header.empty()) break;
    }
    return input;
}

/// The bytes an HTML document page shows: those before the first 0xFF byte.
std::string_view BeforeEndMark(std::string_view text)
{
    return text.substr(0, std::min(text.find(kEndOfDocument), text.size()));
}

/// CR LF read as LF, as the text pages read documents.
std::string CrLfAsLf(std::string_view bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
    return text;
}

/// The pieces a text page colours one by one: the text up to and including each '.', '?' or '!',
/// or up to a 0xFF byte, which is dropped.
std::vector<std::string_view> Sentences(std::string_view text)
{
    std::vector<std::string_view> sentences;
    while (!text.empty()) {
        const std::size_t mark = text.find_first_of(std::string_view(".?!\xFF", 4));
        if (mark == std::string_view::npos) {
            sentences.push_back(text);
            break;
        }
        sentences.push_back(text.substr(0, text[mark] == kEndOfDocument ? mark : mark + 1));
        text.remove_prefix(mark + 1);
    }
    return sentences;
}

/// The pieces of a text between runs of white space.
std::vector<std::string_view> BlankSeparated(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t at = 0;
    while (at < text.size()) {
        if (IsWhiteSpace(text[at]) ||
            (!IsAscii(text[at]) && IsSpaceBeyondAscii(FirstCharacter(text.substr(at)).code))) {
            at += IsWhiteSpace(text[at]) ? 1 : FirstCharacter(text.substr(at)).size;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !IsWhiteSpace(text[end]) &&
               (IsAscii(text[end]) || !IsSpaceBeyondAscii(FirstCharacter(text.substr(end)).code)))
            end += IsAscii(text[end]) ? 1 : FirstCharacter(text.substr(end)).size;
        pieces.push_back(text.substr(at, end - at));
        at = end;
    }
    return pieces;
}

/// The phrases each colour may wrap, in lower case, as their pieces between white space.
class CColourPhrases {
public:
    explicit CColourPhrases(const PagePhrases& phrases)
    {
        std::vector<std::string> known;
        for (const auto& phrase : phrases.known) known.push_back(MatchingForm(phrase));
        for (const auto& phrase : phrases.keyphrases) {
            const bool isKnown = std::find(known.begin(), known.end(), MatchingForm(phrase)) != known.end();
            (isKnown ? known_ : new_).push_back(ToLowerKeepingOffsets(phrase));
        }
        for (const auto& phrase : phrases.userPhrases) user_.push_back(ToLowerKeepingOffsets(phrase));
    }

    /// Whether the text is a phrase of the colour, but for white space and inflections: as many
    /// pieces between white space, each beginning as the phrase's piece does short of its last byte
    /// (inflections change no more of a word).
    bool Wraps(std::string_view colour, std::string_view text) const
    {
        const auto& phrases = colour == kNewPhraseColour ? new_ : colour == kKnownPhraseColour ? known_ : user_;
        const std::string lower = ToLowerKeepingOffsets(text);
        const std::vector<std::string_view> pieces = BlankSeparated(lower);
        return std::any_of(phrases.begin(), phrases.end(), [&](const std::string& phrase) {
            const std::vector<std::string_view> phrasePieces = BlankSeparated(phrase);
            if (phrasePieces.size() != pieces.size()) return false;
            for (std::size_t k = 0; k < pieces.size(); ++k)
                if (!pieces[k].starts_with(phrasePieces[k].substr(0, phrasePieces[k].size() - 1))) return false;
            return true;
        });
    }

private:
    std::vector<std::string> new_;
    std::vector<std::string> known_;
    std::vector<std::string> user_;
};

/// Whether a word (letters and digits) goes on across the boundary at `at` of the text.
bool InsideWord(std::string_view text, std::size_t at)
{
    return at > 0 && at < text.size() && IsLetterOrDigit(LastCharacter(text.substr(0, at)).code) &&
           IsLetterOrDigit(FirstCharacter(text.substr(at)).code);
}

/// What a pair of inserted font tags wrapped: positions in the text without the tags.
struct Span {
    std::size_t start;
    std::size_t end;
    std::string_view colour;
};

/// A coloured page taken apart: its text without the inserted font tags, and their pairs.
struct Decoded {
    std::string text;
    std::vector<Span> spans;
};

/// Pairs the inserted tags in the order they are read: each closing tag closes the last one opened.
class CTagPairs {
public:
    explicit CTagPairs(Decoded& decoded) : decoded_(decoded) {}

    void Open(std::string_view colour) { open_.push_back({decoded_.text.size(), 0, colour}); }

    void Close()
    {
        Require(!open_.empty(), "an inserted </font> with no font tag open");
        Span span = open_.back();
        open_.pop_back();
        span.end = decoded_.text.size();
        decoded_.spans.push_back(span);
    }

    void Finish() const { Require(open_.empty(), "an inserted font tag left open"); }

private:
    Decoded& decoded_;
    std::vector<Span> open_;
};

/// The font tag the colouring writes that starts at `at`: its colour, or empty for a closing tag.
std::optional<std::string_view> FontTagAt(std::string_view page, std::size_t at, std::size_t& length)
{
    if (page.substr(at, kClosingTag.size()) == kClosingTag) {
        length = kClosingTag.size();
        return std::string_view{};
    }
    if (page.substr(at, kOpeningTagStart.size()) != kOpeningTagStart) return std::nullopt;
    const std::size_t colourAt = at + kOpeningTagStart.size();
    for (const std::string_view colour : kColours) {
        if (page.substr(colourAt, colour.size()) == colour && page.substr(colourAt + colour.size(), 2) == "\">") {
            length = kOpeningTagStart.size() + colour.size() + 2;
            return colour;
        }
    }
    return std::nullopt;
}

/// Undoes the escape at `at` of a byte written as page text ("&amp;", "&lt;", "&gt;" or the "<br>\n"
/// of a line feed); false when none starts there.
bool TakeEscape(std::string_view page, std::size_t& at, std::string& text)
{
    constexpr std::array<std::pair<std::string_view, char>, 4> kEscapes = {
        {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"<br>\n", '\n'}}};
    for (const auto& [escape, c] : kEscapes) {
        if (page.substr(at, escape.size()) == escape) {
            text += c;
            at += escape.size();
            return true;
        }
    }
    return false;
}

/// Reads text written into a page, one byte or escape at `at`.
void TakePageText(std::string_view page, std::size_t& at, std::string& text)
{
    if (TakeEscape(page, at, text)) return;
    const char c = page[at++];
    Require(c != '&', "page text with an unescaped '&'");
    Require(c != '<', "page text with a '<' that starts no inserted tag and no <br>");
    Require(c != '>' && c != '\n', "page text with an unescaped '>' or line feed");
    text += c;
}

/// Reads a plain-text colouring: every '<' in it starts an inserted tag or the "<br>\n" of a line
/// feed, and every '&' and '>' of the text is escaped.
Decoded DecodePlainPage(std::string_view page)
{
    Decoded decoded;
    CTagPairs pairs(decoded);
    std::size_t at = 0;
    while (at < page.size()) {
        std::size_t length = 0;
        if (const auto tag = FontTagAt(page, at, length)) {
            if (tag->empty())
                pairs.Close();
            else
                pairs.Open(*tag);
            at += length;
        } else {
            TakePageText(page, at, decoded.text);
        }
    }
    pairs.Finish();
    return decoded;
}

/// Reads an HTML colouring of `html` against it. A font tag of the document itself is markup, so
/// no phrase starts in it: only inserted closing tags can stand in front of one, and they come
/// before those of the document.
Decoded DecodeHtmlPage(std::string_view page, std::string_view html)
{
    Decoded decoded;
    CTagPairs pairs(decoded);
    std::size_t at = 0;
    std::size_t in = 0;  // in the document
    while (at < page.size()) {
        std::size_t length = 0;
        const auto tag = FontTagAt(page, at, length);
        if (tag && tag->empty()) {
            std::size_t inPage = 0;
            std::size_t inHtml = 0;
            while (page.substr(at + inPage * length, length) == kClosingTag) ++inPage;
            while (html.substr(in + inHtml * length, length) == kClosingTag) ++inHtml;
            Require(inPage >= inHtml, "an HTML page lost a </font> of its document");
            for (std::size_t k = inHtml; k < inPage; ++k) pairs.Close();
            decoded.text.append(html.substr(in, inHtml * length));
            in += inHtml * length;
            at += inPage * length;
        } else if (tag && html.substr(in, length) != page.substr(at, length)) {
            pairs.Open(*tag);
            at += length;
        } else {
            Require(in < html.size() && page[at] == html[in],
                    "an HTML page that is not its document once the inserted font tags are taken out");
            decoded.text += html[in++];
            ++at;
        }
    }
    Require(in == html.size(), "an HTML page that lost the end of its document");
    pairs.Finish();
    return decoded;
}

/// The bytes of an HTML text that are markup however the rest of it reads: from each '<' that opens
/// a tag, comment or declaration to the next '>', and entity references. The colouring finds more
/// (quoted '>', script contents); this catches a tag put where it plainly must not be.
std::vector<char> SureMarkup(std::string_view html)
{
    const std::size_t size = html.size();
    std::vector<int> edges(size + 1, 0);
    std::size_t nextClose = size;
    for (std::size_t p = size; p-- > 0;) {
        if (html[p] == '>') nextClose = p;
        if (html[p] == '<' && p + 1 < size &&
            (IsAsciiLetter(html[p + 1]) || html[p + 1] == '/' || html[p + 1] == '!' || html[p + 1] == '?')) {
            ++edges[p];
            --edges[std::min(nextClose + 1, size)];
        }
    }
    for (std::size_t p = 0; p < size; ++p) {
        if (html[p] != '&') continue;
        std::size_t end = p + 1;
        while (end < size && (IsAsciiLetterOrDigit(html[end]) || html[end] == '#')) ++end;
        if (end > p + 1 && end < size && html[end] == ';') {
            ++edges[p];
            --edges[end + 1];
        }
    }
    std::vector<char> markup(size);
    int depth = 0;
    for (std::size_t p = 0; p < size; ++p) markup[p] = (depth += edges[p]) > 0;
    return markup;
}

/// Each span wraps a phrase of its colour, overlaps no other span, and in HTML wraps no markup.
void CheckSpans(const Decoded& decoded, const CColourPhrases& colours, const std::vector<char>& markup = {})
{
    std::vector<Span> spans = decoded.spans;
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    for (std::size_t k = 1; k < spans.size(); ++k)
        Require(spans[k - 1].end <= spans[k].start, "coloured phrases that overlap");
    for (const Span& span : decoded.spans) {
        const std::string_view wrapped = std::string_view(decoded.text).substr(span.start, span.end - span.start);
        Require(colours.Wraps(span.colour, wrapped), "a font tag that wraps no phrase of its colour");
        if (!markup.empty())
            Require(std::none_of(markup.begin() + static_cast<std::ptrdiff_t>(span.start),
                                 markup.begin() + static_cast<std::ptrdiff_t>(span.end), [](char m) { return m; }),
                    "a phrase coloured inside HTML markup");
    }
}

/// Each span of one colouring begins and ends between words. (A text page colours sentence by
/// sentence, and the 0xFF byte that ends one vanishes: there the words before and after it meet.)
void CheckWholeWords(const Decoded& decoded)
{
    for (const Span& span : decoded.spans)
        Require(!InsideWord(decoded.text, span.start) && !InsideWord(decoded.text, span.end),
                "a phrase coloured from or to the inside of a word");
}

/// The first phrase listed that holds more than white space, in lower case, without white space at
/// its ends.
std::string FirstPhrase(const PagePhrases& phrases)
{
    for (const auto* list : {&phrases.keyphrases, &phrases.userPhrases})
        for (const auto& phrase : *list)
            if (const std::string lower = ToLowerKeepingOffsets(TrimWhiteSpace(phrase)); !lower.empty()) return lower;
    return {};
}

/// A plain-text colouring read as HTML, for a text holding no '<' and no '&'.
std::string AsHtmlColouring(std::string_view plain)
{
    std::string html;
    for (std::size_t at = 0; at < plain.size();) {
        if (plain.substr(at, 4) == "&gt;") {
            html += '>';
            at += 4;
        } else if (plain.substr(at, 5) == "<br>\n") {
            html += '\n';
            at += 5;
        } else {
            html += plain[at++];
        }
    }
    return html;
}

void CheckColouring(std::string_view text, const PagePhrases& phrases, const CColourPhrases& colours)
{
    const std::string plain = ColourPhrases(text, TextKind::PlainText, phrases);
    const std::string html = ColourPhrases(text, TextKind::Html, phrases);

    // A colourer keeps nothing of one text for the next, and moves whole.
    CPhraseColourer colourer(phrases);
    colourer.Colour(text.substr(text.size() / 2), TextKind::Html);
    const CPhraseColourer moved(std::move(colourer));
    Require(moved.Colour(text, TextKind::PlainText) == plain && moved.Colour(text, TextKind::Html) == html,
            "a colourer made once colours otherwise than ColourPhrases");

    std::string written;
    AppendPageText(written, text);
    Require(DecodePlainPage(written).text == text, "page text that does not read back as the text");

    const Decoded plainPage = DecodePlainPage(plain);
    Require(plainPage.text == text, "a plain-text colouring that is not its text once the tags are taken out");
    CheckSpans(plainPage, colours);
    CheckWholeWords(plainPage);
    const Decoded htmlPage = DecodeHtmlPage(html, text);
    CheckSpans(htmlPage, colours, SureMarkup(text));
    CheckWholeWords(htmlPage);

    // Where a phrase occurs as it is written, whole words, it is coloured or a longer phrase over it is.
    if (const std::string first = FirstPhrase(phrases); !first.empty()) {
        const std::string lowerText = ToLowerKeepingOffsets(text);
        for (std::size_t at = lowerText.find(first); at != std::string::npos; at = lowerText.find(first, at + 1)) {
            if (InsideWord(lowerText, at) || InsideWord(lowerText, at + first.size())) continue;
            Require(std::any_of(plainPage.spans.begin(), plainPage.spans.end(),
                                [&](const Span& span) { return span.start < at + first.size() && at < span.end; }),
                    "an occurrence of the first phrase left uncoloured");
        }
    }
    // With nothing that could be markup, HTML is coloured as plain text is.
    if (text.find_first_of("<&") == std::string_view::npos)
        Require(html == AsHtmlColouring(plain), "HTML without markup coloured otherwise than plain text");
}

/// The phrases of a page made ready once: all of them, and the keyphrases alone.
struct Colourers {
    CPhraseColourer page;
    CPhraseColourer keyphrases;
};

/// A text is relevant, whatever the user phrases, when there is no keyphrase (or one starting with
/// '<'), otherwise when the colouring of the keyphrases alone tags one in it.
void CheckRelevance(std::string_view text, const std::vector<std::string>& keyphrases, const Colourers& colourers)
{
    bool expected = true;
    if (!keyphrases.empty() && !(keyphrases.size() == 1 && keyphrases[0].starts_with('<')))
        expected = colourers.keyphrases.Colour(text, TextKind::PlainText).find(kOpeningTagStart) != std::string::npos;
    Require(colourers.page.HoldsKeyphrase(text) == expected,
            "a text's relevance disagrees with the keyphrases the colouring finds");
}

/// The part of a page inside its frame: the header naming the document (and on a page of relevant
/// sentences saying so), the legend and `opening`, and the footer.
std::string_view PageBody(std::string_view page, std::string_view documentPath, std::string_view opening,
                          DisplayMode mode)
{
    constexpr std::string_view kNameStart = "Document: ";
    const std::string kNameEnd = "</font></b></p>" +
                                 std::string(mode == DisplayMode::RelevantSentences ? kRelevantSentencesNotice : "") +
                                 PhraseLegend() + "<hr>\n";
    std::size_t nameAt = page.find(kNameStart);
    Require(nameAt != std::string_view::npos, "a page without its header");
    nameAt += kNameStart.size();
    const std::size_t nameEnd = page.find(kNameEnd, nameAt);
    Require(nameEnd != std::string_view::npos, "a page without its header");
    std::string name;
    for (std::size_t at = nameAt; at < nameEnd;) TakePageText(page.substr(0, nameEnd), at, name);
    Require(name == documentPath, "a page header that does not name the document");
    const std::string_view rest = page.substr(nameEnd + kNameEnd.size());
    Require(
        rest.size() >= opening.size() + kPageFooter.size() && rest.starts_with(opening) && rest.ends_with(kPageFooter),
        "a page without its frame");
    return rest.substr(opening.size(), rest.size() - opening.size() - kPageFooter.size());
}

void CheckTextPages(const FuzzInput& input, const CColourPhrases& colours, const Colourers& colourers)
{
    const std::string lines = CrLfAsLf(input.document);
    std::string document = lines;
    std::erase(document, kEndOfDocument);
    const std::string full = TextDocumentPage(input.document, input.documentPath, input.phrases, DisplayMode::FullText);
    const std::string relevant =
        TextDocumentPage(input.document, input.documentPath, input.phrases, DisplayMode::RelevantSentences);

    const Decoded fullBody =
        DecodePlainPage(PageBody(full, input.documentPath, kTextPageOpening, DisplayMode::FullText));
    Require(fullBody.text == document, "a full-text page that is not its document");
    CheckSpans(fullBody, colours);
    const Decoded relevantBody =
        DecodePlainPage(PageBody(relevant, input.documentPath, kTextPageOpening, DisplayMode::RelevantSentences));
    CheckSpans(relevantBody, colours);

    // The relevant sentences of an HTML document are text: every '<' on the page is a tag the
    // colouring put there or a line break.
    const std::string htmlSentences = HtmlRelevantSentencesPage(input.document, input.documentPath, input.phrases);
    CheckSpans(
        DecodePlainPage(PageBody(htmlSentences, input.documentPath, kTextPageOpening, DisplayMode::RelevantSentences)),
        colours);

    // Every relevant sentence shows, in order; when all are relevant the page is the full text.
    bool allRelevant = true;
    std::size_t from = 0;
    for (const std::string_view sentence : Sentences(lines)) {
        CheckRelevance(sentence, input.phrases.keyphrases, colourers);
        if (!colourers.page.HoldsKeyphrase(sentence)) {
            allRelevant = false;
            continue;
        }
        const std::size_t at = relevantBody.text.find(sentence, from);
        Require(at != std::string::npos, "a relevant sentence missing from the relevant-sentence page");
        from = at + sentence.size();
    }
    if (allRelevant)
        Require(PageBody(relevant, input.documentPath, kTextPageOpening, DisplayMode::RelevantSentences) ==
                    PageBody(full, input.documentPath, kTextPageOpening, DisplayMode::FullText),
                "all sentences relevant, yet the page is not the full text");
}

/// A page copy holds "<p>" and the line, written as page text, for each line of the document as
/// text mode reads it.
void CheckPageCopy(std::string_view document, std::string_view copy)
{
    constexpr std::string_view kOpening = "<html><head><meta charset=\"utf-8\"></head><body>";
    constexpr std::string_view kClosing = "</body></html>";
    Require(copy.size() >= kOpening.size() + kClosing.size() && copy.starts_with(kOpening) && copy.ends_with(kClosing),
            "a page copy without its frame");
    std::string_view lines = copy.substr(kOpening.size(), copy.size() - kOpening.size() - kClosing.size());
    std::string text;
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        Require(lines.starts_with("<p>") && end != std::string_view::npos, "a page copy line without its <p>");
        for (std::size_t at = 3; at < end;) TakePageText(lines.substr(0, end), at, text);
        text += '\n';
        lines.remove_prefix(end + 1);
    }
    std::string expected = CrLfAsLf(document);
    if (!expected.empty() && expected.back() != '\n') expected += '\n';
    Require(text == expected, "a page copy that is not its document line by line");
}

/// A paragraph page is a row of relevant paragraphs, each between two markers. Tags are dropped from
/// paragraphs, so the "<br>" of the markers is the only '<' between the frame.
void CheckParagraphPage(std::string_view page, const FuzzInput& input, const Colourers& colourers)
{
    std::string_view body = PageBody(page, input.documentPath, kParagraphPageOpening, DisplayMode::RelevantSentences);
    while (!body.empty()) {
        Require(body.starts_with(kParagraphMarker) && body.substr(kParagraphMarker.size()).starts_with("<br>"),
                "a paragraph page entry without its opening marker");
        body.remove_prefix(kParagraphMarker.size() + 4);
        const std::size_t br = body.find("<br>");
        Require(br != std::string_view::npos && br >= kParagraphMarker.size() &&
                    body.substr(br - kParagraphMarker.size(), kParagraphMarker.size()) == kParagraphMarker,
                "a paragraph page entry without its closing marker");
        const std::string_view paragraph = body.substr(0, br - kParagraphMarker.size());
        Require(paragraph.find_first_of(std::string_view("<\n\xFF", 3)) == std::string_view::npos,
                "a paragraph holding a '<', a line feed or the end mark");
        Require(!paragraph.starts_with(' ') && paragraph.find("  ") == std::string_view::npos,
                "a paragraph with a leading or doubled blank");
        Require(colourers.page.HoldsKeyphrase(paragraph), "an irrelevant paragraph on the paragraph page");
        body.remove_prefix(br + 4);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzInput input = ReadInput({reinterpret_cast<const char*>(data), size});
    const PagePhrases& phrases = input.phrases;
    const CColourPhrases colours(phrases);
    const Colourers colourers{CPhraseColourer(phrases),
                              CPhraseColourer(PagePhrases{phrases.keyphrases, phrases.known, {}})};

    CheckColouring(input.document, phrases, colours);
    CheckRelevance(input.document, phrases.keyphrases, colourers);

    // An HTML document ends at its first 0xFF byte.
    const std::string_view html = BeforeEndMark(input.document);
    const std::string htmlPage = HtmlDocumentPage(input.document, phrases);
    const std::string opening = "<meta charset=\"utf-8\">\n" + PhraseMarkStyle();
    Require(htmlPage.starts_with(opening), "an HTML page that does not declare UTF-8 and its phrase marks first");
    CheckSpans(DecodeHtmlPage(std::string_view(htmlPage).substr(opening.size()), html), colours, SureMarkup(html));

    CheckTextPages(input, colours, colourers);

    const std::string copy = LocalPageCopy(input.document);
    CheckPageCopy(input.document, copy);
    CheckParagraphPage(RelevantParagraphPage(copy, input.documentPath, phrases.keyphrases), input, colourers);
    CheckParagraphPage(RelevantParagraphPage(input.document, input.documentPath, phrases.keyphrases), input, colourers);
    return 0;
}
