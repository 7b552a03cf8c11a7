#pragma once

// Reading the XML replies of the API services through libxml2: no network access, no external
// entities, no messages on the terminal. Elements are found by their local names, whatever
// namespace a reply puts them in.

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// A parsed XML reply. Throws NetworkError(Failed) for a body that is not well-formed XML.
class CXmlReply {
public:
    CXmlReply(std::string_view body, std::string_view service);

    const xmlNode* Root() const { return xmlDocGetRootElement(document_.get()); }

private:
    struct Free {
        void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
    };
    std::unique_ptr<xmlDoc, Free> document_;
};

/// The element children of the node with the local name, in order.
std::vector<const xmlNode*> ChildElements(const xmlNode* node, std::string_view name);
/// The first of them, or null (also for a null node).
const xmlNode* ChildElement(const xmlNode* node, std::string_view name);
/// The first element below the node, at any depth, with the local name, or null.
const xmlNode* FindElement(const xmlNode* node, std::string_view name);
/// The text the node holds, markup dropped, runs of white space made one blank, trimmed; "" for null.
std::string ElementText(const xmlNode* node);
/// The attribute's value, or "".
std::string AttributeOf(const xmlNode* node, std::string_view name);

/// The node's text in paragraphs separated by blank lines: each block element (a paragraph, a
/// section, a title or heading, a list item, a line break) ends the paragraph before it and its own.
std::string ParagraphText(const xmlNode* node);
