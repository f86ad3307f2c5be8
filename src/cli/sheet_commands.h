// stamkijker-cli's family sheet command.
#pragma once

#include <string>
#include <vector>

namespace cli {

// `sheet DIR N --out FILE.png [--width W] [--option NAME=0|1]... [--boxes] [--prefix P]`;
// `args` starts after "sheet". Returns the exit status (2 after the usage for wrong arguments).
int SheetCommand(const std::vector<std::string>& args);

}  // namespace cli
