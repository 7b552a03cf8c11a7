/*
 * Parses XML held in memory into a libxml2 tree and looks up elements, attributes and text in it.
 * The constructor either leaves a document with a root element in document_ or throws with nothing
 * left allocated; the destructor frees the tree. Nodes handed out by Root and ChildElement point
 * into that tree, so they are valid only while the CXmlTree lives, whereas Attribute and TextBelow
 * return copies.
 */
#include "documents/XmlTree.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <memory>
#include <mutex>

#include "documents/DocumentReaders.h"

namespace {

// Null becomes an empty view, so callers can pass libxml2 fields and results unchecked. The view
// borrows the memory and must not outlive it.
std::string_view View(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

/// libxml2 must be set up once before threads parse at the same time.
void InitialiseParser()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

/// libxml2 reports some faults of the input (a failed encoding conversion) through its generic
/// handler, which prints on standard error, besides the parse's own error that is reported here.
/// The handler is per thread: it is silenced while a part is parsed and then put back.
class CQuietGenericErrors {
public:
    // The initialisers save the current handler and context before the body replaces them; the
    // destructor needs both to put them back.
    CQuietGenericErrors() : handler_(xmlGenericError), context_(xmlGenericErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, Ignore);
    }
    ~CQuietGenericErrors() { xmlSetGenericErrorFunc(context_, handler_); }
    CQuietGenericErrors(const CQuietGenericErrors&) = delete;
    CQuietGenericErrors& operator=(const CQuietGenericErrors&) = delete;

private:
    static void Ignore(void*, const char*, ...) {}

    xmlGenericErrorFunc handler_;
    void* context_;
};

struct ParserContextFree {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// Recursion keeps document order: "x", a child element holding "y", then "z" gives "xyz". Comments
// and entity references match neither branch and add nothing.
void AppendTextBelow(const xmlNode* node, std::string& text)
{
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            text += View(child->content);
        else if (child->type == XML_ELEMENT_NODE)
            AppendTextBelow(child, text);
    }
}

}  // namespace

CXmlTree::CXmlTree(std::string_view xml, const std::string& name)
{
    InitialiseParser();
    // The parser takes the length as an int, so this check is what keeps the cast below from
    // losing bits.
    if (xml.size() > INT_MAX) throw DocumentError("its part " + name + " is too large");
    const CQuietGenericErrors quiet;
    const std::unique_ptr<xmlParserCtxt, ParserContextFree> context(xmlNewParserCtxt());
    if (!context) throw std::bad_alloc();
    // No XML_PARSE_NOENT (entities stay references, never expanded), no XML_PARSE_DTDLOAD.
    document_ = xmlCtxtReadMemory(context.get(), xml.data(), static_cast<int>(xml.size()), name.c_str(), nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!document_) {
        // The error belongs to the context, so its message is copied into strings before the throw
        // frees the context.
        const xmlError* error = xmlCtxtGetLastError(context.get());
        std::string why = error && error->message ? error->message : "not well-formed";
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        const std::string line = error && error->line > 0 ? " at line " + std::to_string(error->line) : "";
        throw DocumentError("its part " + name + " is not well-formed XML" + line + ": " + why);
    }
    if (document_->intSubset || document_->extSubset) {
        // A constructor that throws never gets its destructor run, so the tree has to be freed
        // here by hand.
        xmlFreeDoc(document_);
        document_ = nullptr;
        throw DocumentError("its part " + name + " declares a document type (DTD), which such files never do: refused");
    }
    if (!xmlDocGetRootElement(document_)) {
        xmlFreeDoc(document_);
        document_ = nullptr;
        throw DocumentError("its part " + name + " has no root element");
    }
}

CXmlTree::~CXmlTree()
{
    xmlFreeDoc(document_);
}

xmlNode* CXmlTree::Root() const
{
    return xmlDocGetRootElement(document_);
}

bool IsElement(const xmlNode* node, std::string_view ns, std::string_view localName)
{
    // An element with no namespace never matches, even when ns is empty, because node->ns must be
    // set.
    return node && node->type == XML_ELEMENT_NODE && View(node->name) == localName && node->ns &&
           View(node->ns->href) == ns;
}

std::string Attribute(const xmlNode* node, std::string_view ns, const char* name)
{
    // A string_view need not end in a null byte, which libxml2 expects, hence the copy.
    const std::string space(ns);
    xmlChar* value = ns.empty() ? xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name))
                                : xmlGetNsProp(node, reinterpret_cast<const xmlChar*>(name),
                                               reinterpret_cast<const xmlChar*>(space.c_str()));
    // libxml2 returns an allocated string that the caller must free, so it is copied first. A
    // missing attribute and an empty one both come out as "".
    std::string text(View(value));
    xmlFree(value);
    return text;
}

xmlNode* ChildElement(const xmlNode* node, std::string_view ns, std::string_view localName)
{
    // A null node yields null, so lookups can be nested without checking each step. Only direct
    // children are searched.
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next)
        if (IsElement(child, ns, localName)) return child;
    return nullptr;
}

std::string TextBelow(const xmlNode* node)
{
    std::string text;
    if (node) AppendTextBelow(node, text);
    return text;
}
