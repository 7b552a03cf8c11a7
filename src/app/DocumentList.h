#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// The list of documents the Select Documents dialog builds: full paths in the order they were
/// added, never twice (paths compare exactly). The dialog only shows it.
class CDocumentList {
public:
    CDocumentList() = default;
    explicit CDocumentList(std::vector<std::string> paths);

    const std::vector<std::string>& Paths() const { return paths_; }
    /// The number the count field shows.
    int Count() const { return static_cast<int>(paths_.size()); }
    bool Contains(std::string_view path) const;

    /// Add: each name selected in the browser, in order, taken in `folder`. A folder is added with
    /// everything below it; a file name (the browser may show it without its extension) is looked
    /// up as "name.*", and the first match whose path holds ".htm", "txt", ".pdf", ".docx", ".odt"
    /// or ".epub" is added.
    void AddSelected(const std::filesystem::path& folder, const std::vector<std::string>& names);
    /// Add All, and a selected folder: every file below the folder, of every type, subfolders
    /// where they are met.
    void AddFolder(const std::filesystem::path& folder);
    /// A file confirmed in the browser (double click): added as it is, without a type test.
    void AddConfirmed(const std::vector<std::string>& paths);
    /// Removes the first occurrence of the path.
    void Remove(std::string_view path);
    void RemoveAll() { paths_.clear(); }

private:
    std::vector<std::string> paths_;
};
