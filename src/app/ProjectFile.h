#pragma once

#include "app/TreeModel.h"

#include <filesystem>
#include <string>
#include <string_view>

class CKorvelDoc;
class IUserPrompts;

/// The trees of the two result views, which a project file keeps beside the document.
struct ProjectTrees {
    CTreeModel keyphraseList;     ///< the keyphrase list view
    CTreeModel conceptHierarchy;  ///< the concept hierarchy view
};

/// The project file (.opj) of the document and the trees: the indexing and search settings, the
/// selected documents and the term index as an archive, then the two trees as text sections.
std::string WriteProjectFile(const CKorvelDoc& document, const ProjectTrees& trees);

/// Loads a project file into the document and the trees. A damaged file throws ArchiveError and
/// leaves both as they were.
void ReadProjectFile(std::string_view bytes, CKorvelDoc& document, ProjectTrees& trees);

/// The name proposed for saving a project that has none: the title up to its first blank, '#',
/// '%', ';', '/' or '\', plus ".opj".
std::string DefaultProjectFileName(std::string_view title);

/// Saves the project to a file: through a temporary file beside it, renamed into place, so that a
/// failed save leaves the file as it was (and is reported). The file becomes the document's path
/// name and title.
bool SaveProject(CKorvelDoc& document, const ProjectTrees& trees, const std::filesystem::path& file,
                 IUserPrompts& prompts);

/// Saving with a prompt: proposes a name, asks where, writes the file, and makes it the document's
/// path name and title, no longer modified. The file is written beside the chosen one as its name
/// plus ".saving" and renamed over it, so a failed save, which is reported, leaves an existing
/// project file whole and no temporary file behind. False when cancelled or failed.
bool SaveProjectWithPrompt(CKorvelDoc& document, const ProjectTrees& trees, IUserPrompts& prompts);

/// Before the project is closed or replaced: when it is modified, asks "Save changes to " + title + "?" with
/// Yes, No and Cancel; Yes saves it with the prompt. True when the caller may go on (saved, or not wanted).
bool SaveModifiedProject(CKorvelDoc& document, const ProjectTrees& trees, IUserPrompts& prompts);

/// Opens a project file: loads it and makes it the document's path name and title, not modified.
/// A file that cannot be read or is damaged is reported and leaves the open project as it was.
bool OpenProjectFile(const std::filesystem::path& file, CKorvelDoc& document, ProjectTrees& trees,
                     IUserPrompts& prompts);

/// Opening with a prompt: asks for an existing .opj file and loads it; a damaged file is reported
/// and leaves the open project as it was. False when cancelled or failed.
bool OpenProjectWithPrompt(CKorvelDoc& document, ProjectTrees& trees, IUserPrompts& prompts);
