#include "support/TempFolder.h"
#include "vocabulary/RenderVocabulary.h"
#include "vocabulary/VocabularyFiles.h"

#include <gtest/gtest.h>

namespace {

/// What reading the bytes gives: the vocabulary and its warnings, or the error with the file's
/// path written "FILE".
std::string Read(std::string_view bytes, VocabularyFormat format, std::string_view language = "en")
{
    const CTempFolder folder;
    const auto file = folder.Write("vocabulary", bytes);
    try {
        const VocabularyReading reading = ReadVocabulary(file, format, language);
        std::string text = RenderVocabulary(reading.vocabulary);
        for (const std::string& warning : reading.warnings) text += "warning: " + warning + "\n";
        return text;
    } catch (const VocabularyError& error) {
        std::string message = error.what();
        if (message.starts_with(file.string())) message.replace(0, file.string().size(), "FILE");
        return "error: " + message;
    }
}

struct Case {
    std::string bytes;
    std::string read;
};

TEST(AnnifFiles, TsvLinesArePreferredLabelsInTheReadingsLanguage)
{
    const Case cases[] = {
        // A third column is the notation, any after it is passed over; the language is kept in lower case.
        {"<http://example.org/a>\tapple\n<http://example.org/b>\tpear\tP1\textra\n",
         "a concept: p@en=apple\nb concept: n=P1 p@en=pear\n"},
        // A byte order mark, CR LF, blank lines and a last line without a line end.
        {"\xEF\xBB\xBF<http://example.org/a>\tapple\r\n\r\n  \t\n<http://example.org/b>\tp\xC3\xA4\xC3\xA4r",
         "a concept: p@en=apple\nb concept: p@en=p\xC3\xA4\xC3\xA4r\n"},
        // A URI twice: its labels are one concept's, the first kept.
        {"<http://example.org/a>\tapple\n<http://example.org/a>\tApfel\n<http://example.org/a>\tapple\n",
         "a concept: p@en=apple\nwarning: http://example.org/a: a second prefLabel in \"en\", \"Apfel\", is left out; "
         "\"apple\" is kept\n"},
        // Lines that are not "<uri>\tlabel", each named by its line.
        {"<http://example.org/a>\tapple\nhttp://example.org/b\tpear\n",
         "error: FILE:2: the line does not start with <URI>"},
        {"<http://example.org/a> apple\n", "error: FILE:1: the URI is not followed by a tab and a label"},
        {"<>\tapple\n", "error: FILE:1: the URI is empty"},
        {"<http://example.org/a>\t \tA1\n", "error: FILE:1: the label is empty"},
        {"\n\n<http://example.org/a>\t\xFF\n", "error: FILE:3: the line is not UTF-8"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(Read(row.bytes, VocabularyFormat::AnnifTsv, "EN"), row.read);
    }
    EXPECT_EQ(Read("<http://example.org/a>\tapple\n", VocabularyFormat::AnnifTsv, ""), "a concept: p=apple\n")
        << "no language, no tag";
}

TEST(AnnifFiles, CsvColumnsAreLanguagesAndNotationAsTheHeaderNamesThem)
{
    const Case cases[] = {
        {"uri,label_en,label_FI,notation\nhttp://example.org/a,apple,omena,A1\nhttp://example.org/b,pear,,\n",
         "a concept: n=A1 p@en=apple p@fi=omena\nb concept: p@en=pear\n"},
        // Quoted fields with commas, doubled quotes and line ends; CR LF.
        {"uri,label_en\r\n\"http://example.org/a\",\"apple, red\"\r\nhttp://example.org/b,\"say \"\"hi\"\"\"\r\n"
         "http://example.org/c,\"two\r\nlines\"\r\n",
         "a concept: p@en=apple, red\nb concept: p@en=say \"hi\"\nc concept: p@en=two\nlines\n"},
        // A byte order mark, blank lines, columns in any order and of any case, others passed over,
        // a URI in angle brackets, a quote inside an unquoted field.
        {"\xEF\xBB\xBF\nLabel_DE,extra,URI\n\nApfel,x,<http://example.org/a>\n12\" Lineal,,http://example.org/b",
         "a concept: p@de=Apfel\nb concept: p@de=12\" Lineal\n"},
        {"label_en\nx\n", "error: FILE:1: the header names no uri column"},
        {"uri,notation\n", "error: FILE:1: the header names no label_xx column"},
        {"uri,label_en,Label_EN\n", "error: FILE:1: the column \"label_en\" is named twice"},
        {"uri,label_en\nhttp://example.org/a,apple,red\n", "error: FILE:2: the record has 3 fields, the header 2"},
        // A record of two lines before the broken one: the line is the file's, not the record's number.
        {"uri,label_en\nhttp://example.org/a,\"two\nlines\"\nhttp://example.org/b\n",
         "error: FILE:4: the record has 1 fields, the header 2"},
        {"uri,label_en\nhttp://example.org/a,\"apple\"x\n",
         "error: FILE:2: a quoted field goes on after its closing quote"},
        {"uri,label_en\nhttp://example.org/a,\"apple\n\nmore\n", "error: FILE:2: a quoted field is not closed"},
        {"uri,label_en\n,apple\n", "error: FILE:2: the URI is empty"},
        {"uri,label_en\nhttp://example.org/a,\xC3\n", "error: FILE:2: the record is not UTF-8"},
        {"\n\n", "error: FILE: the file has no header"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(Read(row.bytes, VocabularyFormat::AnnifCsv), row.read);
    }
}

}  // namespace
