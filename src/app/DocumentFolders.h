#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// The documents under the paths a user names on a command line, fixed before any is read:
/// a named file as it is (absolute), a folder searched through in sorted order for documents
/// (.txt, .htm, .html, .pdf, .docx, .odt, .epub in any case, and files without an extension), passing over hidden entries
/// and keyphrase_outputs folders. Nothing, and the reason in `error`, when a path is missing.
std::optional<std::vector<std::string>> CollectDocuments(const std::vector<std::string>& paths, std::string& error);

/// Creates the temp folder of the work folder, or deletes the files in it (its subfolders
/// stay). Failures are ignored: a page that cannot be written later says so itself.
void PrepareTempFolder(const std::filesystem::path& workFolder);
