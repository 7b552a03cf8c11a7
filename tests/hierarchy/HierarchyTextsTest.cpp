/*
 * Checks the texts that surround the concept hierarchy: action log lines, the path and filter
 * shown for the root, and the export as plain text or SKOS. The root's path and filter come from
 * the document's source mode and indexing style. The export asks the prompts for a file and picks
 * the format by its name; the tests read the written file back and compare the recorded dialogs,
 * messages and status texts.
 */
#include "app/ActionLog.h"
#include "app/KorvelDoc.h"
#include "app/TreeModel.h"
#include "hierarchy/HierarchyTexts.h"
#include "platform/Files.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "vocabulary/VocabularyFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(HierarchyTexts, ActionLogLines)
{
    const std::time_t time = 1'700'000'000;
    // The prefix is taken from CActionLog itself, so only the wording after it is fixed here.
    const std::string prefix = CActionLog::TimePrefix(time);
    EXPECT_EQ(HierarchyDoneLine(time), prefix + "Hierarchy Done");
    // The terms are joined in the order they are given; nothing is turned round for either kind of
    // line.
    EXPECT_EQ(ClickTermLine(time, {"neural net", "network", "computing"}),
              prefix + "Click Term, neural net > network > computing");
    EXPECT_EQ(ExpandTermLine(time, true, {"computing", "network"}), prefix + "Expand Term, computing > network");
    EXPECT_EQ(ExpandTermLine(time, false, {"computing"}), prefix + "Collapse Term, computing");
    // An empty path stands for the root, which is written as a fixed word instead of leaving the
    // line open.
    EXPECT_EQ(ExpandTermLine(time, true, {}), prefix + "Expand Term, <Root>");
}

TEST(HierarchyTexts, RootPathListAndFilters)
{
    // All four combinations of two modes and two styles. With sourceMode 2 the first search
    // keyword is used whatever the style; otherwise style 2 uses the query, and style 1 gives the
    // fixed root word and an empty filter.
    const struct {
        int sourceMode;
        int indexingStyle;
        std::string pathList;
        std::string filter;
    } cases[] = {
        {1, 1, "[<Root>]", "Filter: "},
        {1, 2, "[neural][nets]", "Filter: +neural++nets+"},
        {2, 1, "[deep][learning]", "Filter: deep+learning"},
        {2, 2, "[deep][learning]", "Filter: deep+learning"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.sourceMode) + "/" + std::to_string(row.indexingStyle));
        CKorvelDoc document;
        document.sourceMode = row.sourceMode;
        document.indexingStyle = row.indexingStyle;
        // Each blank becomes a plus sign in the filter, so one in front, two between and one
        // behind give "+neural++nets+".
        document.query = " neural  nets ";  // trimmed and split at blanks for the path, kept for the filter
        document.searchKeywords = {"deep learning", "ai"};
        std::string pathList;
        // The brackets make the division into words visible: "[neural][nets]" cannot be mistaken
        // for one entry with a blank.
        for (const std::string& word : RootPathList(document)) pathList += "[" + word + "]";
        EXPECT_EQ(pathList, row.pathList);
        EXPECT_EQ(RootFilterText(document), row.filter);
    }
    // Terms are joined with a plus sign, but a blank inside a term stays, unlike in the root's
    // filter.
    EXPECT_EQ(FilterText({"neural net", "network"}), "Filter: neural net+network");
}

TEST(HierarchyTexts, ExportAsksForAFileAndReportsAFailure)
{
    CTreeModel tree;
    tree.Roots() = {{"root", 0, {{"A", 0, {{"B", 3, {}}}}}}};
    const CTempFolder folder;
    CScriptedPrompts prompts;
    const HierarchyNaming naming{"urn:x-test:", "en", "2026-12-16"};
    prompts.fileToChoose = folder.Path() / "toc.txt";
    EXPECT_TRUE(ExportHierarchy(tree, naming, prompts));
    // The recorded dialog shows that one question covers both formats, with txt as the first
    // pattern.
    EXPECT_EQ(prompts.fileDialogs,
              std::vector<std::string>{"save  Text or SKOS files (*.txt;*.ttl;*.rdf;*.nt) txt;*.ttl;*.rdf;*.nt"});
    EXPECT_EQ(ReadWholeFile(folder.Path() / "toc.txt").value_or("(none)"), "A\r\n     B\r\n");
    EXPECT_TRUE(prompts.messages.empty());
    // The root is not counted, just as it is not in the file: A and B make two terms.
    EXPECT_EQ(prompts.statusTexts, std::vector<std::string>{"Exported 2 terms to " + (folder.Path() / "toc.txt").string()});

    // The folder does not exist, so the file cannot be created; the failure is returned and also
    // shown to the user.
    prompts.fileToChoose = folder.Path() / "missing" / "toc.txt";
    EXPECT_FALSE(ExportHierarchy(tree, naming, prompts));
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{"Cannot export the TOC tree."});

    prompts.fileToChoose.reset();
    EXPECT_FALSE(ExportHierarchy(tree, naming, prompts)) << "cancelled";
    // Still the one message from the failed attempt: a cancelled dialog returns false without
    // adding another.
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST(HierarchyTexts, AsSkosEachTermIsAConceptUnderTheTermsItStandsUnder)
{
    CTreeModel tree;
    // "deep learning" stands twice, under learning and directly under the root. Both items become
    // one concept that keeps both places.
    tree.Roots() = {{"neural nets", 0, {{"learning", 0, {{"deep learning", 3, {}}}}, {"deep learning", 3, {}}}}};
    const CVocabulary vocabulary = HierarchyVocabulary(tree, {"http://example.org/h/", "en", "2026-12-16"});
    std::vector<std::string> rendered;
    for (const Concept& entry : vocabulary.Entries()) {
        rendered.push_back(entry.uri + (entry.isScheme ? " scheme" : ""));
        for (const ConceptLabel& label : entry.labels) rendered.push_back("  " + label.text);
        // The relation kind is printed as its character. In the expected text s links every term
        // to the scheme, t marks a term standing directly under the root, and b points to the term
        // above it. The root itself becomes the scheme, and the blank in a term is written as %20
        // in its address.
        for (const Relation& relation : entry.relations)
            rendered.push_back("  " + std::string(1, static_cast<char>(relation.kind)) + " " + relation.target);
    }
    EXPECT_EQ(rendered, (std::vector<std::string>{
                            "http://example.org/h/hierarchy scheme",
                            "  neural nets",
                            "http://example.org/h/term/learning",
                            "  learning",
                            "  s http://example.org/h/hierarchy",
                            "  t http://example.org/h/hierarchy",
                            "http://example.org/h/term/deep%20learning",
                            "  deep learning",
                            "  s http://example.org/h/hierarchy",
                            "  b http://example.org/h/term/learning",
                            "  t http://example.org/h/hierarchy",
                        }));

    const CTempFolder folder;
    CScriptedPrompts prompts;
    prompts.fileToChoose = folder.Path() / "hierarchy.ttl";
    EXPECT_TRUE(ExportHierarchy(tree, {"http://example.org/h/", "en", "2026-12-16"}, prompts));
    const auto read = ReadVocabulary(folder.Path() / "hierarchy.ttl", VocabularyFormat::Turtle, "en");
    // Three entries are read back, the scheme and two concepts, while the status text counts the
    // concepts only.
    EXPECT_EQ(read.vocabulary.Size(), 3u);
    EXPECT_EQ(prompts.statusTexts,
              std::vector<std::string>{"Exported 2 concepts to " + (folder.Path() / "hierarchy.ttl").string()});
}

}  // namespace
