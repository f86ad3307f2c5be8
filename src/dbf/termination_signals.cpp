#include "dbf/termination_signals.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

#include "dbf/engine_error.h"
#include "files/replacing_file.h"

namespace dbf {
namespace {

volatile std::sig_atomic_t g_pending = 0;
int g_pipe[2] = {-1, -1};

void OnTerminationSignal(int signal) {
    const int saved = errno;
    g_pending = signal;
    if (g_pipe[1] >= 0) {
        const char byte = static_cast<char>(signal);
        [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    }
    errno = saved;
}

// No message box, exception or second exit while the process is already ending.
void CloseTablesSilently() {
    SilentErrors silent;
    CloseOpenTables();
}

}  // namespace

int InstallTerminationHandlers() {
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
    struct sigaction sa {};
    sa.sa_handler = OnTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: blocking calls return EINTR and the program looks
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(signal, &sa, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
    // Every write of a file is a safe point too, so a long write ends soon and leaves no
    // temporary.
    files::SetWriteSafePoint(TerminationSafePoint);
    return g_pipe[0];
}

int TerminationSignalPipe() { return g_pipe[0]; }

int PendingTerminationSignal() { return g_pending; }

void ClearTerminationSignal() {
    g_pending = 0;
    char bytes[64];
    while (g_pipe[0] >= 0 && ::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

void TerminationSafePoint() {
    if (const int signal = g_pending; signal != 0) EndForSignal(signal);
}

void EndForSignal(int signal) {
    // The closing's own lock waits must not give up for the signal that asked for it; a second
    // signal still interrupts them.
    g_pending = 0;
    // No half-written file stays behind: the target keeps what it had.
    files::RemoveUnfinishedTemporaries();
    CloseOpenTables();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(signal, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);  // a signal whose default action does not end the process
}

void CloseTablesAtExit() {
    static const bool registered = std::atexit(CloseTablesSilently) == 0;
    (void)registered;
}

}  // namespace dbf
