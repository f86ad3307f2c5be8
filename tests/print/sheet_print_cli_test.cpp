// stamkijker-cli's printed and captured sheet, read back with poppler and QImageReader.
#include <QDate>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>

#include "cli_runner.h"
#include "print/pages/text_options.h"
#include "sheet_family.h"
#include "ui/form_storage.h"
#include "ui/setting_values.h"

namespace {

// Runs the command line program's sheet command on a freshly opened data folder and inspects the
// files it leaves behind. PDFs are turned into text by poppler's tools and pictures are read with
// QImageReader. Settings reach the program only through the ini file in the same folder, so a test
// writes them before it starts the program. Exit status and error text are checked first, since
// the output means nothing after a failed run.
QString Tool(const char* program, const QStringList& args) {
    QProcess p;
    p.start(QString::fromUtf8(program), args);
    // Covers a tool that cannot start, takes over 30 seconds or reports an error. The failure is
    // recorded and the empty text lets the caller carry on.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << program << " failed";
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

class SheetPrintCli : public SheetFamilyTest {
  protected:
    void SetUp() override {
        SheetFamilyTest::SetUp();
        Open();
    }
    std::string File(const char* name) const { return dir + "/" + name; }
    CliResult Cli(const std::string& args) {
        return RunCli("sheet " + dir + " " + args, File("cli"));
    }
    QString Ini() const { return QString::fromStdString(dir + "/Stamkijker.ini"); }
    // The pages' texts, split at the form feeds.
    QStringList Pages(const std::string& pdf) {
        // The "-" sends the text to standard output. Each page ends in a form feed, so one page
        // splits into two parts and the empty last one is dropped.
        QStringList pages = Tool(PDFTOTEXT, {QString::fromStdString(pdf), QStringLiteral("-")})
                                .split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }
};

TEST_F(SheetPrintCli, PrintWritesTheSheetsPagesWithTheirDecorations) {
    const CliResult r = Cli("3 --print --out " + File("blad.pdf"));
    ASSERT_EQ(r.status, 0) << r.err;
    const QString info = Tool(PDFINFO, {QString::fromStdString(File("blad.pdf"))});
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    const QStringList pages = Pages(File("blad.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Pieter Korvel")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Anna Smit")));
    // No date text stored: the day of printing, in the program's short date format.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("3-3-00")));
    const QRegularExpressionMatch date =
        QRegularExpression(QStringLiteral("\\b\\d{1,4}[-/.]\\d{1,2}[-/.]\\d{1,4}\\b"))
            .match(pages[0]);
    ASSERT_TRUE(date.hasMatch()) << pages[0].toStdString();
    // The date format may put the year last, in two or four digits, or first in four. The ending
    // "yy" covers both of the former.
    EXPECT_TRUE(date.captured().endsWith(QDate::currentDate().toString(QStringLiteral("yy"))) ||
                date.captured().startsWith(QDate::currentDate().toString(QStringLiteral("yyyy"))))
        << date.captured().toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("blz")));
}

TEST_F(SheetPrintCli, StoredFontsAndTextOptionsShapeThePages) {
    // The same file and section from which the program reads the window's stored settings.
    ui::FormStorage storage(Ini(), QStringLiteral("GezinForm"));
    ui::FontSetting big;
    big.font = QFont(QStringLiteral("DejaVu Sans"));
    // Large enough to spread the sheet over at least three pages, so that the decorations are
    // checked on continued pages too.
    big.font.setPointSizeF(30);
    ASSERT_TRUE(storage.WriteString(QStringLiteral("TktFont_Font"), ui::FormatFont(big)));
    print::TTextOptions o;
    o.Footer = QStringLiteral("Familie Korvel");
    o.datum = QStringLiteral("1-1-99");
    // The page's number takes the place of %d: "pagina 2" on the second page.
    o.PageNumText = QStringLiteral("pagina %d");
    o.PrintPageNumber = print::pnTop;
    ASSERT_TRUE(storage.WriteString(QStringLiteral("PreviewPrinter1_TextOptions"),
                                    print::FormatTextOptions(o)));

    const CliResult r = Cli("3 --print --out " + File("groot.pdf"));
    ASSERT_EQ(r.status, 0) << r.err;
    const QStringList pages = Pages(File("groot.pdf"));
    ASSERT_GE(pages.size(), 3);
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Familie Korvel")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("pagina %1").arg(i + 1)));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("1-1-99")));
    }
}

TEST_F(SheetPrintCli, CapturesAsJpegAndBmp) {
    // Without --print the file's extension selects the picture format, and without --width the
    // picture is 1024 wide.
    CliResult r = Cli("3 --out " + File("blad.jpg"));
    ASSERT_EQ(r.status, 0) << r.err;
    QImageReader jpeg(QString::fromStdString(File("blad.jpg")));
    EXPECT_EQ(jpeg.format(), QByteArray("jpeg"));
    const QImage j = jpeg.read();
    EXPECT_EQ(j.width(), 1024);
    EXPECT_GT(j.height(), 200);
    // JPEG is lossy, so nearly white is enough; aqua would give a grey value of 167.
    EXPECT_GT(qGray(j.pixel(5, 5)), 250);  // white, not the sheet's aqua

    // The extension is recognised in capitals as well.
    r = Cli("3 --width 800 --out " + File("blad.BMP"));
    ASSERT_EQ(r.status, 0) << r.err;
    QImageReader bmp(QString::fromStdString(File("blad.BMP")));
    EXPECT_EQ(bmp.format(), QByteArray("bmp"));
    const QImage b = bmp.read();
    EXPECT_EQ(b.width(), 800);
    EXPECT_EQ(b.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(b.pixel(790, b.height() - 3), qRgb(255, 255, 255));
}

TEST_F(SheetPrintCli, WrongFormsAreUsageErrors) {
    for (const char* args :
         {"3 --print --out x.jpg", "3 --out x.pdf", "3 --print --out x.png", "3 --print",
          "--print --out x.pdf", "3 --out x.bmp --width 0", "3 --out x.jpg --boxes"}) {
        const CliResult r = Cli(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << args;
    }
    // These names are relative, so a file written by mistake would land in the working directory,
    // not in the test folder.
    EXPECT_FALSE(QFile::exists(QStringLiteral("x.pdf")));
}

}  // namespace
