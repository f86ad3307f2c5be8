// What both report commands share: their arguments and the form laid out from the family.
#pragma once

#include <string>
#include <vector>

#include "family/forms/form.h"

namespace cli {

struct ReportArgs {
    std::string kind;  // kwartierstaat, stamreeks, genealogie or parenteel
    std::string dir;
    int person = 0;
    int generations = 0;  // 0: all
    std::string out;      // ends in .txt or .pdf
    std::string prefix = "KORVEL";
};

// `report`'s arguments (after the command name); false for wrong usage.
bool ParseReportArgs(const std::vector<std::string>& args, ReportArgs& a);

// The form of `a`, from the family read once (the tables are closed again). An unknown person
// throws std::runtime_error "Persoon N bestaat niet"; a set that cannot be opened ends as the
// program's start-up does.
family::forms::Form BuildReport(const ReportArgs& a);

}  // namespace cli
