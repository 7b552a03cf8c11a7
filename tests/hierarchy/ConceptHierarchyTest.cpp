/*
 * Builds concept hierarchies from small term indexes whose subsumptions can be worked out by hand,
 * and compares the trees as rendered text. IndexOf turns lists of terms and document numbers into
 * an index, BuildConceptHierarchy makes the tree from it, and scripted prompts record the messages
 * and progress events on the way. In the rendered trees an item below the root shows 0 when it has
 * children and 3 when it has none. Further tests cover the text export, the pairwise relation
 * behind the hierarchy, and the root's label.
 */
#include "app/KorvelDoc.h"
#include "app/TermIndex.h"
#include "hierarchy/ConceptHierarchy.h"
#include "hierarchy/HierarchyTexts.h"
#include "hierarchy/TermRelation.h"
#include "platform/Archive.h"
#include "support/FixedDictionary.h"
#include "support/RenderTree.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A document number may be repeated, which adds the term to that document again, as the term
// "counted twice" does with document 3.
struct TermDocuments {
    std::string name;
    std::vector<int> documents;
};

// The order of the list is the order of the index, so a term's place in it is the number
// CTermRelation takes: in the corpus below topic is 0, x is 1 and y is 2.
CTermIndex IndexOf(const std::vector<TermDocuments>& terms)
{
    // Terms are met in the order given: the first document adds the first term first.
    CTermIndex index;
    const CFixedDictionary dictionary;
    for (const TermDocuments& term : terms)
        for (int document : term.documents) index.AddDocumentTerms(dictionary, {term.name}, document);
    return index;
}

// A hand-worked corpus of ten documents: topic is in all of them, x in half, y in two of x's,
// z in three others, w and v each in three with at most one shared with anyone but topic.
// topic subsumes x, y, z, w, v; x subsumes y; nothing else subsumes (threshold 0.8).
const TermDocuments kTopic{"topic", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
const TermDocuments kX{"x", {0, 1, 2, 3, 4}};
// Both x and topic hold all of y's documents, so both subsume it; the expected tree keeps y only
// under the nearer one, x.
const TermDocuments kY{"y", {0, 1}};
const TermDocuments kZ{"z", {5, 6, 7}};
// Shares document 0 with x and y and document 5 with z and v. That is one of its two documents
// each time, 0.5 and below 0.8, so topic alone subsumes it.
const TermDocuments kW{"w", {0, 5}};
const TermDocuments kV{"v", {5, 8, 9}};

TEST(ConceptHierarchy, BuildsTheHandWorkedCorpus)
{
    // The children of topic stand in the order of the documents they share with it: x 5, v and z
    // 3, w 2. The order of the terms in the index may change how the tree comes about but not this
    // result.
    const std::string expected =
        "root(0)\n"
        "  topic(0)\n"
        "    x(0)\n"
        "      y(3)\n"
        "    v(3)\n"
        "    z(3)\n"
        "    w(3)\n";
    const struct {
        std::vector<TermDocuments> terms;
        const char* why;
    } cases[] = {
        {{kTopic, kX, kY, kZ, kW, kV},
         "y may not join topic beside x, which subsumes it; x stands first as its m(x, topic) is highest, v goes "
         "before z of equal value as it comes later; x's own item is grafted in and then leaves the top"},
        {{kTopic, kY, kX, kZ, kW, kV}, "y joins topic first, and makes way for x, which subsumes it"},
        {{kZ, kW, kY, kX, kV, kTopic}, "walking the subsumed terms first changes nothing"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        CTermIndex index = IndexOf(row.terms);
        CScriptedPrompts prompts;
        const HierarchyBuild build = BuildConceptHierarchy(index, 0.8, "root", prompts);
        EXPECT_EQ(build.outcome, HierarchyOutcome::Built);
        EXPECT_EQ(RenderTree(build.tree), expected);
        EXPECT_TRUE(prompts.messages.empty());
        // The build leaves its verdict in the terms themselves: afterwards only topic is marked as
        // top level.
        for (const auto& term : index.Terms()) EXPECT_EQ(term->TopLevel(), term->Name() == "topic") << term->Name();
    }
}

// Two rows use the same corpus and differ only in the threshold. Term a holds documents 0, 1 and 2
// of c's 0, 1, 2 and 9, which is 3/4: too little at 0.8, enough at 0.75, so a share equal to the
// threshold counts. In the first row c stands under both a and b, so one term can have several
// items in the tree.
TEST(ConceptHierarchy, EdgeCases)
{
    const struct {
        std::vector<TermDocuments> terms;
        double threshold;
        std::string expected;
        const char* why;
    } cases[] = {
        {{{"a", {0, 1}}, {"b", {0, 1}}, {"c", {0}}},
         0.8,
         "root(0)\n  a(0)\n    c(3)\n  b(0)\n    c(3)\n",
         "terms always together subsume neither each other: both stay on top as they subsume c"},
        {{{"a", {0, 1}}, {"b", {0, 1}}}, 0.8, "root(0)\n", "terms always together that subsume nothing are dropped"},
        {{{"a", {0, 1}}, {"c", {0}}, {"lonely", {7}}},
         0.8,
         "root(0)\n  a(0)\n    c(3)\n",
         "a term that subsumes nothing and is subsumed by nothing disappears"},
        {{{"a", {0, 1, 2, 3, 4, 5}}, {"c", {0, 1, 2, 9}}, {"d", {0}}},
         0.8,
         "root(0)\n  a(0)\n    d(3)\n  c(0)\n    d(3)\n",
         "three quarters of c's documents are not enough for a to subsume it at 0.8"},
        {{{"a", {0, 1, 2, 3, 4, 5}}, {"c", {0, 1, 2, 9}}, {"d", {0}}},
         0.75,
         "root(0)\n  a(0)\n    c(0)\n      d(3)\n",
         "at 0.75 they are: d may not join a beside c, and c leaves the top, grafted under a with d"},
        {{{"b", {0, 1, 2}}, {"a", {0, 1, 2, 3, 4, 5}}, {"c", {3}}, {"d", {0}}},
         0.5,
         "root(0)\n  a(0)\n    b(0)\n      d(3)\n    c(3)\n",
         "a branch walked before the term that subsumes it leaves the top; b, in half of a's documents, "
         "does not subsume a"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        CTermIndex index = IndexOf(row.terms);
        CScriptedPrompts prompts;
        // Only the tree is compared. When every term is dropped the root item still remains.
        EXPECT_EQ(RenderTree(BuildConceptHierarchy(index, row.threshold, "root", prompts).tree), row.expected);
    }
}

TEST(ConceptHierarchy, ExportWritesEveryItemBelowTheRootIndentedFiveBlanksALevel)
{
    CTreeModel tree;
    // Each item is written as text, image number and children. The root's own text does not appear
    // in the export, so A starts at the left margin.
    tree.Roots() = {{"root", 0, {{"A", 0, {{"B", 3, {}}}}, {"C", 3, {}}}}};
    EXPECT_EQ(HierarchyExportText(tree), "A\r\n     B\r\nC\r\n");

    CTermIndex index = IndexOf({kTopic, kX, kY, kZ, kW, kV});
    CScriptedPrompts prompts;
    // The indent is five blanks for each level below the first: none for topic, five for x, ten
    // for y.
    EXPECT_EQ(HierarchyExportText(BuildConceptHierarchy(index, 0.8, "root", prompts).tree),
              "topic\r\n     x\r\n          y\r\n     v\r\n     z\r\n     w\r\n");
}

TEST(ConceptHierarchy, WalksTheTermsUnderTheProgressWindowAndStopsWhenCancelled)
{
    CTermIndex index = IndexOf({kTopic, kX, kY, kZ, kW, kV});
    CScriptedPrompts prompts;
    // The first advance, after topic, goes through; the second one, for x, reports the cancel. The
    // tree made so far is still returned.
    prompts.cancelAtAdvance = 2;
    const HierarchyBuild build = BuildConceptHierarchy(index, 0.8, "root", prompts);

    EXPECT_EQ(build.outcome, HierarchyOutcome::Cancelled);
    // Only topic was walked: x is not grafted, as it never got an item of its own.
    EXPECT_EQ(RenderTree(build.tree), "root(0)\n  topic(0)\n    x(3)\n    v(3)\n    z(3)\n    w(3)\n");
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{"Progress Cancelled"});
    EXPECT_EQ(prompts.statusTexts, std::vector<std::string>{"Developing term hierarchy......"});
    // The upper bound is the number of terms, six. The message names a term before its advance, so
    // x is announced although its children are never attached, and the window is closed on the
    // cancelled path too.
    const std::vector<std::string> events = {
        "open Developing concept hierarchy",
        "modal Progress",
        "bounds 0 6 1",
        "message Please wait...\n\nTry dragging it around, hitting Cancel or pressing ESC.",
        "message Please wait ... \n\ntopic",
        "advance",
        "message Please wait ... \n\nx",
        "advance",
        "close",
    };
    EXPECT_EQ(prompts.progressEvents, events);
}

TEST(ConceptHierarchy, AnEmptyIndexIsReportedAndBuildsNothing)
{
    CTermIndex index;
    CScriptedPrompts prompts;
    const HierarchyBuild build = BuildConceptHierarchy(index, 0.8, "root", prompts);
    EXPECT_EQ(build.outcome, HierarchyOutcome::NoTerms);
    // Not even a root item is made, unlike a build whose terms are all dropped, and the progress
    // window is never opened.
    EXPECT_TRUE(build.tree.Empty());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "No phases are found to build the TOC.");
    EXPECT_EQ(prompts.messages[0].caption, "Warning");
    EXPECT_TRUE(prompts.progressEvents.empty());
}

TEST(ConceptHierarchy, FlagsOfAnEarlierBuildDoNotHideTerms)
{
    // The first build marks x and y as not top level in the index that the second build reuses. A
    // second build that trusted those marks would start with x missing from the top and could not
    // graft it with y below.
    CTermIndex index = IndexOf({kTopic, kX, kY});
    CScriptedPrompts prompts;
    const std::string first = RenderTree(BuildConceptHierarchy(index, 0.8, "root", prompts).tree);
    EXPECT_EQ(first, "root(0)\n  topic(0)\n    x(0)\n      y(3)\n");
    EXPECT_EQ(RenderTree(BuildConceptHierarchy(index, 0.8, "root", prompts).tree), first);
}

// A project file can hold one text twice in different cases; a tree item cannot tell the two
// apart, so the later one is reported (once, however many there are) and left out.
TEST(ConceptHierarchy, ATermHeldTwiceIsReportedOnceAndLeftOut)
{
    // The placeholders are as long as the words that replace them: "ccccc" for "ALPHA", "dddd" for
    // "BETA". The bytes can then be changed in the stored archive without moving anything or
    // making a stored length wrong.
    const CTermIndex written = IndexOf({{"alpha", {0, 1, 2}}, {"beta", {0}}, {"ccccc", {0, 1}}, {"dddd", {0}}});
    CArchiveWriter writer;
    written.Store(writer);
    std::string bytes = writer.Bytes();
    bytes.replace(bytes.find("ccccc"), 5, "ALPHA");
    bytes.replace(bytes.find("dddd"), 4, "BETA");
    CTermIndex index;
    CArchiveReader reader(bytes, CTermIndex::ArchiveClasses());
    index.Load(reader);
    // Loading keeps all four terms; it is the build that leaves two out.
    ASSERT_EQ(index.Terms().size(), 4u);

    CScriptedPrompts prompts;
    const HierarchyBuild build = BuildConceptHierarchy(index, 0.8, "root", prompts);
    // ALPHA at index 2 and BETA at index 3 both repeat earlier terms, yet only the first is named.
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{"Error index 2"});
    EXPECT_EQ(build.outcome, HierarchyOutcome::Built);
    EXPECT_EQ(RenderTree(build.tree), "root(0)\n  alpha(0)\n    beta(3)\n");
}

TEST(TermRelation, AgreesWithTheIndexsValueLists)
{
    CTermIndex index = IndexOf({kTopic, kX, kY, kZ, kW, kV, {"counted twice", {3, 3, 4}}});
    // Fills the lists that index.Value is compared through. Every ordered pair is checked,
    // including each term with itself, because the value of i for j may differ from that of j for
    // i.
    index.BuildValueLists();
    const CTermRelation relation(index);
    const int count = static_cast<int>(index.Terms().size());
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            SCOPED_TRACE(index.TermName(i) + " / " + index.TermName(j));
            EXPECT_DOUBLE_EQ(relation.Value(i, j), index.Value(i, j));
        }
    }
    EXPECT_TRUE(relation.Subsumes(1, 2, 0.8)) << "x subsumes y";
    EXPECT_FALSE(relation.Subsumes(2, 1, 0.8));
    // At threshold 0 no share is too small, so only a rule about equal terms can make this false.
    EXPECT_FALSE(relation.Subsumes(1, 1, 0.0)) << "a term never subsumes itself";
}

TEST(HierarchyRootLabel, NamesTheQueryOrTheSearch)
{
    CKorvelDoc document;
    document.query = "neural nets";
    document.searchKeywords = {"deep learning", "ai"};
    // Having a query and keywords is not enough: the indexing style has to select the query, and
    // downloaded pages then put the first keyword ahead of it, although the style is still 2.
    EXPECT_EQ(HierarchyRootLabel(document), "Automatic Concept Hierarchy");
    document.indexingStyle = 2;
    EXPECT_EQ(HierarchyRootLabel(document), "neural nets");
    document.sourceMode = static_cast<int>(SourceMode::DownloadedPages);
    EXPECT_EQ(HierarchyRootLabel(document), "deep learning");
}

}  // namespace
