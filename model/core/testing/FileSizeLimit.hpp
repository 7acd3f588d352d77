#pragma once
// For its life, no write of this process may make a file longer than the given size: the write fails with
// EFBIG, as a write on a full disk fails with ENOSPC, without killing the process (SIGXFSZ is ignored). The
// earlier limit and signal handling come back when it goes. Lets a test show what a writer leaves behind when
// the disk fills up in the middle of a file; only writes to files are limited, not those to pipes.

#include <csignal>
#include <sys/resource.h>

namespace tavrelo::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &earlier_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = earlier_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &earlier_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit earlier_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

} // namespace tavrelo::testing
