// `site DIR --out FOLDER [--levenden volledig|naam|weglaten] [--startpersoon N] [--fotos 0|1]`:
// the family web site, with its pictures made by the drawing program.
#pragma once

#include <string>
#include <vector>

namespace cli {

int SiteCommand(const std::vector<std::string>& args);

}  // namespace cli
