/*
 * Builds and prints a concept hierarchy without touching a database. The arguments are checked
 * first, then the documents, dictionary and tagger model are obtained, and each page is reduced to
 * noun phrases that go into the term index of a CKorvelDoc held in memory. The tree is built from
 * that index once the last page is in. A document's number in the index is its place in
 * selectedDocuments, so that list must be in place before indexing and stay unchanged.
 */
#include "HierarchyCommand.h"

#include <algorithm>
#include <iostream>

#include "Inputs.h"
#include "TerminalPrompts.h"
#include "app/KorvelDoc.h"
#include "app/SettingsInput.h"
#include "extraction/DocumentExtractor.h"
#include "extraction/TextSource.h"
#include "hierarchy/ConceptHierarchy.h"
#include "hierarchy/HierarchyTexts.h"
#include "platform/Files.h"
#include "text/Characters.h"
#include "text/HtmlCharacterReferences.h"
#include "text/SentenceParser.h"

const char* const kHierarchyHelp =
    "usage: korvel hierarchy [--threshold T] PATH...\n"
    "\n"
    "Indexes the noun phrases of each document as downloaded pages are indexed (the text of the\n"
    "page body; a document without a <body> tag is read whole; phrases of a single word are left\n"
    "out) and prints their concept hierarchy as the exported text file has it: one term a line,\n"
    "five blanks deeper for each level, under the term that subsumes it. Term A subsumes term B\n"
    "when at least the threshold share of B's documents contain A, and a greater share than of\n"
    "A's documents contain B. A file named here is always taken; a folder is searched through for\n"
    "documents (.txt, .htm, .html in any case, and files without an extension). Documents are\n"
    "numbered in the order found. No database is used and nothing is written.\n"
    "\n"
    "Options:\n"
    "  --threshold T          the share that makes a term subsume another, 0 to 1 (default 0.8)\n";

namespace {

/// The noun phrases of a page's body (of the whole text when it has no body), paragraph by
/// paragraph, as the HTML extractor reads a page.
std::vector<std::string> PagePhrases(const IDictionary& dictionary, const CTaggerModel& tagger, std::string text)
{
    CTextSource source(std::move(text));
    if (CHtmlFileExtractor::FindBody(source)) {
        // Reads away the rest of the body tag, attributes included, so that it is not parsed as
        // prose. A negative character ends the loop too, for a tag that is never closed.
        for (int c = source.ReadChar(); c >= 0 && c != '>'; c = source.ReadChar()) {
        }
    } else {
        source.Rewind();
    }
    std::vector<std::string> phrases;
    while (!source.AtEnd()) {
        // References are decoded after the paragraph is cut out: decoded earlier, an "&lt;" in the
        // prose would look like the start of a tag.
        const std::string paragraph = DecodeCharacterReferences(CHtmlFileExtractor::ReadParagraph(source));
        // An empty paragraph does not mean the end of the text; AtEnd alone decides that.
        if (paragraph.empty()) continue;
        CSentenceParser(dictionary, paragraph, true, &tagger).CollectPhrases(phrases);
    }
    return phrases;
}

}  // namespace

int RunHierarchy(const CArguments& args)
{
    CKorvelDoc document;
    // No flag is accepted here. The caller has to name --threshold as a valued option when it
    // builds the arguments, or its number would land among the operands.
    std::string error = args.UnknownFlags({});
    if (error.empty()) {
        if (auto text = args.Value("--threshold")) {
            const auto value = ParseDecimal(*text);
            if (!value || *value < 0 || *value > 1)
                error = "--threshold takes a number from 0 to 1";
            else
                document.hierarchyThreshold = *value;
        }
    }
    if (error.empty() && args.Operands().empty()) error = "name at least one file or folder";
    if (!error.empty()) {
        ReportError(error + "; see 'korvel hierarchy --help'");
        return 2;
    }
    auto documents = DocumentsNamed(args.Operands());
    if (!documents) return 1;
    const auto dictionary = LoadProgramDictionary();
    if (!dictionary) return 1;
    const auto tagger = LoadProgramTaggerModel();
    if (!tagger) return 1;
    document.selectedDocuments = std::move(*documents);

    CTerminalPrompts prompts;
    for (std::size_t i = 0; i < document.selectedDocuments.size(); ++i) {
        const std::string& path = document.selectedDocuments[i];
        DocumentText page = ReadDocumentText(path);
        if (!page.text) {
            // A skipped document keeps its number, so the others are numbered as if it had been
            // read.
            prompts.ShowMessage("Can't open :" + path + ": " + page.whyNot, {}, MessageButtons::Ok);
            continue;
        }
        std::vector<std::string> terms = PagePhrases(*dictionary, *tagger, std::move(*page.text));
        // Downloaded pages keep phrases of at least the document's minimum number of words.
        std::erase_if(terms, [&](const std::string& term) {
            // Blanks are counted, one fewer than the words, and minPhraseWords is on that scale:
            // at 1, "network" (0 blanks) goes and "neural network" (1) stays.
            const std::string_view trimmed = TrimSpaces(term);
            return std::count(trimmed.begin(), trimmed.end(), ' ') < document.minPhraseWords;
        });
        document.termIndex.AddDocumentTerms(*dictionary, terms, static_cast<int>(i));
    }
    const HierarchyBuild build =
        BuildConceptHierarchy(document.termIndex, document.hierarchyThreshold, HierarchyRootLabel(document), prompts);
    std::cout << HierarchyExportText(build.tree);
    // The tree is printed even after a message, but a message from reading or building turns the
    // exit status to 1.
    return prompts.MessagesShown() == 0 ? 0 : 1;
}
