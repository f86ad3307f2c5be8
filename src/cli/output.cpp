#include "cli/output.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "dbf/termination_signals.h"
#include "files/system_error_text.h"

namespace cli {
namespace {

constexpr std::size_t kPiece = 1 << 16;
// A pipe that polls writable has room for at least this much.
constexpr std::size_t kRoom = 4096;

std::string& Pending() {
    static std::string pending;
    return pending;
}

}  // namespace

void Print(std::string_view text) {
    Pending().append(text);
    if (Pending().size() >= kPiece) FlushOutput();
}

void FlushOutput() {
    std::string& out = Pending();
    std::size_t done = 0;
    while (done < out.size()) {
        CheckTermination();
        // Wait for room or a signal, then write no more than the room there is: a blocked write
        // would not see a signal that came just before it.
        pollfd fds[2] = {{STDOUT_FILENO, POLLOUT, 0}, {dbf::TerminationSignalPipe(), POLLIN, 0}};
        if (::poll(fds, fds[1].fd >= 0 ? 2 : 1, -1) < 0) continue;  // EINTR: look again
        if ((fds[1].revents & POLLIN) != 0) {
            CheckTermination();
            dbf::ClearTerminationSignal();  // a byte left from a signal already dealt with
        }
        const std::size_t piece = std::min(out.size() - done, kRoom);
        const ssize_t n = ::write(STDOUT_FILENO, out.data() + done, piece);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        const int err = errno;
        if (err == EINTR || err == EAGAIN) continue;
        out.clear();
        if (err == EPIPE) dbf::EndForSignal(SIGPIPE);
        throw std::runtime_error("Kan de uitvoer niet schrijven: " + files::SystemErrorText(err));
    }
    out.clear();
}

void CheckTermination() {
    if (const int signal = dbf::PendingTerminationSignal(); signal != 0) {
        Pending().clear();
        dbf::EndForSignal(signal);
    }
}

}  // namespace cli
