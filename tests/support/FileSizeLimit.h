#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

/// A full disk, as far as the files this process and the programs it starts write: while it lives,
/// no file can grow past `bytes`, and a write beyond fails with EFBIG. SIGXFSZ, which would kill
/// the writer instead, is ignored meanwhile (an ignored signal stays ignored across exec).
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(std::size_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &limitBefore_);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &signalBefore_);
        rlimit limit = limitBefore_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &limitBefore_);
        sigaction(SIGXFSZ, &signalBefore_, nullptr);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit limitBefore_{};
    struct sigaction signalBefore_ {};
};
