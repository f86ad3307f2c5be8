// Standard output of the commands that print table contents, and their clean end.
//
// Output is written with write(2), not through a stream: a closed pipe (EPIPE, SIGPIPE being
// ignored) is the end of the output, and a termination signal interrupts a blocked write
// (EINTR). Either way the program closes its tables, logging out of the semaphore files, and
// ends with the status of the signal.
#pragma once

#include <string_view>

namespace cli {

// Appends to the output; written out in large pieces.
void Print(std::string_view text);
// Writes out what is pending.
void FlushOutput();
// Ends the program for a pending termination signal (a point between two steps of a command).
void CheckTermination();

}  // namespace cli
