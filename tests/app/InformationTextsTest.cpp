/*
 * Compares the two texts shown to the user with literal strings: the project's properties, which
 * are built from a document's settings, and the help text, of which only the two ends and one
 * phrase are checked.
 */
#include "app/InformationTexts.h"
#include "app/KorvelDoc.h"

#include <gtest/gtest.h>

namespace {

TEST(InformationTexts, PropertiesFollowTheDocumentsSettings)
{
    CKorvelDoc document;
    EXPECT_EQ(ProjectPropertiesText(document),
              "The property of the current project:\n\n1. Indexing Style:\tAutomatic Indexing\n\n"
              "2. Term Style:\tNoun phrase\n\n3. Threshold :\t     0.800\n\n4. Number of documents :\t0");
    // Style 2 brings in the query and matching level lines that the first text does not have. Term
    // style 7 has no name and prints as Undefined, and so does the query, which is not set here.
    document.indexingStyle = 2;
    document.matchingLevel = 3;
    document.termStyle = 7;
    document.selectedDocuments = {"a", "b"};
    EXPECT_EQ(ProjectPropertiesText(document),
              "The property of the current project:\n\n1. Indexing Style:\tMatching Query Indexing\n\n"
              "\tYour query:\tUndefined\n\tMatching Level:\tThe relevant sentences\n\n"
              "2. Term Style:\tUndefined\n\n3. Threshold :\t     0.800\n\n4. Number of documents :\t2");
}

TEST(InformationTexts, HelpTextStartsAndEndsAsWritten)
{
    const std::string help = HelpText();
    EXPECT_TRUE(help.starts_with("This program is a document Brindlemark (Tolvane).\n\nMain functions it perform:"));
    EXPECT_TRUE(help.ends_with("\n     Green: this phrase is already selected by the user as a keyphrase.\n \n\n"));
    EXPECT_NE(help.find("thesauri databse will be display in blue"), std::string::npos) << "spelling kept";
}

}  // namespace
