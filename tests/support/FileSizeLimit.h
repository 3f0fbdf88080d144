#pragma once
// Makes every file write of this process fail past a few bytes while it lives (even for root,
// which ignores permissions): a way to test what a failed save does.
#include <signal.h>
#include <sys/resource.h>

namespace zb::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        rlimit small = before_;
        small.rlim_cur = bytes;
        // Writing past the limit raises SIGXFSZ, which would end the process; ignored, the write fails.
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    sighandler_t oldHandler_ = SIG_DFL;
};

}  // namespace zb::test
