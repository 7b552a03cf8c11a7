#include "platform/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string ReplaceFile(const std::filesystem::path& chosen, std::string_view bytes, Flush flush)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path file = chosen;
    if (fs::is_symlink(fs::symlink_status(chosen, error))) {
        file = fs::weakly_canonical(chosen, error);
        if (error) return error.message();
    }
    struct stat existing {};
    const bool replacing = stat(file.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);

    const std::string temporary = file.string() + ".saving";
    // O_TRUNC reuses what an interrupted save left behind; a folder of that name makes open fail.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    std::string failure;
    while (failure.empty() && !bytes.empty()) {
        const ssize_t done = write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0)
            failure = done < 0 ? std::strerror(errno) : "nothing could be written";
        else
            bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    if (failure.empty() && replacing && fchmod(fd, existing.st_mode & 07777) != 0) failure = std::strerror(errno);
    // Without the flush a crash right after the rename can leave an empty file in place of both.
    if (failure.empty() && flush == Flush::ToDisk && fsync(fd) != 0) failure = std::strerror(errno);
    // A file system may report a full disk only when the file is closed.
    if (close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
    if (failure.empty() && std::rename(temporary.c_str(), file.c_str()) != 0) failure = std::strerror(errno);
    if (!failure.empty()) unlink(temporary.c_str());
    return failure;
}
