#pragma once

#include <string>
#include <string_view>

struct _xmlDoc;
struct _xmlNode;

/// An XML part of a document file, parsed safely: nothing is ever fetched from the network, no
/// DTD is loaded and no entity is expanded; a part that declares a document type at all is refused,
/// since the parts read here (office XML, EPUB packages) never have one and entities are the
/// usual way in for hostile files.
class CXmlTree {
public:
    /// Parses the part; throws DocumentError naming `name` and the parser's complaint.
    CXmlTree(std::string_view xml, const std::string& name);
    ~CXmlTree();
    CXmlTree(const CXmlTree&) = delete;
    CXmlTree& operator=(const CXmlTree&) = delete;

    _xmlNode* Root() const;

private:
    _xmlDoc* document_ = nullptr;
};

/// Whether a node is the element `localName` of the namespace `ns`.
bool IsElement(const _xmlNode* node, std::string_view ns, std::string_view localName);
/// The value of an attribute of an element, by namespace (empty: none) and name; "" when missing.
std::string Attribute(const _xmlNode* node, std::string_view ns, const char* name);
/// The first child element `localName` of `ns`, or null.
_xmlNode* ChildElement(const _xmlNode* node, std::string_view ns, std::string_view localName);
/// The text of every text node below a node, in document order.
std::string TextBelow(const _xmlNode* node);
