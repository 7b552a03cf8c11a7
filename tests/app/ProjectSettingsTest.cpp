/*
 * Checks that settings taken from a document, edited and applied again are stored, and that the
 * document is marked as modified only if something in them differs.
 */
#include <gtest/gtest.h>

#include "app/KorvelDoc.h"
#include "app/ProjectSettings.h"

namespace {

TEST(ProjectSettings, ChangedSettingsAreStoredAndMarkTheProjectModified)
{
    CKorvelDoc document;
    ApplyProjectSettings(document, ProjectSettings::Of(document));
    EXPECT_FALSE(document.modified) << "the same settings change nothing";

    ProjectSettings edited = ProjectSettings::Of(document);
    edited.query = "text mining";
    edited.minPhraseWords = 2;
    ApplyProjectSettings(document, edited);
    EXPECT_EQ(ProjectSettings::Of(document), edited);
    EXPECT_TRUE(document.modified);
}

}  // namespace
