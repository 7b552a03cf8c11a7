/*
 * Checks how format names map to formats and back, and how a file's format is recognised. The
 * recognition test writes small files and passes their paths to FormatOfFile, which goes by the
 * extension where that tells and by the first bytes otherwise. Results are compared as names, with
 * "none" for a file that neither tells.
 */
#include "support/TempFolder.h"
#include "vocabulary/VocabularyFiles.h"

#include <gtest/gtest.h>

namespace {

// Gives the lack of a format a name of its own, so that a row of the table can expect it like a
// format.
std::string Named(std::optional<VocabularyFormat> format)
{
    return format ? std::string(FormatName(*format)) : "none";
}

TEST(VocabularyFormat, NamesAreWhatTheCommandLineTakes)
{
    // Going from name to format and back must give the same name, so the two functions cannot
    // drift apart.
    for (const char* name : {"turtle", "rdfxml", "ntriples", "annif-tsv", "annif-csv"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(FormatNamed(name));
        EXPECT_EQ(FormatName(*FormatNamed(name)), name);
    }
    EXPECT_FALSE(FormatNamed("Turtle")) << "names are exact";
    EXPECT_FALSE(FormatNamed("csv"));
}

TEST(VocabularyFormat, AFileIsKnownByItsExtensionElseByItsFirstBytes)
{
    const std::string ntriple = "<http://example.org/a> <http://example.org/b> \"x\"@en .\n";
    const struct {
        const char* name;
        std::string bytes;
        const char* format;
    } cases[] = {
        {"v.ttl", "", "turtle"},
        {"v.TTL", "", "turtle"},
        {"v.rdf", "", "rdfxml"},
        {"v.owl", "", "rdfxml"},
        {"v.xml", "", "rdfxml"},
        {"v.nt", "", "ntriples"},
        {"v.tsv", "", "annif-tsv"},
        {"v.csv", "", "annif-csv"},
        // The extension wins over what the file holds.
        {"v.csv", "@prefix skos: <http://www.w3.org/2004/02/skos/core#> .\n", "annif-csv"},
        // Otherwise the first bytes tell, after a byte order mark, white space and comments.
        {"v.txt", "<?xml version=\"1.0\"?>\n<rdf:RDF>", "rdfxml"},
        {"v", "\n  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">", "rdfxml"},
        {"v", "\xEF\xBB\xBF@prefix skos: <http://www.w3.org/2004/02/skos/core#> .\n", "turtle"},
        {"v", "# a vocabulary\n\n@base <http://example.org/> .\n", "turtle"},
        {"v", "prefix skos: <http://www.w3.org/2004/02/skos/core#>\n", "turtle"},
        {"v", "# a vocabulary\n" + ntriple, "ntriples"},
        {"v", "_:b1\t<http://example.org/b>\t<http://example.org/c>.\n", "ntriples"},
        {"v", "<http://example.org/a>\tapple\n" + ntriple, "annif-tsv"},
        {"v", "uri,label_en\nhttp://example.org/a,apple\n", "annif-csv"},
        {"v", "\"uri\",\"label_en\"\n", "annif-csv"},
        // Neither tells.
        {"v", "<http://example.org/a> <http://example.org/b> <http://example.org/c>\n", "none"},
        {"v", "<http://example.org/a> a <http://example.org/c> .\n", "none"},
        {"v", "prefixes: none\n", "none"},
        {"v", "apple\n", "none"},
        {"v", "", "none"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.name) + ": " + row.bytes);
        // A folder for each row keeps the many rows named "v" from seeing one another's bytes.
        const CTempFolder folder;
        EXPECT_EQ(Named(FormatOfFile(folder.Write(row.name, row.bytes))), row.format);
    }
    const CTempFolder folder;
    // With no extension and no bytes to read, the answer is no format, not an exception.
    EXPECT_EQ(Named(FormatOfFile(folder.Path() / "missing")), "none");
    EXPECT_EQ(Named(FormatOfFile(folder.Path() / "missing.nt")), "ntriples") << "the name alone tells";
}

}  // namespace
