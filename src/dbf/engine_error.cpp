#include "dbf/engine_error.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace dbf {
namespace {

struct ErrorState {
    uint16_t lastCode = 0;
    std::string lastText;
    uint16_t pending = 0;
    bool reportImmediately = true;
    bool raiseOnError = false;
    std::function<void()> handler;
    HaltHandler halt;
    std::function<void()> closeTables;
    bool halting = false;
    int silent = 0;  // live SilentErrors scopes
};

// Never destroyed: the closing of the tables at process exit still reports through it.
ErrorState& State() {
    static ErrorState& state = *new ErrorState;
    return state;
}

const char* StandardText(int n) {
    if (n >= 1203 && n <= 1299) return "Network Error";
    switch (n) {
        case 1:
            return "Invalid DOS function code";
        case 2:
            return "File not found";
        case 3:
            return "Path not found";
        case 4:
        case 18:
            return "Too many open files";
        case 5:
            return "File access denied";
        case 6:
            return "Invalid file handle";
        case 8:
            return "Not enough memory";
        case 9:
            return "Memory block address invalid";
        case 10:
            return "Environment invalid";
        case 11:
            return "Format invalid";
        case 12:
            return "Invalid file access code";
        case 13:
            return "Data invalid";
        case 14:
        case 20:
        case 151:
            return "Unknown unit";
        case 15:
            return "Invalid drive number";
        case 16:
            return "Cannot remove current directory";
        case 17:
            return "Cannot rename across drives";
        case 19:
        case 150:
            return "Disk write-protected";
        case 21:
        case 152:
            return "Drive not ready";
        case 22:
        case 153:
            return "Unknown command";
        case 23:
        case 154:
            return "CRC error in data";
        case 24:
        case 155:
            return "Bad drive request structure length";
        case 25:
        case 156:
            return "Disk seek error";
        case 26:
        case 157:
            return "Unknown media type";
        case 27:
        case 158:
            return "Disk sector not found";
        case 28:
        case 159:
            return "Printer out of paper";
        case 29:
        case 160:
            return "Device write fault";
        case 30:
        case 161:
            return "Device read fault";
        case 31:
            return "General failure";
        case 32:
        case 162:
            return "File sharing violation";
        case 33:
            return "File lock violation";
        case 34:
            return "Disk change invalid";
        case 35:
            return "File Control Block unavailable";
        case 36:
            return "File sharing buffer overflow";
        case 50:
            return "Unsupported network request";
        case 51:
            return "Remote machine not listening";
        case 52:
            return "Duplicate name on network";
        case 53:
            return "Network name not found";
        case 54:
            return "Network busy";
        case 55:
            return "Device no longer exists on network";
        case 56:
            return "Net-Bios command limit exceeded";
        case 57:
            return "Error in network adapter hardware";
        case 58:
            return "Incorrect response from network";
        case 59:
            return "Unexpected network error";
        case 60:
            return "Remote adapter incompatible";
        case 100:
            return "Disk read error";
        case 101:
            return "Disk write error (probable cause: Disk Full).";
        case 102:
            return "File not assigned";
        case 103:
            return "File not open";
        case 104:
            return "File not open for input";
        case 105:
            return "File not open for output";
        case 106:
            return "Invalid numeric format";
        case 200:
            return "Division by zero error";
        case 201:
            return "Range check error";
        case 202:
            return "Stack overflow error";
        case 203:
            return "Heap overflow error";
        case 204:
            return "Invalid pointer operation";
        case 205:
            return "Floating point overflow";
        case 206:
            return "Floating point underflow";
        case 207:
            return "Invalid floating point operation";
        case 208:
            return "Overlay-manager not installed";
        case 209:
            return "Overlay file read error";
        case 210:
            return "Not a dBASE data file";
        case 211:
            return "Invalid database field type encountered";
        case 212:
            return "Request beyond range";
        case 213:
            return "End of file found unexpectedly";
        case 214:
            return "File already in use";
        case 215:
            return "No database in use";
        case 216:
            return "GP Fault";
        case 217:
            return "Insufficient memory";
        case 218:
            return "Invalid pointer specified";
        case 219:
            return "Cannot duplicate file handle";
        case 220:
            return "Invalid parameter";
        case 221:
            return "Index file not open";
        case 222:
            return "Corrupted index file";
        case 223:
            return "Index version mismatch";
        case 224:
            return "Cyclical relationship detected";
        case 225:
            return "Exclusive Use() required";
        case 226:
            return "BROWSE not active";
        case 227:
            return "Insufficient disk space ";
        case 228:
            return "Unbalanced Push/Pop operation ";
        case 229:
            return "dBASE IV memo files not supported";
        case 230:
            return "No dBASE memory variables loaded";
        case 231:
            return "Screen library not open";
        case 239:
            return "Missing colon in time";
        case 240:
            return "Non-numeric character in time";
        case 241:
            return "Invalid time specified";
        case 242:
            return "Negative time specified";
        case 243:
            return "TimeDiff result negative";
        case 254:
            return "Kalvo internal error";
        case 266:
            return "Invalid size";
        case 1003:
            return "Invalid memo address";
        case 1004:
            return "Disk full";
        case 1005:
            return "Memo file write error";
        case 1007:
            return "Memo file is already open";
        case 1012:
            return "Insufficient disk space to pack memo file";
        case 1017:
            return "Cannot lock memo file";
        case 1018:
            return "Cannot unlock memo file";
        case 1019:
            return "Invalid memo operation: database not open or no memo field in database";
        case 1100:
            return "Not a valid operation on Linked List";
        case 1101:
            return "Virtual File Manager Unit not Linked in";
        case 1102:
            return "Virtual File Memory Management Error";
        case 1103:
            return "Invalid Operation ";
        case 1200:
            return "Record not locked";
        case 1201:
            return "File not locked";
        case 1202:
            return "Semaphore file error. Possible solutions: log into network or load SHARE.EXE "
                   "before running Windows";
        case 1300:
            return "File format not supported";
        default:
            return "Undefined error";
    }
}

void DefaultHalt(int number, const std::string& message) {
    std::fputs("Program halted.\n", stderr);
    std::fputs(MessageAsLines(message).c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    CloseOpenTables();
    std::exit(ExitStatusForError(number));
}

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
    if (s.silent > 0) return;
    s.lastCode = static_cast<uint16_t>(number);
    s.pending = static_cast<uint16_t>(number);
    s.lastText = contextText;
    if (!s.reportImmediately || s.halting) return;
    if (s.handler) {
        s.handler();
        return;
    }
    if (number == 0) return;
    std::string message = ErrorText(number) + "\r\n" + s.lastText;
    s.lastText.clear();
    s.pending = 0;
    if (s.raiseOnError) throw EKalvoError(message);
    s.halting = true;
    if (s.halt) {
        s.halt(number, message);
    } else {
        DefaultHalt(number, message);
    }
}

void Report(const Status& status) {
    if (!status.ok()) ReportEngineError(status.number(), status.context());
}

uint16_t LastErrorCode() { return State().lastCode; }

const std::string& LastErrorText() { return State().lastText; }

void ClearLastErrorCode() { State().lastCode = 0; }

std::string TakePendingErrorText() {
    ErrorState& s = State();
    if (s.pending == 0) return "";
    std::string text = ErrorText(s.pending) + "\r\n" + s.lastText;
    s.lastText.clear();
    s.pending = 0;
    return text;
}

bool SetReportImmediately(bool on) { return std::exchange(State().reportImmediately, on); }

bool SetRaiseOnError(bool on) { return std::exchange(State().raiseOnError, on); }

void SetErrorHandler(std::function<void()> handler) { State().handler = std::move(handler); }

void SetHaltHandler(HaltHandler handler) { State().halt = std::move(handler); }

void SetCloseTablesHook(std::function<void()> closeTables) {
    State().closeTables = std::move(closeTables);
}

void CloseOpenTables() {
    if (State().closeTables) State().closeTables();
}

std::string MessageBoxText(const std::string& message) { return message.substr(0, 255); }

std::string MessageAsLines(const std::string& message) {
    std::string lines;
    lines.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') continue;
        lines += message[i];
    }
    return lines;
}

int ExitStatusForError(int number) { return number > 255 ? 255 : number; }

bool IsHalting() { return State().halting; }

SilentErrors::SilentErrors() { ++State().silent; }

SilentErrors::~SilentErrors() { --State().silent; }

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
