// stamkijker-cli's printed and captured family sheet:
//   sheet DIR N --out FILE.jpg|FILE.bmp [--width W] [--option NAME=0|1]... [--prefix P]
//   sheet DIR N --print --out FILE.pdf [--option NAME=0|1]... [--prefix P]
// The picture is the capture of the sheet window's "Maak Scherm afdruk" (white background, JPEG
// at quality 100); the PDF is the sheet laid out on the preview printer's pages with their
// decorations and printed as the preview's print button prints, on the page geometry of a
// machine without printers.
#pragma once

#include "cli/sheet_job.h"

namespace cli {

// `a` asks for a .jpg, .bmp or .pdf file. Returns the exit status.
int SheetPrintCommand(const SheetArgs& a);

}  // namespace cli
