// The sheet captured as a picture, and the sheet window's print, set-up and capture commands.
#include "sheet/print/sheet_capture.h"

#include <filesystem>

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "../files/child_process.h"
#include "message_box_catcher.h"
#include "print/windows/page_setup_form.h"
#include "print_fixture.h"
#include "sheet/print/sheet_printing.h"
#include "sheet/windows/gezin_form.h"
#include "sheet_test_support.h"

namespace {

// Checks the capture of the family sheet as a picture at three levels. The naming, drawing and
// writing functions are called directly on a sheet built off screen, one write runs in a child
// process with limited file size, and the window's print, set-up and capture actions are triggered
// with callbacks in place of the modal dialogs. In the window tests Show must come first, because
// it creates the form, the printing object and the default preview callback. Callbacks are set
// before the action that uses them, and their findings travel back through captured variables or
// fixture fields that are checked once the trigger returns.
TEST(CaptureFileName, TheExtensionIsAddedOnlyWhenMissing) {
    using sheet::PictureKind;
    // Only the chosen kind's own extension counts, in either case: "x.JPG" stays as it is for
    // Jpeg, while "x.jpg" saved as Bmp becomes "x.jpg.bmp". "x.jpeg" also gets ".jpg", and a bare
    // "jpg" without a dot is a name, not an extension.
    struct Case {
        const char* chosen;
        PictureKind kind;
        const char* expected;
    } cases[] = {
        {"/map/GezinBitmap 12 Jan Pieter", PictureKind::Jpeg, "/map/GezinBitmap 12 Jan Pieter.jpg"},
        {"/map/GezinBitmap 12 Jan Pieter", PictureKind::Bmp, "/map/GezinBitmap 12 Jan Pieter.bmp"},
        {"x.jpg", PictureKind::Jpeg, "x.jpg"},
        {"x.JPG", PictureKind::Jpeg, "x.JPG"},
        {"x.jpg", PictureKind::Bmp, "x.jpg.bmp"},
        {"x.bmp", PictureKind::Bmp, "x.bmp"},
        {"x.Bmp", PictureKind::Bmp, "x.Bmp"},
        {"x.jpeg", PictureKind::Jpeg, "x.jpeg.jpg"},
        {"jpg", PictureKind::Jpeg, "jpg.jpg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sheet::PictureFileName(QString::fromUtf8(c.chosen), c.kind),
                  QString::fromUtf8(c.expected))
            << c.chosen;
    }
    // The order matters: the save dialog's filter number counts from 1, so 1 means Bmp and 2 means
    // Jpeg in the window test's choices further down.
    EXPECT_EQ(sheet::PictureFilters(), QStringLiteral("Bitmaps (*.bmp);;Jpeg (*.jpg)"));
}

class Capture : public SheetBuildTest {
  protected:
    // Only joins the names and creates nothing, so a path such as "geen/map/x.bmp" can point into
    // a folder that does not exist.
    QString Path(const char* name) const {
        return QString::fromStdString(dir) + QLatin1Char('/') + QString::fromUtf8(name);
    }
};

TEST_F(Capture, WhiteBitmapWithTheSheetsColourReplaced) {
    OpenAndRead(3);
    Build(1024, 1400);  // the last screen build gives the metrics
    EXPECT_EQ(sheet::CaptureProposal(*subject), QStringLiteral("GezinBitmap 3 Pieter"));
    // Texts drawn in the sheet's own colour vanish into the white.
    const QColor sheetColor(0x12, 0x34, 0x56);
    builder->DataFont.color = sheetColor;
    // The colour given here equals the data font's, so background and text are replaced alike. The
    // height of 700 differs from the 1400 of the build above; the picture must follow the size
    // asked for here.
    const QImage image = sheet::CaptureSheet(*builder, *subject, 1024, 700, sheetColor);
    ASSERT_EQ(image.size(), QSize(1024, 700));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1000, 690), qRgb(255, 255, 255));
    int dark = 0, own = 0;
    for (int y = 20; y < image.height(); ++y) {
        for (int x = 20; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The sheet's colour has a grey value of 45, so any of it left behind would also count
            // as dark. That is why own must be 0 before the dark count says anything about the
            // outlines.
            if (p == sheetColor.rgb()) ++own;
            if (qGray(p) < 64) ++dark;
        }
    }
    EXPECT_EQ(own, 0);
    EXPECT_GT(dark, 1000);  // the boxes' black outlines stay

    // The same build in another colour keeps its text.
    builder->DataFont.color = Qt::black;
    // Size and replaced colour are the same as before, so the extra dark pixels can only come from
    // the text that is now black.
    const QImage plain = sheet::CaptureSheet(*builder, *subject, 1024, 700, sheetColor);
    int darkPlain = 0;
    for (int y = 20; y < plain.height(); ++y) {
        // The comparison is evaluated before the addition, so each pixel adds 0 or 1.
        for (int x = 20; x < plain.width(); ++x) darkPlain += qGray(plain.pixel(x, y)) < 64;
    }
    EXPECT_GT(darkPlain, dark);
}

TEST_F(Capture, FilesAreJpegOrBmpAndAFailedWriteLeavesNothing) {
    OpenAndRead(3);
    Build(800, 900);
    const QImage image = sheet::CaptureSheet(*builder, *subject, 800, 900, Qt::cyan);
    sheet::SavePictureFile(image, Path("blad.jpg"), sheet::PictureKind::Jpeg);
    sheet::SavePictureFile(image, Path("blad.bmp"), sheet::PictureKind::Bmp);
    // The reader is given no format, so its answer comes from examining the file that was written.
    QImageReader jpeg(Path("blad.jpg"));
    EXPECT_EQ(jpeg.format(), QByteArray("jpeg"));
    const QImage back = jpeg.read();
    EXPECT_EQ(back.size(), QSize(800, 900));
    QImageReader bmp(Path("blad.bmp"));
    EXPECT_EQ(bmp.format(), QByteArray("bmp"));
    // Images in different pixel formats never compare equal, and the BMP reader may choose its
    // own, so both sides are converted first. BMP loses nothing, hence the exact comparison.
    const QImage exact = bmp.read().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(exact, image.convertToFormat(QImage::Format_RGB32));
    // Quality 100: the JPEG differs from the picture by little.
    int worst = 0;
    // Every third pixel in both directions is compared, about 80,000 samples, and worst keeps the
    // largest grey difference on the scale of 0 to 255.
    for (int y = 0; y < 900; y += 3) {
        for (int x = 0; x < 800; x += 3) {
            worst = std::max(worst, std::abs(qGray(back.pixel(x, y)) - qGray(image.pixel(x, y))));
        }
    }
    EXPECT_LT(worst, 60);

    // Nothing can be written: an error, and the old file under the name stays as it was.
    QFile old(Path("oud.jpg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("oude inhoud");
    old.close();
    // The null image makes the write fail although the folder and name are fine, so the old
    // contents show whether the target was touched before the picture was complete.
    EXPECT_THROW(sheet::SavePictureFile(QImage(), Path("oud.jpg"), sheet::PictureKind::Jpeg),
                 std::runtime_error);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("oude inhoud"));
    // The folder is missing and must not be created on the way; the write has to fail instead.
    EXPECT_THROW(sheet::SavePictureFile(image, Path("geen/map/x.bmp"), sheet::PictureKind::Bmp),
                 std::runtime_error);
    EXPECT_FALSE(QFile::exists(Path("geen/map/x.bmp")));
    // Matches names with something after ".jpg", such as a working file left beside the target.
    // The finished "blad.jpg" does not match.
    EXPECT_EQ(QDir(QString::fromStdString(dir)).entryList({QStringLiteral("*.jpg.*")}).size(), 0);
}

// The system's reasons are English; the user reads why in Dutch.
TEST_F(Capture, AFailedWriteSaysWhyInDutch) {
    Open();  // a fresh folder
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A folder that carries the picture's name, the obstacle for the "bezet.bmp" case.
    ASSERT_TRUE(QDir().mkpath(Path("bezet.bmp")));
    // An ordinary file that the "gewoon.txt/x.bmp" case uses as if it were a folder.
    QFile plain(Path("gewoon.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Case {
        const char* file;
        bool nullImage;
        // A QString rather than a literal, because some reasons contain the path of the test
        // folder, known only at run time.
        QString reason;
    } cases[] = {
        {"geen/map/x.bmp", false, QStringLiteral("de map %1 bestaat niet").arg(Path("geen/map"))},
        {"gewoon.txt/x.bmp", false, QStringLiteral("%1 is geen map").arg(Path("gewoon.txt"))},
        {"bezet.bmp", false, QStringLiteral("er is al een map met die naam")},
        {"leeg.bmp", true, QStringLiteral("het plaatje kan niet geschreven worden")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            // For "leeg.bmp" nothing is wrong with the target; only the null image causes the
            // error.
            sheet::SavePictureFile(c.nullImage ? QImage() : image, Path(c.file),
                                   sheet::PictureKind::Bmp);
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the next case.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // Both values go into one arg call, so a percent sign in the path is not taken for the
            // place of the reason.
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Kan %1 niet schrijven: %2").arg(Path(c.file), c.reason));
        }
    }
}

// A capture onto a full disk (a child whose files cannot grow past 2,000 bytes) fails in Dutch
// and keeps the old picture.
TEST(CaptureFullDisk, TheOldPictureStaysAndTheReasonIsDutch) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // A busy pattern keeps the JPEG large too. The BMP needs some 360,000 bytes at three bytes
        // a pixel, far above the limit of 2,000.
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x, y, x ^ y));
    }
    for (const auto kind : {sheet::PictureKind::Jpeg, sheet::PictureKind::Bmp}) {
        const QString file = dir.filePath(kind == sheet::PictureKind::Jpeg ? "oud.jpg" : "oud.bmp");
        {
            // The inner scope closes the file, so the old contents are on disk before the child
            // starts.
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("oude inhoud");
        }
        // Test failures recorded in the child would not reach this process, so the lambda reports
        // through its return value, which becomes the child's exit code: 0 for the expected
        // message, 2 for another one, 1 for no error.
        const int status = filestest::RunInChild(
            [&] {
                try {
                    sheet::SavePictureFile(image, file, kind);
                } catch (const std::runtime_error& e) {
                    return QString::fromUtf8(e.what()) ==
                                   QStringLiteral("Kan %1 niet schrijven: het bestand is te groot")
                                       .arg(file)
                               ? 0
                               : 2;
                }
                return 1;
            },
            2000);
        // A child ended by a signal has no exit code, so this must hold before WEXITSTATUS means
        // anything.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error, 2: not the Dutch message";
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("oude inhoud"));
        // Hidden files are counted too, so a leftover working file shows up whatever its name.
        // Both kinds share the folder: one file after the JPEG round, two after the BMP round.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                  kind == sheet::PictureKind::Jpeg ? 1 : 2);
    }
}

// The window's commands, with the modal dialogs replaced.
class SheetCommands : public SheetFamilyTest {
  protected:
    // Reads the subject from the opened data, shows it in a window of fixed size and attaches the
    // printing object. Tests that need another preview callback set it after this call, which
    // replaces the one installed here.
    void Show(int16_t number) {
        Open();
        subject = std::make_unique<data::TSubject>(*dm);
        subject->Lees(number);
        form = std::make_unique<sheet::TGezinForm>(
            *dm, QString::fromStdString(dir + "/Stamkijker.ini"), nullptr);
        form->resize(1024, 900);
        form->show();
        form->ShowSubject(subject.get());
        printing = new sheet::TSheetPrinting(*form, QString::fromStdString(dir));
        printing->SetPreviewRunner([this](print::TPreviewPrinter& p) {
            // Runs where the preview window would appear. The pages must be complete by then, so
            // the document may no longer be open, and page 0 is read only if there is one.
            previewPages.push_back(p.PageCount());
            EXPECT_FALSE(p.InDocument());
            if (p.PageCount() > 0) lastPage = printtest::Probe(p.PageMetafile(0));
        });
        // Comes last, so that messages from the set-up are not mistaken for those of the command
        // under test.
        boxes.Clear();
    }
    void TearDown() override {
        // The form holds a plain pointer to the subject and was built on the data module, so it
        // goes before both. The printing pointer is dead from here on.
        form.reset();
        subject.reset();
        SheetFamilyTest::TearDown();
    }
    QString Path(const char* name) const {
        return QString::fromStdString(dir) + QLatin1Char('/') + QString::fromUtf8(name);
    }

    testing_support::MessageBoxCatcher boxes;
    std::unique_ptr<data::TSubject> subject;
    std::unique_ptr<sheet::TGezinForm> form;
    sheet::TSheetPrinting* printing = nullptr;  // owned by the form
    // One entry for each run of the default preview callback, holding its page count.
    std::vector<int> previewPages;
    // The first page of the latest preview, not the last page of the document.
    printtest::Probed lastPage;
};

TEST_F(SheetCommands, PrintShowsThePreviewOfTheLaidOutSheetThenTheScreenSheetAgain) {
    Show(3);
    // Box 0 is compared before and after printing, so the hit list must not be empty.
    ASSERT_GT(form->HokLyst().Count(), 0);
    sheet::TRect before;
    form->HokLyst().VeldRec(0, before);
    // A fixed day gives the page a date text that can be looked up.
    printing->PreviewPrinter1().SetPrintingDay(printtest::PrintingDay());
    form->toPrinter()->trigger();
    ASSERT_EQ(previewPages.size(), 1u);
    EXPECT_GE(previewPages[0], 1);
    EXPECT_EQ(lastPage.Find(printtest::PrintingDayText()).size(), 1u);
    EXPECT_EQ(lastPage.Find(QStringLiteral("blz")).size(), 1u);
    EXPECT_TRUE(boxes.LastText().isEmpty()) << boxes.LastText().toStdString();
    // Back on screen: the builder and the hit list are the screen's again.
    EXPECT_FALSE(form->Builder().Printing);
    // The layout for paper places the boxes in printer pixels, so an equal rectangle shows that
    // the screen sheet was built again after the preview closed.
    sheet::TRect after;
    form->HokLyst().VeldRec(0, after);
    EXPECT_EQ(after, before);
}

TEST_F(SheetCommands, PrinterSetupStoresTheOptionsTheWindowKeeps) {
    Show(3);
    print::TPageSetupForm dialog;
    dialog.SetRunner([](print::TPageSetupForm& d) {
        d.show();
        QLineEdit* footer = d.findChild<QLineEdit*>(QStringLiteral("FooterEdit"));
        EXPECT_EQ(footer->text(), QStringLiteral("blz"));
        footer->setFocus();
        // Without the selection the typed text would be added to "blz" instead of replacing it.
        footer->selectAll();
        QTest::keyClicks(footer, QStringLiteral("Familie Korvel"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
        return d.result();
    });
    printing->SetPageSetupForm(&dialog);
    form->PrinterSetup()->trigger();
    // The dialog is a local object, so the printing object must let go of it before the test ends.
    printing->SetPageSetupForm(nullptr);
    EXPECT_TRUE(form->TextOptions().contains(QStringLiteral("Footer=Familie Korvel")))
        << form->TextOptions().toStdString();
    form->toPrinter()->trigger();
    EXPECT_EQ(lastPage.Find(QStringLiteral("Familie Korvel")).size(), 1u);

    // Options the window reads again from its settings reach the printer too.
    print::TTextOptions other = printing->PreviewPrinter1().TextOptions();
    other.Footer = QStringLiteral("anders");
    form->SetTextOptions(print::FormatTextOptions(other));
    form->toPrinter()->trigger();
    EXPECT_EQ(lastPage.Find(QStringLiteral("anders")).size(), 1u);
}

// The page set-up reached from the preview: what is chosen there lays the sheet out again on
// the changed pages while the preview is up, and the window keeps the options to store.
TEST_F(SheetCommands, ThePreviewsPageSetupLaysTheSheetOutAgain) {
    Show(3);
    print::TPageSetupForm dialog;
    dialog.SetRunner([](print::TPageSetupForm& d) {
        d.show();
        // The group's button ids are the orientation values, so the button is found without its
        // caption.
        QTest::mouseClick(d.findChild<QButtonGroup*>(QStringLiteral("OrientationGroup"))
                              ->button(print::poLandscape),
                          Qt::LeftButton);
        QLineEdit* footer = d.findChild<QLineEdit*>(QStringLiteral("FooterEdit"));
        footer->setFocus();
        footer->selectAll();
        QTest::keyClicks(footer, QStringLiteral("Liggend"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
        return d.result();
    });
    printing->SetPageSetupForm(&dialog);
    int boxBefore = 0;
    int boxAfter = 0;
    bool offered = false;
    bool accepted = false;
    bool wide = false;
    // Replaces the callback from Show, so previewPages stays empty in this test. The box width is
    // read on both sides of PageSetup, and the page is probed after it, to see the new layout
    // rather than the first one.
    printing->SetPreviewRunner([&](print::TPreviewPrinter& p) {
        offered = p.HasPageSetup();
        boxBefore = form->Builder().BoxWidth;
        accepted = p.PageSetup(nullptr);
        boxAfter = form->Builder().BoxWidth;
        wide = p.PageWidth() > p.PageHeight();
        if (p.PageCount() > 0) lastPage = printtest::Probe(p.PageMetafile(0));
    });
    form->toPrinter()->trigger();
    printing->SetPageSetupForm(nullptr);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(wide);
    EXPECT_GT(boxAfter, boxBefore);
    EXPECT_EQ(lastPage.Find(QStringLiteral("Liggend")).size(), 1u);
    EXPECT_TRUE(form->TextOptions().contains(QStringLiteral("Footer=Liggend")))
        << form->TextOptions().toStdString();
    // Only while its preview is up does the printer lay the sheet out.
    EXPECT_FALSE(printing->PreviewPrinter1().HasPageSetup());
}

// Landscape chosen in the print dialog of the sheet's preview: the sheet is laid out again on
// the turned page and the PDF's paper lies down.
TEST_F(SheetCommands, LandscapeChosenInThePrintDialogIsPrinted) {
    Show(3);
    const QString pdf = Path("liggend.pdf");
    bool printed = false;
    int boxPortrait = 0;
    int boxLandscape = 0;
    printing->SetPreviewRunner([&](print::TPreviewPrinter& p) {
        boxPortrait = form->Builder().BoxWidth;
        p.SetPrintDialogRunner([&pdf](QPrintDialog& dialog) {
            // Does what the user would do in the dialog: output goes to a file and the page is
            // turned, then the dialog counts as accepted.
            dialog.printer()->setOutputFileName(pdf);
            dialog.printer()->setPageOrientation(QPageLayout::Landscape);
            return int(QDialog::Accepted);
        });
        printed = p.PrintDialog(nullptr);
        boxLandscape = form->Builder().BoxWidth;
    });
    form->toPrinter()->trigger();
    // Without an accepted print there is no PDF for the tool below to read.
    ASSERT_TRUE(printed);
    // The boxes share the wider page.
    EXPECT_GT(boxLandscape, boxPortrait);
    QProcess info;
    info.start(QStringLiteral(PDFINFO), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    // Takes width and height from a line such as "Page size: 842 x 595 pts (A4)"; a page lying
    // down has the larger number first.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
            .match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(size.hasMatch());
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
    EXPECT_EQ(printing->PreviewPrinter1().Orientation(), print::poLandscape);
    EXPECT_GT(printing->PreviewPrinter1().PageWidth(), printing->PreviewPrinter1().PageHeight());
}

TEST_F(SheetCommands, CaptureSavesUnderTheChosenNameAndFilter) {
    Show(3);
    QString proposed;
    struct Choice {
        const char* name;
        int filter;
        const char* written;
        const char* format;
    } choices[] = {
        {"GezinBitmap 3 Pieter", 2, "GezinBitmap 3 Pieter.jpg", "jpeg"},
        {"x.jpg", 2, "x.jpg", "jpeg"},
        {"y.jpg", 1, "y.jpg.bmp", "bmp"},
        {"z", 1, "z.bmp", "bmp"},
    };
    for (const Choice& c : choices) {
        // Set anew in each round, because the callback refers to that round's choice. It returns a
        // full path and the number of the filter.
        printing->SetSaveDialog([&](const QString& proposal) {
            proposed = proposal;
            return std::optional(std::pair{Path(c.name), c.filter});
        });
        form->ActBmp()->trigger();
        // The proposal comes from the subject and does not follow the name chosen in the previous
        // round.
        EXPECT_EQ(proposed, QStringLiteral("GezinBitmap 3 Pieter"));
        QImageReader reader(Path(c.written));
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.written;
        // The picture is as wide as the sheet area of the window, not as the window's nominal
        // 1024.
        EXPECT_EQ(reader.size().width(), form->Box()->width());
    }
    EXPECT_FALSE(QFile::exists(Path("x.jpg.jpg")));
    EXPECT_TRUE(boxes.LastText().isEmpty());

    // Cancelled: nothing written. A file that cannot be written: the error box.
    printing->SetSaveDialog(
        [](const QString&) { return std::optional<std::pair<QString, int>>(); });
    form->ActBmp()->trigger();
    printing->SetSaveDialog([&](const QString&) {
        return std::optional(std::pair{Path("geen/map/x"), 2});
    });
    form->ActBmp()->trigger();
    // The box puts its own heading before the message of SavePictureFile, which begins with "Kan"
    // and the path.
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("Er is iets misgegaan:\nKan ")))
        << boxes.LastText().toStdString();
    EXPECT_FALSE(QFile::exists(Path("geen/map/x.jpg")));
}

}  // namespace
