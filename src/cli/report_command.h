// stamkijker-cli report KIND DIR N [--generaties G] --out FILE.txt: a publication form of a
// person as text (a .pdf file is the drawing program's).
#pragma once

#include <string>
#include <vector>

namespace cli {

int ReportCommand(const std::vector<std::string>& args);

}  // namespace cli
