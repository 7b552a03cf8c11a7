/*
 * Names, builds, stores and replaces the numbered HTML pages of the results. The layout functions
 * only return text, and WriteResultPage puts bytes on disk. New pages are prepared in a subfolder:
 * ClearDescriptions empties it, and InstallDescriptions later moves its numbered pages over the
 * old ones in the pages folder. A note beside the pages holds the query of the full texts;
 * installing removes it, so NoteFullTexts has to come afterwards. Failing to write or move a page
 * throws FileError, while failed deletions are passed over.
 */
#include "web/ResultPages.h"

#include "platform/Errors.h"
#include "text/Characters.h"

#include <charconv>
#include <fstream>
#include <iterator>

bool IsWebAddress(std::string_view address)
{
    return EqualsIgnoreCase(address.substr(0, 7), "http://") || EqualsIgnoreCase(address.substr(0, 8), "https://");
}

std::filesystem::path ResultPagePath(const std::filesystem::path& pagesFolder, int number)
{
    return pagesFolder / ("H" + std::to_string(number) + ".html");
}

std::optional<int> ResultPageNumber(std::string_view fileName)
{
    if (!fileName.starts_with('H') || !fileName.ends_with(".html")) return {};
    // The 6 is the "H" and the five characters of ".html", so "H12.html" leaves "12". The shortest
    // name that passes the check above is "H.html", which leaves no digits, so the length cannot
    // drop below zero.
    const std::string_view digits = fileName.substr(1, fileName.size() - 6);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars alone would accept "-5" and stop quietly at the "a" of "12a"; the first-digit and
    // end checks rule these out. A number too large for an int shows as an error. Leading zeros
    // pass: "H007.html" is 7.
    if (digits.empty() || !IsAsciiDigit(digits.front()) || error != std::errc() || end != digits.data() + digits.size())
        return {};
    return number;
}

std::string GoogleLayoutPage(std::string_view title, const std::vector<std::string>& segments)
{
    std::string page = "<html>\n<meta charset=\"utf-8\">\n<title>";
    page += title;
    page += "</title>\n<head></head>\n<body>\n";
    for (const std::string& segment : segments) page += segment + "\n";
    return page + "\n</body>\n</html>";
}

// The given title heads the body, while the title element is the same on every page. Without a
// description the page ends after the heading.
std::string StandardLayoutPage(std::string_view title, const std::optional<std::string>& description)
{
    std::string page = "<html><meta charset=\"utf-8\"><title>description</title><head></head><body>";
    page += title;
    page += "<p>\n";
    if (description) page += *description;
    return page + "</body></html>";
}

std::string FullPage(const std::vector<std::string>& lines)
{
    std::string page;
    for (const std::string& line : lines) page += line + "\n";
    return page;
}

std::string AbstractPage(const std::vector<std::string>& lines)
{
    std::string page = "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>NCBI Abstract</title>\n</head>\n<body>\n";
    bool inAbstract = false;
    for (const std::string& line : lines) {
        // Once set, the flag stays set, so lines after the one with the opening tag are kept too.
        // Copying ends with the first closing tag, which may be on the same line; a reply without
        // the opening tag gives an empty body.
        inAbstract = inAbstract || line.find("<dd>") != std::string::npos;
        if (!inAbstract) continue;
        page += line + "\n";
        if (line.find("</dd>") != std::string::npos) break;
    }
    return page + "\n</body>\n</html>";
}

void WriteResultPage(const std::filesystem::path& file, std::string_view bytes)
{
    std::error_code ignored;
    // Removing first means that a link of this name is replaced, not written through to its
    // target.
    std::filesystem::remove(file, ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk can still show in the check below.
    if (out) out.close();
    if (!out) throw FileError("Cannot write the page " + file.string(), file.string());
}

void DeleteFilesIn(const std::filesystem::path& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code ignored;
        // symlink_status looks at the link itself: a link to a folder is removed and its target
        // left alone. Real subfolders stay, and a folder that cannot be read is treated as empty.
        if (!std::filesystem::is_directory(entry.symlink_status(ignored)))
            std::filesystem::remove(entry.path(), ignored);
    }
}

namespace {

std::filesystem::path FullTextsNotePath(const std::filesystem::path& pagesFolder)
{
    return pagesFolder / "full-texts.txt";
}

}  // namespace

std::filesystem::path DescriptionsFolder(const std::filesystem::path& pagesFolder)
{
    return pagesFolder / "descriptions";
}

void ClearDescriptions(const std::filesystem::path& pagesFolder)
{
    // An empty pages folder would make the descriptions folder relative to wherever the program runs.
    if (pagesFolder.empty()) throw FileError("No folder for the result pages", "");
    const std::filesystem::path folder = DescriptionsFolder(pagesFolder);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The second test catches a path that exists but is not a folder.
    if (error || !std::filesystem::is_directory(folder))
        throw FileError("Cannot make the folder " + folder.string(), folder.string());
    DeleteFilesIn(folder);
}

int InstallDescriptions(const std::filesystem::path& pagesFolder)
{
    std::error_code error;
    // Old pages go first, so that a shorter new set leaves none of them behind: after 10 pages, 3
    // new ones would otherwise stand among old H4 to H10. Files with other names are kept.
    for (const auto& entry : std::filesystem::directory_iterator(pagesFolder, error)) {
        std::error_code ignored;
        if (ResultPageNumber(entry.path().filename().string())) std::filesystem::remove(entry.path(), ignored);
    }
    std::filesystem::remove(FullTextsNotePath(pagesFolder), error);
    int installed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DescriptionsFolder(pagesFolder), error)) {
        if (!ResultPageNumber(entry.path().filename().string())) continue;
        const std::filesystem::path target = pagesFolder / entry.path().filename();
        std::filesystem::rename(entry.path(), target, error);
        // Stops at the first failure; pages moved before it stay installed.
        if (error) throw FileError("Cannot move the page " + entry.path().string(), target.string());
        ++installed;
    }
    return installed;
}

void NoteFullTexts(const std::filesystem::path& pagesFolder, std::string_view query)
{
    WriteResultPage(FullTextsNotePath(pagesFolder), query);
}

std::optional<std::string> FullTextsQuery(const std::filesystem::path& pagesFolder)
{
    std::ifstream in(FullTextsNotePath(pagesFolder), std::ios::binary);
    // No note means no full texts were noted, which differs from a note that exists but is empty:
    // that gives an empty query.
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), {});
}
