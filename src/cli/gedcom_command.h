// stamkijker-cli gedcom DIR --out FILE.ged|FILE.gdz [--gedcom 5.5.1|7.0] [--levenden
// volledig|naam|weglaten]: the whole family as a GEDCOM file or a GEDZIP with its pictures.
#pragma once

#include <string>
#include <vector>

namespace cli {

int GedcomCommand(const std::vector<std::string>& args);

}  // namespace cli
