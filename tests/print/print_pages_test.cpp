// Printing recorded pages to PDF files, read back with Debian's poppler tools.
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "print/windows/preview_printer.h"
#include "print_fixture.h"
#include "sheet/print/gezin_printer_settings.h"

namespace print {
namespace {

QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPages(const QString& file) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(RunTool(QStringLiteral(PDFINFO), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString PdfText(const QString& file, const QStringList& extra = {}) {
    return RunTool(QStringLiteral(PDFTOTEXT), extra + QStringList{file, QStringLiteral("-")});
}

// A document of `pages` decorated pages, each with "Pagina N" at one inch from the paper's
// left edge and two inches from its top.
void Record(TPreviewPrinter& printer, int pages) {
    ApplyGezinPrinterSettings(printer);
    printer.SetPrintingDay(printtest::PrintingDay());
    printer.BeginDoc();
    for (int i = 1; i <= pages; ++i) {
        if (i > 1) {
            printer.DrawPageDecorations(i - 1);
            printer.NewPage();
        }
        QPainter* c = printer.PageCanvas();
        c->setFont(QFont(QStringLiteral("Arial"), 12));
        c->drawText(printer.PixelsX(), 2 * printer.PixelsY(), QStringLiteral("Pagina %1").arg(i));
    }
    printer.DrawPageDecorations(pages);
    printer.EndDoc();
}

class PrintPages : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString File(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir m_dir;
};

TEST_F(PrintPages, APdfWithEveryPageAndItsDecorations) {
    TPreviewPrinter printer(printtest::MakePdfPrinter());
    Record(printer, 3);
    int jobs = 0;
    std::vector<int> printed;
    printer.OnStatus = [&](TPreviewPrinter&, const QString& m, int page, int type) {
        if (type == TPreviewPrinter::kPrinting) {
            EXPECT_EQ(m, QStringLiteral("Printing Blz %1").arg(page));
            printed.push_back(page);
        }
        if (type == TPreviewPrinter::kPrintJobComplete) {
            EXPECT_EQ(m, QStringLiteral("Print Job Complete"));
            EXPECT_EQ(page, -1);
            ++jobs;
        }
    };
    printer.Printer().setOutputFileName(File("gezin.pdf"));
    EXPECT_TRUE(printer.PrintPages(0, printer.PageCount() - 1));
    EXPECT_EQ(jobs, 1);
    EXPECT_EQ(printed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    EXPECT_EQ(PdfPages(File("gezin.pdf")), 3);
    const QString info = RunTool(QStringLiteral(PDFINFO), {File("gezin.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Gezin\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    const QStringList pages = PdfText(File("gezin.pdf")).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Pagina %1").arg(i + 1)));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("blz")));
        EXPECT_TRUE(pages[i].contains(printtest::PrintingDayText()));
    }
}

// The page's origin is the paper's corner whatever the printable area: text recorded one inch
// from the left edge and two from the top is there on paper, at its size, with or without
// printer margins.
TEST_F(PrintPages, PagesKeepThePapersCoordinatesAndTheirSize) {
    for (double margin : {0.0, 15.0}) {
        SCOPED_TRACE(margin);
        TPreviewPrinter printer(printtest::MakePdfPrinter(QPageSize::A4, 600, margin));
        Record(printer, 1);
        printer.Printer().setOutputFileName(File("plaats.pdf"));
        printer.PrintPages(0, 0);
        const QString box = PdfText(File("plaats.pdf"), {QStringLiteral("-bbox")});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                              "xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Pagina"))
                .match(box);
        ASSERT_TRUE(m.hasMatch()) << box.toStdString();
        EXPECT_NEAR(m.captured(1).toDouble(), 72.0, 1.5);   // one inch
        EXPECT_NEAR(m.captured(3).toDouble(), 144.0, 4.0);  // the baseline, two inches
        // 12 points of Arial: the word's box is about 12 points high.
        EXPECT_NEAR(m.captured(3).toDouble() - m.captured(2).toDouble(), 12.0, 3.0);
    }
}

// Printed to a file, the copies go into the one file: a job per copy would write the file
// again each time and leave one copy.
TEST_F(PrintPages, ARangeOfTwoPagesInTwoCopiesToAFileGivesOneFileOfFourPages) {
    TPreviewPrinter printer(printtest::MakePdfPrinter());
    Record(printer, 5);
    int jobs = 0;
    std::vector<int> printed;
    printer.OnStatus = [&](TPreviewPrinter&, const QString&, int page, int type) {
        if (type == TPreviewPrinter::kPrinting) printed.push_back(page);
        if (type == TPreviewPrinter::kPrintJobComplete) ++jobs;
    };
    printer.Printer().setOutputFileName(File("bereik.pdf"));
    int shown = 0;
    printer.SetPrintDialogRunner([&](QPrintDialog& dialog) {
        ++shown;
        EXPECT_EQ(dialog.minPage(), 1);
        EXPECT_EQ(dialog.maxPage(), 5);
        EXPECT_EQ(dialog.fromPage(), 1);
        EXPECT_EQ(dialog.toPage(), 5);
        EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
        // The user's choice: pages 2 to 3, two copies.
        dialog.setPrintRange(QAbstractPrintDialog::PageRange);
        dialog.setFromTo(2, 3);
        dialog.printer()->setCopyCount(2);
        dialog.printer()->setCollateCopies(true);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(printer.PrintDialog());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(jobs, 1);
    EXPECT_EQ(printed, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(PdfPages(File("bereik.pdf")), 4);
    const QStringList pages = PdfText(File("bereik.pdf")).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Pagina %1").arg(2 + i % 2)));
    }
    // The printer makes no copies of its own on top.
    EXPECT_EQ(printer.Printer().copyCount(), 1);

    // Not collated: each page twice in turn.
    printed.clear();
    printer.SetPrintDialogRunner([](QPrintDialog& dialog) {
        dialog.setPrintRange(QAbstractPrintDialog::PageRange);
        dialog.setFromTo(2, 3);
        dialog.printer()->setCopyCount(2);
        dialog.printer()->setCollateCopies(false);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(printer.PrintDialog());
    EXPECT_EQ(jobs, 2);
    EXPECT_EQ(printed, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(PdfPages(File("bereik.pdf")), 4);

    // All pages when no range is chosen; a cancelled dialog prints nothing.
    printed.clear();
    printer.SetPrintDialogRunner([](QPrintDialog&) { return int(QDialog::Accepted); });
    EXPECT_TRUE(printer.PrintDialog());
    EXPECT_EQ(printed, (std::vector<int>{0, 1, 2, 3, 4}));
    printer.SetPrintDialogRunner([](QPrintDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(printer.PrintDialog());
    EXPECT_EQ(printed.size(), 5u);
}

// On a printer each copy stays its own job; only a file keeps them together.
TEST_F(PrintPages, CopiesShareAJobOnlyInAFile) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QString());
    EXPECT_FALSE(PrintsToFile(printer));
    printer.setOutputFileName(File("kopie.pdf"));
    EXPECT_TRUE(PrintsToFile(printer));
}

TEST_F(PrintPages, RangesAreLimitedToTheRecordedPages) {
    TPreviewPrinter printer(printtest::MakePdfPrinter());
    Record(printer, 2);
    std::vector<int> printed;
    printer.OnStatus = [&](TPreviewPrinter&, const QString&, int page, int type) {
        if (type == TPreviewPrinter::kPrinting) printed.push_back(page);
    };
    printer.Printer().setOutputFileName(File("grens.pdf"));
    EXPECT_TRUE(printer.PrintPages(-3, 10));
    EXPECT_EQ(printed, (std::vector<int>{0, 1}));
    printed.clear();
    EXPECT_TRUE(printer.PrintPages(1, 0));
    EXPECT_TRUE(printed.empty());
}

TEST_F(PrintPages, AJobThatCannotStartIsAnErrorAndRestoresTheCursor) {
    TPreviewPrinter printer(printtest::MakePdfPrinter());
    Record(printer, 1);
    printer.Printer().setOutputFileName(File("geen/map/hier.pdf"));
    EXPECT_THROW(printer.PrintPages(0, 0), std::runtime_error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(QFile::exists(File("geen/map/hier.pdf")));
}

}  // namespace
}  // namespace print

namespace print {
namespace {

// The paper of a PDF's first page in points, as poppler reads it.
QSizeF PdfPageSize(const QString& file) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
            .match(RunTool(QStringLiteral(PDFINFO), {file}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// An orientation chosen in the print dialog is the one printed: the client lays its document
// out again on the turned page, the file's paper lies that way, and the next dialog opens with
// it. The same orientation again lays nothing out anew.
TEST_F(PrintPages, TheOrientationChosenInThePrintDialogIsPrinted) {
    TPreviewPrinter printer(printtest::MakePdfPrinter());
    ApplyGezinPrinterSettings(printer);
    // One page with a word near the right edge of whatever paper it is laid out on.
    auto layOut = [&printer] {
        printer.BeginDoc();
        printer.PageCanvas()->drawText(printer.PageWidth() - 2 * printer.PixelsX(),
                                       printer.PixelsY(), QStringLiteral("Rechts"));
        printer.EndDoc();
    };
    layOut();
    int layouts = 0;
    printer.SetLayOut([&] {
        ++layouts;
        layOut();
    });
    const int portraitWidth = printer.PageWidth();

    const struct {
        QPageLayout::Orientation chosen;
        int layoutsAfter;
        bool wide;
    } steps[] = {{QPageLayout::Landscape, 1, true},
                 {QPageLayout::Landscape, 1, true},
                 {QPageLayout::Portrait, 2, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.chosen == QPageLayout::Landscape ? "landscape" : "portrait");
        const QString file = File(step.wide ? "liggend.pdf" : "staand.pdf");
        QFile::remove(file);
        QPageLayout::Orientation opened = QPageLayout::Portrait;
        printer.SetPrintDialogRunner([&](QPrintDialog& dialog) {
            opened = dialog.printer()->pageLayout().orientation();
            dialog.printer()->setOutputFileName(file);
            dialog.printer()->setPageOrientation(step.chosen);
            return int(QDialog::Accepted);
        });
        const TPrinterOrientation before = printer.Orientation();
        ASSERT_TRUE(printer.PrintDialog());
        EXPECT_EQ(opened == QPageLayout::Landscape, before == poLandscape);
        EXPECT_EQ(layouts, step.layoutsAfter);
        EXPECT_EQ(printer.Orientation(), step.wide ? poLandscape : poPortrait);
        EXPECT_EQ(printer.PageWidth() > printer.PageHeight(), step.wide);
        EXPECT_EQ(printer.PageWidth() > portraitWidth, step.wide);
        const QSizeF paper = PdfPageSize(file);
        ASSERT_TRUE(paper.isValid());
        EXPECT_EQ(paper.width() > paper.height(), step.wide)
            << paper.width() << " x " << paper.height();
        EXPECT_TRUE(PdfText(file).contains(QStringLiteral("Rechts")));
    }
}

}  // namespace
}  // namespace print
