#include "hierarchy/DocumentListPage.h"

#include "app/KorvelDoc.h"
#include "app/TermIndex.h"
#include "extraction/TextSource.h"
#include "platform/Files.h"
#include "text/Characters.h"

#include <fstream>

namespace {

/// The lines of a page as a text-mode read gives them.
std::vector<std::string_view> Lines(std::string_view text)
{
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

/// The lines between the page's first "<body>" line and the next "</body>" line, each in bold.
void AppendBody(std::string_view page, const std::vector<std::string>& pathList, std::string& out)
{
    bool inBody = false;
    for (std::string_view line : Lines(page)) {
        if (!inBody) {
            inBody = EqualsIgnoringAsciiCase(line, "<body>");
            continue;
        }
        if (EqualsIgnoringAsciiCase(line, "</body>")) break;
        out += BoldPathTerms(std::string(line), pathList);
        out += '\n';
    }
}

}  // namespace

std::vector<DocumentListEntry> DocumentListEntries(const std::vector<std::string>& selectedDocuments, const CTerm* term)
{
    std::vector<DocumentListEntry> entries;
    if (!term) {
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
    for (const std::string& pathTerm : pathList) {
        const std::string term = ToLowerKeepingOffsets(pathTerm);
        if (term.empty()) continue;
        const std::string lower = ToLowerKeepingOffsets(line);
        std::size_t start = 0;
        // A line that opens with other text carries its link's text after the anchor tag.
        const std::size_t anchor = lower.find("<a");
        if (anchor != std::string::npos && anchor > 0) start = lower.find('>', anchor);
        if (start == std::string::npos) continue;
        const std::size_t at = lower.find(term, start);
        if (at == std::string::npos) continue;
        const std::size_t end = at + term.size();
        const std::string_view text(lower);
        const bool wordStart = at == 0 || !IsLetter(LastCharacter(text.substr(0, at)).code);
        const bool wordEnd = end + 1 >= lower.size() || !IsLetter(FirstCharacter(text.substr(end)).code);
        if (!wordStart || !wordEnd) continue;
        line.insert(end, "</b>");
        line.insert(at, "<b>");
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
    const std::string page = DocumentListPage(
        DocumentListTitle(document, term), DocumentListEntries(document.selectedDocuments, term), pathList,
        [&](int number) { return ReadDocumentText(temp / ("H" + std::to_string(number) + ".html")).text; });
    return CDocumentPages(workFolder).WriteDocumentList(page, document.pageCounter);
}
