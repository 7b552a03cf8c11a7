/*
 * Builds the HTML page that lists a term's documents, or all selected ones when there is no term,
 * and has it written out as a document list. WriteDocumentListPage drives the work: it gets the
 * title and the entries, turns each entry into a link or into the body of a stored result page,
 * and passes the finished text on. Body lines go one by one through BoldPathTerms. Searches run on
 * lower-cased copies while the output is cut from the original text, so ToLowerKeepingOffsets must
 * leave every byte at its offset.
 */
#include "hierarchy/DocumentListPage.h"

#include "app/KorvelDoc.h"
#include "app/TermIndex.h"
#include "extraction/TextSource.h"
#include "platform/Files.h"
#include "text/Characters.h"

#include <algorithm>
#include <fstream>

namespace {

/// The lines of a page as a text-mode read gives them.
std::vector<std::string_view> Lines(std::string_view text)
{
    // The views point into the caller's text, which must outlive them. A final line break adds no
    // empty line, but one in the middle does: "a\r\n\nb" gives "a", "" and "b".
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

/// Where the tag `open` ("<body" or "</body") starts in the lower-cased page from `from` on; a
/// longer name that begins alike ("<bodyguard>") is another tag.
std::size_t FindTag(std::string_view lower, std::string_view open, std::size_t from)
{
    for (std::size_t at = lower.find(open, from); at != std::string_view::npos; at = lower.find(open, at + 1)) {
        // The character after the name decides, and a name cut off by the end of the page still
        // counts as a tag.
        const std::size_t next = at + open.size();
        if (next == lower.size() || lower[next] == '>' || IsWhiteSpace(lower[next])) return at;
    }
    return std::string_view::npos;
}

/// What stands between the page's <body> tag (attributes and all) and </body>, whatever the line
/// breaks around them: downloaded pages are as compact as their sites write them. A page without
/// a body tag is all body.
std::string_view BodyOf(std::string_view page)
{
    // Offsets found in the lower-cased copy are applied to `page`, so the returned view refers to
    // the caller's page and not to this local string.
    const std::string lower = ToLowerKeepingOffsets(page);
    std::size_t start = 0;
    if (const std::size_t tag = FindTag(lower, "<body", 0); tag != std::string::npos) {
        const std::size_t close = lower.find('>', tag);
        // A body tag that is never closed with '>' leaves nothing to show, so the body starts at
        // the end of the page and comes out empty.
        start = close == std::string::npos ? page.size() : close + 1;
    }
    // Searching from `start` passes over a "</body" that stands before the body. Without a closing
    // tag the body runs to the end of the page.
    const std::size_t end = FindTag(lower, "</body", start);
    return page.substr(start, end == std::string::npos ? std::string_view::npos : end - start);
}

/// The lines of the page's body, each with its path terms in bold.
void AppendBody(std::string_view page, const std::vector<std::string>& pathList, std::string& out)
{
    for (std::string_view line : Lines(BodyOf(page))) {
        if (TrimWhiteSpace(line).empty()) continue;
        out += BoldPathTerms(std::string(line), pathList);
        out += '\n';
    }
}

/// Where the line's text is, between its tags: true for each byte outside "<...>".
std::vector<bool> OutsideTags(std::string_view line)
{
    // The brackets themselves count as part of the tag, hence the flag is set before the byte is
    // recorded and cleared after it: "a<b>c" gives true, false, false, false, true.
    std::vector<bool> outside(line.size(), true);
    bool inTag = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '<') inTag = true;
        outside[i] = !inTag;
        if (line[i] == '>') inTag = false;
    }
    return outside;
}

}  // namespace

std::vector<DocumentListEntry> DocumentListEntries(const std::vector<std::string>& selectedDocuments, const CTerm* term)
{
    std::vector<DocumentListEntry> entries;
    if (!term) {
        // The number is the index in the selected documents, the same numbering the occurrences
        // use, and WriteDocumentListPage later builds the result page's file name from it.
        for (std::size_t n = 0; n < selectedDocuments.size(); ++n)
            entries.push_back({static_cast<int>(n), selectedDocuments[n]});
        return entries;
    }
    for (const CTerm_Item& item : term->Occurrences()) {
        if (item.documentNumber < 0 || static_cast<std::size_t>(item.documentNumber) >= selectedDocuments.size())
            continue;
        entries.push_back({item.documentNumber, selectedDocuments[static_cast<std::size_t>(item.documentNumber)]});
    }
    return entries;
}

std::string DocumentListTitle(const CKorvelDoc& document, const CTerm* term)
{
    if (term) return term->Name();
    if (document.sourceMode == static_cast<int>(SourceMode::DownloadedPages))
        return document.searchKeywords.empty() ? std::string() : document.searchKeywords.front();
    return "Automatic Concept Hierarchy";
}

std::string BoldPathTerms(std::string line, const std::vector<std::string>& pathList)
{
    // Each term is a pass of its own over the line as the passes before it left it. The
    // lower-cased copy and the tag map are therefore made anew each time, and a term "b" does not
    // match inside a "<b>" added earlier.
    for (const std::string& pathTerm : pathList) {
        const std::string term = ToLowerKeepingOffsets(pathTerm);
        // An empty term would be found at every offset of the line.
        if (term.empty()) continue;
        const std::string lower = ToLowerKeepingOffsets(line);
        const std::vector<bool> outside = OutsideTags(lower);
        const std::string_view text(lower);
        std::string bolded;
        std::size_t copied = 0;
        // The search goes on one byte after each hit, so hits can overlap, and `at < copied` drops
        // one that starts inside text already in bold. For the term "a a" in "a a a", the hit at 0
        // sets `copied` to 3, the hit at 2 is dropped, and the result is "<b>a a</b> a".
        for (std::size_t at = text.find(term); at != std::string_view::npos; at = text.find(term, at + 1)) {
            const std::size_t end = at + term.size();
            const bool inText = std::all_of(outside.begin() + static_cast<std::ptrdiff_t>(at),
                                            outside.begin() + static_cast<std::ptrdiff_t>(end), [](bool b) { return b; });
            // The ends of the line count as word boundaries. The term "art" is bolded in "art,
            // music" but not in "part" or "arts".
            const bool wordStart = at == 0 || !IsLetterOrDigit(LastCharacter(text.substr(0, at)).code);
            const bool wordEnd = end == text.size() || !IsLetterOrDigit(FirstCharacter(text.substr(end)).code);
            if (at < copied || !inText || !wordStart || !wordEnd) continue;
            // The text is copied from `line` and not from the lower-cased copy, so "Data" found by
            // the term "data" keeps its capital.
            bolded.append(line, copied, at - copied);
            bolded += "<b>";
            bolded.append(line, at, term.size());
            bolded += "</b>";
            copied = end;
        }
        bolded.append(line, copied);
        line = std::move(bolded);
    }
    return line;
}

std::string DocumentListPage(std::string_view title, const std::vector<DocumentListEntry>& entries,
                             const std::vector<std::string>& pathList,
                             const std::function<std::optional<std::string>(int number)>& resultPage)
{
    std::string page = "<html>\n<meta charset=\"utf-8\">\n<title>";
    page += title;
    page += "</title>\n<head></head>\n<body>\n";
    for (const DocumentListEntry& entry : entries) {
        const std::string path = ToLowerCopy(entry.path);
        if (!path.starts_with("http://")) {
            page += "<p><a href=\"" + path + "\">" + path + "</a>\n";
            continue;
        }
        if (const auto result = resultPage(entry.number)) AppendBody(*result, pathList, page);
    }
    page += "</body>\n</html>";
    return page;
}

RenderedPage WriteDocumentListPage(const std::filesystem::path& workFolder, CKorvelDoc& document,
                                   const CTerm* term, const std::vector<std::string>& pathList)
{
    const std::filesystem::path temp = workFolder / "temp";
    // The page is complete before WriteDocumentList is called. The callback runs only for the
    // entries that are addresses; entry 7 is read from "H7.html" in the temp folder.
    const std::string page = DocumentListPage(
        DocumentListTitle(document, term), DocumentListEntries(document.selectedDocuments, term), pathList,
        [&](int number) { return ReadDocumentText(temp / ("H" + std::to_string(number) + ".html")).text; });
    return CDocumentPages(workFolder).WriteDocumentList(page, document.pageCounter);
}
