#include "cli/drawing_program.h"

#include <cerrno>
#include <iostream>
#include <unistd.h>

#include "files/system_error_text.h"

namespace cli {
namespace {

// The folder of the running program's file (with its closing slash), or "" when unknown.
std::string OwnFolder() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return "";
    path.resize(static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

bool IsDrawingCommand(const std::vector<std::string>& args) {
    std::size_t first = 0;
    if (args.size() >= 2 && args[0] == "--oem" && (args[1] == "850" || args[1] == "437")) {
        first = 2;
    }
    if (args.size() < first + 2) return false;
    if (args[first] == "sheet" || args[first] == "transition" || args[first] == "site") {
        return true;
    }
    // A report is drawn only onto PDF pages; as text it needs no Qt.
    if (args[first] != "report") return false;
    for (std::size_t i = first + 1; i + 1 < args.size(); ++i) {
        const std::string& out = args[i + 1];
        if (args[i] == "--out") {
            return out.size() > 4 && out.compare(out.size() - 4, 4, ".pdf") == 0;
        }
    }
    return false;
}

int RunDrawingProgram(char** argv) {
    const std::string program = OwnFolder() + kDrawingProgramName;
    ::execv(program.c_str(), argv);
    const int err = errno;
    std::cerr << "Er is iets misgegaan:\nKan " << program
              << " niet starten: " << files::SystemErrorText(err) << '\n';
    return 1;
}

}  // namespace cli
