// stamkijker-cli gedcom DIR --out FILE.ged [--levenden volledig|naam|weglaten]: the whole family
// as a GEDCOM file.
#pragma once

#include <string>
#include <vector>

namespace cli {

int GedcomCommand(const std::vector<std::string>& args);

}  // namespace cli
