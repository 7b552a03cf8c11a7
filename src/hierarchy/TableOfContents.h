#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/TreeModel.h"

/// The name a table of contents is shown by: the file name of its path (after the last '/', or
/// the last backslash when there is none) with every ".txt" taken out.
std::string TocDisplayName(std::string_view path);

/// A table of contents as a tree under a root named `rootName`: every non-empty line is an
/// entry, at level (leading blanks) / 2 + 1, under the nearest entry before it of a lower level,
/// or under the root.
CTreeModel ReadTableOfContents(std::string_view text, std::string_view rootName);

/// The table of contents of a file, named by it; nothing when the file cannot be read.
std::optional<CTreeModel> LoadTableOfContents(const std::filesystem::path& file);

/// The tables of contents of a folder: its ".txt" files (in any case), sorted by name.
std::vector<std::string> TocFilesIn(const std::filesystem::path& folder);
