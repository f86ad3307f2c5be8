// The table engine's one error entry, its global error state and the standard error texts.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace dbf {

// Raised instead of halting when RaiseOnError is on. Its message is the full two-line text.
class EKalvoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "Error # N (standard text)", or "" for 0.
std::string ErrorText(int number);

// The single entry point for every engine failure. Depending on the switches it only records
// the error, calls the application's handler, raises EKalvoError, or halts the program.
// In halt mode it does not return.
void ReportEngineError(int number, const std::string& contextText);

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
// "Program halted." box, or stderr in the CLI), then ends the process with the exit status for
// the number, after closing the tables. The engine sets the halting latch before calling it.
// The default writes to stderr, closes every work area and exits.
using HaltHandler = std::function<void(int number, const std::string& message)>;
void SetHaltHandler(HaltHandler handler);

// The message with its CR LF line breaks as plain LF, for stderr.
std::string MessageAsLines(const std::string& message);

// The process exit status for an error number (numbers above 255 become 255).
int ExitStatusForError(int number);

bool IsHalting();

// Clears the error state, switches and latch to their start-up values (used at engine start).
void ResetErrorState();

}  // namespace dbf
