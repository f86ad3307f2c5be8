// A clean end on SIGINT, SIGTERM, SIGHUP (the user logs out), SIGQUIT and a broken pipe, and on
// an exit() the program did not ask for: the program closes its tables (so it logs out of the
// semaphore files) before it ends, instead of leaving its log-in behind.
//
// The handlers only note the signal; the program acts on it at a safe point:
//   - a command loop asks PendingTerminationSignal() between steps, and every record the engine
//     reads is such a step (TerminationSafePoint);
//   - an event loop watches the self-pipe that InstallTerminationHandlers() returns (one byte,
//     the signal number, per signal);
//   - the engine's lock waits stop waiting when a signal is pending (the lock is then refused);
//   - a write that fails with EPIPE (SIGPIPE is ignored) is the end of the output.
// Then EndForSignal() closes every table and ends the process with the status of the signal.
#pragma once

namespace dbf {

// Installs the handlers of SIGINT, SIGTERM, SIGHUP and SIGQUIT (without SA_RESTART, so a
// blocking read or write returns EINTR), ignores SIGPIPE and makes every write of a file
// (files::ReplacingFile) a safe point. Returns the read end of the
// self-pipe, or -1 when it could not be made. A second call returns the same pipe.
int InstallTerminationHandlers();

// The read end of the self-pipe, or -1 before InstallTerminationHandlers.
int TerminationSignalPipe();

// The signal noted since the handlers were installed (or since ClearTerminationSignal), or 0.
int PendingTerminationSignal();
// Forgets the noted signal and empties the self-pipe.
void ClearTerminationSignal();

// A point between two steps of any work where the program may end: with a signal pending, ends
// the process through EndForSignal; otherwise returns at once. The engine passes one with every
// record it reads, so a command that reads long without printing or writing still ends soon.
void TerminationSafePoint();

// Removes the temporaries of unfinished file writes and closes every table (through the
// engine's close hook), then ends the process as `signal` ends
// it: its default action restored and the signal raised again.
[[noreturn]] void EndForSignal(int signal);

// Closes every table when the process ends through exit() from anywhere, reporting nothing (a
// library that gives up, as Qt does when the display connection breaks, or an exit after the
// tables were closed, when there is nothing left to do). Call once after EngineStartup; later
// calls do nothing.
void CloseTablesAtExit();

}  // namespace dbf
