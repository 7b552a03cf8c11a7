/*
 * Turns the paths a user names into a flat list of document files, and readies the temp folder for
 * a run. CollectDocuments takes named files as they are and walks named folders, where
 * IsDocumentName decides by extension. It is all or nothing: one bad path or a failed walk drops
 * the whole list. PrepareTempFolder, by contrast, carries on past errors.
 */
#include "app/DocumentFolders.h"

#include "documents/DocumentFormat.h"
#include "text/Characters.h"

#include <algorithm>

namespace {

namespace fs = std::filesystem;

bool IsDocumentName(const fs::path& file)
{
    const std::string extension = ToLowerCopy(file.extension().string());
    return extension.empty() || extension == ".txt" || extension == ".htm" || extension == ".html" ||
           HasFormattedDocumentExtension(extension);
}

}  // namespace

std::optional<std::vector<std::string>> CollectDocuments(const std::vector<std::string>& paths, std::string& error)
{
    std::vector<std::string> documents;
    for (const std::string& path : paths) {
        std::error_code failure;
        // Normalising works on the text alone, so "a/../b.txt" becomes "b.txt" under the current
        // folder.
        const fs::path absolute = fs::absolute(path, failure).lexically_normal();
        if (fs::is_regular_file(absolute, failure)) {
            documents.push_back(absolute.string());
            continue;
        }
        if (!fs::is_directory(absolute, failure)) {
            error = path + ": no such file or folder";
            return {};
        }
        std::vector<std::string> found;
        for (auto entry =
                 fs::recursive_directory_iterator(absolute, fs::directory_options::skip_permission_denied, failure);
             !failure && entry != fs::recursive_directory_iterator(); entry.increment(failure)) {
            const std::string name = entry->path().filename().string();
            const bool hidden = name.starts_with(".");
            // This test follows links, so a link to a folder lands here and is not listed; the
            // walk does not enter it either, as the options do not ask for that.
            if (entry->is_directory(failure)) {
                // Earlier keyphrase files are outputs, not documents.
                if (hidden || name == "keyphrase_outputs") entry.disable_recursion_pending();
            } else if (!hidden && entry->is_regular_file(failure) && IsDocumentName(entry->path())) {
                found.push_back(entry->path().string());
            }
        }
        if (failure) {
            error = path + ": " + failure.message();
            return {};
        }
        // Sorting covers this folder's files alone, so the order in which the user named the paths
        // is kept.
        std::sort(found.begin(), found.end());
        documents.insert(documents.end(), found.begin(), found.end());
    }
    return documents;
}

void PrepareTempFolder(const std::filesystem::path& workFolder)
{
    const fs::path temp = workFolder / "temp";
    std::error_code ignored;
    fs::create_directory(temp, ignored);
    // Collected first: removing entries while the folder is being read may make it skip others.
    std::vector<fs::path> files;
    for (fs::directory_iterator entry(temp, ignored), end; !ignored && entry != end; entry.increment(ignored)) {
        std::error_code failure;
        // A link to a folder counts as a file here: removing it deletes the link and leaves its
        // target.
        if (!entry->is_directory(failure) || entry->is_symlink(failure)) files.push_back(entry->path());
    }
    for (const fs::path& file : files) fs::remove(file, ignored);
}
