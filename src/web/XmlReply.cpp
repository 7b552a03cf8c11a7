/*
 * Parses XML replies and HTML fragments with libxml2 and turns their nodes into plain strings. A
 * CXmlReply owns its tree and the lookup functions return bare pointers into it, so these are
 * valid only while the reply lives. Text comes out in two ways: ElementText joins everything into
 * one line, while ParagraphText splits it at block elements. MarkupText builds a short-lived tree
 * for a fragment and reads it through ParagraphText.
 */
#include "web/XmlReply.h"

#include "platform/Errors.h"
#include "web/ApiServices.h"

#include <climits>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

namespace {

/// The name without a prefix: the HTML parser keeps a prefix ("jats:p") in the name.
std::string_view LocalName(const xmlNode* node)
{
    const std::string_view name = reinterpret_cast<const char*>(node->name);
    // "jats:p" gives "p"; the result points into the node's own name and is not a copy.
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool IsElement(const xmlNode* node, std::string_view name)
{
    return node->type == XML_ELEMENT_NODE && LocalName(node) == name;
}

/// Appends a text node's characters, every run of white space as one blank.
void AppendCollapsed(const xmlNode* textNode, std::string& text)
{
    // The last character of `text` decides whether a blank is added, so a run split over two nodes
    // still collapses: "a " followed by " b" gives "a b". Leading blanks are dropped while `text`
    // is empty.
    for (const char* c = reinterpret_cast<const char*>(textNode->content); c && *c; ++c) {
        const bool blank = *c == ' ' || *c == '\t' || *c == '\n' || *c == '\r';
        if (!blank)
            text += *c;
        else if (!text.empty() && text.back() != ' ')
            text += ' ';
    }
}

bool IsText(const xmlNode* node)
{
    return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

/// Appends the node's text, every run of white space as one blank.
void AppendText(const xmlNode* node, std::string& text)
{
    // Nothing is put between elements, so "H<sub>2</sub>O" reads "H2O".
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (IsText(child))
            AppendCollapsed(child, text);
        else if (child->type == XML_ELEMENT_NODE)
            AppendText(child, text);
    }
}

std::string Trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // A text of blanks has been emptied by now, so the search finds nothing and "" is returned.
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

/// The elements that stand as paragraphs of their own, in JATS and in HTML.
bool IsBlock(const xmlNode* node)
{
    static constexpr std::string_view kBlocks[] = {"p",  "title", "sec", "div", "h1", "h2",       "h3",
                                                   "h4", "h5",    "h6",  "li",  "br", "abstract", "caption"};
    if (node->type != XML_ELEMENT_NODE) return false;
    for (const std::string_view block : kBlocks)
        if (LocalName(node) == block) return true;
    return false;
}

/// Ends the paragraph being gathered, if it holds anything.
void EndParagraph(std::string& text, std::string& paragraph)
{
    // A paragraph of blanks adds nothing, so nested blocks and a childless "br", which end a
    // paragraph twice in a row, leave no empty paragraphs behind.
    paragraph = Trimmed(std::move(paragraph));
    if (!paragraph.empty()) {
        if (!text.empty()) text += "\n\n";
        text += paragraph;
    }
    paragraph.clear();
}

// Text after the last block stays in `paragraph` for the caller to end. Below the given node,
// "<sec><title>A</title><p>b</p>c</sec>" gives A, b and c as three paragraphs: the title and the p
// end their own, and the closing of sec ends c.
void CollectParagraphs(const xmlNode* node, std::string& text, std::string& paragraph)
{
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (IsText(child)) {
            AppendCollapsed(child, paragraph);
        } else if (child->type == XML_ELEMENT_NODE) {
            const bool block = IsBlock(child);
            if (block) EndParagraph(text, paragraph);
            CollectParagraphs(child, text, paragraph);
            if (block) EndParagraph(text, paragraph);
        }
    }
}

}  // namespace

CXmlReply::CXmlReply(std::string_view body, std::string_view service)
{
    // No entity is substituted and no DTD loaded, so a reply cannot reach a file or the network.
    constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    // libxml2 takes the length as an int; a longer body is not parsed, leaves `document_` null and
    // is reported below like a malformed one.
    if (body.size() < INT_MAX)
        document_.reset(xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, "UTF-8", kOptions));
    if (!document_ || !Root())
        throw NetworkError(NetworkError::Cause::Failed, "the reply is not the XML " + std::string(service) + " sends");
}

std::vector<const xmlNode*> ChildElements(const xmlNode* node, std::string_view name)
{
    std::vector<const xmlNode*> found;
    if (!node) return found;
    for (const xmlNode* child = node->children; child; child = child->next)
        if (IsElement(child, name)) found.push_back(child);
    return found;
}

const xmlNode* ChildElement(const xmlNode* node, std::string_view name)
{
    if (!node) return nullptr;
    for (const xmlNode* child = node->children; child; child = child->next)
        if (IsElement(child, name)) return child;
    return nullptr;
}

// Searches depth first in document order, so a match deep inside an earlier child wins over a
// later direct child. The given node itself is not tested.
const xmlNode* FindElement(const xmlNode* node, std::string_view name)
{
    if (!node) return nullptr;
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (IsElement(child, name)) return child;
        if (const xmlNode* below = FindElement(child, name)) return below;
    }
    return nullptr;
}

std::string ElementText(const xmlNode* node)
{
    std::string text;
    if (node) AppendText(node, text);
    return Trimmed(std::move(text));
}

std::string AttributeOf(const xmlNode* node, std::string_view name)
{
    if (!node) return {};
    // libxml2 keeps an attribute's value as text children, and xmlAttr begins with the same fields
    // as xmlNode, so the cast lets ElementText read it. The value therefore comes back trimmed,
    // with its white space collapsed.
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next)
        if (reinterpret_cast<const char*>(attribute->name) == name)
            return ElementText(reinterpret_cast<const xmlNode*>(attribute));
    return {};
}

std::string ParagraphText(const xmlNode* node)
{
    std::string text;
    std::string paragraph;
    if (node) CollectParagraphs(node, text, paragraph);
    // Writes out the text that no block element has ended, such as that of a node without blocks.
    EndParagraph(text, paragraph);
    return text;
}

std::string MarkupText(std::string_view fragment)
{
    // NOIMPLIED keeps the parser from adding html and body elements around the fragment.
    constexpr int kOptions =
        HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER | HTML_PARSE_NOIMPLIED;
    // Leaves room for the 11 characters of the div tags, so the length below still fits an int.
    if (fragment.empty() || fragment.size() >= INT_MAX - 16) return {};
    // The div gives the fragment a single root; without it, the siblings in "<p>a</p><p>b</p>"
    // would not all lie below the root element read at the end.
    const std::string markup = "<div>" + std::string(fragment) + "</div>";
    const std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> document(
        htmlReadMemory(markup.data(), static_cast<int>(markup.size()), nullptr, "UTF-8", kOptions), xmlFreeDoc);
    if (!document) return {};
    return ParagraphText(xmlDocGetRootElement(document.get()));
}
