// Opening a family's table set for the commands that read it.
#pragma once

#include <memory>
#include <string>

namespace data {
class TDataModule1;
}

namespace cli {

// The table set with the file name prefix in `dir`, opened as the program opens it at start: a
// missing table ends the process with its exit status, a set that cannot be opened with 100.
std::unique_ptr<data::TDataModule1> OpenFamilySet(const std::string& dir,
                                                  const std::string& prefix);

}  // namespace cli
