// Runs a piece of a test in a child process, for what a test cannot do to itself: a file size
// limit (writes then fail with EFBIG, as on a full disk, without root) or a kill -9 mid-write.
#pragma once

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace filestest {

// Runs `body` in a forked child whose files cannot grow past `fileSizeLimit` bytes (no limit
// when negative) and returns the child's wait status; the child's status is what `body`
// returns. SIGXFSZ is ignored, so a write past the limit fails with EFBIG instead of ending the
// child.
inline int RunInChild(const std::function<int()>& body, long fileSizeLimit = -1) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (fileSizeLimit >= 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit),
                               static_cast<rlim_t>(fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(99);
        }
        int status = 98;
        try {
            status = body();
        } catch (...) {
            status = 97;
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

}  // namespace filestest
