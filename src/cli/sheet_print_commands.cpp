#include "cli/sheet_print_commands.h"

#include <iostream>

#include <QImage>
#include <QPrinter>

#include "cli/qt_app.h"
#include "sheet/print/sheet_capture.h"
#include "sheet/print/sheet_printing.h"

namespace cli {

int SheetPrintCommand(const SheetArgs& a) {
    // A capture draws into an image only; printing passes the settings through a dialog.
    if (a.output == SheetOutput::Pdf) {
        EnsureWidgetApplication();
    } else {
        EnsureGuiApplication();
    }
    SheetJob job(a);
    const QString out = QString::fromStdString(a.out);

    if (a.output == SheetOutput::Pdf) {
        print::TPreviewPrinter printer;
        sheet::LoadSheetPrinter(printer, job.Settings().textOptions);
        sheet::LayOutSheetOnPages(job.Builder(), printer, job.Subject());
        // A PDF file whatever the reference printer is.
        printer.Printer().setOutputFormat(QPrinter::PdfFormat);
        printer.Printer().setOutputFileName(out);
        printer.PrintPages(0, printer.PageCount() - 1);
        job.Close();
        return 0;
    }

    // The screen build of the window, as the sheet window has it before a capture.
    QImage probe = NewSheetImage(a.width, 1, 1.0, job.Settings().boxColor);
    job.ScreenBuild(probe, a.width);
    const int height = job.BuiltHeight();
    if (height > sheet::kMaxCaptureHeight) {
        std::cerr << "sheet: cut at " << sheet::kMaxCaptureHeight << " pixels of " << height
                  << '\n';
    }
    const QImage bitmap =
        sheet::CaptureSheet(job.Builder(), job.Subject(), a.width, height, job.Settings().boxColor);
    sheet::SavePictureFile(
        bitmap, out,
        a.output == SheetOutput::Bmp ? sheet::PictureKind::Bmp : sheet::PictureKind::Jpeg);
    job.Close();
    return 0;
}

}  // namespace cli
