// Printing: recording decorated pages, painting a recorded page in the preview at "Fit To Page"
// on a 1920 x 1080 window, printing pages to a PDF file, the stored text options; and the
// family sheet of the large family's richest subject laid out on pages, printed to PDF and
// captured as JPEG by stamkijker-cli, whole process.
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "data/family_database.h"
#include "data/subject.h"
#include "dbf/engine_error.h"
#include "dbf/platform_locale.h"
#include "dbf/work_areas.h"
#include "large_family.h"
#include "print/pages/page_picture.h"
#include "print/pages/preview_layout.h"
#include "print/windows/preview_form.h"
#include "print/windows/preview_printer.h"
#include "sheet/draw/hok_lyst.h"
#include "sheet/draw/sheet_builder.h"
#include "sheet/print/gezin_printer_settings.h"
#include "sheet/print/sheet_printing.h"

namespace {

// The fixed pixel distances in DrawSheetLikePage count on this resolution: at 600 dots per inch,
// 600 pixels are one inch.
std::unique_ptr<QPrinter> PdfPrinter() {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setResolution(600);
    p->setPageSize(QPageSize(QPageSize::A4));
    p->setPageMargins(QMarginsF(0, 0, 0, 0));
    return p;
}

// A page as busy as a family sheet's: two columns of boxes with four text lines each, and a
// block of detail lines, in printer pixels.
void DrawSheetLikePage(QPainter& c, int pageWidth, int page) {
    const int left = 600;
    // On a page 4960 pixels wide a column is 1880. The second box starts at 600 + 1980 = 2580, is
    // 1780 wide and ends at 4360, which leaves the same 600 on the right.
    const int column = (pageWidth - 2 * left) / 2;
    QFont data(QStringLiteral("Arial"), 9);
    c.setFont(data);
    // Measured through the painter, so the line height is in pixels of the page and not of a
    // screen.
    const int line = c.fontMetrics().height();
    int y = 600;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 2; ++col) {
            const int x = left + col * (column + 100);
            c.setPen(QPen(Qt::black, row == 0 ? 4 : 1));
            c.drawRect(x, y, column - 100, 4 * line);
            // Back to the thin pen after the box, so the thick one of the first row doesn't carry
            // over to the connecting line.
            c.setPen(Qt::black);
            for (int k = 0; k < 4; ++k) {
                c.drawText(x + 40, y + k * line + c.fontMetrics().ascent(),
                           QStringLiteral("Johannes Pieter Korvel %1 * 12-03-18%2 Amsterdam")
                               .arg(page * 100 + row * 10 + k)
                               .arg(row));
            }
            c.drawLine(x + column / 2, y - 100, x + column / 2, y);
        }
        // Four lines of box and one of space. After eight rows the detail lines start at 600 + 40
        // lines.
        y += 5 * line;
    }
    for (int k = 0; k < 30; ++k) {
        c.drawText(left, y + k * line,
                   QStringLiteral("Beroep: landbouwer; gedoopt te Zwolle, "
                                  "getuigen Hendrik en Aaltje %1")
                       .arg(k));
    }
}

void RecordThreePages(print::TPreviewPrinter& printer) {
    printer.BeginDoc();
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) {
            // Decorations go on the page that is being finished, so they are drawn before NewPage:
            // page 1 gets them when the loop reaches 2. The last page has no successor and gets
            // them after the loop.
            printer.DrawPageDecorations(page - 1);
            printer.NewPage();
        }
        DrawSheetLikePage(*printer.PageCanvas(), printer.PageWidth(), page);
    }
    printer.DrawPageDecorations(3);
    printer.EndDoc();
}

void BM_RecordThreeDecoratedPages(benchmark::State& state) {
    print::TPreviewPrinter printer(PdfPrinter());
    print::ApplyGezinPrinterSettings(printer);
    for (auto _ : state) {
        RecordThreePages(printer);
        benchmark::DoNotOptimize(printer.PageCount());
    }
}
BENCHMARK(BM_RecordThreeDecoratedPages)->Unit(benchmark::kMillisecond);

// The page painter alone, into an image of the panel's size.
void BM_PaintPageFitToPage(benchmark::State& state) {
    print::TPreviewPrinter printer(PdfPrinter());
    print::ApplyGezinPrinterSettings(printer);
    // Recorded once, before the loop, so that only the painting is timed.
    RecordThreePages(printer);
    print::LayoutInput in;
    in.clientWidth = 1918;
    in.clientHeight = 1080 - 70;  // less the tool bar and the status bar
    in.screenDpi = 96;
    in.page = {printer.PageWidth(), printer.PageHeight(), printer.PixelsX(), printer.PixelsY()};
    in.zoomIndex = print::kFitToPage;
    const print::PageLayout l = print::LayOutPages(in);
    QImage image(l.panelWidth - 2, l.panelHeight - 2, QImage::Format_ARGB32_Premultiplied);
    const print::PageMetrics metrics = in.page;
    for (auto _ : state) {
        image.fill(Qt::white);
        // The painter lives for one iteration. It has to be gone before the next fill, as an image
        // should not be changed directly while a painter is active on it.
        QPainter p(&image);
        print::PaintPreviewPage(p, &printer.PageMetafile(0), image.width(), image.height(), metrics,
                                false);
    }
    state.counters["panel_h"] = l.panelHeight;
}
BENCHMARK(BM_PaintPageFitToPage)->Unit(benchmark::kMillisecond);

// The preview window itself, 1920 x 1080: its page box rendered through its paint event.
void BM_PreviewBoxFitToPage(benchmark::State& state) {
    print::TPreviewPrinter printer(PdfPrinter());
    print::ApplyGezinPrinterSettings(printer);
    RecordThreePages(printer);
    std::unique_ptr<print::TPreviewForm> form = printer.CreatePreviewForm();
    form->resize(1920, 1080);
    form->show();
    // Found by its object name; if no widget has that name the result is null and the next line
    // can't use it.
    QWidget* box = form->findChild<QWidget*>(QStringLiteral("PB1"));
    QImage image(box->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        // render paints at once into the image, without waiting for the event loop.
        box->render(&image);
    }
    state.counters["box_h"] = box->height();
}
BENCHMARK(BM_PreviewBoxFitToPage)->Unit(benchmark::kMillisecond);

void BM_PrintThreePagesToPdf(benchmark::State& state) {
    // Declared before the printer and thus destroyed after it, so the directory with the PDF is
    // removed when the printer is done with it.
    QTemporaryDir dir;
    print::TPreviewPrinter printer(PdfPrinter());
    print::ApplyGezinPrinterSettings(printer);
    RecordThreePages(printer);
    printer.Printer().setOutputFileName(dir.filePath(QStringLiteral("gezin.pdf")));
    // Pages are numbered from 0, so this prints all three, each time to the same file name.
    for (auto _ : state) printer.PrintPages(0, 2);
}
BENCHMARK(BM_PrintThreePagesToPdf)->Unit(benchmark::kMillisecond);

void BM_TextOptionsFormatAndParse(benchmark::State& state) {
    print::TPreviewPrinter printer(PdfPrinter());
    print::ApplyGezinPrinterSettings(printer);
    for (auto _ : state) {
        const QString text = print::FormatTextOptions(printer.TextOptions());
        benchmark::DoNotOptimize(print::ParseTextOptions(text));
    }
}
BENCHMARK(BM_TextOptionsFormatAndParse)->Unit(benchmark::kMicrosecond);

// The person whose first marriage has the most child rows (children times their marriages).
int16_t RichestSubject() {
    // Worked out once per process, since it builds the whole family in memory and goes through all
    // relations.
    static const int16_t rich = [] {
        const korvelgen::Family f = korvelgen::MakeKorvelFamily(9000, 9000);
        std::map<int, std::vector<int>> marriagesOf;
        // Keeps the order of the relation records, so own[0] below is the person's first marriage.
        for (const auto& r : f.relations) marriagesOf[r.refno].push_back(r.gezin);
        std::map<int, const korvelgen::MarriageRecord*> marriage;
        // The pointers refer to elements of f.marriages, which must not change while this map is
        // in use.
        for (const auto& m : f.marriages) marriage[m.refno] = &m;
        int best = 0, person = 1;
        for (const auto& [p, own] : marriagesOf) {
            if (own.empty() || !marriage.count(own[0])) continue;
            int rows = 0;
            const std::string& kids = marriage[own[0]]->kinderen;
            // Walks the comma-separated list. For "12,34" the first comma is at 2 and gives 12;
            // from 3 no comma is left, so the end of the text serves as one and gives 34. An empty
            // list gives no rows.
            for (std::size_t at = 0; at < kids.size();) {
                std::size_t comma = kids.find(',', at);
                if (comma == std::string::npos) comma = kids.size();
                const int child = std::atoi(kids.substr(at, comma - at).c_str());
                // A child without a marriage still takes one row, so children with 0, 1 and 3
                // marriages make 5. The lookup adds an empty entry for a child not yet in the map;
                // a std::map allows that during the outer loop, and own.empty() skips such
                // entries.
                rows += std::max<int>(1, static_cast<int>(marriagesOf[child].size()));
                at = comma + 1;
            }
            // Only a higher count replaces the best, so on a tie the lowest number wins. Person 1
            // remains if nobody has child rows.
            if (rows > best) best = rows, person = p;
        }
        return static_cast<int16_t>(person);
    }();
    return rich;
}

// The richest subject's sheet laid out on the sheet printer's pages (the recording a print
// makes before its preview).
void BM_SheetOnPagesRichestSubject(benchmark::State& state) {
    OpenFamily f;
    data::TSubject subject(*f.dm, 0);
    // The subject is read before the loop; the timed part starts from a subject already in memory.
    subject.Lees(RichestSubject());
    sheet::THokLyst hits(*f.dm);
    sheet::SheetBuilder builder(*f.dm, hits);
    print::TPreviewPrinter printer(PdfPrinter());
    sheet::LoadSheetPrinter(printer, QString());
    for (auto _ : state) sheet::LayOutSheetOnPages(builder, printer, subject);
    state.counters["pages"] = printer.PageCount();
    state.counters["subject"] = RichestSubject();
}
BENCHMARK(BM_SheetOnPagesRichestSubject)->Unit(benchmark::kMillisecond);

// stamkijker-cli as a user runs it, whole process.
void RunCli(benchmark::State& state, const std::string& args) {
    // Building the command also makes the family and finds the subject where needed, so neither
    // falls inside the timed loop.
    const std::string cmd = std::string(STAMKIJKER_CLI) + " sheet " + LargeFamilyDir() + " " +
                            std::to_string(RichestSubject()) + " " + args + " 2>/dev/null";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("stamkijker-cli failed");
    }
}

void BM_CliSheetPrintToPdf(benchmark::State& state) {
    // Lives until RunCli returns, so each run can write its file there, and takes the output away
    // afterwards.
    QTemporaryDir dir;
    RunCli(state, "--print --out " + dir.filePath(QStringLiteral("blad.pdf")).toStdString());
}
BENCHMARK(BM_CliSheetPrintToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliSheetCaptureToJpeg(benchmark::State& state) {
    QTemporaryDir dir;
    // Without --print the command takes the capture path, and the output name ends in .jpg.
    RunCli(state, "--out " + dir.filePath(QStringLiteral("blad.jpg")).toStdString());
}
BENCHMARK(BM_CliSheetCaptureToJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
