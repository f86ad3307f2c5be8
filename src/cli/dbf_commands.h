// stamkijker-cli's table engine commands: dbf info, dbf dump.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Each returns the exit status; 2 after printing the usage for wrong arguments.
int DbfInfo(const std::vector<std::string>& args);
int DbfDump(const std::vector<std::string>& args);

int UsageError();

}  // namespace cli
