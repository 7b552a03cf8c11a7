/*
 * Cuts addresses, titles and descriptions out of the engines' replies by searching for fixed
 * pieces of markup, with no HTML parser. Each scraper walks forward through the text, a position
 * found for one field being the start of the search for the next, so the order of the searches
 * mirrors the order in the page. A search that finds nothing gives -1, and the loops use this, or
 * a position that no longer grows, to stop. Description pages are built only when asked for. The
 * addresses are returned as found, and filtering is left to the caller.
 */
#include "web/EngineScrapers.h"

#include "web/PageScan.h"
#include "web/ResultPages.h"

namespace {

constexpr std::string_view kQuote = "\"";
constexpr std::string_view kGoogleDescription = "<span class=f><font size=-1>Description:</font></span>";
constexpr std::string_view kNcbiRowMarker = "<input name=\"uid\" type=\"checkbox\"";
constexpr std::string_view kLycosMarker = "color=\"#999999\">";

// Matches the two plain lower-case tags exactly; a bold tag with attributes stays.
std::string WithoutBold(std::string_view text)
{
    return RemoveAll(RemoveAll(text, "<b>"), "</b>");
}

/// The pieces of a Google result block, each ending just after a "<br>"; cutting stops at a "<br>"
/// that starts the rest, or when there is none.
std::vector<std::string> CutSegments(std::string_view block)
{
    std::vector<std::string> segments;
    // The view shrinks with each piece, so br is measured from the start of the rest.
    // "a<br>b<br><br>c<br>" gives "a<br>" and "b<br>"; the empty line at the front of the rest
    // then ends the cutting and "c" is dropped.
    for (std::size_t br = block.find("<br>"); br != std::string_view::npos && br > 0; br = block.find("<br>")) {
        segments.emplace_back(block.substr(0, br + 4));
        block.remove_prefix(br + 4);
    }
    return segments;
}

/// A segment of a Google result block as its description page shows it, or nothing when it is
/// left out (a link to similar pages without its address line, a file-format note).
std::optional<std::string> KeptGoogleSegment(std::string segment, GooglePageKind kind)
{
    // Such a segment is cut down to its green address line, which drops the links around it. The 7
    // is the length of "</font>", so the closing tag is kept.
    if (Find(segment, "<a class=fl") != -1) {
        const Position green = Find(segment, "<font color=#008000>");
        if (green == -1) return {};
        segment = Part(segment, green, Find(segment, "</font>", green) + 7);
    }
    if (Find(segment, "<font color=#6f6f6f>File Format") > 0) return {};
    if (segment.starts_with(kGoogleDescription)) segment = RemoveAll(segment, kGoogleDescription);
    segment = WithoutBold(segment);
    if (kind == GooglePageKind::SearchBar) {
        const Position handler = Find(segment, "onmousedown");
        if (handler != -1) {
            // Covers the handler up to its ")" and one character more, the closing quote: a
            // handler at 10 with ")" at 30 removes 22 characters.
            const Position count = Find(segment, ")") - handler + 2;
            // A ")" that lies before the handler can make the count negative: 5 against 10 gives
            // -3. Cast to an unsigned size, that would erase the whole rest of the segment.
            if (count > 0) segment.erase(static_cast<std::size_t>(handler), static_cast<std::size_t>(count));
        }
    }
    return segment;
}

/// The standard-layout page of a result whose title and description lie at these positions.
std::string StandardPage(std::string_view text, Position titleStart, Position titleEnd, Position descriptionStart,
                         Position descriptionEnd)
{
    return StandardLayoutPage(Part(text, titleStart, titleEnd), Part(text, descriptionStart, descriptionEnd));
}

}  // namespace

std::vector<ScrapedResult> ScrapeGooglePage(std::string_view page, GooglePageKind kind, bool describe)
{
    const Position divStart = Find(page, "<div");
    // Only the first div is read, its closing tag of 6 characters included, so "</div>" can later
    // mark the end of the last result.
    const std::string text = Part(page, divStart, Find(page, "</div>", divStart) + 6);
    std::vector<ScrapedResult> results;
    Position a = 0;
    for (Position previous = -1;;) {
        const Position b = Find(text, "<p", a);
        // When a closing mark is missing, the next search may start too early and find the same or
        // an earlier paragraph. Requiring b to grow turns this into an end instead of an endless
        // loop.
        if (b == -1 || b <= previous) break;
        previous = b;
        const Position r = Find(text, "<a href=", b) + 8;
        const Position tagEnd = Find(text, ">", r);
        // On the search bar's page the address is followed by an "onmousedown" handler; a link
        // without one is read as on the dialog's page, the shape Google sends today.
        const Position handler = kind == GooglePageKind::SearchBar ? Find(text, "onmousedown", r) : -1;
        // A handler behind the end of the tag belongs to a later link and must not stretch this
        // address.
        const bool handled = handler != -1 && handler < tagEnd;
        ScrapedResult result;
        // With a handler, the address ends one character before it, which leaves out the
        // separating space.
        result.address = Part(text, r, handled ? handler - 1 : tagEnd);
        a = handled ? handler : tagEnd;
        if (describe) {
            const Position f = Find(text, "</a>", tagEnd + 1);
            const std::string title = WithoutBold(Part(text, tagEnd + 1, f));
            // The result block reaches to the next paragraph, or to the end of the div for the
            // last result. The next round starts there.
            a = Find(text, "<p", f);
            if (a == -1) a = Find(text, "</div>", b);
            std::vector<std::string> kept;
            // The added "<br>" closes the last piece, which CutSegments would otherwise leave out.
            for (std::string& segment : CutSegments(Part(text, b, a) + "<br>"))
                if (auto shown = KeptGoogleSegment(std::move(segment), kind)) kept.push_back(std::move(*shown));
            result.descriptionPage = GoogleLayoutPage(title, kept);
        }
        results.push_back(std::move(result));
    }
    return results;
}

std::vector<ScrapedResult> ScrapeYahooPage(std::string_view page, bool describe)
{
    const Position matches = Find(page, "Web Page Matches");
    const Position listStart = Find(page, "<ol ", matches + 16);
    const Position listEnd = Find(page, "</ol>", listStart);
    // The list counts only if it follows the heading and is closed, so other lists on the page are
    // not taken for results.
    if (matches == -1 || listStart == -1 || listEnd == -1) return {};
    const std::string text = Part(page, listStart, listEnd + 5);
    std::vector<ScrapedResult> results;
    for (Position h = Find(text, "<li>"), previous = -1; h != -1 && h > previous;) {
        previous = h;
        Position s = Find(text, "href=", h) + 5;
        // The opening quote is optional. The end is the first space, quote or ">", which fits
        // quoted and bare addresses alike.
        if (CharAt(text, s) == '"' || CharAt(text, s) == '\'') ++s;
        Position e = FindFirstOf(text, " '\">", s);
        ScrapedResult result{Part(text, s, e), {}};
        // Keeps what follows the first "*", as in "abc*def", which becomes "def"; an address
        // without one is unchanged.
        if (const Position star = Find(result.address, "*"); star > 0) result.address.erase(0, star + 1);
        if (describe) {
            const Position t = Find(text, ">", e) + 2;
            const Position u = Find(text, "</a>", t);
            const Position d = Find(text, "</big>", u + 4) + 6;
            const Position g = Find(text, "<br>", d);
            const std::string line = Part(text, d, g);
            std::optional<std::string> description;
            // The description is what follows the first dash on the line. Without a dash the
            // optional stays empty, which the layout function receives as no description at all.
            if (const Position dash = Find(line, "-"); dash > 0) description = line.substr(dash + 1);
            result.descriptionPage = StandardLayoutPage(Part(text, t, u), description);
            // Moves the next search behind the description, so that its text is not scanned for
            // list items.
            e = g;
        }
        results.push_back(std::move(result));
        h = Find(text, "<li>", e + 4);
    }
    return results;
}

std::vector<ScrapedResult> ScrapeExcitePage(std::string_view page, bool describe)
{
    std::vector<ScrapedResult> results;
    Position o = 0;
    // Results are found by their running number. The first number that is missing ends the loop,
    // so results after a gap are not read.
    for (int i = 1;; ++i) {
        const Position r = Find(page, std::to_string(i) + ".&nbsp;&nbsp;", o);
        if (r == -1) break;
        const Position t = Find(page, ">", r) + 1;
        const Position u = Find(page, "<", t);
        const Position d = Find(page, "<br>", u) + 4;
        const Position v = Find(page, "<", d);
        // The address is read from the visible text behind the description, not from the link, and
        // ends at the next tag.
        const Position x = Find(page, "http://", v);
        o = Find(page, "<", x);
        results.push_back({Part(page, x, o), describe ? StandardPage(page, t, u, d, v) : std::string()});
    }
    return results;
}

std::vector<ScrapedResult> ScrapeVivisimoReply(std::string_view reply, bool describe)
{
    const Position tree = Find(reply, "Tree Data");
    if (tree == -1) return {};
    // The tree's header: F( and three commas, then its quoted label; the items follow its line.
    const Position header = Find(reply, "F(", tree + 9);
    const Position c1 = Find(reply, ",", header + 2);
    const Position c2 = Find(reply, ",", c1 + 1);
    const Position c3 = Find(reply, ",", c2 + 1);
    const Position labelStart = Find(reply, kQuote, c3 + 1) + 1;
    const Position labelEnd = Find(reply, kQuote, labelStart);
    std::vector<ScrapedResult> results;
    for (Position s = Find(reply, "\n", labelEnd) + 1;;) {
        const Position e = Find(reply, "\n", s);
        // A last line without a line break is not read, so an item cut off at the end of a partial
        // reply is left out.
        if (e == -1) break;
        const std::string line = Part(reply, s, e);
        s = e + 1;
        if (!line.starts_with("I(") || Find(line, "http://") <= 0) continue;
        const Position fieldStart = Find(line, kQuote) + 1;
        // An item whose first quoted field has an underscore after its first character is passed
        // over: "a_b" is skipped, "_ab" is kept.
        if (Find(Part(line, fieldStart, Find(line, kQuote, fieldStart)), "_") > 0) continue;
        const Position u = Find(line, "http://");
        ScrapedResult result{Part(line, u, Find(line, kQuote, u)), {}};
        if (describe) {
            const Position t1 = Find(line, kQuote, Find(line, ",", u) + 1) + 1;
            const Position d1 = Find(line, kQuote, Find(line, ",", t1) + 1) + 1;
            result.descriptionPage = StandardPage(line, t1, Find(line, kQuote, t1), d1, Find(line, kQuote, d1));
        }
        results.push_back(std::move(result));
    }
    return results;
}

std::vector<ScrapedResult> ScrapeNcbiReply(std::string_view reply, bool describe)
{
    std::vector<ScrapedResult> results;
    // Ends both when no row is left and when the search falls back to a row already read.
    for (Position b = Find(reply, kNcbiRowMarker), previous = 0; b > previous;) {
        previous = b;
        Position h = Find(reply, "<a href=", b) + 8;
        if (CharAt(reply, h) == '"') ++h;
        Position e = Find(reply, kQuote, h);
        // Removing "amp;" turns "a&amp;b" into "a&b", the form needed outside HTML.
        ScrapedResult result{RemoveAll(Part(reply, h, e), "amp;"), {}};
        if (describe) {
            const Position t1 = Find(reply, ">", e) + 1;
            const Position t2 = Find(reply, "<", t1);
            const Position d1 = Find(reply, "<dd>", t2) + 4;
            // The end of the description replaces the end of the address, so the next row is
            // sought behind both.
            e = Find(reply, "</dd>", d1);
            result.descriptionPage = StandardPage(reply, t1, t2, d1, e);
        }
        results.push_back(std::move(result));
        b = Find(reply, kNcbiRowMarker, e);
    }
    return results;
}

std::optional<std::string> InfoSeekLineAddress(std::string_view line)
{
    const Position p = Find(line, "<br><em>");
    if (p == -1) return {};
    return "http://" + Part(line, p + 8, Find(line, "<", p + 8));
}

// Unlike on the InfoSeek page, the text behind the marker is returned as it stands, with no scheme
// added. Only the first marker on a line is read.
std::optional<std::string> LycosLineAddress(std::string_view line)
{
    const Position p = Find(line, kLycosMarker);
    if (p == -1) return {};
    const Position start = p + static_cast<Position>(kLycosMarker.size());
    return Part(line, start, Find(line, "<", start));
}
