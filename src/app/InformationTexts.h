#pragma once

#include <string>

class CKorvelDoc;

/// The text of the "How to use this program" window.
std::string HelpText();

/// The project properties: indexing style (with the query and matching level), term style,
/// hierarchy threshold and number of selected documents.
std::string ProjectPropertiesText(const CKorvelDoc& document);
