#pragma once

#include "views/DocumentPages.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CKorvelDoc;
class CTerm;

/// A document of the list: its number in the selected documents and its path or address.
struct DocumentListEntry {
    int number = 0;
    std::string path;
};

/// The documents of the term in the order it met them, or every selected document when there is
/// no term. Numbers outside the selected documents are passed over.
std::vector<DocumentListEntry> DocumentListEntries(const std::vector<std::string>& selectedDocuments,
                                                   const CTerm* term);
/// The page title: the term, or without one the root's name ("Automatic Concept Hierarchy" for
/// local files, the first search keyword for downloaded pages).
std::string DocumentListTitle(const CKorvelDoc& document, const CTerm* term);

/// One line of a result page with every occurrence of each path-list term (ignoring case) in
/// bold where it stands as a word of its own in the line's text, never inside a tag.
std::string BoldPathTerms(std::string line, const std::vector<std::string>& pathList);

/// The page listing the documents: a link for a local path, the body of the downloaded result
/// page (read through `resultPage` by its number; nothing when unreadable) for an address, with
/// the path-list terms in bold. Paths are written in lower case.
std::string DocumentListPage(std::string_view title, const std::vector<DocumentListEntry>& entries,
                             const std::vector<std::string>& pathList,
                             const std::function<std::optional<std::string>(int number)>& resultPage);

/// Writes the document-list page of the term (null: every document) as the temp folder's next
/// "doclist<N>.html", raising the document's page counter, and reads the result pages from the
/// temp folder.
RenderedPage WriteDocumentListPage(const std::filesystem::path& workFolder, CKorvelDoc& document,
                                   const CTerm* term, const std::vector<std::string>& pathList);
