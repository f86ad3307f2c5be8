// A PDF printed to a file, by the preview printer (print to file) and by the PDF page recorder,
// replaces the old file only whole: a full disk (a file size limit on a child process) fails
// with a Dutch message and leaves the old file and no temporary.
#include <functional>
#include <memory>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../files/child_process.h"
#include "print/pages/pdf_page_recorder.h"
#include "print/windows/preview_printer.h"
#include "print_fixture.h"
#include "sheet/print/gezin_printer_settings.h"

namespace print {
namespace {

const QByteArray kOld = "oude inhoud";

// A document of `pages` decorated pages with a line of text each.
void Record(TPageRecorder& printer, int pages) {
    ApplyGezinPrinterSettings(printer);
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

struct Printer {
    const char* name;
    // A recorder that prints to `file`.
    std::function<std::unique_ptr<TPageRecorder>(const QString& file)> make;
};

const Printer kPrinters[] = {
    {"preview printer",
     [](const QString& file) -> std::unique_ptr<TPageRecorder> {
         auto printer = std::make_unique<TPreviewPrinter>(printtest::MakePdfPrinter());
         printer->Printer().setOutputFileName(file);
         return printer;
     }},
    {"PDF recorder",
     [](const QString& file) -> std::unique_ptr<TPageRecorder> {
         return std::make_unique<TPdfPageRecorder>(file);
     }},
};

class PrintToFile : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString File(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    QByteArray Slurp(const QString& file) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Spit(const QString& file, const QByteArray& bytes) const {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QStringList Names() const {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QTemporaryDir m_dir;
};

TEST_F(PrintToFile, AFullDiskFailsInDutchAndKeepsTheOldFile) {
    for (const Printer& p : kPrinters) {
        SCOPED_TRACE(p.name);
        const QString file = File("gezin.pdf");
        Spit(file, kOld);
        const int status = filestest::RunInChild(
            [&] {
                std::unique_ptr<TPageRecorder> printer = p.make(file);
                Record(*printer, 3);
                try {
                    printer->PrintPages(0, printer->PageCount() - 1);
                } catch (const std::runtime_error& e) {
                    const QString why = QString::fromUtf8(e.what());
                    return why.startsWith(QStringLiteral("Kan %1 niet schrijven: ").arg(file)) ? 0
                                                                                               : 2;
                }
                return 1;  // printed as if the file were whole
            },
            2000);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error, 2: not the Dutch message";
        EXPECT_EQ(Slurp(file), kOld);
        EXPECT_EQ(Names(), QStringList{QStringLiteral("gezin.pdf")});
    }
}

TEST_F(PrintToFile, APrintReplacesTheOldFileWholeAndLeavesNoTemporary) {
    for (const Printer& p : kPrinters) {
        SCOPED_TRACE(p.name);
        const QString file = File("gezin.pdf");
        Spit(file, kOld);
        std::unique_ptr<TPageRecorder> printer = p.make(file);
        Record(*printer, 2);
        EXPECT_TRUE(printer->PrintPages(0, printer->PageCount() - 1));
        const QByteArray pdf = Slurp(file);
        EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).constData();
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
        EXPECT_EQ(Names(), QStringList{QStringLiteral("gezin.pdf")});
        // A second print of the same recorder writes the file again.
        EXPECT_TRUE(printer->PrintPages(0, 0));
        EXPECT_TRUE(Slurp(file).startsWith("%PDF"));
        EXPECT_EQ(Names(), QStringList{QStringLiteral("gezin.pdf")});
    }
    // The printer names the file it was given, not the temporary it wrote.
    TPreviewPrinter printer(printtest::MakePdfPrinter());
    printer.Printer().setOutputFileName(File("naam.pdf"));
    Record(printer, 1);
    printer.PrintPages(0, 0);
    EXPECT_EQ(printer.Printer().outputFileName(), File("naam.pdf"));
}

TEST_F(PrintToFile, AFolderThatDoesNotExistIsRefusedInDutch) {
    for (const Printer& p : kPrinters) {
        SCOPED_TRACE(p.name);
        const QString file = File("geen/map/gezin.pdf");
        std::unique_ptr<TPageRecorder> printer = p.make(file);
        Record(*printer, 1);
        try {
            printer->PrintPages(0, 0);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(
                QString::fromUtf8(e.what()),
                QStringLiteral("Kan %1 niet schrijven: bestand of map bestaat niet").arg(file));
        }
    }
}

}  // namespace
}  // namespace print
