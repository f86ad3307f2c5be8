// The drawing commands (sheet, transition, report to PDF) need Qt, which the engine and family
// commands must not load: they live in the companion program stamkijker-cli-draw, installed beside
// stamkijker-cli, which takes over the process for them with the same arguments.
#pragma once

#include <string>
#include <vector>

namespace cli {

// The companion's file name, looked for in the folder of the running program.
inline constexpr const char* kDrawingProgramName = "stamkijker-cli-draw";

// Whether `args` (the arguments after the program name) ask for a drawing command: "sheet",
// "transition" or "site" and at least one argument, or "report" whose first "--out" names a .pdf
// file, after an optional "--oem 850|437".
bool IsDrawingCommand(const std::vector<std::string>& args);

// Replaces this process with the companion from this program's own folder, `argv` unchanged, so
// its output and exit status are the command's. Returns only when the companion cannot be
// started: the failure is printed on stderr and the exit status (1) returned.
int RunDrawingProgram(char** argv);

}  // namespace cli
