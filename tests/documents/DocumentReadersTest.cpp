/*
 * Checks how whole documents become plain text: prepared PDF, DOCX, ODT and EPUB files are read,
 * and their text, title, page count and order of passages are compared with what is expected.
 * Files that must be refused are compared by the exact reason given. Detection of the format is
 * tested apart, on raw bytes paired with a path, and one misnamed file is then followed through
 * the reader. ReadDocumentText either fills text or leaves it empty and explains itself in whyNot,
 * and the loops over the tables of cases rest on that.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "documents/DocumentFormat.h"
#include "documents/DocumentReaders.h"
#include "extraction/TextSource.h"
#include "support/TempFolder.h"

namespace {

/// The fixtures tests/documents/make_fixtures.py writes at build time.
const std::filesystem::path kFixtures = KORVEL_DOCUMENT_FIXTURES;

// The transparent comparator lets contains look up a std::string_view without building a
// std::string. Holding "occurrence" does not make "cooccurrence" a word, so "co-" at a line's end
// keeps its hyphen, while "docu-" and its rest give "document".
const std::set<std::string, std::less<>> kEnglish = {"document", "indexing", "occurrence"};

// Joins the limits with a word lookup over kEnglish. The lambda captures nothing, because kEnglish
// has static storage, so the result stays usable after this call returns.
DocumentReading Reading(DocumentLimits limits = {})
{
    return {limits, [](std::string_view word) { return kEnglish.contains(word); }};
}

std::string Bytes(const std::filesystem::path& file)
{
    // Binary mode hands over the bytes as stored. In text mode Windows would change line ends,
    // which would spoil a PDF or a zip archive.
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators read whitespace too, unlike formatted input. A file that cannot be
    // opened gives an empty string here, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DocumentReaders, EachFixtureYieldsItsTextInReadingOrder)
{
    const struct {
        const char* file;
        DocumentFormat format;
        std::string title;
        // The DOCX, ODT and EPUB rows expect 0, as no page count is reported for them; the two
        // PDFs have 2 and 1.
        int pages;
        std::vector<std::string> excerpts;  ///< in this order, each after the one before
        std::vector<std::string> absent;
    } cases[] = {
        {"two-columns.pdf",
         DocumentFormat::Pdf,
         "Reading Two Column Papers",
         2,
         {"Reading Two Column Papers\n\nAutomatic keyphrase",
          "describe a document\nbest",                  // a dictionary word joined
          "Term indexing\n",                            // joined: "indexing" is English
          "the word co-occurrence\nstatistics",         // the rest moved up, the hyphen kept
          "Text classification",                        // the ligature unfolded
          "same index.\nThe right column starts here",  // the left column before the right
          "into nonsense.\nThe second page goes on",    // across the page break
          "out of scope.\nThe right column of the second\npage ends the paper."},
         {"Journal of Reading Order", "\n1\n", "\n2", "docu-"}},
        {"one-column.pdf",
         DocumentFormat::Pdf,
         "Thesaurus Growth Report",  // from the metadata
         1,
         {"Quarterly report on thesaurus growth.\nThe thesaurus grew", "terms.\n\nA second paragraph"},
         {}},
        {"report.docx",
         DocumentFormat::Docx,
         "Indexing Report 2026",  // docProps/core.xml
         0,
         {"Annual Indexing Report\n\nIntroduction\n\nControlled vocabularies improve subject indexing.",
          "Term\n\nWeight\n\ndigital library\n\n0.8",  // table cells in turn
          "Results\n\nThe thesaurus now holds every reviewed keyphrase.",
          "\n\nIndexing standards are listed in the appendix."},  // the footnote after the body
         {"removed sentence"}},
        {"report.odt",
         DocumentFormat::Odt,
         "Annual Indexing Report",  // no metadata: the first heading
         0,
         {"Annual Indexing Report\n\nControlled vocabularies improve subject indexing.\n\nTerm\n\nWeight",
          "digital library\n\n0.8\n\nResults\n\nThe thesaurus now holds every\treviewed keyphrase.",
          "\n\nIndexing standards are listed in the appendix."},
         {"removed sentence", "1Indexing"}},  // neither the deletion nor the note's citation mark
        {"book.epub",
         DocumentFormat::Epub,
         "A Book of Two Chapters",
         0,
         {"First Chapter\n\nLibrary catalogues\xC2\xA0list every book.",
          "\n\nSecond Chapter\n\nSubject headings group related books."},
         {"margin", "<p>"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.file);
        const DocumentText document = ReadDocumentText(kFixtures / row.file, Reading());
        // The checks below dereference text, so a document without text must end the test at this
        // point.
        ASSERT_TRUE(document.text) << document.whyNot;
        EXPECT_EQ(document.format, row.format);
        EXPECT_EQ(document.title, row.title);
        EXPECT_EQ(document.pages, row.pages);
        // Search position in the text. It moves past each excerpt found, so an excerpt that occurs
        // only earlier in the text counts as out of order, and two excerpts may not overlap.
        std::size_t at = 0;
        for (const std::string& excerpt : row.excerpts) {
            const std::size_t found = document.text->find(excerpt, at);
            EXPECT_NE(found, std::string::npos) << "missing or out of order: " << excerpt << "\n" << *document.text;
            // A missing excerpt leaves the position where it was, so the excerpts after it are
            // still checked from the last match.
            if (found != std::string::npos) at = found + excerpt.size();
        }
        // Searched from the start of the text, since these strings may not appear at any place in
        // it.
        for (const std::string& excerpt : row.absent)
            EXPECT_EQ(document.text->find(excerpt), std::string::npos) << excerpt << "\n" << *document.text;
    }
}

TEST(DocumentReaders, FilesThatCannotBeReadSayWhy)
{
    const struct {
        const char* file;
        std::string whyNot;
        // Rows that give no limits run with the defaults. The first value caps the pages and the
        // second the size of the text: with {1, 64u << 20} a PDF of 2 pages has one too many, and
        // a cap of 100 is so far under a megabyte that the message shows it as 0 MB.
        DocumentLimits limits = {};
    } cases[] = {
        {"encrypted.pdf", "the PDF is encrypted and needs a password to be opened"},
        {"truncated.pdf", "the PDF is damaged (Couldn't find trailer dictionary)"},
        {"zip-bomb.docx",
         "its part word/document.xml would unpack to more than 200 times its packed size: refused as a zip bomb"},
        {"huge-entry.docx",
         "its part word/document.xml would unpack to 300 MB, more than 256 MB: refused as a zip bomb"},
        {"external-entity.docx",
         "its part word/document.xml declares a document type (DTD), which such files never do: refused"},
        {"two-columns.pdf",
         "the PDF has 2 pages, more than the 1 the profile allows ([Documents] MaxPages)",
         {1, 64u << 20}},
        {"report.docx",
         "it yields more than 0 MB of text, the most the profile allows ([Documents] MaxTextMegabytes)",
         {2000, 100}},
        {"one-column.pdf",
         "it yields more than 0 MB of text, the most the profile allows ([Documents] MaxTextMegabytes)",
         {2000, 100}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.file);
        const DocumentText document = ReadDocumentText(kFixtures / row.file, Reading(row.limits));
        // A refused document has no text at all, not even the part read before a limit was met.
        EXPECT_FALSE(document.text);
        EXPECT_EQ(document.whyNot, row.whyNot);
    }
}

TEST(DocumentReaders, TheFormatIsToldByTheBytesFirst)
{
    const std::string pdf = Bytes(kFixtures / "one-column.pdf");
    const std::string odt = Bytes(kFixtures / "report.odt");
    const std::string epub = Bytes(kFixtures / "book.epub");
    const std::string docx = Bytes(kFixtures / "report.docx");
    // The bytes outrank the name, and the extension decides when they tell nothing. "junk\n" ends
    // its line, so the PDF's own bytes begin a new one, while in the two rows of plain text the
    // marker stands in the middle of a line. "paper.PDF" shows that case does not matter in an
    // extension, and "/x.pdf/notes" that the last part of the path alone supplies it.
    const struct {
        const char* why;
        std::string bytes;
        const char* path;
        DocumentFormat format;
    } cases[] = {
        {"a PDF named as text", pdf, "paper.txt", DocumentFormat::Pdf},
        {"a PDF header after some junk", "junk\n" + pdf, "paper", DocumentFormat::Pdf},
        {"a text that mentions a PDF header", "Files start with %PDF-1.4 and", "notes.txt", DocumentFormat::Text},
        {"a page that mentions one", "<p>Files start with %PDF-1.4</p>", "H3.html", DocumentFormat::Text},
        {"an ODT named .docx", odt, "report.docx", DocumentFormat::Odt},
        {"an EPUB without extension", epub, "book", DocumentFormat::Epub},
        {"a DOCX named .zip is known by its parts", docx, "report.zip", DocumentFormat::Docx},
        {"text named .pdf: its reader says it is none", "plain words", "paper.PDF", DocumentFormat::Pdf},
        {"a zip archive of other files", std::string("PK\x03\x04", 4) + "data/a.txt", "a.zip", DocumentFormat::Text},
        {"text", "plain words", "notes.txt", DocumentFormat::Text},
        {"an extension in a folder name only", "plain words", "/x.pdf/notes", DocumentFormat::Text},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(DetectDocumentFormat(row.bytes, row.path), row.format);
    }
    const CTempFolder folder;
    // The words match no known format, so the extension sends the file to the PDF reader, whose
    // own complaint has to reach whyNot.
    const DocumentText misnamed = ReadDocumentText(folder.Write("paper.pdf", "plain words"), Reading());
    EXPECT_FALSE(misnamed.text);
    EXPECT_EQ(misnamed.whyNot, "the PDF is damaged (May not be a PDF file (continuing anyway))");
}

}  // namespace
