// stamkijker-cli: the viewer's engine and data from the command line. The drawing commands run
// in the companion program beside it, so that these commands load no Qt.
#include <iostream>
#include <string>
#include <vector>

#include "cli/data_commands.h"
#include "cli/dbf_commands.h"
#include "cli/drawing_program.h"
#include "cli/find_command.h"
#include "cli/gedcom_command.h"
#include "cli/kinship_command.h"
#include "cli/photo_commands.h"
#include "cli/program.h"

namespace {

int Run(std::vector<std::string> args) {
    if (!cli::TakeOemOption(args)) return cli::UsageError();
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
        if (args[0] == "kinship") return cli::KinshipCommand(tail);
        if (args[0] == "jpeg-comment") return cli::JpegCommentCommand(tail);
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
    // Before anything else: the drawing program takes over this process, arguments unchanged.
    if (cli::IsDrawingCommand(std::vector<std::string>(argv + 1, argv + argc))) {
        return cli::RunDrawingProgram(argv);
    }
    return cli::RunProgram(argc, argv, Run);
}
