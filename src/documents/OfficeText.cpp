// The text of word-processor files: DOCX (Office Open XML) and ODT (OpenDocument). Paragraphs and
// headings in order, each table cell's paragraphs in turn, footnotes and endnotes after the body;
// text a tracked change deleted is left out.

#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "documents/FormatReaders.h"
#include "documents/ParagraphText.h"
#include "documents/XmlTree.h"
#include "documents/ZipArchive.h"

namespace {

constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";

/// What a walk through a document's paragraphs keeps besides the text: its first heading and its
/// first paragraph, in case the metadata names no title.
struct TitleCandidates {
    std::string heading;
    std::string paragraph;

    void Saw(const std::string& text, bool isHeading)
    {
        std::string_view trimmed = text;
        while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) trimmed.remove_prefix(1);
        while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.remove_suffix(1);
        if (trimmed.empty()) return;
        if (isHeading && heading.empty()) heading = trimmed;
        if (paragraph.empty()) paragraph = trimmed;
    }
    std::string Title(std::string metadataTitle) const
    {
        if (!metadataTitle.empty()) return metadataTitle;
        return heading.empty() ? paragraph : heading;
    }
};

/// The dc:title anywhere in a metadata part (docProps/core.xml, meta.xml), or "".
std::string MetadataTitle(const CZipArchive& archive, const std::string& part)
{
    try {
        const auto xml = archive.Entry(part);
        if (!xml) return {};
        const CXmlTree tree(*xml, part);
        std::vector<const xmlNode*> pending{tree.Root()};
        while (!pending.empty()) {
            const xmlNode* node = pending.back();
            pending.pop_back();
            if (IsElement(node, kDublinCore, "title")) return TextBelow(node);
            for (const xmlNode* child = node->children; child; child = child->next)
                if (child->type == XML_ELEMENT_NODE) pending.push_back(child);
        }
    } catch (const DocumentError&) {
        // Metadata is a nicety: a damaged part only loses the title.
    }
    return {};
}

// DOCX -------------------------------------------------------------------------------------------

constexpr std::string_view kWord = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kCompatibility = "http://schemas.openxmlformats.org/markup-compatibility/2006";

class CDocxWalk {
public:
    CDocxWalk(CParagraphText& text, TitleCandidates& titles) : text_(text), titles_(titles) {}

    /// Every paragraph below a block-level node (body, table, cell, content control, note).
    void Blocks(const xmlNode* node)
    {
        for (const xmlNode* child = node->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE || IsDeletion(child)) continue;
            if (IsElement(child, kWord, "p"))
                Paragraph(child);
            else
                Blocks(child);
        }
    }

private:
    static bool IsDeletion(const xmlNode* node)
    {
        return IsElement(node, kWord, "del") || IsElement(node, kWord, "moveFrom");
    }

    void Paragraph(const xmlNode* paragraph)
    {
        std::string line;
        Runs(paragraph, line);
        titles_.Saw(line, IsHeading(paragraph));
        text_.AddParagraph(line);
    }

    static bool IsHeading(const xmlNode* paragraph)
    {
        std::string style =
            Attribute(ChildElement(ChildElement(paragraph, kWord, "pPr"), kWord, "pStyle"), kWord, "val");
        std::transform(style.begin(), style.end(), style.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return style == "title" || style.starts_with("heading");
    }

    void Runs(const xmlNode* node, std::string& line)
    {
        for (const xmlNode* child = node->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE || IsDeletion(child)) continue;
            if (IsElement(child, kWord, "t")) {
                line += TextBelow(child);
            } else if (IsElement(child, kWord, "tab") || IsElement(child, kWord, "ptab")) {
                line += '\t';
            } else if (IsElement(child, kWord, "br") || IsElement(child, kWord, "cr")) {
                line += '\n';
            } else if (IsElement(child, kWord, "noBreakHyphen")) {
                line += '-';
            } else if (IsElement(child, kWord, "pPr") || IsElement(child, kWord, "rPr") ||
                       IsElement(child, kWord, "instrText")) {
                // Formatting, and field codes (the field's shown result follows as ordinary runs).
            } else if (IsElement(child, kCompatibility, "AlternateContent")) {
                // The same content in several forms: the first choice alone, or it would be read twice.
                if (const xmlNode* choice = ChildElement(child, kCompatibility, "Choice")) Runs(choice, line);
            } else if (IsElement(child, kWord, "p")) {
                // A text box's paragraph inside this one: read in its place.
                line += ' ';
                Runs(child, line);
                line += ' ';
            } else {
                Runs(child, line);
            }
        }
    }

    CParagraphText& text_;
    TitleCandidates& titles_;
};

/// The notes of a footnotes or endnotes part, in order, leaving out the separators Word keeps there.
void DocxNotes(const CZipArchive& archive, const std::string& part, CDocxWalk& walk)
{
    const auto xml = archive.Entry(part);
    if (!xml) return;
    const CXmlTree tree(*xml, part);
    for (const xmlNode* note = tree.Root()->children; note; note = note->next) {
        if (note->type != XML_ELEMENT_NODE) continue;
        const std::string type = Attribute(note, kWord, "type");
        if (type.empty() || type == "normal") walk.Blocks(note);
    }
}

// ODT --------------------------------------------------------------------------------------------

constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";

/// Runs of spaces ODF keeps as <text:s text:c="N"/>; a count past this is a hostile file's.
constexpr long kMostSpaces = 1000;

class COdtWalk {
public:
    COdtWalk(CParagraphText& text, TitleCandidates& titles) : text_(text), titles_(titles) {}

    void Blocks(const xmlNode* node)
    {
        for (const xmlNode* child = node->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE || IsLeftOut(child)) continue;
            if (IsElement(child, kText, "p") || IsElement(child, kText, "h"))
                Paragraph(child);
            else
                Blocks(child);
        }
    }

    /// The notes met in the body, each read as paragraphs after it.
    void Notes()
    {
        // A note may hold notes of its own: they join the list as it is read.
        for (std::size_t i = 0; i < notes_.size(); ++i) Blocks(notes_[i]);
    }

private:
    /// Deleted text (kept in the tracked-changes list), comments and the labels of notes.
    static bool IsLeftOut(const xmlNode* node)
    {
        return IsElement(node, kText, "tracked-changes") || IsElement(node, kOffice, "annotation") ||
               IsElement(node, kText, "note-citation");
    }

    void Paragraph(const xmlNode* paragraph)
    {
        std::string line;
        Inline(paragraph, line);
        titles_.Saw(line, IsElement(paragraph, kText, "h"));
        text_.AddParagraph(line);
    }

    void Inline(const xmlNode* node, std::string& line)
    {
        for (const xmlNode* child = node->children; child; child = child->next) {
            if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
                line += reinterpret_cast<const char*>(child->content);
                continue;
            }
            if (child->type != XML_ELEMENT_NODE || IsLeftOut(child)) continue;
            if (IsElement(child, kText, "s")) {
                const std::string count = Attribute(child, kText, "c");
                long spaces = count.empty() ? 1 : std::strtol(count.c_str(), nullptr, 10);
                line.append(static_cast<std::size_t>(std::clamp(spaces, 1L, kMostSpaces)), ' ');
                text_.CheckRoom(line.size());  // a few bytes of markup make many spaces
            } else if (IsElement(child, kText, "tab")) {
                line += '\t';
            } else if (IsElement(child, kText, "line-break")) {
                line += '\n';
            } else if (IsElement(child, kText, "note")) {
                if (const xmlNode* body = ChildElement(child, kText, "note-body")) notes_.push_back(body);
            } else if (IsElement(child, kText, "p") || IsElement(child, kText, "h")) {
                line += ' ';
                Inline(child, line);
                line += ' ';
            } else {
                Inline(child, line);
            }
        }
    }

    CParagraphText& text_;
    TitleCandidates& titles_;
    std::vector<const xmlNode*> notes_;
};

}  // namespace

FormattedDocument ReadDocx(const std::string& bytes, const DocumentReading& reading)
{
    const CZipArchive archive(bytes);
    const auto body = archive.Entry("word/document.xml");
    if (!body) throw DocumentError("it is a zip archive without word/document.xml, so no DOCX document");
    CParagraphText text(reading.limits.maxTextBytes);
    TitleCandidates titles;
    CDocxWalk walk(text, titles);
    {
        const CXmlTree tree(*body, "word/document.xml");
        walk.Blocks(tree.Root());
    }
    DocxNotes(archive, "word/footnotes.xml", walk);
    DocxNotes(archive, "word/endnotes.xml", walk);
    FormattedDocument document;
    document.format = DocumentFormat::Docx;
    document.title = titles.Title(MetadataTitle(archive, "docProps/core.xml"));
    document.text = text.TakeText();
    return document;
}

FormattedDocument ReadOdt(const std::string& bytes, const DocumentReading& reading)
{
    const CZipArchive archive(bytes);
    const auto content = archive.Entry("content.xml");
    if (!content) throw DocumentError("it is a zip archive without content.xml, so no ODT document");
    CParagraphText text(reading.limits.maxTextBytes);
    TitleCandidates titles;
    COdtWalk walk(text, titles);
    const CXmlTree tree(*content, "content.xml");
    const xmlNode* body = ChildElement(tree.Root(), kOffice, "body");
    if (!body) throw DocumentError("its content.xml has no document body");
    walk.Blocks(body);
    walk.Notes();
    FormattedDocument document;
    document.format = DocumentFormat::Odt;
    document.title = titles.Title(MetadataTitle(archive, "meta.xml"));
    document.text = text.TakeText();
    return document;
}
