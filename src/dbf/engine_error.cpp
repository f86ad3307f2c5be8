/*
 * Turns error numbers into texts and decides what a reported error does to the program.
 * ReportEngineError is the centre: it records the error, then leaves it waiting, calls the
 * handler, throws EKalvoError or halts, with the first that applies winning. The switches, hooks
 * and last error sit in one ErrorState shared by the whole process. An error left waiting, or
 * passed to a handler, can be collected once through TakePendingErrorText; a later report replaces
 * it.
 */
#include "dbf/engine_error.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace dbf {
namespace {

struct ErrorState {
    // Outlives the delivery of the message; ClearLastErrorCode, ResetErrorState or a later report
    // changes it.
    uint16_t lastCode = 0;
    std::string lastText;
    // Not zero while the recorded error's text has not been handed out.
    uint16_t pending = 0;
    bool reportImmediately = true;
    bool raiseOnError = false;
    std::function<void()> handler;
    HaltHandler halt;
    std::function<void()> closeTables;
    // Set just before the halt starts, so errors raised while closing down are recorded and do not
    // start a second halt.
    bool halting = false;
    int silent = 0;  // live SilentErrors scopes
};

// Never destroyed: the closing of the tables at process exit still reports through it.
ErrorState& State() {
    static ErrorState& state = *new ErrorState;
    return state;
}

// The standard text of each error number; a number not listed is "Undefined error". The platform's
// critical-error numbers 150 to 162 share the texts of the DOS errors 19 to 32, and 1203 to 1299
// are the network errors with one text (in StandardText).
struct StandardTextEntry {
    int number;
    const char* text;
};

constexpr StandardTextEntry kStandardTexts[] = {
    {1, "Invalid DOS function code"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {6, "Invalid file handle"},
    {8, "Not enough memory"},
    {9, "Memory block address invalid"},
    {10, "Environment invalid"},
    {11, "Format invalid"},
    {12, "Invalid file access code"},
    {13, "Data invalid"},
    {14, "Unknown unit"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {18, "Too many open files"},
    {19, "Disk write-protected"},
    {20, "Unknown unit"},
    {21, "Drive not ready"},
    {22, "Unknown command"},
    {23, "CRC error in data"},
    {24, "Bad drive request structure length"},
    {25, "Disk seek error"},
    {26, "Unknown media type"},
    {27, "Disk sector not found"},
    {28, "Printer out of paper"},
    {29, "Device write fault"},
    {30, "Device read fault"},
    {31, "General failure"},
    {32, "File sharing violation"},
    {33, "File lock violation"},
    {34, "Disk change invalid"},
    {35, "File Control Block unavailable"},
    {36, "File sharing buffer overflow"},
    {50, "Unsupported network request"},
    {51, "Remote machine not listening"},
    {52, "Duplicate name on network"},
    {53, "Network name not found"},
    {54, "Network busy"},
    {55, "Device no longer exists on network"},
    {56, "Net-Bios command limit exceeded"},
    {57, "Error in network adapter hardware"},
    {58, "Incorrect response from network"},
    {59, "Unexpected network error"},
    {60, "Remote adapter incompatible"},
    {100, "Disk read error"},
    {101, "Disk write error (probable cause: Disk Full)."},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {150, "Disk write-protected"},
    {151, "Unknown unit"},
    {152, "Drive not ready"},
    {153, "Unknown command"},
    {154, "CRC error in data"},
    {155, "Bad drive request structure length"},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Disk sector not found"},
    {159, "Printer out of paper"},
    {160, "Device write fault"},
    {161, "Device read fault"},
    {162, "File sharing violation"},
    {200, "Division by zero error"},
    {201, "Range check error"},
    {202, "Stack overflow error"},
    {203, "Heap overflow error"},
    {204, "Invalid pointer operation"},
    {205, "Floating point overflow"},
    {206, "Floating point underflow"},
    {207, "Invalid floating point operation"},
    {208, "Overlay-manager not installed"},
    {209, "Overlay file read error"},
    {210, "Not a dBASE data file"},
    {211, "Invalid database field type encountered"},
    {212, "Request beyond range"},
    {213, "End of file found unexpectedly"},
    {214, "File already in use"},
    {215, "No database in use"},
    {216, "GP Fault"},
    {217, "Insufficient memory"},
    {218, "Invalid pointer specified"},
    {219, "Cannot duplicate file handle"},
    {220, "Invalid parameter"},
    {221, "Index file not open"},
    {222, "Corrupted index file"},
    {223, "Index version mismatch"},
    {224, "Cyclical relationship detected"},
    {225, "Exclusive Use() required"},
    {226, "BROWSE not active"},
    {227, "Insufficient disk space "},
    {228, "Unbalanced Push/Pop operation "},
    {229, "dBASE IV memo files not supported"},
    {230, "No dBASE memory variables loaded"},
    {231, "Screen library not open"},
    {239, "Missing colon in time"},
    {240, "Non-numeric character in time"},
    {241, "Invalid time specified"},
    {242, "Negative time specified"},
    {243, "TimeDiff result negative"},
    {254, "Kalvo internal error"},
    {266, "Invalid size"},
    {1003, "Invalid memo address"},
    {1004, "Disk full"},
    {1005, "Memo file write error"},
    {1007, "Memo file is already open"},
    {1012, "Insufficient disk space to pack memo file"},
    {1017, "Cannot lock memo file"},
    {1018, "Cannot unlock memo file"},
    {1019, "Invalid memo operation: database not open or no memo field in database"},
    {1100, "Not a valid operation on Linked List"},
    {1101, "Virtual File Manager Unit not Linked in"},
    {1102, "Virtual File Memory Management Error"},
    {1103, "Invalid Operation "},
    {1200, "Record not locked"},
    {1201, "File not locked"},
    {1202,
     "Semaphore file error. Possible solutions: log into network or load SHARE.EXE "
     "before running Windows"},
    {1300, "File format not supported"},
};

// Strictly ascending: each number once, so the search finds the one text.
static_assert(std::adjacent_find(std::begin(kStandardTexts), std::end(kStandardTexts),
                                 [](const StandardTextEntry& a, const StandardTextEntry& b) {
                                     return a.number >= b.number;
                                 }) == std::end(kStandardTexts));

const char* StandardText(int n) {
    // Answered before the search, as the table has no entries for this range.
    if (n >= 1203 && n <= 1299) return "Network Error";
    const auto* end = std::end(kStandardTexts);
    const auto* it =
        std::lower_bound(std::begin(kStandardTexts), end, n,
                         [](const StandardTextEntry& e, int number) { return e.number < number; });
    // The search gives the first entry not below n, which may be another number: 7 lands on the
    // entry for 8 and so must be compared before its text is used.
    return it != end && it->number == n ? it->text : "Undefined error";
}

// The message is written and flushed before the tables are closed, so it is out even if closing
// goes wrong. Errors reported during that closing are only recorded, because the halting flag is
// already set.
void DefaultHalt(int number, const std::string& message) {
    std::fputs("Program halted.\n", stderr);
    std::fputs(MessageAsLines(message).c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    CloseOpenTables();
    std::exit(ExitStatusForError(number));
}

// Texts for EInOutError alone. They differ from the standard table: 100 is "Read beyond end of
// file" here and "Disk read error" there.
std::string InOutText(int code) {
    switch (code) {
        case 2:
            return "File not found";
        case 5:
            return "File access denied";
        case 100:
            return "Read beyond end of file";
        default:
            return "I/O error " + std::to_string(code);
    }
}

}  // namespace

EInOutError::EInOutError(int errorCode)
    : std::runtime_error(InOutText(errorCode)), m_errorCode(errorCode) {}

std::string ErrorText(int number) {
    if (number == 0) return "";
    return "Error # " + std::to_string(number) + " (" + StandardText(number) + ")";
}

void ReportEngineError(int number, const std::string& contextText) {
    ErrorState& s = State();
    // Inside a SilentErrors scope nothing is recorded either, so the last code still belongs to an
    // earlier error.
    if (s.silent > 0) return;
    s.lastCode = static_cast<uint16_t>(number);
    s.pending = static_cast<uint16_t>(number);
    s.lastText = contextText;
    // The error stays pending here, for TakePendingErrorText to collect.
    if (!s.reportImmediately || s.halting) return;
    // The handler gets no arguments and reads the error through LastErrorCode, LastErrorText or
    // TakePendingErrorText. It is called for number 0 too, and its return ends the report without
    // a throw or a halt.
    if (s.handler) {
        s.handler();
        return;
    }
    // Number 0 is no error, but it has already overwritten the last code and the pending one by
    // now.
    if (number == 0) return;
    // Built before the context text is cleared, since it is made from it.
    std::string message = ErrorText(number) + "\r\n" + s.lastText;
    s.lastText.clear();
    s.pending = 0;
    // The last code is still set when the exception arrives, so the catching code can ask for the
    // number.
    if (s.raiseOnError) throw EKalvoError(message);
    s.halting = true;
    // A halt handler that returns lets the program go on to the caller. The halting flag then
    // stays set, and later errors are only recorded until ResetErrorState.
    if (s.halt) {
        s.halt(number, message);
    } else {
        DefaultHalt(number, message);
    }
}

void Report(const Status& status) {
    // A status that is ok leaves the last code as it was, unlike a direct report of number 0.
    if (!status.ok()) ReportEngineError(status.number(), status.context());
}

uint16_t LastErrorCode() { return State().lastCode; }

// The reference is to the live text: the next recorded report changes it, and delivering the
// message empties it. Copy it to keep it.
const std::string& LastErrorText() { return State().lastText; }

void ClearLastErrorCode() { State().lastCode = 0; }

// Hands an error out once: a second call gives an empty text until another error is recorded. The
// last code is left alone.
std::string TakePendingErrorText() {
    ErrorState& s = State();
    if (s.pending == 0) return "";
    std::string text = ErrorText(s.pending) + "\r\n" + s.lastText;
    s.lastText.clear();
    s.pending = 0;
    return text;
}

// Returns the previous setting, so a caller can switch for a while and then restore what it found.
bool SetReportImmediately(bool on) { return std::exchange(State().reportImmediately, on); }

bool SetRaiseOnError(bool on) { return std::exchange(State().raiseOnError, on); }

void SetErrorHandler(std::function<void()> handler) { State().handler = std::move(handler); }

void SetHaltHandler(HaltHandler handler) { State().halt = std::move(handler); }

void SetCloseTablesHook(std::function<void()> closeTables) {
    State().closeTables = std::move(closeTables);
}

void CloseOpenTables() {
    // Without a registered hook this does nothing.
    if (State().closeTables) State().closeTables();
}

std::string MessageBoxText(const std::string& message) { return message.substr(0, 255); }

std::string MessageAsLines(const std::string& message) {
    std::string lines;
    lines.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        // Drops only a CR that is followed by LF, so "a\r\nb" becomes "a\nb" and a lone CR stays.
        if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') continue;
        lines += message[i];
    }
    return lines;
}

// Many systems keep only the low byte of an exit status, where 1280 would turn into 0 and look
// like success. Capped, it gives 255.
int ExitStatusForError(int number) { return number > 255 ? 255 : number; }

bool IsHalting() { return State().halting; }

// A count instead of a flag lets scopes nest: reporting resumes when the outermost one ends.
SilentErrors::SilentErrors() { ++State().silent; }

SilentErrors::~SilentErrors() { --State().silent; }

// Puts the switches and the recorded error back to their starting values and removes the error
// handler. The halt handler and the table-closing hook stay registered. The silent count stays
// too, since it belongs to scopes still alive, whose destructors will lower it.
void ResetErrorState() {
    ErrorState& s = State();
    s.lastCode = 0;
    s.lastText.clear();
    s.pending = 0;
    s.reportImmediately = true;
    s.raiseOnError = false;
    s.handler = nullptr;
    s.halting = false;
}

}  // namespace dbf
