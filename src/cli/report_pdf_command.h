// stamkijker-cli report KIND DIR N [--generaties G] --out FILE.pdf: a publication form laid out
// on the preview printer's pages with the page set-up's decorations (the sheet's printer
// settings and the stored text options of DIR/Stamkijker.ini) and printed to a PDF file.
#pragma once

#include <string>
#include <vector>

namespace cli {

int ReportPdfCommand(const std::vector<std::string>& args);

}  // namespace cli
