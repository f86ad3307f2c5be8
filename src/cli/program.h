// What both CLI programs do around a command: the engine's start-up, the halt handler that
// prints the "Program halted." lines, the clean end on a termination signal, the "--oem" option,
// and the exit status of a command that failed.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Takes a leading "--oem 850|437" off `args` and chooses that OEM code page. False for another
// code page (a usage error); true when there was none.
bool TakeOemOption(std::vector<std::string>& args);

// Runs `command` on the program's arguments (without the program name) inside the engine's
// start-up and end: tables closed on every way out, a failure printed as "Er is iets
// misgegaan:" with status 1. Returns the process's exit status.
int RunProgram(int argc, char** argv, int (*command)(std::vector<std::string> args));

}  // namespace cli
