#include "platform/Files.h"

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& whyNot)
{
    // Without O_NONBLOCK, opening a pipe nobody writes to would wait for ever.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        whyNot = std::strerror(errno);
        return {};
    }
    std::optional<std::string> bytes;
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        whyNot = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        whyNot = S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    } else {
        std::string content(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t done = 0;
        // A file that grows while it is read is read to its size at opening.
        while (done < content.size()) {
            const ssize_t got = read(fd, content.data() + done, content.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) whyNot = std::strerror(errno);
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        content.resize(done);
        if (whyNot.empty()) bytes = std::move(content);
    }
    close(fd);
    return bytes;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file)
{
    std::string ignored;
    return ReadWholeFile(file, ignored);
}

std::unique_ptr<CMappedFile> CMappedFile::Open(const std::filesystem::path& file)
{
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::unique_ptr<CMappedFile> mapped;
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        const auto size = static_cast<std::size_t>(status.st_size);
        if (size == 0) {
            mapped.reset(new CMappedFile(std::string_view{}));  // nothing to map
        } else if (void* address = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0); address != MAP_FAILED) {
            mapped.reset(new CMappedFile(std::string_view(static_cast<const char*>(address), size)));
        }
    }
    close(fd);  // the mapping keeps the file
    return mapped;
}

CMappedFile::~CMappedFile()
{
    if (!bytes_.empty()) munmap(const_cast<char*>(bytes_.data()), bytes_.size());
}

void DropCarriageReturnsOfLineEnds(std::string& text)
{
    std::size_t kept = text.find('\r');
    if (kept == std::string::npos) return;
    for (std::size_t i = kept; i < text.size(); ++i)
        if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') text[kept++] = text[i];
    text.resize(kept);
}

std::string InTextMode(std::string_view bytes)
{
    std::string text(bytes);
    DropCarriageReturnsOfLineEnds(text);
    return text;
}

std::filesystem::path ProgramDirectory()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

std::optional<std::string> HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    passwd entry{};
    passwd* found = nullptr;
    std::string buffer(16384, '\0');
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    return {};
}

std::filesystem::path XdgBaseFolder(const char* variable, const std::filesystem::path& defaultInHome)
{
    // A relative value is invalid and is passed over, as the XDG base directory rules say.
    if (const char* value = std::getenv(variable); value && *value == '/') return value;
    const auto home = HomeFolder();
    return home ? std::filesystem::path(*home) / defaultInHome : defaultInHome;
}

ProgramFolders LocateProgramFolders()
{
    const std::filesystem::path program = ProgramDirectory();
    std::error_code error;
    // The folder test keeps a root user's installed program from writing into /usr/bin.
    const bool buildFolder = std::filesystem::is_directory(program / "dict", error);
    if (buildFolder && access(program.c_str(), W_OK) == 0) return {program, program, program, program};
    const std::filesystem::path application = "brindlemark";
    const std::filesystem::path installedData = program.parent_path() / "share" / application;
    // A build folder another user owns still holds the dictionary: it is read from there, and
    // what the program writes goes to the user's own folders.
    const bool dataInstalled = std::filesystem::is_directory(installedData / "dict", error);
    ProgramFolders folders{program, buildFolder && !dataInstalled ? program : installedData,
                           XdgBaseFolder("XDG_CACHE_HOME", ".cache") / application,
                           XdgBaseFolder("XDG_STATE_HOME", ".local/state") / application};
    // Failures are left to the writes, which report them.
    std::filesystem::create_directories(folders.work, error);
    std::filesystem::create_directories(folders.log, error);
    return folders;
}
