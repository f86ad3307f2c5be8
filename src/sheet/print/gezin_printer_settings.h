// The family sheet's own preview printer settings ("PreviewPrinter1" of the sheet window),
// which the stored text options of its settings section replace when present.
#pragma once

namespace print {

class TPageRecorder;

// Portrait, title "Gezin", centimetres, margins 1.2 / 2 / 1.2 / 2, body Arial 9, header Times
// New Roman 18 bold, footer and page number Times New Roman 10 italic, date font MS Sans Serif
// 8, no date text of its own (the day of printing), footer "blz", header margin 0.5, footer margin
// 1, the date at the top right, the page number "%d" at the bottom left, no grid, "Fit To Page".
void ApplyGezinPrinterSettings(TPageRecorder& printer);

}  // namespace print
