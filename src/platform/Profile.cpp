#include "platform/Profile.h"

#include "platform/Files.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <unistd.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;

using Sections = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

constexpr std::string_view kRecentSection = "Recent File List";
constexpr int kRecentCount = 4;

std::string RecentKey(int number)
{
    return "File" + std::to_string(number);
}

/// The profile's lines; a line that is none of a section, a key or a comment is passed over, and
/// so are the keys under a section line that could not be read, rather than filed under the
/// section before it.
Sections ParseProfile(std::string_view text)
{
    Sections sections;
    std::map<std::string, std::string, std::less<>>* current = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.starts_with(';') || line.starts_with('#')) continue;
        if (line.starts_with('[')) {
            current = line.size() > 2 && line.ends_with(']') ? &sections[std::string(line.substr(1, line.size() - 2))]
                                                             : nullptr;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!current || equals == 0 || equals == std::string_view::npos) continue;
        (*current)[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
    }
    return sections;
}

std::string FormatProfile(const Sections& sections)
{
    std::string text;
    for (const auto& [section, keys] : sections) {
        if (keys.empty()) continue;
        if (!text.empty()) text += '\n';
        text += '[' + section + "]\n";
        for (const auto& [key, value] : keys) text += key + '=' + value + '\n';
    }
    return text;
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

/// Names that would read back as something else (a comment, a section line, another key) are
/// refused, as values with line breaks are: the file reads back as what the program wrote.
bool IsWritableName(std::string_view section, std::string_view key)
{
    return !section.empty() && !HasLineBreak(section) && section.find(']') == std::string_view::npos && !key.empty() &&
           !HasLineBreak(key) && key.find('=') == std::string_view::npos && key.find_first_of(";#[") != 0;
}

/// Writes the bytes to a new file beside the profile and renames it into place, so that a reader sees
/// the old profile or the new one, never half of one. False when any step fails; nothing is left
/// behind then.
bool ReplaceFile(const fs::path& link, std::string_view bytes)
{
    std::error_code error;
    // A profile kept elsewhere behind a link (a dotfile manager's) is written where it lives.
    const fs::path file = fs::is_symlink(fs::symlink_status(link, error)) ? fs::weakly_canonical(link, error) : link;
    if (file.empty()) return false;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    std::string temporary = file.string() + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    bool written = true;
    while (written && !bytes.empty()) {
        const ssize_t done = write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        written = done > 0;
        if (written) bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    written = written && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (written && std::rename(temporary.c_str(), file.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

}  // namespace

std::filesystem::path CProfile::DefaultFile()
{
    return XdgBaseFolder("XDG_CONFIG_HOME", ".config") / "brindlemark" / "profile.ini";
}

CProfile::CProfile(std::filesystem::path file) : file_(std::move(file))
{
    if (const auto text = ReadWholeFile(file_)) sections_ = ParseProfile(*text);
}

int CProfile::GetInt(std::string_view section, std::string_view key, int fallback) const
{
    const std::string text = GetString(section, key, {});
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error != std::errc() || end != text.data() + text.size() ? fallback : value;
}

void CProfile::SetInt(std::string_view section, std::string_view key, int value)
{
    SetString(section, key, std::to_string(value));
}

std::string CProfile::GetString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    const auto keys = sections_.find(section);
    if (keys == sections_.end()) return std::string(fallback);
    const auto found = keys->second.find(key);
    return found == keys->second.end() ? std::string(fallback) : found->second;
}

void CProfile::SetString(std::string_view section, std::string_view key, std::string_view value)
{
    // A line break would end the value early and turn the rest into a key of its own.
    if (!IsWritableName(section, key) || HasLineBreak(value)) return;
    // Changes another running copy wrote since this one read the file are kept.
    if (const auto text = ReadWholeFile(file_)) sections_ = ParseProfile(*text);
    sections_[std::string(section)][std::string(key)] = std::string(value);
    Save();
}

std::vector<std::string> CProfile::RecentFiles() const
{
    std::vector<std::string> files;
    for (int number = 1; number <= kRecentCount; ++number) {
        std::string file = GetString(kRecentSection, RecentKey(number));
        if (!file.empty()) files.push_back(std::move(file));
    }
    return files;
}

void CProfile::AddRecentFile(const std::string& path)
{
    if (path.empty() || HasLineBreak(path)) return;
    if (const auto text = ReadWholeFile(file_)) sections_ = ParseProfile(*text);
    std::vector<std::string> files = RecentFiles();
    std::erase(files, path);
    files.insert(files.begin(), path);
    files.resize(std::min<std::size_t>(files.size(), kRecentCount));
    auto& keys = sections_[std::string(kRecentSection)];
    for (int number = 1; number <= kRecentCount; ++number) keys.erase(RecentKey(number));
    for (std::size_t i = 0; i < files.size(); ++i) keys[RecentKey(static_cast<int>(i) + 1)] = files[i];
    Save();
}

void CProfile::Save() const
{
    // The profile holds conveniences only: a profile that cannot be written keeps the old file.
    ReplaceFile(file_, FormatProfile(sections_));
}
