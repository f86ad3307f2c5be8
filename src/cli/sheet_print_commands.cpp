#include "cli/sheet_print_commands.h"

#include <iostream>

#include <QImage>

#include "cli/output.h"
#include "cli/qt_app.h"
#include "print/pages/pdf_page_recorder.h"
#include "sheet/print/sheet_capture.h"
#include "sheet/print/sheet_pages.h"

namespace cli {

int SheetPrintCommand(const SheetArgs& a) {
    EnsureGuiApplication();
    SheetJob job(a);
    const QString out = QString::fromStdString(a.out);

    if (a.output == SheetOutput::Pdf) {
        // Laid out on the PDF file itself, as the preview printer lays out on a machine without
        // printers, then written into it.
        print::TPdfPageRecorder printer(out);
        printer.BeforeWrite = [] { CheckTermination(); };
        sheet::LoadSheetPrinter(printer, job.Settings().textOptions);
        sheet::LayOutSheetOnPages(job.Builder(), printer, job.Subject());
        CheckTermination();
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
    CheckTermination();
    const QImage bitmap =
        sheet::CaptureSheet(job.Builder(), job.Subject(), a.width, height, job.Settings().boxColor);
    CheckTermination();
    sheet::SavePictureFile(
        bitmap, out,
        a.output == SheetOutput::Bmp ? sheet::PictureKind::Bmp : sheet::PictureKind::Jpeg);
    job.Close();
    return 0;
}

}  // namespace cli
