/*
 * Lays the chart out as one document: it turns the margins into a pixel rectangle and has
 * DrawChartSheet fill that same rectangle on each sheet.
 */
#include "forms/chart/chart_pages.h"

#include <QPainter>

#include "print/pages/page_recorder.h"

namespace forms {

int LayOutChartOnPages(const KwartierChart& chart, print::TPageRecorder& printer) {
    printer.SetOrientation(print::poLandscape);
    printer.BeginDoc();
    const print::TTextOptions& o = printer.TextOptions();
    const int left = printer.UnitToPixelsX(o.MarginLeft);
    const int right = printer.PageWidth() - printer.UnitToPixelsX(o.MarginRight);
    const int top = printer.UnitToPixelsY(o.MarginTop);
    const int bottom = printer.PageHeight() - printer.UnitToPixelsY(o.MarginBottom);
    // Margins that leave little or nothing of the page still give a rectangle of at least 100 by
    // 100 pixels, never an empty or negative one.
    const QRectF page(left, top, std::max(100, right - left), std::max(100, bottom - top));
    const int sheets = ChartSheetCount(chart.generations);
    for (int sheet = 0; sheet < sheets; ++sheet) {
        if (sheet > 0) printer.NewPage();
        DrawChartSheet(*printer.PageCanvas(), page, chart, sheet);
        printer.DrawPageDecorations(printer.PageCount());
    }
    printer.EndDoc();
    return printer.PageCount();
}

}  // namespace forms
