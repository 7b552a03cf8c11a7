/*
 * Reads SKOS vocabularies written as Turtle, RDF/XML and N-Triples and compares either the entries
 * or the error message with what is expected. Small inputs come from fixture files or are written
 * to a temporary folder; large ones are generated, so that literals and statement batches reach
 * megabytes. Successful readings go mostly through the sorted text rendering, which makes them
 * independent of entry order, while failures go through one helper that turns the exception into a
 * string. Expected line numbers depend on how the inputs are put together, so a line added to a
 * shared prefix or generator moves them.
 */
#include "support/TempFolder.h"
#include "vocabulary/RenderVocabulary.h"
#include "vocabulary/VocabularyFiles.h"

#include <gtest/gtest.h>

namespace {

const std::filesystem::path kData = std::filesystem::path(KORVEL_SOURCE_DIR) / "tests/vocabulary/data";

constexpr std::string_view kSkosPrefix = "@prefix skos: <http://www.w3.org/2004/02/skos/core#> .\n";

/// The message a reading fails with; "" when it does not fail.
std::string FailureOf(const std::filesystem::path& file, VocabularyFormat format)
{
    // Any exception other than VocabularyError passes through and fails the test. A reading that
    // succeeds gives "", which cannot start with the file's path, so the callers' comparisons fail
    // as well.
    try {
        ReadVocabulary(file, format, "en");
    } catch (const VocabularyError& error) {
        return error.what();
    }
    return {};
}

TEST(SkosReader, EachSyntaxGivesTheSameConcepts)
{
    // apple: its broader is said only as fruit's narrower, its relation to the deprecated quince
    // goes, and the scope note and colour are passed over. fruit: a top concept said only as the
    // scheme's hasTopConcept. pear: related only from apple; its second English prefLabel goes;
    // a dct:title names schemes only. Not there: the deprecated quince, a subject typed neither
    // concept nor scheme, and a blank node.
    const std::string expected =
        "fruit/apple concept: a@en=eating apple h@en=aple n=A1^^fruit/code p@de=Apfel p@en=apple b=fruit/fruit "
        "r=fruit/pear\n"
        "fruit/fruit concept: p@de=Obst p@en=fruit s=fruit/scheme t=fruit/scheme\n"
        "fruit/loop1 concept: b=fruit/loop2\n"
        "fruit/loop2 concept: b=fruit/loop1\n"
        "fruit/pear concept: a=poire p@en=pear b=fruit/fruit r=fruit/apple\n"
        "fruit/scheme scheme: t@en=Fruit\n";
    // Compared as a whole list, so the loop between loop1 and loop2, the relation to quince and
    // the passed-over properties must all go without a warning.
    const std::vector<std::string> warnings = {
        R"(http://example.org/fruit/pear: a second prefLabel in "en", "Birne", is left out; "pear" is kept)"};
    const struct {
        const char* file;
        VocabularyFormat format;
    } cases[] = {
        {"fruit.ttl", VocabularyFormat::Turtle},
        {"fruit.rdf", VocabularyFormat::RdfXml},
        {"fruit.nt", VocabularyFormat::NTriples},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.file);
        const VocabularyReading reading = ReadVocabulary(kData / row.file, row.format, "en");
        // The rendering sorts entries, labels and relations, so the three files may state their
        // triples in different orders and still match one text.
        EXPECT_EQ(RenderVocabulary(reading.vocabulary), expected);
        EXPECT_EQ(reading.warnings, warnings);
    }
}

TEST(SkosReader, EntriesKeepTheOrderTheyWereMetIn)
{
    const VocabularyReading reading = ReadVocabulary(kData / "fruit.ttl", VocabularyFormat::Turtle, "en");
    std::string order;
    // Goes through Entries() directly, because RenderVocabulary sorts its lines and would hide a
    // change of order.
    for (const Concept& entry : reading.vocabulary.Entries()) order += ShortUri(entry.uri) + " ";
    EXPECT_EQ(order, "fruit/scheme fruit/fruit fruit/apple fruit/pear fruit/loop1 fruit/loop2 ");
}

TEST(SkosReader, TheReviewsChangeNoteGivesTheOriginBack)
{
    const CTempFolder folder;
    // The notes of s and u carry a date and give origin and date back. The note of o ends in the
    // same "(user)" but has no date after "Added", so o has to stay an imported entry, which
    // renders with nothing after its kind.
    const auto file = folder.Write("notes.ttl", std::string(kSkosPrefix) + R"ttl(
        <http://example.org/s> a skos:Concept ; skos:changeNote "Added 2026-12-16 by the keyphrase review (system)"@en .
        <http://example.org/u> a skos:Concept ; skos:changeNote "Added 2026-12-17 by the keyphrase review (user)"@en .
        <http://example.org/o> a skos:Concept ; skos:changeNote "Added by hand, reviewed by the keyphrase review (user)" .
    )ttl");
    EXPECT_EQ(RenderVocabulary(ReadVocabulary(file, VocabularyFormat::Turtle, "en").vocabulary),
              "o concept:\n"
              "s concept system 2026-12-16:\n"
              "u concept user 2026-12-17:\n");
}

TEST(SkosReader, SyntaxErrorsNameTheFileLineAndColumn)
{
    const CTempFolder folder;
    const struct {
        const char* name;
        VocabularyFormat format;
        std::string text;
        std::string place;  ///< what the message starts with after the file's path
    } cases[] = {
        {"comma.ttl", VocabularyFormat::Turtle,
         std::string(kSkosPrefix) + "<http://example.org/a> a skos:Concept ;\n  skos:prefLabel \"x\"@en , ; .\n",
         ":3: "},
        // Raptor tells this one without a place; the parser's own place stands in.
        {"prefix.ttl", VocabularyFormat::Turtle,
         std::string(kSkosPrefix) + "<http://example.org/a> a skos:Concept ;\n  nope:prefLabel \"x\"@en .\n", ":3: "},
        {"quote.nt", VocabularyFormat::NTriples,
         "<http://example.org/a> <http://example.org/b> <http://example.org/c> .\n"
         "<http://example.org/a> <http://example.org/b> \"x .\n",
         ":2:50: "},
        {"tags.rdf", VocabularyFormat::RdfXml,
         "<?xml version=\"1.0\"?>\n<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
         "xmlns:s=\"http://example.org/\">\n<rdf:Description rdf:about=\"http://example.org/a\">\n"
         "  <s:p>x</s:q>\n</rdf:Description></rdf:RDF>\n",
         ":4: "},
        {"empty.rdf", VocabularyFormat::RdfXml, "", ": "},
        // Bytes that are not UTF-8, which Raptor's Turtle and N-Triples parsers let through.
        {"bytes.ttl", VocabularyFormat::Turtle,
         std::string(kSkosPrefix) + "\n<http://example.org/qui\xC1-ce> a skos:Concept .\n", ":3: "},
        {"bytes.nt", VocabularyFormat::NTriples,
         "<http://example.org/a> <http://example.org/b> <http://example.org/c> .\n"
         "<http://example.org/a> <http://www.w3.org/2004/02/skos/core#prefLabel> \"\xFF\" .\n",
         ":2:"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto file = folder.Write(row.name, row.text);
        const std::string failure = FailureOf(file, row.format);
        // Only the start is compared, so a case fixes as much of the place as it spells out.
        // ":2:50: " pins the column too, the final dot of the unclosed literal's line counted from
        // 1; ":2:" leaves the column open, and ": " expects no line at all, as for the empty file.
        EXPECT_TRUE(failure.starts_with(file.string() + row.place)) << failure;
        EXPECT_GT(failure.size(), file.string().size() + row.place.size()) << "and says what is wrong";
    }
}

TEST(SkosReader, AFileThatCannotBeReadIsNamed)
{
    const CTempFolder folder;
    EXPECT_EQ(FailureOf(folder.Path() / "missing.ttl", VocabularyFormat::Turtle),
              (folder.Path() / "missing.ttl").string() + ": cannot be read: No such file or directory");
    // A directory exists and can be opened for reading on Linux, so here the error comes from the
    // read itself, unlike the missing file above.
    EXPECT_EQ(FailureOf(folder.Path(), VocabularyFormat::NTriples),
              folder.Path().string() + ": cannot be read: Is a directory");
}

TEST(SkosReader, AnRdfXmlFileReadsNoOtherFile)
{
    const CTempFolder folder;
    const auto secret = folder.Write("secret.txt", "the secret");
    const auto file = folder.Write("entity.rdf", "<?xml version=\"1.0\"?>\n<!DOCTYPE rdf:RDF [<!ENTITY x SYSTEM \"" +
                                                     secret.string() + "\">]>\n" + R"(
        <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"
                 xmlns:skos="http://www.w3.org/2004/02/skos/core#">
          <skos:Concept rdf:about="http://example.org/a"><skos:prefLabel>[&x;]</skos:prefLabel></skos:Concept>
        </rdf:RDF>)");
    try {
        const VocabularyReading reading = ReadVocabulary(file, VocabularyFormat::RdfXml, "en");
        // If the entity were expanded, the label would become "[the secret]" and the word would
        // turn up in the rendering. A label with the reference dropped passes.
        EXPECT_EQ(RenderVocabulary(reading.vocabulary).find("secret"), std::string::npos);
    } catch (const VocabularyError&) {
        // refusing the entity is as good
    }
}

/// The text in the form each syntax writes a literal in.
std::string InTurtle(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        // Line ends may stand as they are between triple quotes, but each quote is escaped:
        // otherwise three in a row, or one at the very end of the text, would close the literal
        // early. A backslash is doubled so that it does not escape what follows it.
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return "\"\"\"" + escaped + "\"\"\"";
}

std::string InNTriples(std::string_view text)
{
    std::string escaped = "\"";
    for (char c : text) {
        // An N-Triples statement has to stay on one line, so a line end becomes the two characters
        // \n. It is handled before the backslash rule: a backslash followed by a line end, as in
        // the big label, comes out as \\\n.
        if (c == '\n') {
            escaped += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped + "\"";
}

std::string InXml(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        // In element content these two characters would start a reference or a tag; quotes need no
        // escape there. Working character by character keeps the & of an added &lt; from being
        // escaped again.
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else
            escaped += c;
    }
    return escaped;
}

TEST(SkosReader, LiteralsOfMegabytesAreReadWhole)
{
    // Lines that would end a statement, start a comment or a tag if the literal were cut anywhere.
    std::string label;
    while (label.size() < 3 * 1024 * 1024) label += "a \"quoted\" line. # <not> a comment & more\\\n";
    const std::string subject = "<http://example.org/big>";
    const CTempFolder folder;
    const struct {
        const char* name;
        VocabularyFormat format;
        std::string text;
    } cases[] = {
        {"big.ttl", VocabularyFormat::Turtle,
         std::string(kSkosPrefix) + subject + " a skos:Concept ; skos:prefLabel " + InTurtle(label) + "@en .\n" +
             "<http://example.org/after> a skos:Concept .\n"},
        {"big.nt", VocabularyFormat::NTriples,
         subject +
             " <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> <http://www.w3.org/2004/02/skos/core#Concept> .\n" +
             subject + " <http://www.w3.org/2004/02/skos/core#prefLabel> " + InNTriples(label) + "@en .\n" +
             "<http://example.org/after> <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> "
             "<http://www.w3.org/2004/02/skos/core#Concept> .\n"},
        {"big.rdf", VocabularyFormat::RdfXml,
         "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
         "xmlns:skos=\"http://www.w3.org/2004/02/skos/core#\">\n"
         "<skos:Concept rdf:about=\"http://example.org/big\"><skos:prefLabel xml:lang=\"en\">" +
             InXml(label) +
             "</skos:prefLabel></skos:Concept>\n<skos:Concept rdf:about=\"http://example.org/after\"/>\n</rdf:RDF>\n"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const VocabularyReading reading = ReadVocabulary(folder.Write(row.name, row.text), row.format, "en");
        // The second concept stands after the big literal in each file, so a count of 2 shows that
        // the parser found the literal's true end and went on from there.
        ASSERT_EQ(reading.vocabulary.Size(), 2u);
        const ConceptLabel* read = reading.vocabulary.Find("http://example.org/big")->Find(LabelRole::Preferred, "en");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text.size(), label.size());
        // EXPECT_TRUE on the comparison rather than EXPECT_EQ, which would print both texts of
        // over three megabytes on a failure. The sizes compared before it tell whether something
        // was cut.
        EXPECT_TRUE(read->text == label);
    }
}

/// Turtle of several batches (a megabyte each) with what cutting it must respect: dots, quotes and
/// hashes inside strings, long strings across lines, and directives that change the meaning of what
/// follows them in later batches: the prefix ex: is bound three times, the last with SPARQL's
/// PREFIX, and a base comes in for the relative IRIs at the end.
struct LongTurtle {
    std::string text;
    // Line ends in text, which itself ends with one, so anything appended starts on line lines +
    // 1.
    std::size_t lines = 0;
};

LongTurtle MakeLongTurtle()
{
    LongTurtle turtle;
    std::string& text = turtle.text;
    text = std::string(kSkosPrefix) + "@prefix ex: <http://example.org/a/> .\n";
    for (int n = 0; n < 20000; ++n) {
        // Each directive is written before the concept of its number: c0 to c2999 fall under a/,
        // c3000 to c6999 under b/, c7000 to c13999 under c/, and the rest under d/ through the
        // base.
        if (n == 3000) text += "@prefix ex: <http://example.org/b/> .\n";
        if (n == 7000) text += "# the last binding of ex:\nPREFIX ex: <http://example.org/c/>\n";
        if (n == 14000) text += "@base <http://example.org/d/> .\n";
        const std::string name = "c" + std::to_string(n);
        const std::string subject = n >= 14000 ? "<" + name + ">" : "ex:" + name;
        text += subject + " a skos:Concept ;\n    skos:prefLabel \"" + name + ". Done. # not a comment\"@en ;\n";
        // The dot right before the line end looks like the end of a statement but lies inside the
        // long string, and the single apostrophe in "it's" does not close it.
        text += "    skos:altLabel '''it's \"long\" . \n and spans lines ''', 'x. y' ;\n";
        text += "    skos:notation \"\" .\n";
    }
    turtle.lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return turtle;
}

TEST(SkosReader, ATurtleFileIsReadABatchOfStatementsAtATime)
{
    const LongTurtle turtle = MakeLongTurtle();
    // Guards the test's own premise: a concept takes about 170 bytes, and if the generated text
    // shrank to a single batch, nothing below would show that directives carry over.
    ASSERT_GT(turtle.text.size(), 3u * 1024 * 1024);
    const CTempFolder folder;
    const VocabularyReading reading =
        ReadVocabulary(folder.Write("long.ttl", turtle.text), VocabularyFormat::Turtle, "en");
    // The names are all different, so the exact count shows that no concept was lost where one
    // batch ends and the next begins.
    EXPECT_EQ(reading.vocabulary.Size(), 20000u);
    const auto render = [&](const char* uri) {
        const Concept* entry = reading.vocabulary.Find(uri);
        // An absent concept gives a readable text instead of a null dereference, so the failed
        // comparison names the URI.
        return entry ? RenderEntry(*entry) : std::string("missing ") + uri;
    };
    // The last concept under the first binding, compared in full: both altLabels, the line end
    // inside the long one and the empty notation, shown as "n=", must survive.
    EXPECT_EQ(render("http://example.org/a/c2999"),
              "a/c2999 concept: a=it's \"long\" . \n and spans lines  a=x. y n= p@en=c2999. Done. # not a comment");
    // Each in a batch after the one its directive came in.
    EXPECT_EQ(render("http://example.org/b/c6999").substr(0, 17), "b/c6999 concept: ");
    EXPECT_EQ(render("http://example.org/c/c13999").substr(0, 18), "c/c13999 concept: ");
    EXPECT_EQ(render("http://example.org/d/c19999").substr(0, 18), "d/c19999 concept: ");
}

TEST(SkosReader, AnErrorAfterSomeBatchesNamesItsLineInTheFile)
{
    LongTurtle turtle = MakeLongTurtle();
    // The leading line end leaves line lines + 1 blank, the subject is on lines + 2 and the
    // doubled comma on lines + 3. With 5 lines for each of 20000 concepts and 6 for the directives
    // and the comment, lines is 100006 and the error is expected on 100009, counted from the start
    // of the file and not of the batch.
    turtle.text += "\n<http://example.org/broken> a skos:Concept ;\n    skos:prefLabel \"x\" ,, .\n";
    const CTempFolder folder;
    const auto file = folder.Write("broken.ttl", turtle.text);
    const std::string failure = FailureOf(file, VocabularyFormat::Turtle);
    EXPECT_TRUE(failure.starts_with(file.string() + ":" + std::to_string(turtle.lines + 3) + ": ")) << failure;
}

}  // namespace
