#include "vocabulary/TurtleBatches.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// The batches of the text when every statement is a batch, the text arriving a byte at a time so
/// that every look ahead meets the end of what has come.
std::vector<TurtleBatch> Batches(std::string_view text)
{
    CTurtleBatches batches(1);
    std::vector<TurtleBatch> taken;
    for (char c : text) {
        batches.Add(std::string_view(&c, 1));
        while (auto batch = batches.Take(false)) taken.push_back(std::move(*batch));
    }
    taken.push_back(*batches.Take(true));
    return taken;
}

/// A batch as "LINE:[directives]statements", the directives being its first directiveLines lines.
std::string Render(const TurtleBatch& batch)
{
    std::size_t directivesEnd = 0;
    for (std::size_t line = 0; line < batch.directiveLines; ++line)
        directivesEnd = batch.text.find('\n', directivesEnd) + 1;
    return std::to_string(batch.firstLine) + ":[" + batch.text.substr(0, directivesEnd) + "]" +
           batch.text.substr(directivesEnd);
}

TEST(TurtleBatches, StatementsEndOnlyAtADotFollowedByWhiteSpace)
{
    const struct {
        std::string text;
        std::vector<std::string> statements;
    } cases[] = {
        // Dots in strings of either quote.
        {"<a> <b> \"x. y\", 'p. q' .\n<c> <d> <e> .\n", {"<a> <b> \"x. y\", 'p. q' .", "\n<c> <d> <e> .", "\n"}},
        // Long strings hold quotes, line ends and dots; only three quotes end them.
        {"<a> <b> \"\"\"say \"hi\". \"\"ok\"\". \n\"\"\" .\n<c> <d> '''it's. ''' .\n",
         {"<a> <b> \"\"\"say \"hi\". \"\"ok\"\". \n\"\"\" .", "\n<c> <d> '''it's. ''' .", "\n"}},
        // A long string may end in quotes of its own: the closing three are the last of the run.
        {"<a> <b> \"\"\"say \"hi\"\"\"\"\", \"a. b\" .\n<c> <d> <e> .\n",
         {"<a> <b> \"\"\"say \"hi\"\"\"\"\", \"a. b\" .", "\n<c> <d> <e> .", "\n"}},
        // An escaped quote does not end a string; an escaped backslash does not escape the quote.
        {"<a> <b> \"\\\". \" .\n<a> <b> \"\\\\\" .\n", {"<a> <b> \"\\\". \" .", "\n<a> <b> \"\\\\\" .", "\n"}},
        // Empty strings open no long string.
        {"<a> <b> \"\" .\n<c> <d> '' .\n", {"<a> <b> \"\" .", "\n<c> <d> '' .", "\n"}},
        // Comments hold dots and quotes; so do IRIs.
        {"# a comment. with \"a quote\n<a> <b> <c> . # after. \"\n<http://x/#a\". \"> <e> <f> .\n",
         {"# a comment. with \"a quote\n<a> <b> <c> .", " # after. \"\n<http://x/#a\". \"> <e> <f> .", "\n"}},
        // Dots inside names and numbers, and an escaped dot that ends a name.
        {"ex:a.b ex:p 1.5, 2 .\nex:c\\. ex:p ex:d .\n", {"ex:a.b ex:p 1.5, 2 .", "\nex:c\\. ex:p ex:d .", "\n"}},
        // A dot followed at once by the next statement is not taken as an end.
        {"<a> <b> <c>.<d> <e> <f> .", {"<a> <b> <c>.<d> <e> <f> ."}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        std::vector<std::string> statements;
        for (const TurtleBatch& batch : Batches(row.text)) statements.push_back(batch.text);
        EXPECT_EQ(statements, row.statements);
    }
}

TEST(TurtleBatches, LaterBatchesRepeatTheDirectivesBeforeThemAndKnowTheirLine)
{
    const std::string text =
        "@prefix a: <http://a/> .\n"
        "a:x a:y a:z .\n"
        "PREFIX b: <http://b/>\n"
        "b:x b:y b:z .\n"
        "@base <http://c/> .\n"
        "<x> <y> <z> .\n";
    std::vector<std::string> rendered;
    for (const TurtleBatch& batch : Batches(text)) rendered.push_back(Render(batch));
    const std::string a = "@prefix a: <http://a/> .\n";
    const std::string ab = a + "PREFIX b: <http://b/>\n";
    const std::string abc = ab + "@base <http://c/> .\n";
    EXPECT_EQ(rendered, (std::vector<std::string>{
                            "1:[]@prefix a: <http://a/> .",
                            "1:[" + a + "]\na:x a:y a:z .",
                            "2:[" + a + "]\nPREFIX b: <http://b/>\nb:x b:y b:z .",
                            "4:[" + ab + "]\n@base <http://c/> .",
                            "5:[" + abc + "]\n<x> <y> <z> .",
                            "6:[" + abc + "]\n",
                        }));
}

TEST(TurtleBatches, ABatchWaitsForItsSize)
{
    CTurtleBatches batches(20);
    batches.Add("<a> <b> <c> .\n<d> <e> <f> .\n<g> <h>");
    const auto batch = batches.Take(false);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->text, "<a> <b> <c> .\n<d> <e> <f> .") << "whole statements of at least 20 bytes";
    EXPECT_FALSE(batches.Take(false));
    EXPECT_EQ(batches.Take(true)->text, "\n<g> <h>") << "the rest at the end, whole or not";
}

}  // namespace
