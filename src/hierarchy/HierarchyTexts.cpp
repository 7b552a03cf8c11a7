/*
 * Turns the hierarchy and the state around it into text: export files, action log lines, path
 * lists and status lines. ExportHierarchy asks for a file and lets its extension choose between
 * HierarchyVocabulary and HierarchyExportText, which both walk the tree recursively. The text
 * export leaves the root out, while the vocabulary makes it the concept scheme. The texts for the
 * root depend on the document's source mode first and on its indexing style only for local files.
 */
#include "hierarchy/HierarchyTexts.h"

#include "app/ActionLog.h"
#include "app/KorvelDoc.h"
#include "app/StatusTexts.h"
#include "app/TreeModel.h"
#include "platform/Ports.h"
#include "text/Characters.h"
#include "vocabulary/Vocabulary.h"
#include "vocabulary/VocabularyFiles.h"

#include <algorithm>
#include <fstream>

namespace {

// Each item is written before its children, and an empty child list ends the recursion. A term "a"
// with the child "b" gives "a", then "b" after five blanks.
void AppendItems(const std::vector<CTreeModel::Node>& items, std::size_t indent, std::string& text)
{
    for (const CTreeModel::Node& item : items) {
        text.append(indent, ' ');
        text += item.text;
        text += "\r\n";
        AppendItems(item.children, indent + 5, text);
    }
}

// The separator goes before every part but the first, so one part stands alone and no parts give
// an empty string.
std::string Join(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) joined += separator;
        joined += parts[i];
    }
    return joined;
}

// Every source mode other than DownloadedPages counts as local here.
bool IsLocalQueryMatching(const CKorvelDoc& document)
{
    return document.sourceMode != static_cast<int>(SourceMode::DownloadedPages) && document.indexingStyle == 2;
}

std::string FirstKeyword(const CKorvelDoc& document)
{
    return document.searchKeywords.empty() ? std::string() : document.searchKeywords.front();
}

}  // namespace

std::string HierarchyExportText(const CTreeModel& tree)
{
    std::string text;
    for (const CTreeModel::Node& root : tree.Roots()) AppendItems(root.children, 0, text);
    return text;
}

CVocabulary HierarchyVocabulary(const CTreeModel& tree, const HierarchyNaming& naming)
{
    CVocabulary vocabulary;
    const std::string schemeUri = naming.base + "hierarchy";
    // The URI depends on the term's text alone. That is what makes a term met in several places
    // one concept: "cat" under both "animal" and "pet" gets one entry with two Broader relations.
    const auto termUri = [&](std::string_view term) { return naming.base + "term/" + PercentEncoded(term); };
    // `up` is the item's link to its parent: TopConceptOf for the first level, Broader below it.
    // The lambda receives itself as `self` because it cannot name itself in its own body.
    const auto addTerms = [&](const auto& self, const std::vector<CTreeModel::Node>& items,
                              const Relation& up) -> void {
        for (const CTreeModel::Node& item : items) {
            Concept& term = vocabulary.Entry(termUri(item.text));
            const ConceptLabel label{LabelRole::Preferred, naming.language, item.text, ""};
            if (term.labels.empty()) term.labels.push_back(label);
            // A repeated term would otherwise gain another InScheme relation at each place it is
            // met, and a repeated Broader one whenever its parent is walked again.
            for (const Relation& relation : {Relation{RelationKind::InScheme, schemeUri}, up})
                if (std::find(term.relations.begin(), term.relations.end(), relation) == term.relations.end())
                    term.relations.push_back(relation);
            // `term` is not used after this call, which adds further entries to the vocabulary.
            // Keep it so, as a reference into a container may not survive its growth.
            self(self, item.children, Relation{RelationKind::Broader, term.uri});
        }
    };
    // A tree without a root gives an empty vocabulary, without even a scheme.
    for (const CTreeModel::Node& root : tree.Roots()) {
        Concept& scheme = vocabulary.Entry(schemeUri);
        scheme.isScheme = true;
        scheme.labels = {{LabelRole::Title, naming.language, root.text, ""}};
        addTerms(addTerms, root.children, Relation{RelationKind::TopConceptOf, schemeUri});
    }
    return vocabulary;
}

bool ExportHierarchy(const CTreeModel& tree, const HierarchyNaming& naming, IUserPrompts& prompts)
{
    const auto file =
        prompts.ChooseFileToSave({}, {}, "Text or SKOS files (*.txt;*.ttl;*.rdf;*.nt)", "txt;*.ttl;*.rdf;*.nt");
    if (!file) return false;
    const auto format = FormatOfExtension(*file);
    // The two Annif formats are recognised by their extension but are not SKOS, so they get the
    // plain text, as does an unknown extension.
    if (format && *format != VocabularyFormat::AnnifTsv && *format != VocabularyFormat::AnnifCsv) {
        const CVocabulary vocabulary = HierarchyVocabulary(tree, naming);
        // Only a VocabularyError becomes a message; any other exception goes on to the caller.
        try {
            WriteVocabulary(vocabulary, *file, *format, {naming.language, naming.day});
        } catch (const VocabularyError& error) {
            prompts.ShowMessage(error.what(), "Warning");
            return false;
        }
        const auto& entries = vocabulary.Entries();
        // The scheme is an entry too and must not be counted. This counts distinct terms, whereas
        // the text export below counts lines, so a term standing in two places counts once here
        // and twice there.
        const auto concepts = static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(), [](const Concept& entry) { return !entry.isScheme; }));
        prompts.SetStatusText("Exported " + Counted(concepts, "concept") + " to " + file->string());
        return true;
    }
    // Binary mode keeps the CR LF pairs as they are; a text-mode stream on Windows would write a
    // second CR before each LF.
    std::ofstream out(*file, std::ios::binary | std::ios::trunc);
    const std::string text = HierarchyExportText(tree);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered bytes, and a failure there sets the stream's state. The test
    // below must therefore come after it to catch a disk that filled up at the end.
    if (out) out.close();
    if (!out) {
        prompts.ShowMessage("Cannot export the TOC tree.", "Warning");
        return false;
    }
    prompts.SetStatusText("Exported " +
                          Counted(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), "term") +
                          " to " + file->string());
    return true;
}

std::string HierarchyDoneLine(std::time_t time)
{
    return CActionLog::TimePrefix(time) + "Hierarchy Done";
}

std::string ClickTermLine(std::time_t time, const std::vector<std::string>& pathList)
{
    return CActionLog::TimePrefix(time) + "Click Term, " + Join(pathList, " > ");
}

// The path is what HierarchyItemTexts returns, empty for the root. {"animal", "cat"} expanded ends
// the line with "Expand Term, animal > cat".
std::string ExpandTermLine(std::time_t time, bool expanded, const std::vector<std::string>& path)
{
    return CActionLog::TimePrefix(time) + (expanded ? "Expand Term, " : "Collapse Term, ") +
           (path.empty() ? std::string("<Root>") : Join(path, " > "));
}

std::vector<std::string> RootPathList(const CKorvelDoc& document)
{
    std::string label = "<Root>";
    if (document.sourceMode == static_cast<int>(SourceMode::DownloadedPages))
        label = FirstKeyword(document);
    else if (document.indexingStyle == 2)
        label = document.query;
    std::vector<std::string> words;
    // `rest` is a view into `label`, which must stay unchanged while the words are cut out.
    std::string_view rest = TrimSpaces(label);
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        // A blank at the very start means a run of blanks, which yields no empty word: "data
        // mining" with two blanks gives "data" and "mining".
        if (blank != 0) words.emplace_back(rest.substr(0, blank));
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
    }
    return words;
}

std::string FilterText(const std::vector<std::string>& pathList)
{
    return "Filter: " + Join(pathList, "+");
}

std::string RootFilterText(const CKorvelDoc& document)
{
    std::string filter;
    if (document.sourceMode == static_cast<int>(SourceMode::DownloadedPages))
        filter = FirstKeyword(document);
    else if (IsLocalQueryMatching(document))
        filter = document.query;
    // Each blank is replaced singly, so unlike in RootPathList a double blank becomes "++". Local
    // files without query matching leave the filter empty.
    std::replace(filter.begin(), filter.end(), ' ', '+');
    return "Filter: " + filter;
}
