/*
 * Prints what the extraction sees of documents: their text, their noun-phrase candidates or their
 * tagged words. The phrases and tag commands share one path: WithTaggingParser checks the options
 * and loads dictionary and tagger, then ForEachPieceOfInputs feeds the files piece by piece to one
 * parser, whose result is printed before the next piece is parsed. The text command needs no
 * parser and prints whole documents. A file that cannot be read makes the exit status 1; wrong
 * usage makes it 2.
 */
#include "TextCommands.h"

#include "Inputs.h"
#include "app/DocumentLimitsProfile.h"
#include "extraction/DocumentZones.h"
#include "extraction/TextSource.h"
#include "platform/Profile.h"
#include "text/SentenceParser.h"

#include <iostream>

const char* const kDocumentTextHelp =
    "usage: korvel text FILE...\n"
    "\n"
    "Prints the text each FILE yields, as the extraction reads it: a PDF's text in reading order\n"
    "(column by column, running headers, footers and page numbers left out, words hyphenated at a\n"
    "line end joined when the joined word is an English word or occurs elsewhere in the document);\n"
    "the paragraphs, headings, table cells and notes of a DOCX or ODT file (text a tracked change\n"
    "deleted left out); the chapters of an EPUB book in reading order; a text file as it is decoded;\n"
    "the paragraphs of an HTML file's body. Paragraphs are separated by a blank line. A file that cannot be read is reported with\n"
    "the cause and passed over, and the exit status is 1. The profile's [Documents] section caps\n"
    "what one document may cost: MaxPages (PDF pages, default 2000) and MaxTextMegabytes (default 64).\n";

namespace {

/// Documents read as the extraction reads them.
DocumentReading ExtractionReading(const IDictionary& dictionary)
{
    return {ReadDocumentLimits(CProfile(CProfile::DefaultFile())), EnglishWordTest(dictionary)};
}

/// Hands every piece of text of every input to `use`, read as the extraction parses a document
/// (ForEachPiece): sentence by sentence, titles and headings apart from the text after them.
template <typename UsePiece>
int ForEachPieceOfInputs(const IDictionary& dictionary, const std::vector<std::string>& files, UsePiece use)
{
    const bool allRead = ForEachInput(files, ExtractionReading(dictionary), [&](std::string_view, CTextSource& source) {
        ForEachPiece(source, [&](std::string_view piece, unsigned) { use(piece); });
    });
    std::cout.flush();
    return allRead ? 0 : 1;
}

/// Runs `use` with a parser that tags as --tagger says (the trained model unless "rules"), or
/// says why it cannot.
template <typename UseParser>
int WithTaggingParser(const CArguments& args, std::string_view command, UseParser use)
{
    // Returns 2 for a wrong option, 1 when the dictionary or the model cannot be loaded, and
    // otherwise whatever `use` returns.
    std::string error = args.UnknownFlags({});
    const auto taggerValue = args.Value("--tagger");
    const auto tagger = ParseTagger(taggerValue.value_or("trained"));
    if (error.empty() && !tagger) error = "--tagger takes trained or rules";
    if (!error.empty()) {
        ReportError(error + "; see 'korvel " + std::string(command) + " --help'");
        return 2;
    }
    const auto dictionary = LoadProgramDictionary();
    if (!dictionary) return 1;
    // Declared at function level because the parser gets a pointer to the model, which must stay
    // valid while `use` runs. With "rules" nothing is loaded and the parser gets a null pointer
    // instead.
    std::optional<CTaggerModel> model;
    if (*tagger == PosTagger::Trained && !(model = LoadProgramTaggerModel())) return 1;
    CSentenceParser parser(*dictionary, model ? &*model : nullptr);
    return use(*dictionary, parser);
}

}  // namespace

int RunPhrases(const CArguments& args)
{
    return WithTaggingParser(args, "phrases", [&](const IDictionary& dictionary, CSentenceParser& parser) {
        return ForEachPieceOfInputs(dictionary, args.Operands(), [&](std::string_view piece) {
            parser.Parse(piece, true);
            // The three lists run in parallel: index i must mean the same candidate in phrases,
            // bases and tags.
            const PhraseCandidates& found = parser.Phrases();
            for (std::size_t i = 0; i < found.phrases.size(); ++i)
                std::cout << found.phrases[i] << '\t' << found.bases[i] << '\t' << found.tags[i] << '\n';
        });
    });
}

int RunTag(const CArguments& args)
{
    return WithTaggingParser(args, "tag", [&](const IDictionary& dictionary, CSentenceParser& parser) {
        return ForEachPieceOfInputs(dictionary, args.Operands(), [&](std::string_view piece) {
            parser.Parse(piece, true);
            // A piece without words prints nothing, not even the blank line, so no stray
            // separators appear in the output.
            if (parser.Words().empty()) return;
            for (const CWordInf& word : parser.Words())
                std::cout << word.Surface() << '\t' << Label(word.Class()) << '\n';
            std::cout << '\n';
        });
    });
}

int RunDocumentText(const IDictionary& dictionary, const std::vector<std::string>& files)
{
    if (files.empty()) {
        ReportError("name the documents; see 'korvel text --help'");
        return 2;
    }
    // Built once before the loop, so the profile is read once and every file gets the same limits.
    const DocumentReading reading = ExtractionReading(dictionary);
    bool allRead = true;
    for (const std::string& file : files) {
        const DocumentText document = ReadParsedText(file, reading);
        if (!document.text) {
            // Flushed so that the text printed so far comes before the error when stdout and
            // stderr go to the same terminal.
            std::cout.flush();
            ReportError(file + ": " + document.whyNot);
            allRead = false;
            continue;
        }
        std::cout << *document.text;
        // Ends the last line when the text does not, so the next document starts on a line of its
        // own. An empty text prints one empty line.
        if (!document.text->ends_with('\n')) std::cout << '\n';
    }
    std::cout.flush();
    return allRead ? 0 : 1;
}
