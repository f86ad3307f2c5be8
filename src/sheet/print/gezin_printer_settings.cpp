#include "sheet/print/gezin_printer_settings.h"

#include "print/pages/page_recorder.h"
#include "print/pages/text_options.h"

namespace print {
namespace {

// The sheet's fonts were given as heights in pixels at 96 per inch; these are their sizes in
// whole points (12 px -> 9, 24 -> 18, 13 -> 10, 11 -> 8).
ui::FontSetting Font(const QString& family, int points, bool bold, bool italic) {
    // Points are pixels * 72 / 96, rounded: 13 px is 9.75 and becomes 10, 11 px is 8.25 and
    // becomes 8.
    return MakeFontSetting(family, points, bold, italic);
}

}  // namespace

void ApplyGezinPrinterSettings(TPageRecorder& printer) {
    printer.SetOrientation(poPortrait);
    printer.SetTitle(QStringLiteral("Gezin"));
    printer.SetUnits(unCentimeters);
    printer.SetShowGrid(false);
    printer.SetZoomOption(zoFitToPage);
    printer.SetZoomVal(100);

    TTextOptions& o = printer.TextOptions();
    o.MarginLeft = 1.2;
    o.MarginTop = 2;
    o.MarginRight = 1.2;
    o.MarginBottom = 2;
    o.BodyFont = Font(QStringLiteral("Arial"), 9, false, false);
    o.HeaderFont = Font(QStringLiteral("Times New Roman"), 18, true, false);
    o.FooterFont = Font(QStringLiteral("Times New Roman"), 10, false, true);
    o.PageNumFont = o.FooterFont;
    o.DagFont = Font(QStringLiteral("MS Sans Serif"), 8, false, false);
    // No date text of its own: each page prints the day it is printed.
    o.datum.clear();
    o.Footer = QStringLiteral("blz");
    o.HeaderMargin = 0.5;
    o.FooterMargin = 1;
    o.HeaderAlign = taCenter;
    o.FooterAlign = taCenter;
    o.DagAlign = taCenter;
    o.DatumAlign = taRightJustify;
    o.PrintPageNumber = pnBottom;
    o.PrintDatum = pnTop;
    o.PageNumAlign = taRightJustify;
    o.PageNumText = QStringLiteral("%d");
    o.Waar = twLinks;
    o.BlzOffset = 0;
    o.Lijnen = false;
}

}  // namespace print
