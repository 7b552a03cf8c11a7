#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// What the document text view does with an address the browser is about to open.
struct NavigationStep {
    enum class Kind {
        GeneratedPage,  ///< a page the program made (temp folder, or an "about:" page): nothing to do
        DocumentList,   ///< a document-list page: remember the address, log nothing
        Document,       ///< anything else: remember it and log the click
    };
    Kind kind = Kind::Document;
    std::string address;  ///< the address as the document path is set to it (a file URL as its path)
    int id = -1;          ///< Document: the position in the selected documents from 1, or -1
};

/// Classifies an address the browser is about to open. File URLs ("file:///...", percent-escaped)
/// are taken as the paths they name, so that they compare with the work folder's pages and the
/// selected documents (compared ignoring case).
NavigationStep ClassifyNavigation(std::string_view address, const std::filesystem::path& workFolder,
                                  const std::vector<std::string>& selectedDocuments);

/// The action-log text of a click: "Click Url, (id: <id>) <address>".
std::string ClickUrlLogText(const NavigationStep& step);
