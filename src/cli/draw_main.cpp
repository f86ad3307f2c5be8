// stamkijker-cli-draw: the drawing commands of stamkijker-cli (sheet, transition, site, report to
// PDF), which need Qt. stamkijker-cli hands these commands to this program with the same
// arguments; it is not meant to be run by hand, but answers as stamkijker-cli would.
#include <string>
#include <vector>

#include "cli/dbf_commands.h"
#include "cli/photo_commands.h"
#include "cli/program.h"
#include "cli/report_pdf_command.h"
#include "cli/sheet_commands.h"
#include "cli/site_command.h"

namespace {

int Run(std::vector<std::string> args) {
    if (!cli::TakeOemOption(args)) return cli::UsageError();
    if (args.size() >= 2) {
        const std::vector<std::string> tail(args.begin() + 1, args.end());
        if (args[0] == "transition") return cli::TransitionCommand(tail);
        if (args[0] == "sheet") return cli::SheetCommand(tail);
        if (args[0] == "report") return cli::ReportPdfCommand(tail);
        if (args[0] == "site") return cli::SiteCommand(tail);
    }
    return cli::UsageError();
}

}  // namespace

int main(int argc, char** argv) { return cli::RunProgram(argc, argv, Run); }
