/*
 * Lays a person's publication form out on pages and prints them to a PDF, with the stored text
 * options of the family folder loaded before the layout. The form is built first, so an unknown
 * person ends the command before Qt is started.
 */
#include "cli/report_pdf_command.h"

#include <iostream>

#include "cli/dbf_commands.h"
#include "cli/output.h"
#include "cli/qt_app.h"
#include "cli/report_job.h"
#include "forms/pages/form_pages.h"
#include "print/pages/pdf_page_recorder.h"
#include "sheet/draw/sheet_settings.h"
#include "sheet/draw/sheet_settings_storage.h"
#include "sheet/print/sheet_pages.h"
#include "ui/ansi_qt.h"

namespace cli {

int ReportPdfCommand(const std::vector<std::string>& args) {
    ReportArgs a;
    // A .txt file passes the parser but not this test.
    if (!ParseReportArgs(args, a) || a.out.size() < 4 ||
        a.out.compare(a.out.size() - 4, 4, ".pdf") != 0) {
        return UsageError();
    }
    const family::forms::Form form = BuildReport(a);
    EnsureGuiApplication();
    sheet::SheetSettings settings;
    sheet::LoadSheetSettings(QString::fromStdString(a.dir + "/Stamkijker.ini"), settings);
    print::TPdfPageRecorder printer(QString::fromStdString(a.out));
    printer.BeforeWrite = [] { CheckTermination(); };
    sheet::LoadSheetPrinter(printer, settings.textOptions);
    if (!form.paragraphs.empty()) printer.SetTitle(ui::FromAnsi(form.paragraphs.front().Text()));
    const int pages = forms::LayOutFormOnPages(form, printer);
    CheckTermination();
    // Page numbers start at 0 and the last is included: three pages print as 0 to 2.
    printer.PrintPages(0, pages - 1);
    std::cerr << form.index.size() << " personen, " << pages << " pagina's\n";
    return 0;
}

}  // namespace cli
