#include "sheet/print/sheet_pages.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QPainter>

#include "data/subject.h"
#include "print/pages/text_options.h"
#include "sheet/draw/sheet_builder.h"
#include "sheet/print/gezin_printer_settings.h"

namespace sheet {

int MinimumLinePixels(int pixelsPerInch) {
    return std::max(1, static_cast<int>(std::ceil(pixelsPerInch * kMinimumLineMm / 25.4)));
}

int PreviewPages::PageLimit() const {
    return m_printer.PageHeight() - m_printer.UnitToPixelsY(m_printer.TextOptions().MarginBottom);
}

int PreviewPages::PageNumber() const { return m_printer.PageCount(); }

void PreviewPages::DrawPageDecorations(int page) { m_printer.DrawPageDecorations(page); }

QPainter* PreviewPages::NewPage() {
    m_printer.NewPage();
    return m_printer.PageCanvas();
}

bool ApplyStoredTextOptions(print::TPageRecorder& printer, const QString& stored) {
    if (stored.isEmpty()) return false;
    const std::optional<print::TTextOptions> options = print::ParseTextOptions(stored);
    if (!options) return false;
    // Title lines are not stored: they stay as they are.
    const QStringList headers = printer.TextOptions().Headers;
    printer.TextOptions() = *options;
    printer.TextOptions().Headers = headers;
    return true;
}

bool LoadSheetPrinter(print::TPageRecorder& printer, const QString& stored) {
    print::ApplyGezinPrinterSettings(printer);
    printer.Loaded();
    return ApplyStoredTextOptions(printer, stored);
}

void LayOutSheetOnPages(SheetBuilder& builder, print::TPageRecorder& printer,
                        data::TSubject& subject) {
    printer.BeginDoc();
    PreviewPages pages(printer);
    try {
        builder.Printing = true;
        SheetTarget target;
        target.painter = printer.PageCanvas();
        // The page's brush is clear: nothing is filled, so no text cell covers an outline.
        target.brush = Qt::transparent;
        target.pages = &pages;
        builder.SetTarget(target);
        builder.Canvas().SetFont(builder.DataFont.font, builder.DataFont.color);
        // A printer pixel is a hair: outlines are kept visible on paper and in the preview, and
        // a box line is measured with the printer's metrics and made to fit the box, since the
        // box holds fewer characters on paper than on the screen.
        builder.Canvas().SetMinimumLineWidth(
            MinimumLinePixels(std::max(printer.PixelsX(), printer.PixelsY())));
        builder.Canvas().SetFitTextsToClip(true);

        // Metrics in printer pixels; the sheet's printer measures in centimetres.
        const print::TTextOptions& o = printer.TextOptions();
        builder.Indent = printer.UnitToPixelsX(1.5);
        builder.LeftMargin = printer.UnitToPixelsX(o.MarginLeft) + builder.Indent;
        builder.ColumnGap = printer.UnitToPixelsX(4);
        builder.TopY = printer.UnitToPixelsY(o.MarginTop);
        builder.ColumnLeft = builder.LeftMargin;
        builder.BoxWidth = (printer.PageWidth() - builder.ColumnLeft - builder.ColumnGap -
                            printer.UnitToPixelsX(o.MarginRight)) /
                           2;
        const int h = builder.Canvas().TextHeight();
        builder.BoxHeight = 3 * h + h / 2;

        builder.BuildSheet(subject);
        printer.DrawPageDecorations(printer.PageCount());
    } catch (...) {
        printer.EndDoc();
        builder.Printing = false;
        throw;
    }
    printer.EndDoc();
}

}  // namespace sheet
