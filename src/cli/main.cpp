// stamkijker-cli: the viewer's engine and data from the command line.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/data_commands.h"
#include "cli/dbf_commands.h"
#include "cli/find_command.h"
#include "cli/gedcom_command.h"
#include "cli/output.h"
#include "cli/photo_commands.h"
#include "cli/sheet_commands.h"
#include "dbf/code_page.h"
#include "dbf/engine_error.h"
#include "dbf/platform_locale.h"
#include "dbf/termination_signals.h"
#include "dbf/tz_dbf.h"
#include "dbf/work_areas.h"

namespace {

// In halt mode the CLI prints the three lines of the "Program halted." box on stderr, closes
// every table and exits with the error number. A lock wait given up for a termination signal
// ends for that signal instead.
[[noreturn]] void HaltToStderr(int number, const std::string& message) {
    if (const int signal = dbf::PendingTerminationSignal(); signal != 0) dbf::EndForSignal(signal);
    cli::FlushOutput();
    std::cout.flush();
    std::cerr << "Program halted.\n" << dbf::MessageAsLines(message) << '\n';
    std::cerr.flush();
    dbf::CloseAllAreas();
    std::exit(dbf::ExitStatusForError(number));
}

int Run(std::vector<std::string> args) {
    if (args.size() >= 2 && args[0] == "--oem") {
        if (args[1] == "850") {
            dbf::SetOemCodePage(dbf::OemCodePage::Cp850);
        } else if (args[1] == "437") {
            dbf::SetOemCodePage(dbf::OemCodePage::Cp437);
        } else {
            return cli::UsageError();
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "stamkijker-cli " << STAMKIJKER_VERSION << '\n';
        return 0;
    }
    if (args.size() >= 2) {
        const std::vector<std::string> tail(args.begin() + 1, args.end());
        if (args[0] == "person") return cli::PersonCommand(tail);
        if (args[0] == "marriage") return cli::MarriageCommand(tail);
        if (args[0] == "subject") return cli::SubjectCommand(tail);
        if (args[0] == "album") return cli::AlbumCommand(tail);
        if (args[0] == "find") return cli::FindCommand(tail);
        if (args[0] == "gedcom") return cli::GedcomCommand(tail);
        if (args[0] == "jpeg-comment") return cli::JpegCommentCommand(tail);
        if (args[0] == "transition") return cli::TransitionCommand(tail);
        if (args[0] == "sheet") return cli::SheetCommand(tail);
    }
    if (args.size() < 2) return cli::UsageError();
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    if (args[0] == "dbf" && args[1] == "info") return cli::DbfInfo(rest);
    if (args[0] == "dbf" && args[1] == "dump") return cli::DbfDump(rest);
    if (args[0] == "dbf" && args[1] == "find") return cli::DbfFind(rest);
    if (args[0] == "mdx" && args[1] == "tags") return cli::MdxTags(rest);
    return cli::UsageError();
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    dbf::EngineStartup(dbf::ProcessLocale());
    dbf::InitDatasetUnit();
    dbf::SetHaltHandler(HaltToStderr);
    // SIGINT, SIGTERM, SIGHUP, SIGQUIT and a closed output pipe close the tables (logging out)
    // before the end, and so does an exit() from anywhere.
    dbf::InstallTerminationHandlers();
    dbf::CloseTablesAtExit();
    try {
        const int status = Run(std::vector<std::string>(argv + 1, argv + argc));
        cli::FlushOutput();
        std::cout.flush();
        dbf::CloseAllAreas();
        return status;
    } catch (const std::exception& e) {
        cli::CheckTermination();
        try {
            cli::FlushOutput();
        } catch (const std::exception&) {
        }
        std::cout.flush();
        std::cerr << "Er is iets misgegaan:\n" << e.what() << '\n';
        dbf::CloseAllAreas();
        return 1;
    }
}
