/*
 * Writes a person's publication form to a text file: the arguments are parsed, the form is built
 * and converted to UTF-8, and the person and page counts go to stderr.
 */
#include "cli/report_command.h"

#include <iostream>

#include "cli/dbf_commands.h"
#include "cli/report_job.h"
#include "dbf/ansi_text.h"
#include "family/forms/form_text.h"
#include "files/replacing_file.h"

namespace cli {

int ReportCommand(const std::vector<std::string>& args) {
    ReportArgs a;
    // ParseReportArgs also accepts .pdf, so that ending is refused here.
    if (!ParseReportArgs(args, a) || a.out.size() < 4 ||
        a.out.compare(a.out.size() - 4, 4, ".txt") != 0) {
        return UsageError();
    }
    const family::forms::Form form = BuildReport(a);
    const std::string text = dbf::AnsiToUtf8(family::forms::FormText(form));
    files::ReplacingFile file(a.out);
    file.Write(text);
    file.Commit();
    std::cerr << form.index.size() << " personen, " << family::forms::TextPages(text)
              << " pagina's\n";
    return 0;
}

}  // namespace cli
