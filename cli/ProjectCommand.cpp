/*
 * Shows a project file as text or JSON, or reads it and writes it again. Both actions load the
 * file into a CKorvelDoc and a ProjectTrees, which then go either to one of the two printers or to
 * the project writer. The arguments are checked completely before a file is opened. The exit
 * status is 2 for wrong usage, 1 when a file cannot be read or written, and 0 otherwise.
 */
#include "ProjectCommand.h"

#include "Inputs.h"
#include "app/KorvelDoc.h"
#include "app/ProjectFile.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/ReplaceFile.h"
#include "text/Json.h"

#include <functional>
#include <iostream>

const char* const kProjectHelp =
    "usage: korvel project show [--json] FILE.opj\n"
    "       korvel project copy IN.opj OUT.opj\n"
    "\n"
    "show   prints every item of a project file: its settings, search keywords, selected documents,\n"
    "       terms with their occurrences, value lists, and the keyphrase and concept hierarchy trees\n"
    "copy   reads a project file whole and writes it again: a file written as the format prescribes\n"
    "       comes out byte for byte the same\n";

namespace {

/// The project in a file, or nothing after reporting why it cannot be read.
bool Load(const std::string& file, CKorvelDoc& document, ProjectTrees& trees)
{
    std::string whyNot;
    const auto bytes = ReadWholeFile(file, whyNot);
    if (!bytes) {
        ReportError(file + ": cannot be read: " + whyNot);
        return false;
    }
    // The bytes are parsed in a second step, so an unreadable file and a malformed one get
    // different messages. Parsing can throw midway: after false, the document and trees may be
    // partly filled and must not be used.
    try {
        ReadProjectFile(*bytes, document, trees);
    } catch (const ArchiveError& error) {
        ReportError(file + ": " + error.what());
        return false;
    }
    return true;
}

void PrintTree(const std::vector<CTreeModel::Node>& nodes, int depth)
{
    for (const auto& node : nodes) {
        // Two blanks for the section plus two for each level: a root is indented by 2, its
        // grandchild by 6. A node is printed before its children, so the indentation alone shows
        // the tree.
        std::cout << std::string(static_cast<std::size_t>(2 + 2 * depth), ' ') << node.text << '\n';
        PrintTree(node.children, depth + 1);
    }
}

void PrintReadable(const CKorvelDoc& document, const ProjectTrees& trees)
{
    // Values appear as they are stored, without translation. The two marked "- 1" are one lower
    // than the number they stand for: a shortest phrase of 1 means two words. Fractions come out
    // with the stream's default precision, six significant digits; the JSON form gives them in
    // full.
    std::cout << "Settings\n"
              << "  indexing style: " << document.indexingStyle << "\n  query: " << document.query
              << "\n  matching level: " << document.matchingLevel << "\n  term style: " << document.termStyle
              << "\n  shortest phrase kept (words - 1): " << document.minPhraseWords
              << "\n  fewest documents per term (- 1): " << document.minDocumentCount
              << "\n  hierarchy threshold: " << document.hierarchyThreshold
              << "\n  match all keywords: " << document.matchAllKeywords
              << "\n  search engine: " << document.searchEngine << "\n  source mode: " << document.sourceMode
              << "\n  results wanted: " << document.resultsWanted << '\n';
    std::cout << "Search keywords (" << document.searchKeywords.size() << ")\n";
    for (const auto& keyword : document.searchKeywords) std::cout << "  " << keyword << '\n';
    std::cout << "Selected documents (" << document.selectedDocuments.size() << ")\n";
    // Counted from 0, so that the document numbers listed under each term can be looked up here.
    for (std::size_t d = 0; d < document.selectedDocuments.size(); ++d)
        std::cout << "  " << d << "  " << document.selectedDocuments[d] << '\n';
    std::cout << "Terms (" << document.termIndex.Terms().size() << ")\n";
    for (const auto& term : document.termIndex.Terms()) {
        std::cout << "  " << term->Name() << (term->TopLevel() ? "" : "  (placed under another term)") << '\n';
        for (const CTerm_Item& item : term->Occurrences())
            std::cout << "    document " << item.documentNumber << ": " << item.count << '\n';
    }
    std::cout << "Value lists (" << document.termIndex.ValueLists().size() << ")\n";
    for (const auto& list : document.termIndex.ValueLists()) {
        std::cout << "  term " << list->termNumber << ":";
        for (double value : list->values) std::cout << ' ' << value;
        std::cout << '\n';
    }
    std::cout << "Keyphrase list tree\n";
    PrintTree(trees.keyphraseList.Roots(), 0);
    std::cout << "Concept hierarchy tree\n";
    PrintTree(trees.conceptHierarchy.Roots(), 0);
}

std::string JsonStrings(const std::vector<std::string>& strings)
{
    std::string json = "[";
    // The separator goes before each element except the first, so an empty list gives "[]" and no
    // comma is left at the end.
    for (std::size_t i = 0; i < strings.size(); ++i) json += (i ? ", " : "") + JsonString(strings[i]);
    return json + "]";
}

std::string JsonTree(const std::vector<CTreeModel::Node>& nodes)
{
    std::string json = "[";
    // The std::string around the opening text is needed because two character pointers cannot be
    // added. Children are rendered by the same function, so a leaf gets "children": [] and readers
    // find the key on every node.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        json += (i ? ", " : "") + std::string("{\"text\": ") + JsonString(nodes[i].text) +
                ", \"children\": " + JsonTree(nodes[i].children) + "}";
    return json + "]";
}

void PrintJson(const CKorvelDoc& document, const ProjectTrees& trees)
{
    // Texts go through JsonString, which adds the quotes, and fractions through JsonNumber; the
    // remaining settings are streamed as they are. The commas are part of the literals, so a new
    // field has to bring its own.
    std::cout << "{\"indexingStyle\": " << document.indexingStyle << ", \"query\": " << JsonString(document.query)
              << ", \"matchingLevel\": " << document.matchingLevel << ", \"termStyle\": " << document.termStyle
              << ", \"minPhraseWords\": " << document.minPhraseWords
              << ", \"minDocumentCount\": " << document.minDocumentCount
              << ", \"hierarchyThreshold\": " << JsonNumber(document.hierarchyThreshold)
              << ", \"matchAllKeywords\": " << document.matchAllKeywords
              << ", \"searchEngine\": " << document.searchEngine << ", \"sourceMode\": " << document.sourceMode
              << ", \"resultsWanted\": " << document.resultsWanted
              << ",\n \"searchKeywords\": " << JsonStrings(document.searchKeywords)
              << ",\n \"selectedDocuments\": " << JsonStrings(document.selectedDocuments) << ",\n \"terms\": [";
    const auto& terms = document.termIndex.Terms();
    for (std::size_t t = 0; t < terms.size(); ++t) {
        std::cout << (t ? ", " : "") << "{\"name\": " << JsonString(terms[t]->Name())
                  << ", \"topLevel\": " << (terms[t]->TopLevel() ? "true" : "false") << ", \"occurrences\": [";
        const auto& items = terms[t]->Occurrences();
        // Document numbers are positions in "selectedDocuments", counted from 0, so a reader can
        // join the two arrays.
        for (std::size_t i = 0; i < items.size(); ++i)
            std::cout << (i ? ", " : "") << "{\"document\": " << items[i].documentNumber
                      << ", \"count\": " << items[i].count << "}";
        std::cout << "]}";
    }
    std::cout << "],\n \"valueLists\": [";
    const auto& lists = document.termIndex.ValueLists();
    for (std::size_t l = 0; l < lists.size(); ++l) {
        // A list names its term by number and stays apart from the "terms" array, as it is stored.
        std::cout << (l ? ", " : "") << "{\"term\": " << lists[l]->termNumber << ", \"values\": [";
        for (std::size_t v = 0; v < lists[l]->values.size(); ++v)
            std::cout << (v ? ", " : "") << JsonNumber(lists[l]->values[v]);
        std::cout << "]}";
    }
    // Closes the value lists, adds both trees and ends the single top-level object that the first
    // output line opened.
    std::cout << "],\n \"keyphraseListTree\": " << JsonTree(trees.keyphraseList.Roots())
              << ",\n \"conceptHierarchyTree\": " << JsonTree(trees.conceptHierarchy.Roots()) << "}\n";
}

int Copy(const std::string& in, const std::string& out)
{
    CKorvelDoc document;
    ProjectTrees trees;
    // The input is read and parsed in full before the output is touched, so both names may be the
    // same file, and a project that does not load leaves the output as it was.
    if (!Load(in, document, trees)) return 1;
    // As the desktop program saves: a copy that cannot be written whole leaves the file there was.
    const std::string failure = ReplaceFile(out, WriteProjectFile(document, trees), Flush::ToDisk);
    // ReplaceFile returns the reason for a failure; an empty text means the file was written.
    if (!failure.empty()) {
        ReportError(out + ": cannot be written: " + failure);
        return 1;
    }
    return 0;
}

}  // namespace

int RunProject(const CArguments& args)
{
    const auto& operands = args.Operands();
    // Without operands the action is empty and ends in the "say what to do" error, so operands[0]
    // is not read.
    const std::string action = operands.empty() ? "" : operands[0];
    std::string error = args.UnknownFlags({"--json"});
    // The action counts as an operand, hence 2 for show and 3 for copy: "copy a.opj" has 2 and is
    // refused. An unknown flag is reported ahead of these. The later uses of operands[1] and
    // operands[2] rely on this check.
    if (error.empty() && action == "show" && operands.size() != 2) error = "name one project file to show";
    else if (error.empty() && action == "copy" && operands.size() != 3) error = "name the project file to read and the one to write";
    else if (error.empty() && action != "show" && action != "copy") error = "say what to do: show or copy";
    // --json passes the flag check for both actions, so copy has to refuse it here; otherwise it
    // would be ignored without a word.
    if (error.empty() && action == "copy" && args.Flag("--json")) error = "--json goes with show";
    if (!error.empty()) {
        ReportError(error + "; see 'korvel project --help'");
        return 2;
    }
    if (action == "copy") return Copy(operands[1], operands[2]);
    // Past this point the action can only be show.
    CKorvelDoc document;
    ProjectTrees trees;
    if (!Load(operands[1], document, trees)) return 1;
    if (args.Flag("--json"))
        PrintJson(document, trees);
    else
        PrintReadable(document, trees);
    return 0;
}
