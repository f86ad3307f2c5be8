#include "cli/program.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <string>

#include "cli/output.h"
#include "cli/stderr_text.h"
#include "dbf/code_page.h"
#include "dbf/engine_error.h"
#include "dbf/platform_locale.h"
#include "dbf/termination_signals.h"
#include "dbf/tz_dbf.h"
#include "dbf/work_areas.h"

namespace cli {
namespace {

// In halt mode the CLI prints the three lines of the "Program halted." box on stderr, closes
// every table and exits with the error number. A lock wait given up for a termination signal
// ends for that signal instead.
[[noreturn]] void HaltToStderr(int number, const std::string& message) {
    if (const int signal = dbf::PendingTerminationSignal(); signal != 0) dbf::EndForSignal(signal);
    FlushOutput();
    std::cout.flush();
    // The engine's line breaks are CR LF: each is one line on stderr.
    std::cerr << "Program halted.\n" << TextForStderr(message) << '\n';
    std::cerr.flush();
    dbf::CloseAllAreas();
    std::exit(dbf::ExitStatusForError(number));
}

// A command that failed: what it printed goes out, then "Er is iets misgegaan:" and `message`
// on stderr; the tables are closed. Returns the exit status 1.
int Failed(const std::string& message) {
    CheckTermination();
    try {
        FlushOutput();
    } catch (const std::exception&) {
    }
    std::cout.flush();
    std::cerr << "Er is iets misgegaan:\n" << TextForStderr(message) << '\n';
    dbf::CloseAllAreas();
    return 1;
}

}  // namespace

bool TakeOemOption(std::vector<std::string>& args) {
    if (args.size() < 2 || args[0] != "--oem") return true;
    if (args[1] == "850") {
        dbf::SetOemCodePage(dbf::OemCodePage::Cp850);
    } else if (args[1] == "437") {
        dbf::SetOemCodePage(dbf::OemCodePage::Cp437);
    } else {
        return false;
    }
    args.erase(args.begin(), args.begin() + 2);
    return true;
}

int RunProgram(int argc, char** argv, int (*command)(std::vector<std::string> args)) {
    std::ios::sync_with_stdio(false);
    dbf::EngineStartup(dbf::ProcessLocale());
    dbf::InitDatasetUnit();
    dbf::SetHaltHandler(HaltToStderr);
    // SIGINT, SIGTERM, SIGHUP, SIGQUIT and a closed output pipe close the tables (logging out)
    // before the end, and so does an exit() from anywhere.
    dbf::InstallTerminationHandlers();
    dbf::CloseTablesAtExit();
    try {
        const int status = command(std::vector<std::string>(argv + 1, argv + argc));
        FlushOutput();
        std::cout.flush();
        dbf::CloseAllAreas();
        return status;
    } catch (const std::bad_alloc&) {
        return Failed("niet genoeg geheugen");
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}

}  // namespace cli
