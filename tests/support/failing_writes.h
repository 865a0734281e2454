// While one lives, no write to a regular file gets a byte through, as on a full disk: the file size
// limit is put at 0 (the write fails with EFBIG instead of ENOSPC, which the writers treat alike).
#pragma once
#include <signal.h>
#include <sys/resource.h>

class FailingWrites {
public:
    FailingWrites() {
        previousSignal_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit none = previous_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FailingWrites() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousSignal_);
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    rlimit previous_{};
    sighandler_t previousSignal_ = SIG_DFL;
};
