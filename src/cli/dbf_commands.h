// stamkijker-cli's table engine commands: dbf info, dbf dump, dbf find, mdx tags.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Each returns the exit status; 2 after printing the usage for wrong arguments.
int DbfInfo(const std::vector<std::string>& args);
int DbfDump(const std::vector<std::string>& args);
int DbfFind(const std::vector<std::string>& args);
int MdxTags(const std::vector<std::string>& args);

int UsageError();

}  // namespace cli
