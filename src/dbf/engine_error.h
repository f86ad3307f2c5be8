// The table engine's one error entry, its global error state and the standard error texts.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "dbf/status.h"

namespace dbf {

// Raised instead of halting when RaiseOnError is on. Its message is the full two-line text.
class EKalvoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The platform's input-output exception: a read that the platform itself refuses (a file shorter
// than a header that must be read whole). It is no engine error: whatever the engine's error
// mode, it is raised, and the dataset that was opening fails with it.
class EInOutError : public std::runtime_error {
  public:
    explicit EInOutError(int errorCode);
    int ErrorCode() const { return m_errorCode; }

  private:
    int m_errorCode;
};

// "Error # N (standard text)", or "" for 0.
std::string ErrorText(int number);

// The single entry point for every engine failure. Depending on the switches it only records
// the error, calls the application's handler, raises EKalvoError, or halts the program.
// In halt mode it does not return.
void ReportEngineError(int number, const std::string& contextText);
// Reports a failed status through the entry; a success reports nothing.
void Report(const Status& status);

uint16_t LastErrorCode();
const std::string& LastErrorText();

// Commands clear the error number when they start.
void ClearLastErrorCode();

// ErrorText of the pending number + CR LF + LastErrorText; reading it clears LastErrorText and
// the pending number (LastErrorCode keeps its value). Empty when nothing is pending.
std::string TakePendingErrorText();

// Switch setters; each returns the previous value.
bool SetReportImmediately(bool on);
bool SetRaiseOnError(bool on);
void SetErrorHandler(std::function<void()> handler);

// How the platform ends the program after an error in halt mode: it shows the message (the
// "Program halted." box, cut by MessageBoxText, or stderr in the CLI, whole), then ends the
// process with the exit status for the number, after closing the tables. The engine sets the
// halting latch before calling it. The default writes the whole message to stderr, closes the
// tables through the close hook and exits.
using HaltHandler = std::function<void(int number, const std::string& message)>;
void SetHaltHandler(HaltHandler handler);

// Closes every open table; the engine's start-up installs the work areas' closing here, so that
// this module does not depend on them.
void SetCloseTablesHook(std::function<void()> closeTables);
void CloseOpenTables();

// The message as the "Program halted." box shows it: cut to 255 characters.
std::string MessageBoxText(const std::string& message);

// The message with its CR LF line breaks as plain LF, for stderr.
std::string MessageAsLines(const std::string& message);

// The process exit status for an error number (numbers above 255 become 255).
int ExitStatusForError(int number);

bool IsHalting();

// While one lives, the error entry drops every error: nothing is recorded, shown, raised or
// ended. For destructors and the closing at process exit, which must not end the program or
// raise past themselves; an ordinary close before them is where errors are reported.
class SilentErrors {
  public:
    SilentErrors();
    ~SilentErrors();
    SilentErrors(const SilentErrors&) = delete;
    SilentErrors& operator=(const SilentErrors&) = delete;
};

// Clears the error state, switches and latch to their start-up values (used at engine start).
void ResetErrorState();

}  // namespace dbf
