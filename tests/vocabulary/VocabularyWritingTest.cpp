/*
 * Writes vocabularies built in memory to the three SKOS syntaxes and the two Annif forms and
 * checks the files in several ways: read back and rendered as text, compared byte for byte, or
 * judged by the separate program rapper. Most tests share FullVocabulary, so a change to it also
 * changes the expected statements, triple count, lines and columns further down. The last tests
 * cover what can stop the work: a path that cannot be written, text that is not UTF-8, and a
 * caller that cancels reading.
 */
#include "platform/Files.h"
#include "support/TempFolder.h"
#include "vocabulary/RenderVocabulary.h"
#include "vocabulary/VocabularyFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Leaves the datatype empty, as only notations have one here.
ConceptLabel Preferred(std::string language, std::string text)
{
    return {LabelRole::Preferred, std::move(language), std::move(text), {}};
}

/// A vocabulary with everything the SKOS forms carry: a scheme with titles in two languages,
/// labels of every role with and without a language, notations with and without a datatype,
/// relations inside the vocabulary and out of it, concepts the review added, and texts that need
/// escaping in every syntax.
CVocabulary FullVocabulary()
{
    CVocabulary vocabulary;
    // Each reference from Entry is filled before the next call of Entry, so nothing here depends
    // on a reference staying valid while the vocabulary grows.
    Concept& scheme = vocabulary.Entry("http://example.org/scheme");
    scheme.isScheme = true;
    scheme.labels = {
        {LabelRole::Title, "en", "Fruit", {}}, {LabelRole::Title, "de", "Obst", {}}, Preferred("en", "fruit scheme")};

    // The origin is left at its default, which counts as imported; the test of the change notes
    // relies on that.
    Concept& fruit = vocabulary.Entry("http://example.org/fruit");
    fruit.labels = {Preferred("en", "fruit"), Preferred("de", "Obst")};
    fruit.relations = {{RelationKind::InScheme, "http://example.org/scheme"},
                       {RelationKind::TopConceptOf, "http://example.org/scheme"}};

    Concept& apple = vocabulary.Entry("http://example.org/apple");
    apple.origin = ConceptOrigin::System;
    apple.added = "2026-12-16";
    apple.labels = {Preferred("en", "apple"),
                    {LabelRole::Alternative, "en", "eating apple", {}},
                    {LabelRole::Hidden, "en", "aple", {}},
                    {LabelRole::Notation, "", "A1", "http://example.org/code"},
                    {LabelRole::Notation, "", "A 2", {}}};
    // One broader concept is an entry of this vocabulary and the other, at other.example, is not.
    // That difference decides whether a "narrower" statement is written for it.
    apple.relations = {{RelationKind::Broader, "http://example.org/fruit"},
                       {RelationKind::Broader, "http://other.example/plant"},
                       {RelationKind::Related, "http://example.org/pear"},
                       {RelationKind::InScheme, "http://example.org/scheme"}};

    Concept& pear = vocabulary.Entry("http://example.org/pear");
    pear.origin = ConceptOrigin::User;
    pear.added = "2026-12-17";
    // Holds what the syntaxes treat specially: quotes, a backslash, a line end, a tab, and three
    // quotes in a row, which would end a long Turtle string. The Finnish label adds letters beyond
    // ASCII and characters that XML must escape.
    pear.labels = {Preferred("en", "say \"hi\" \\ back\nslash\ttab \"\"\" end\""),
                   Preferred("fi", "p\xC3\xA4\xC3\xA4ryn\xC3\xA4 \xE2\x9C\x93 <b>&amp;</b>"),
                   {LabelRole::Alternative, "", "poire", {}},
                   {LabelRole::Alternative, "en-gb", "'''pear'", {}}};
    pear.relations = {{RelationKind::Broader, "http://example.org/fruit"},
                      {RelationKind::Related, "http://example.org/apple"}};

    // An entry with no labels or relations must still be written, by its type alone.
    vocabulary.Entry("http://example.org/bare");
    return vocabulary;
}

VocabularyWriting Writing()
{
    // The date is fixed, so that the output can be compared exactly. The language keeps its
    // default, which the TSV test expects to be English.
    VocabularyWriting writing;
    writing.modified = "2026-12-18";
    return writing;
}

// Pairs a file name and a format with the name that rapper's -i option has for the same syntax.
struct SkosSyntax {
    const char* name;
    VocabularyFormat format;
    const char* rapperName;
};
constexpr SkosSyntax kSkosSyntaxes[] = {
    {"v.ttl", VocabularyFormat::Turtle, "turtle"},
    {"v.rdf", VocabularyFormat::RdfXml, "rdfxml"},
    {"v.nt", VocabularyFormat::NTriples, "ntriples"},
};

// Compares the rendered text of both vocabularies, so a difference shows up as readable lines.
TEST(VocabularyWriting, SkosReadsBackTheSameInEachSyntax)
{
    const CVocabulary vocabulary = FullVocabulary();
    for (const SkosSyntax& syntax : kSkosSyntaxes) {
        SCOPED_TRACE(syntax.name);
        const CTempFolder folder;
        WriteVocabulary(vocabulary, folder.Path() / syntax.name, syntax.format, Writing());
        const VocabularyReading reading = ReadVocabulary(folder.Path() / syntax.name, syntax.format, "en");
        EXPECT_EQ(RenderVocabulary(reading.vocabulary), RenderVocabulary(vocabulary));
        // Comparing with an empty list, instead of asking whether it is empty, prints the warnings
        // when there are some.
        EXPECT_EQ(reading.warnings, std::vector<std::string>{});
    }
}

TEST(VocabularyWriting, SkosSaysBothEndsOfEachRelationAndTheReviewsNote)
{
    const CTempFolder folder;
    // N-Triples has full IRIs and one statement to a line, so single statements can be looked for
    // as plain text whatever their order.
    WriteVocabulary(FullVocabulary(), folder.Path() / "v.nt", VocabularyFormat::NTriples, Writing());
    const std::string written = ReadWholeFile(folder.Path() / "v.nt").value_or("");
    const std::string skos = "<http://www.w3.org/2004/02/skos/core#";
    for (const std::string& statement : std::vector<std::string>{
             // The scheme's date, and its top concept from the concept's topConceptOf.
             "<http://example.org/scheme> <http://purl.org/dc/terms/modified> "
             "\"2026-12-18\"^^<http://www.w3.org/2001/XMLSchema#date> .",
             "<http://example.org/scheme> " + skos + "hasTopConcept> <http://example.org/fruit> .",
             // narrower on the broader concept that is in the vocabulary, and only there.
             "<http://example.org/fruit> " + skos + "narrower> <http://example.org/apple> .",
             "<http://example.org/fruit> " + skos + "narrower> <http://example.org/pear> .",
             "<http://example.org/apple> " + skos + "broader> <http://other.example/plant> .",
             "<http://example.org/apple> " + skos +
                 "changeNote> \"Added 2026-12-16 by the keyphrase review (system)\"@en .",
             "<http://example.org/pear> " + skos +
                 "changeNote> \"Added 2026-12-17 by the keyphrase review (user)\"@en .",
             "<http://example.org/bare> <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> " + skos + "Concept> .",
         }) {
        // The line end after the statement makes sure that it is the whole rest of its line.
        EXPECT_NE(written.find(statement + "\n"), std::string::npos) << statement;
    }
    // The plant is named as a broader concept but is no entry here, so the file must not make
    // statements about it.
    EXPECT_EQ(written.find("<http://other.example/plant> " + skos + "narrower>"), std::string::npos);
    EXPECT_EQ(written.find("<http://example.org/fruit> " + skos + "changeNote>"), std::string::npos)
        << "imported concepts carry no note";
}

/// What `rapper` (raptor2-utils, a separate program) says of the file.
std::string RapperCheck(const std::filesystem::path& file, const char* syntax, int& status)
{
    // The option -c counts triples instead of printing them. rapper reports on standard error,
    // which popen does not capture, hence the redirection. The quotes keep a path with spaces in
    // one piece.
    const std::string command = std::string("rapper -i ") + syntax + " -c '" + file.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string said;
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) said += buffer;
    // The status is 0 only if the command ran and ended with 0. A shell that cannot find rapper
    // gives another value, and a pipe that could not be opened gives -1, so neither passes for a
    // good file.
    status = pipe ? pclose(pipe) : -1;
    return said;
}

TEST(VocabularyWriting, RapperFindsNothingToSayOfWrittenSkos)
{
    const CTempFolder folder;
    for (const SkosSyntax& syntax : kSkosSyntaxes) {
        SCOPED_TRACE(syntax.name);
        WriteVocabulary(FullVocabulary(), folder.Path() / syntax.name, syntax.format, Writing());
        int status = 0;
        const std::string said = RapperCheck(folder.Path() / syntax.name, syntax.rapperName, status);
        EXPECT_EQ(status, 0) << said;
        EXPECT_EQ(said.find("Warning"), std::string::npos) << said;
        EXPECT_EQ(said.find("Error"), std::string::npos) << said;
        // The scheme has 6 triples, fruit 7, apple 11, pear 8 and bare 1, which makes 33. They
        // include the type of each entry, both ends of the relations inside the vocabulary, the
        // scheme's date and the two change notes. A change to FullVocabulary changes this number.
        EXPECT_NE(said.find("returned 33 triples"), std::string::npos) << said;
    }
}

TEST(VocabularyWriting, AVocabularyWrittenInSeveralBatchesIsOneDocument)
{
    // More entries than a serializer takes at once, each narrower than one far before it, so that
    // statements about one concept come from several batches.
    CVocabulary vocabulary = FullVocabulary();
    for (int n = 0; n < 2500; ++n) {
        Concept& entry = vocabulary.Entry("http://example.org/c" + std::to_string(n));
        entry.labels = {Preferred("en", "concept " + std::to_string(n))};
        // Concept 1000 gets the broader concept 7000 % 2500 = 2000. As 7 and 2500 have no common
        // factor, each of the 2500 is the broader concept of exactly one, so "narrower" statements
        // are spread over the whole file.
        entry.relations = {{RelationKind::Broader, "http://example.org/c" + std::to_string(n * 7 % 2500)}};
    }
    const CTempFolder folder;
    for (const SkosSyntax& syntax : kSkosSyntaxes) {
        SCOPED_TRACE(syntax.name);
        WriteVocabulary(vocabulary, folder.Path() / syntax.name, syntax.format, Writing());
        EXPECT_EQ(RenderVocabulary(ReadVocabulary(folder.Path() / syntax.name, syntax.format, "en").vocabulary),
                  RenderVocabulary(vocabulary));
        int status = 0;
        const std::string said = RapperCheck(folder.Path() / syntax.name, syntax.rapperName, status);
        EXPECT_EQ(status, 0) << said;
        EXPECT_EQ(said.find("Warning"), std::string::npos) << said;
    }
}

// The form has one label and one notation to a concept, so the expected text also shows what is
// lost: the scheme, other labels and relations, and concepts with no label in the language.
TEST(VocabularyWriting, AnnifTsvHoldsOneLanguageOnOneLineEach)
{
    CVocabulary vocabulary = FullVocabulary();
    vocabulary.Entry("http://example.org/quince").labels = {Preferred("de", "Quitte")};  // nothing in English
    vocabulary.Entry("http://example.org/medlar").labels = {Preferred("", "medlar")};
    const CTempFolder folder;
    WriteVocabulary(vocabulary, folder.Path() / "v.tsv", VocabularyFormat::AnnifTsv, Writing());
    // Apple keeps its first notation, A1. The line end and the tab in the pear's label become
    // spaces, as they would otherwise split the line or the column. Bare and quince have no
    // English label and are left out, while medlar's label without a language counts as English.
    EXPECT_EQ(ReadWholeFile(folder.Path() / "v.tsv"),
              "<http://example.org/fruit>\tfruit\n"
              "<http://example.org/apple>\tapple\tA1\n"
              "<http://example.org/pear>\tsay \"hi\" \\ back slash tab \"\"\" end\"\n"
              "<http://example.org/medlar>\tmedlar\n");
    // The file does not name its language, so "en" passed to ReadVocabulary becomes that of every
    // label, medlar's included.
    EXPECT_EQ(RenderVocabulary(ReadVocabulary(folder.Path() / "v.tsv", VocabularyFormat::AnnifTsv, "en").vocabulary),
              "apple concept: n=A1 p@en=apple\n"
              "fruit concept: p@en=fruit\n"
              "medlar concept: p@en=medlar\n"
              "pear concept: p@en=say \"hi\" \\ back slash tab \"\"\" end\"\n");
}

TEST(VocabularyWriting, AnnifCsvHoldsAColumnPerLanguageAndReadsBack)
{
    CVocabulary vocabulary = FullVocabulary();
    vocabulary.Entry("http://example.org/medlar").labels = {Preferred("", "medlar, or \"dog's arse\"")};
    const CTempFolder folder;
    VocabularyWriting writing = Writing();
    // Given in capitals to show that it is matched without regard to case: it leads to the column
    // label_fi, not to one of its own. Labels without a language go there.
    writing.language = "FI";
    WriteVocabulary(vocabulary, folder.Path() / "v.csv", VocabularyFormat::AnnifCsv, writing);
    // The columns are the languages of preferred labels in sorted order; "en-gb", found on an
    // alternative label alone, gets none. Fields with a quote, comma or line end are quoted and
    // their quotes doubled, so the pear's three quotes become six. Unlike TSV, this form can keep
    // line ends and also lists bare, which has no label.
    EXPECT_EQ(ReadWholeFile(folder.Path() / "v.csv"),
              "uri,label_de,label_en,label_fi,notation\r\n"
              "http://example.org/fruit,Obst,fruit,,\r\n"
              "http://example.org/apple,,apple,,A1\r\n"
              "http://example.org/pear,,\"say \"\"hi\"\" \\ back\nslash\ttab \"\"\"\"\"\" "
              "end\"\"\",p\xC3\xA4\xC3\xA4ryn\xC3\xA4 "
              "\xE2\x9C\x93 <b>&amp;</b>,\r\n"
              "http://example.org/bare,,,,\r\n"
              "http://example.org/medlar,,,\"medlar, or \"\"dog's arse\"\"\",\r\n");
    // Medlar comes back as Finnish, because its label was written in that column; that it had no
    // language cannot be told from the file.
    EXPECT_EQ(RenderVocabulary(ReadVocabulary(folder.Path() / "v.csv", VocabularyFormat::AnnifCsv, "en").vocabulary),
              "apple concept: n=A1 p@en=apple\n"
              "bare concept:\n"
              "fruit concept: p@de=Obst p@en=fruit\n"
              "medlar concept: p@fi=medlar, or \"dog's arse\"\n"
              "pear concept: p@en=say \"hi\" \\ back\nslash\ttab \"\"\" end\" p@fi=p\xC3\xA4\xC3\xA4ryn\xC3\xA4 "
              "\xE2\x9C\x93 <b>&amp;</b>\n");
}

TEST(VocabularyWriting, AFileThatCannotBeWrittenIsNamed)
{
    const CTempFolder folder;
    // The parent folder does not exist, so the file cannot be opened.
    const auto file = folder.Path() / "no folder" / "v.ttl";
    try {
        WriteVocabulary(FullVocabulary(), file, VocabularyFormat::Turtle, Writing());
        FAIL() << "written";
    } catch (const VocabularyError& error) {
        // Only the start is compared; what follows the last colon gives the reason and is left
        // open.
        EXPECT_TRUE(std::string(error.what()).starts_with(file.string() + ": cannot be written: ")) << error.what();
    }
}

TEST(VocabularyWriting, TextThatIsNotUtf8IsRefusedInEachForm)
{
    CVocabulary vocabulary = FullVocabulary();
    // The byte C1 cannot occur in UTF-8.
    vocabulary.Entry("http://example.org/fruit").labels.push_back(Preferred("nl", "fruit \xC1"));
    const CTempFolder folder;
    for (const auto format : {VocabularyFormat::Turtle, VocabularyFormat::RdfXml, VocabularyFormat::NTriples,
                              VocabularyFormat::AnnifTsv, VocabularyFormat::AnnifCsv}) {
        SCOPED_TRACE(FormatName(format));
        const auto file = folder.Path() / FormatName(format);
        VocabularyWriting writing = Writing();
        // The TSV form writes one language only, so it must be that of the bad label for the text
        // to be met there.
        writing.language = "nl";
        try {
            WriteVocabulary(vocabulary, file, format, writing);
            ADD_FAILURE() << "written";
        } catch (const VocabularyError& error) {
            EXPECT_EQ(error.what(),
                      file.string() + ": http://example.org/fruit: text that is not UTF-8 cannot be written");
        }
        // A refused vocabulary must not leave a half-written file behind.
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

/// Enough concepts that each form of the file takes several chunks.
CVocabulary LargeVocabulary()
{
    CVocabulary vocabulary;
    for (int n = 0; n < 3000; ++n) {
        Concept& entry = vocabulary.Entry("http://example.org/c" + std::to_string(n));
        entry.labels = {Preferred("en", "concept number " + std::to_string(n))};
    }
    return vocabulary;
}

// Reads each form twice, once to the end while recording the progress and once with a callback
// that tells it to stop.
TEST(VocabularyWriting, ReadingTellsItsProgressInBytesAndStopsWhenTold)
{
    const CVocabulary vocabulary = LargeVocabulary();
    const CTempFolder folder;
    for (const auto format : {VocabularyFormat::Turtle, VocabularyFormat::RdfXml, VocabularyFormat::NTriples,
                              VocabularyFormat::AnnifTsv, VocabularyFormat::AnnifCsv}) {
        SCOPED_TRACE(FormatName(format));
        const auto file = folder.Path() / FormatName(format);
        WriteVocabulary(vocabulary, file, format, Writing());
        // Taken from the finished file, as the total that the reader reports must be its size in
        // bytes.
        const auto size = std::filesystem::file_size(file);

        std::vector<std::uintmax_t> told;
        const VocabularyReading reading =
            ReadVocabulary(file, format, "en", [&](std::uintmax_t done, std::uintmax_t all) {
                EXPECT_EQ(all, size);
                told.push_back(done);
                return true;
            });
        EXPECT_EQ(reading.vocabulary.Size(), 3000u);
        // More than one report shows that progress is told along the way. ASSERT ends the test
        // here if there is none, which keeps told.back() below from reading an empty vector.
        ASSERT_GT(told.size(), 1u);
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_EQ(told.back(), size);

        std::size_t calls = 0;
        try {
            // The first call returns true (1 < 2) and the second false (2 < 2), so reading must
            // end at the second report.
            ReadVocabulary(file, format, "en", [&](std::uintmax_t, std::uintmax_t) { return ++calls < 2; });
            ADD_FAILURE() << "not stopped";
        } catch (const VocabularyError& error) {
            // Cancelling comes as the same exception type as a bad file, but its text is this one
            // word without the file's name.
            EXPECT_STREQ(error.what(), "Cancelled");
        }
        EXPECT_EQ(calls, 2u) << "stopped at once";
    }
}

}  // namespace
