#pragma once

#include <unistd.h>

/// An open file descriptor (a file or a socket), closed when it goes, whatever is thrown meanwhile.
class CFileDescriptor {
public:
    explicit CFileDescriptor(int fd) : fd_(fd) {}
    ~CFileDescriptor()
    {
        if (fd_ >= 0) close(fd_);
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;

    /// The descriptor; negative when opening it failed.
    int Get() const { return fd_; }

private:
    int fd_;
};
