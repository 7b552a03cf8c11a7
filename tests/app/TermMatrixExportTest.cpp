/*
 * Checks the export of a term index as two text files: a matrix with a row per term and a column
 * per selected document, and a list that says which document each column number means.
 */
#include "app/KorvelDoc.h"
#include "app/TermMatrixExport.h"
#include "platform/Files.h"
#include "support/FixedDictionary.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(TermMatrixExport, WritesCountsPerSelectedDocumentAndTheDocumentList)
{
    CKorvelDoc document;
    document.selectedDocuments = {"/docs/a.txt", "http://b", "/docs/c.txt"};
    const CFixedDictionary dictionary;
    // Spellings that differ only in case add up to 3. Nothing is added for document 1, yet it
    // keeps its column, filled with 0, so that columns and list stay in step.
    document.termIndex.AddDocumentTerms(dictionary, {"neural network", "Neural Network", "neural network"}, 0);
    document.termIndex.AddDocumentTerms(dictionary, {"neural network", "robot"}, 2);

    const CTempFolder folder;
    CScriptedPrompts prompts;
    prompts.fileToChoose = folder.Path() / "terms.mat";
    ASSERT_TRUE(ExportTermMatrix(document, prompts));
    EXPECT_EQ(prompts.fileDialogs, std::vector<std::string>{"save [Export]  Term-Doc Matrix Files (.mat) mat"});
    EXPECT_EQ(ReadWholeFile(folder.Path() / "terms.mat"), "neural_network  3  0  1\r\nrobot  0  0  1\r\n");
    EXPECT_EQ(ReadWholeFile(folder.Path() / "terms.idx"), "0 /docs/a.txt\r\n1 http://b\r\n2 /docs/c.txt\r\n");
    EXPECT_EQ(prompts.statusTexts, std::vector<std::string>{"Exported 2 terms to " + (folder.Path() / "terms.mat").string()});
}

TEST(TermMatrixExport, IndexFileNeverReplacesTheMatrix)
{
    // Only a lower-case .mat is swapped for .idx, and a name without extension gains .idx. Any
    // other extension is kept and .idx added; swapping it in "terms.idx" would give the matrix's
    // own path.
    EXPECT_EQ(TermMatrixIndexPath("/x/terms.mat"), "/x/terms.idx");
    EXPECT_EQ(TermMatrixIndexPath("/x/terms"), "/x/terms.idx");
    EXPECT_EQ(TermMatrixIndexPath("/x/terms.idx"), "/x/terms.idx.idx");
    EXPECT_EQ(TermMatrixIndexPath("/x/terms.MAT"), "/x/terms.MAT.idx");
}

TEST(TermMatrixExport, EmptyIndexAsksForIndexingFirst)
{
    CKorvelDoc document;
    CScriptedPrompts prompts;
    EXPECT_FALSE(ExportTermMatrix(document, prompts));
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{"You should run indexing first to get term list"});
    EXPECT_TRUE(prompts.fileDialogs.empty());
}

}  // namespace
