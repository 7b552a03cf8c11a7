/*
 * Copies the configuration between a document and a separate settings value, and marks the
 * document modified only when something differs.
 */
#include "app/ProjectSettings.h"

#include "app/KorvelDoc.h"

ProjectSettings ProjectSettings::Of(const CKorvelDoc& document)
{
    // The list fills the fields by position, so it must follow their declaration order; two
    // swapped ints would still compile.
    return {document.indexingStyle,     document.query,          document.matchingLevel,
            document.termStyle,         document.minPhraseWords, document.minDocumentCount,
            document.hierarchyThreshold};
}

void ApplyProjectSettings(CKorvelDoc& document, const ProjectSettings& edited)
{
    if (edited == ProjectSettings::Of(document)) return;
    document.indexingStyle = edited.indexingStyle;
    document.query = edited.query;
    document.matchingLevel = edited.matchingLevel;
    document.termStyle = edited.termStyle;
    document.minPhraseWords = edited.minPhraseWords;
    document.minDocumentCount = edited.minDocumentCount;
    document.hierarchyThreshold = edited.hierarchyThreshold;
    document.modified = true;
}
