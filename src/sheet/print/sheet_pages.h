// The family sheet on printed pages: the sheet laid out on a page recorder's pages with their
// decorations, and the sheet's printer settings with the stored text options (Qt Gui only).
#pragma once

#include <QString>

#include "print/pages/page_recorder.h"
#include "sheet/draw/sheet_target.h"

class QPainter;

namespace data {
class TSubject;
}

namespace sheet {

class SheetBuilder;

// The thinnest line of a printed sheet, in millimetres on paper, and in device pixels at
// `pixelsPerInch` (at least 1).
constexpr double kMinimumLineMm = 0.25;
int MinimumLinePixels(int pixelsPerInch);

// The pages of a printed build: the recorder's pages, broken at the bottom margin.
class PreviewPages : public SheetPageSource {
  public:
    explicit PreviewPages(print::TPageRecorder& printer) : m_printer(printer) {}

    int PageLimit() const override;
    int PageNumber() const override;
    void DrawPageDecorations(int page) override;
    QPainter* NewPage() override;

  private:
    print::TPageRecorder& m_printer;
};

// The stored text options `stored` (the settings file's "PreviewPrinter1.TextOptions") in place
// of the printer's own when they are valid; the title lines, which are not stored, stay.
// Returns whether they were taken.
bool ApplyStoredTextOptions(print::TPageRecorder& printer, const QString& stored);

// The sheet's printer settings with the stored text options `stored` (the settings file's
// "PreviewPrinter1.TextOptions") in place of its own when they are valid, after the printer's
// load-and-store pass. Returns whether the stored options were taken.
bool LoadSheetPrinter(print::TPageRecorder& printer, const QString& stored);

// Lays `subject`'s sheet out on the printer's pages, as the print command does before its
// preview: BeginDoc, the metrics from the margins, BuildSheet with Printing, the last page's
// decorations, EndDoc. On the pages nothing is filled, lines are at least kMinimumLineMm wide
// (heavy ones twice that), and a person box's line too wide for the box is drawn smaller to fit.
// The builder keeps the printed build's metrics and hit list until the next screen build; its
// options and fonts must be set. Errors of the tables propagate, with the document ended.
void LayOutSheetOnPages(SheetBuilder& builder, print::TPageRecorder& printer,
                        data::TSubject& subject);

}  // namespace sheet
