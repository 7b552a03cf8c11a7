// The chapters of an EPUB book: META-INF/container.xml names the package document, whose spine
// lists the book's XHTML documents in reading order by their manifest ids.

#include <libxml/tree.h>

#include <map>
#include <vector>

#include "documents/FormatReaders.h"
#include "documents/XmlTree.h"
#include "documents/ZipArchive.h"

namespace {

constexpr std::string_view kContainer = "urn:oasis:names:tc:opendocument:xmlns:container";
constexpr std::string_view kPackage = "http://www.idpf.org/2007/opf";
constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";

// Gives -1 for a character that is no hex digit, which lets EntryName test both digits of an
// escape before decoding it.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// A manifest reference as an archive entry name: relative to the package document's folder,
/// percent escapes decoded, without its fragment; "." and ".." steps resolved (never above the
/// archive's root).
std::string EntryName(const std::string& packageFolder, std::string_view href)
{
    // Cut before decoding, so that an escaped "%23" stays part of the name instead of starting a
    // fragment. Without a '#', find gives npos and the whole reference is kept.
    href = href.substr(0, href.find('#'));
    std::string decoded;
    for (std::size_t i = 0; i < href.size(); ++i) {
        // Both digits must be present and valid: "%20" becomes 2 * 16 + 0 = 32, a space, while a
        // stray '%' as in "100%" is copied as it stands.
        if (href[i] == '%' && i + 2 < href.size() && HexValue(href[i + 1]) >= 0 && HexValue(href[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(href[i + 1]) * 16 + HexValue(href[i + 2]));
            i += 2;
        } else {
            decoded += href[i];
        }
    }
    // A leading slash counts from the archive's root; otherwise packageFolder is prepended, which
    // is empty or already ends in '/'.
    const std::string path = decoded.starts_with('/') ? decoded.substr(1) : packageFolder + decoded;
    std::vector<std::string> steps;
    std::size_t start = 0;
    // Splits at slashes, skipping empty steps: "OEBPS/../text/./a.xhtml" pushes OEBPS, drops it at
    // "..", then keeps text and a.xhtml, giving "text/a.xhtml". The last step has no slash after
    // it, so min ends it at path.size() and start then passes the size, which ends the loop.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string step = path.substr(start, slash - start);
        if (step == "..") {
            if (!steps.empty()) steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        start = slash + 1;
    }
    std::string name;
    for (const std::string& step : steps) name += (name.empty() ? "" : "/") + step;
    return name;
}

/// The package document's name, from the container's first rootfile.
std::string PackageName(const CZipArchive& archive)
{
    const auto container = archive.Entry("META-INF/container.xml");
    if (!container) throw DocumentError("it is a zip archive without META-INF/container.xml, so no EPUB book");
    const CXmlTree tree(*container, "META-INF/container.xml");
    const xmlNode* rootfile = ChildElement(ChildElement(tree.Root(), kContainer, "rootfiles"), kContainer, "rootfile");
    const std::string name = rootfile ? Attribute(rootfile, "", "full-path") : "";
    if (name.empty()) throw DocumentError("its META-INF/container.xml names no package document");
    return name;
}

}  // namespace

// The manifest is read into a map before the spine is walked, because an itemref carries only an
// id. Chapters are stored as markup, and text stays empty.
FormattedDocument ReadEpub(const std::string& bytes, const DocumentReading& reading)
{
    const CZipArchive archive(bytes);
    const std::string packageName = PackageName(archive);
    const auto package = archive.Entry(packageName);
    if (!package) throw DocumentError("its package document " + packageName + " is missing");
    const CXmlTree tree(*package, packageName);
    // Keeps the trailing slash: "OEBPS/content.opf" gives "OEBPS/". For a package document at the
    // root, rfind gives npos, which plus 1 wraps to 0, so the folder is empty.
    const std::string folder = packageName.substr(0, packageName.rfind('/') + 1);

    std::map<std::string, std::string> hrefOfItem;
    const xmlNode* manifest = ChildElement(tree.Root(), kPackage, "manifest");
    for (const xmlNode* item = manifest ? manifest->children : nullptr; item; item = item->next) {
        if (!IsElement(item, kPackage, "item")) continue;
        const std::string type = Attribute(item, "", "media-type");
        // Only HTML items enter the map, so a spine entry that points to another type, such as an
        // image, is not found below and is skipped. With a duplicate id, emplace keeps the first
        // item.
        if (type == "application/xhtml+xml" || type == "text/html")
            hrefOfItem.emplace(Attribute(item, "", "id"), Attribute(item, "", "href"));
    }
    const xmlNode* spine = ChildElement(tree.Root(), kPackage, "spine");
    if (!spine) throw DocumentError("its package document " + packageName + " has no spine (reading order)");

    FormattedDocument document;
    document.format = DocumentFormat::Epub;
    std::size_t size = 0;
    for (const xmlNode* reference = spine->children; reference; reference = reference->next) {
        if (!IsElement(reference, kPackage, "itemref")) continue;
        const auto href = hrefOfItem.find(Attribute(reference, "", "idref"));
        if (href == hrefOfItem.end()) continue;
        const std::string name = EntryName(folder, href->second);
        auto chapter = archive.Entry(name);
        // A chapter that the spine and manifest both name but the archive lacks fails the whole
        // book, rather than leaving a silent gap in the text.
        if (!chapter) throw DocumentError("its chapter " + name + " is missing");
        // Counts the chapters' total, not each one alone: under a 64 MB cap, two chapters of 40 MB
        // each are refused at the second.
        size += chapter->size();
        // The markup is more than the text it holds, so this caps the text too.
        if (size > reading.limits.maxTextBytes)
            throw DocumentError("its chapters hold more than " + std::to_string(reading.limits.maxTextBytes >> 20) +
                                " MB, the most the profile allows ([Documents] MaxTextMegabytes)");
        document.chapters.push_back(std::move(*chapter));
    }
    if (const xmlNode* title = ChildElement(ChildElement(tree.Root(), kPackage, "metadata"), kDublinCore, "title"))
        document.title = TextBelow(title);
    return document;
}
