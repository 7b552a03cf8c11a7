#pragma once

#include <ctime>
#include <string>
#include <vector>

class CKorvelDoc;
class CVocabulary;
class CTreeModel;
class IUserPrompts;

/// The hierarchy as an indented text file: every item below the root in depth-first order, one a
/// line, indented by five blanks a level below the first; lines end with CR LF.
std::string HierarchyExportText(const CTreeModel& tree);
/// How a hierarchy exported as SKOS names its concepts, and the day it is written.
struct HierarchyNaming {
    std::string base;      ///< URIs are the base followed by "hierarchy" (the scheme) or "term/" and the term
    std::string language;  ///< the language tag of the labels
    std::string day;       ///< dct:modified of the scheme
};

/// The hierarchy as a SKOS vocabulary: the root a concept scheme titled with its text, each term a
/// concept with its text as preferred label, the terms under the root its top concepts, every other
/// term narrower than the one it stands under. A term met in several places is one concept with
/// each of its broader terms.
CVocabulary HierarchyVocabulary(const CTreeModel& tree, const HierarchyNaming& naming);

/// Asks for a file and writes the hierarchy into it: SKOS when its name ends as a SKOS file's does
/// (.ttl, .rdf, .owl, .xml, .nt), else the export text; a failure is shown to the user. False when nothing was written
/// (cancelled or failed).
bool ExportHierarchy(const CTreeModel& tree, const HierarchyNaming& naming, IUserPrompts& prompts);

/// The action log's line for a finished build.
std::string HierarchyDoneLine(std::time_t time);
/// The action log's line for a selected item: `pathList` is the item's text, then its ancestors'.
std::string ClickTermLine(std::time_t time, const std::vector<std::string>& pathList);
/// The action log's line for an expanded or collapsed item: `path` runs from the topmost ancestor
/// below the root down to the item, and is empty for the root itself.
std::string ExpandTermLine(std::time_t time, bool expanded, const std::vector<std::string>& path);

/// The path list of the root: the words of the query (local files matching the query), of the
/// first search keyword (downloaded pages) or of "<Root>".
std::vector<std::string> RootPathList(const CKorvelDoc& document);
/// The status line of a selected term: "Filter: " and the path list joined with '+'.
std::string FilterText(const std::vector<std::string>& pathList);
/// The status line of the root: the query or the first keyword as the filter, blanks made '+'.
std::string RootFilterText(const CKorvelDoc& document);
