// stamkijker-cli's family sheet command.
#pragma once

#include <string>
#include <vector>

namespace cli {

// `sheet DIR N --out FILE [...]` (the forms in sheet_job.h); `args` starts after "sheet". A .png
// file is the screen build; the other forms go to SheetPrintCommand. Returns the exit status (2
// after the usage for wrong arguments).
int SheetCommand(const std::vector<std::string>& args);

}  // namespace cli
