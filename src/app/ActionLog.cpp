#include "app/ActionLog.h"

#include "platform/Ports.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool CActionLog::Write(std::string_view line) const
{
    const std::string record = std::string(line) + "\r\n";
    const int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // One write appends the line in one piece, after whatever another program appended meanwhile.
    ssize_t done;
    do done = write(fd, record.data(), record.size());
    while (done < 0 && errno == EINTR);
    const bool whole = done == static_cast<ssize_t>(record.size());
    if (!whole && done > 0) {
        // A full disk took part of the line: cut it off again, so that the log keeps whole lines
        // and the next line does not run on from a torn one. The offset is just past that part.
        const off_t end = lseek(fd, 0, SEEK_CUR);
        if (end < done || ftruncate(fd, end - done) != 0) {
            // Past help: the line stays torn, and the failure is reported all the same.
        }
    }
    return close(fd) == 0 && whole;
}

void CActionLog::Write(std::string_view line, IUserPrompts& prompts) const
{
    if (!Write(line)) prompts.ShowMessage("Cannot write the action log " + file_.string());
}

std::string CActionLog::TimePrefix(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S, ", &local);
    return std::string(text, length);
}
