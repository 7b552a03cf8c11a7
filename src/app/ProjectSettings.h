#pragma once

#include <string>

class CKorvelDoc;

/// The project settings the "Configuration" sheet edits, which the project file keeps.
struct ProjectSettings {
    int indexingStyle = 1;
    std::string query;
    int matchingLevel = 2;
    int termStyle = 2;
    int minPhraseWords = 1;
    int minDocumentCount = 0;
    double hierarchyThreshold = 0.8;

    static ProjectSettings Of(const CKorvelDoc& document);
    bool operator==(const ProjectSettings&) const = default;
};

/// Confirming the sheet: stores the settings; a project whose settings changed is modified.
void ApplyProjectSettings(CKorvelDoc& document, const ProjectSettings& edited);
