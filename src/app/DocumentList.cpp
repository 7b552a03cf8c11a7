#include "app/DocumentList.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

namespace fs = std::filesystem;

/// What a path must hold for Add to take it: text and HTML, and the documents with readers of their own.
constexpr std::string_view kAddedTypes[] = {".htm", "txt", ".pdf", ".docx", ".odt", ".epub"};

/// The names in a folder, sorted so that the list comes out the same on every file system.
/// An unreadable folder gives what could be read of it, usually nothing.
std::vector<std::string> SortedNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        names.push_back(entry->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// The Add button's type test: it looks at the whole path, so a folder named "txt" lets any file
/// in it through, and it is case-sensitive. ".html" holds ".htm".
bool PassesAddTypeTest(std::string_view path)
{
    return std::any_of(std::begin(kAddedTypes), std::end(kAddedTypes),
                       [&](std::string_view type) { return path.find(type) != std::string_view::npos; });
}

/// The files the browser's "name.*" lookup finds, in the order they are tried: the file itself,
/// then the files named "name." and an extension, sorted.
std::vector<fs::path> FilesMatching(const fs::path& file)
{
    std::vector<fs::path> found;
    std::error_code error;
    if (fs::is_regular_file(file, error)) found.push_back(file);
    const fs::path folder = file.parent_path();
    const std::string prefix = file.filename().string() + ".";
    for (const std::string& name : SortedNames(folder)) {
        const fs::path candidate = folder / name;
        if (name.starts_with(prefix) && fs::is_regular_file(candidate, error)) found.push_back(candidate);
    }
    return found;
}

/// The paths already in a list, for an exact membership test that does not grow with the list:
/// a folder of thousands of files would otherwise cost a scan per file.
class CPathSet {
public:
    explicit CPathSet(const std::vector<std::string>& paths) : set_(paths.begin(), paths.end()) {}

    /// Appends the path to `paths` when it is new.
    bool AppendNew(std::vector<std::string>& paths, std::string path)
    {
        if (!set_.insert(path).second) return false;
        paths.push_back(std::move(path));
        return true;
    }
    bool Contains(const std::string& path) const { return set_.contains(path); }

private:
    std::unordered_set<std::string> set_;
};

/// Every file below `folder`, depth first, sorted within each folder. Links to folders are not
/// followed (a link to an ancestor would never end) and are not files either, so they are left out.
/// An explicit stack keeps a deep tree from exhausting the call stack.
void AddFilesBelow(const fs::path& folder, std::vector<std::string>& paths, CPathSet& known)
{
    struct Level {
        fs::path folder;
        std::vector<std::string> names;
        std::size_t next = 0;
    };
    std::vector<Level> stack;
    stack.push_back({folder, SortedNames(folder)});
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next == level.names.size()) {
            stack.pop_back();
            continue;
        }
        fs::path entry = level.folder / level.names[level.next++];
        std::error_code error;
        const fs::file_status own = fs::symlink_status(entry, error);
        if (fs::is_directory(own)) {
            std::vector<std::string> names = SortedNames(entry);
            stack.push_back({std::move(entry), std::move(names)});  // `level` is not used after this
        } else if (!(fs::is_symlink(own) && fs::is_directory(entry, error))) {
            known.AppendNew(paths, entry.string());
        }
    }
}

}  // namespace

CDocumentList::CDocumentList(std::vector<std::string> paths)
{
    // A list handed in (a project's documents) may hold a path twice; the list never does.
    CPathSet known({});
    for (std::string& path : paths) known.AppendNew(paths_, std::move(path));
}

bool CDocumentList::Contains(std::string_view path) const
{
    return std::find(paths_.begin(), paths_.end(), path) != paths_.end();
}

void CDocumentList::AddSelected(const std::filesystem::path& folder, const std::vector<std::string>& names)
{
    CPathSet known(paths_);
    for (const std::string& name : names) {
        const fs::path selected = folder / name;
        std::error_code error;
        if (fs::is_directory(selected, error)) {
            AddFilesBelow(selected, paths_, known);
            continue;
        }
        if (known.Contains(selected.string())) continue;
        for (const fs::path& candidate : FilesMatching(selected)) {
            std::string path = candidate.string();
            if (PassesAddTypeTest(path)) {
                known.AppendNew(paths_, std::move(path));
                break;
            }
        }
    }
}

void CDocumentList::AddFolder(const std::filesystem::path& folder)
{
    CPathSet known(paths_);
    AddFilesBelow(folder, paths_, known);
}

void CDocumentList::AddConfirmed(const std::vector<std::string>& paths)
{
    CPathSet known(paths_);
    for (const std::string& path : paths) known.AppendNew(paths_, path);
}

void CDocumentList::Remove(std::string_view path)
{
    const auto found = std::find(paths_.begin(), paths_.end(), path);
    if (found != paths_.end()) paths_.erase(found);
}
