/*
 * Checks the printer that records a document as pictures and hands them to the preview: its
 * metrics and units, the document's life cycle, the page decorations and the settings a new form
 * takes over. Tests draw between BeginDoc and EndDoc, moving on with NewPage, and then read the
 * finished pages back through PageMetafile. Probe lists the texts of such a page with their
 * position, font and colour, while one test replays a page into an image and looks at its pixels.
 * The printers write PDF at a set resolution, so the expected pixel numbers can be worked out by
 * hand. Fonts, options and units are state of the printer, so the order of the calls within a test
 * matters.
 */
#include "print/windows/preview_printer.h"

#include <tuple>

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "print/pages/page_picture.h"
#include "print/pages/print_geometry.h"
#include "print/windows/preview_form.h"
#include "print_fixture.h"
#include "sheet/print/gezin_printer_settings.h"

namespace print {
namespace {

using printtest::MakePdfPrinter;
using printtest::PageMetrics;
using printtest::Probe;

// The comparison lets a whole list of reports be checked in one EXPECT_EQ.
struct StatusReport {
    QString message;
    int page;
    int type;
    bool operator==(const StatusReport& o) const {
        return message == o.message && page == o.page && type == o.type;
    }
};

// Collects the status reports of a printer. The caller owns the returned list; the callback holds
// only a bare pointer to it, so the list has to outlive the last report.
std::vector<StatusReport>* Watch(TPreviewPrinter& printer) {
    auto* reports = new std::vector<StatusReport>;
    printer.OnStatus = [reports](TPreviewPrinter&, const QString& m, int page, int type) {
        reports->push_back({m, page, type});
    };
    return reports;
}

TEST(PreviewPrinter, ReadsTheReferencePrintersMetrics) {
    TPreviewPrinter printer(MakePdfPrinter(QPageSize::A4, 600));
    EXPECT_EQ(printer.PixelsX(), 600);
    EXPECT_EQ(printer.PixelsY(), 600);
    // A4 as Qt gives it: 595 x 842 points.
    EXPECT_EQ(printer.PageWidth(), 4958);
    // 842 points are 842 / 72 x 600 = 7016.67 pixels, rounded to 7017; the width of 595 points
    // gives 4958.33 and so 4958.
    EXPECT_EQ(printer.PageHeight(), 7017);
    EXPECT_EQ(printer.OffsetX(), 0);
    EXPECT_EQ(printer.OffsetY(), 0);

    TPreviewPrinter withMargins(MakePdfPrinter(QPageSize::Letter, 300, 10));
    // The page size is the whole sheet, 8.5 x 300 by 11 x 300, also when there are margins. These
    // show up in the offsets only: 28 / 72 x 300 = 116.67, rounded to 117.
    EXPECT_EQ(withMargins.PageWidth(), 2550);
    EXPECT_EQ(withMargins.PageHeight(), 3300);
    EXPECT_EQ(withMargins.OffsetX(), 117);  // 10 mm (28 points) at 300 dpi
    EXPECT_EQ(withMargins.OffsetY(), 117);
}

TEST(PreviewPrinter, LandscapeSwapsThePage) {
    TPreviewPrinter printer(MakePdfPrinter(QPageSize::A4, 600));
    // Set before BeginDoc; the width and height read within the document are those of the upright
    // page exchanged.
    printer.SetOrientation(poLandscape);
    printer.BeginDoc();
    EXPECT_EQ(printer.PageWidth(), 7017);
    EXPECT_EQ(printer.PageHeight(), 4958);
    printer.EndDoc();
}

TEST(PreviewPrinter, TheReferencePrinterWithoutPrintersIsAPdfPrinter) {
    const std::unique_ptr<QPrinter> p = MakeReferencePrinter();
    EXPECT_EQ(p->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(p->resolution(), 600);
    // The country decides and not the language: French in Canada gives Letter, English in the
    // United Kingdom gives A4.
    EXPECT_EQ(PaperForLocale(QLocale(QLocale::English, QLocale::UnitedStates)), QPageSize::Letter);
    EXPECT_EQ(PaperForLocale(QLocale(QLocale::French, QLocale::Canada)), QPageSize::Letter);
    EXPECT_EQ(PaperForLocale(QLocale(QLocale::Dutch, QLocale::Netherlands)), QPageSize::A4);
    EXPECT_EQ(PaperForLocale(QLocale(QLocale::English, QLocale::UnitedKingdom)), QPageSize::A4);
}

TEST(PreviewPrinter, UnitToPixelsUsesTheUnitsAndRoundsHalfToEven) {
    TPreviewPrinter printer(MakePdfPrinter(QPageSize::A4, 600));
    // A new printer measures in inches, so 1.0 is exactly the resolution.
    EXPECT_EQ(printer.UnitToPixelsX(1.0), 600);
    EXPECT_EQ(printer.UnitToPixelsY(0.5), 300);
    EXPECT_EQ(printer.UnitToPixelsX(1.0 / 1200), 0);  // 0.5 -> 0
    EXPECT_EQ(printer.UnitToPixelsX(3.0 / 1200), 2);  // 1.5 -> 2
    printer.SetUnits(unCentimeters);
    EXPECT_EQ(printer.UnitToPixelsX(2.54), 600);
    // 1.2 / 2.54 x 600 = 283.46 and 2 / 2.54 x 600 = 472.44, both rounded down to the nearest
    // pixel.
    EXPECT_EQ(printer.UnitToPixelsX(1.2), 283);
    EXPECT_EQ(printer.UnitToPixelsY(2), 472);
    // At 300 dpi these lengths fall halfway between two pixels. Rounding half up would give 3 for
    // the first one; half to even gives 2.
    TPreviewPrinter odd(MakePdfPrinter(QPageSize::A4, 300));
    EXPECT_EQ(odd.UnitToPixelsX(2.5 / 300), 2);  // 2.5 -> 2
    EXPECT_EQ(odd.UnitToPixelsX(3.5 / 300), 4);  // 3.5 -> 4
}

TEST(PreviewPrinter, UsageErrors) {
    TPreviewPrinter printer(MakePdfPrinter());
    // Turns a call into the text of its usage error, so each case is one comparison. A call that
    // does not throw gives "no error", and an exception of another type passes through and fails
    // the test.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const EPrinterUsage& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { printer.NewPage(); }), "Assertion failure");
    EXPECT_EQ(message([&] { printer.PageCanvas(); }), "Canvas is not available before BeginDoc");
    EXPECT_EQ(message([&] { printer.DrawPageDecorations(1); }),
              "Canvas is not available before BeginDoc");
    printer.BeginDoc();
    // The preview needs finished pages, so it is refused while the document is still open.
    EXPECT_EQ(message([&] { printer.CreatePreviewForm(); }), "Assertion failure");
    printer.EndDoc();
    EXPECT_EQ(message([&] { printer.PageCanvas(); }), "Canvas is not available before BeginDoc");
    // Nothing was drawn between BeginDoc and EndDoc, so the document has no pages and even index 0
    // is out of range.
    EXPECT_THROW(printer.PageMetafile(0), std::out_of_range);
    EXPECT_NO_THROW(printer.EndDoc());  // outside a document it does nothing
}

TEST(PreviewPrinter, DocumentLifeCycle) {
    TPreviewPrinter printer(MakePdfPrinter());
    std::unique_ptr<std::vector<StatusReport>> reports(Watch(printer));

    printer.BeginDoc();
    EXPECT_TRUE(printer.InDocument());
    // The open page counts from the start, before anything is drawn on it.
    EXPECT_EQ(printer.PageCount(), 1);
    printer.PageCanvas()->drawRect(100, 100, 50, 50);
    printer.NewPage();
    printer.PageCanvas()->drawRect(100, 100, 50, 50);
    printer.NewPage();  // started, never drawn on
    printer.EndDoc();
    EXPECT_FALSE(printer.InDocument());
    // The third page was announced but never used, so EndDoc drops it: three page reports, two
    // pages.
    EXPECT_EQ(printer.PageCount(), 2);
    // Each started page is reported with its number from 1 and type 0. The closing report belongs
    // to no page and carries -1 and type 2.
    EXPECT_EQ(*reports, (std::vector<StatusReport>{
                            {QStringLiteral("Paginating Blz 1"), 1, 0},
                            {QStringLiteral("Paginating Blz 2"), 2, 0},
                            {QStringLiteral("Paginating Blz 3"), 3, 0},
                            {QStringLiteral("Pagination Complete"), -1, 2},
                        }));

    // A new document discards the pages; one with nothing drawn has none.
    printer.BeginDoc();
    EXPECT_EQ(printer.PageCount(), 1);
    printer.EndDoc();
    EXPECT_EQ(printer.PageCount(), 0);

    printer.BeginDoc();
    // Asking for the canvas is what marks a page as used; nothing has to be drawn for it to be
    // kept.
    printer.PageCanvas();
    printer.EndDoc();
    EXPECT_EQ(printer.PageCount(), 1);
    printer.FreePages();
    EXPECT_EQ(printer.PageCount(), 0);
}

TEST(PreviewPrinter, FirstPageStartsInArial10WithAClearBrushAndLaterPagesCarryOver) {
    TPreviewPrinter printer(MakePdfPrinter());
    printer.BeginDoc();
    QPainter* first = printer.PageCanvas();
    EXPECT_EQ(first->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(first->font().pointSizeF(), 10.0);
    EXPECT_EQ(first->brush().style(), Qt::NoBrush);
    // Text metrics are the printer's: 10 points at 600 dpi.
    EXPECT_EQ(first->fontMetrics().height(),
              PageMetrics(QFont(QStringLiteral("Arial"), 10), 600).height());
    // 10 points at 600 dpi are 10 / 72 x 600 = 83 pixels. Metrics taken from the screen would be
    // far smaller.
    EXPECT_GT(first->fontMetrics().height(), 80);

    QFont f(QStringLiteral("Times New Roman"), 14);
    f.setItalic(true);
    // Font, brush and pen are all changed from their starting values, so the checks on the second
    // page cannot pass on defaults.
    first->setFont(f);
    first->setBrush(QColor(Qt::yellow));
    first->setPen(QPen(Qt::blue, 7));
    printer.NewPage();
    // The canvas is fetched again, because each page is recorded separately and the settings have
    // to be carried over to the new one.
    QPainter* second = printer.PageCanvas();
    EXPECT_EQ(second->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(second->font().pointSizeF(), 14.0);
    EXPECT_TRUE(second->font().italic());
    EXPECT_EQ(second->brush().color(), QColor(Qt::yellow));
    EXPECT_EQ(second->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(second->pen().width(), 7);
    printer.EndDoc();
}

TEST(PreviewPrinter, PagesAreRecordedInPrinterPixelsAndReplayedAtAnyResolution) {
    TPreviewPrinter printer(MakePdfPrinter(QPageSize::A4, 600));
    printer.BeginDoc();
    QPainter* c = printer.PageCanvas();
    c->fillRect(600, 1200, 600, 300, Qt::black);  // one inch from the left, two from the top
    c->setFont(QFont(QStringLiteral("Arial"), 36));
    c->drawText(600, 3000, QStringLiteral("H"));
    printer.EndDoc();

    // Replayed at 150 dpi (a quarter): the rectangle lands at 150, 300 and is 150 x 75.
    QImage image(1241, 1754, QImage::Format_RGB32);
    // Gives the image a resolution of 150 dpi: 150 / 0.0254 = 5905.5, rounded to 5906 dots per
    // metre.
    image.setDotsPerMeterX(qRound(150 / 0.0254));
    image.setDotsPerMeterY(qRound(150 / 0.0254));
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&image);
        DrawPagePicture(p, printer.PageMetafile(0), 0.25, 0.25);
    }
    // Probes just inside and just outside the rectangle, which covers 150 to 300 across and 300 to
    // 375 down. The distance of a pixel or two leaves room for rounding at the edges.
    EXPECT_EQ(qGray(image.pixel(151, 301)), 0);
    EXPECT_EQ(qGray(image.pixel(298, 373)), 0);
    EXPECT_EQ(qGray(image.pixel(148, 301)), 255);
    EXPECT_EQ(qGray(image.pixel(302, 301)), 255);
    EXPECT_EQ(qGray(image.pixel(151, 377)), 255);
    // The "H" of 36 points is about 0.7 x 36 / 72 inch high: some 52 pixels at 150 dpi.
    int top = -1, bottom = -1;
    // Looks for the first and the last row with ink in the area of the letter. The baseline at
    // 3000 lands at 3000 / 4 = 750, so the search runs from well above it to just below.
    for (int y = 600; y < 760; ++y) {
        for (int x = 150; x < 200; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0) top = y;
                bottom = y;
            }
        }
    }
    // Without any ink the two rows mean nothing, so the test stops here.
    ASSERT_GE(top, 0);
    EXPECT_NEAR(bottom, 750, 2);  // the baseline
    EXPECT_NEAR(bottom - top + 1, 52, 4);
}

// One decorated two-page document; each row: the rule, the offset, where the number and the
// date go, and per page the number text and its side.
struct DecorationCase {
    TWaar waar;
    int offset;
    TPrintPageNumber number;
    TPrintPageNumber date;
    const char* text1;
    TAlignment side1;
    const char* text2;
    TAlignment side2;
};

class Decorations : public ::testing::TestWithParam<DecorationCase> {};

TEST_P(Decorations, TextsAtTheirPlaces) {
    const DecorationCase& c = GetParam();
    TPreviewPrinter printer(MakePdfPrinter(QPageSize::A4, 600));
    // Comes before the fields of the row are set; the other way round these settings could
    // overwrite them.
    ApplyGezinPrinterSettings(printer);
    TTextOptions& o = printer.TextOptions();
    o.Waar = c.waar;
    o.BlzOffset = c.offset;
    o.PrintPageNumber = c.number;
    o.PrintDatum = c.date;
    o.Headers = QStringList{QStringLiteral("Familie Korvel"), QStringLiteral("Gezinsblad")};
    // A fixed day makes the printed date a known text.
    printer.SetPrintingDay(printtest::PrintingDay());

    printer.BeginDoc();
    // The argument is the page number counted from 1, while PageMetafile below counts from 0.
    printer.DrawPageDecorations(1);
    printer.NewPage();
    printer.DrawPageDecorations(2);
    printer.EndDoc();
    ASSERT_EQ(printer.PageCount(), 2);

    const int left = printer.UnitToPixelsX(o.MarginLeft);
    const int right = printer.UnitToPixelsX(o.MarginRight);
    const int top = printer.UnitToPixelsY(o.HeaderMargin);
    const int bottom = printer.PageHeight() - printer.UnitToPixelsY(o.FooterMargin);
    // Fixed numbers next to the computed ones: at 600 dpi, 118 and 236 pixels are about 5 and 10
    // mm.
    EXPECT_EQ(top, 118);
    EXPECT_EQ(bottom, printer.PageHeight() - 236);
    // Expects the text exactly once on the page. Its x follows from the alignment, the margins and
    // the text width; its y is the top of the line, to which the ascent is added because a run is
    // recorded at its baseline.
    auto expectAt = [&](const printtest::Probed& page, const QString& text, const QFont& font,
                        int alignment, int y) {
        const std::vector<printtest::TextRun> runs = page.Find(text);
        ASSERT_EQ(runs.size(), 1u) << text.toStdString();
        const QFontMetrics m = PageMetrics(font, 600);
        const int x =
            AlignedTextX(alignment, printer.PageWidth(), left, right, m.horizontalAdvance(text));
        EXPECT_NEAR(runs[0].baseline.x(), x, 1) << text.toStdString();
        EXPECT_NEAR(runs[0].baseline.y(), y + m.ascent(), 1) << text.toStdString();
    };

    const char* numbers[] = {c.text1, c.text2};
    const TAlignment sides[] = {c.side1, c.side2};
    for (int i = 0; i < 2; ++i) {
        // Adds the page number to a failure message, as both pages run through the same checks.
        SCOPED_TRACE(i + 1);
        const printtest::Probed page = Probe(printer.PageMetafile(i));
        // Title lines, one step (the header font's height + 10) apart.
        const int step = PageMetrics(o.HeaderFont.font, 600).height() + 10;
        expectAt(page, QStringLiteral("Familie Korvel"), o.HeaderFont.font, taCenter, top);
        expectAt(page, QStringLiteral("Gezinsblad"), o.HeaderFont.font, taCenter, top + step);
        // The footer text is not set in this test; it comes from the settings applied above.
        expectAt(page, QStringLiteral("blz"), o.FooterFont.font, taCenter, bottom);
        if (c.date == pnNone) {
            EXPECT_TRUE(page.Find(printtest::PrintingDayText()).empty());
        } else {
            expectAt(page, printtest::PrintingDayText(), o.PageNumFont.font, taRightJustify,
                     c.date == pnTop ? top : bottom);
        }
        const QString number = QString::fromUtf8(numbers[i]);
        if (c.number == pnNone) {
            EXPECT_TRUE(page.Find(number).empty());
        } else {
            expectAt(page, number, o.PageNumFont.font, sides[i], c.number == pnTop ? top : bottom);
        }
        // Two title lines and the footer make 3, and the date and the number add one each when
        // they are printed. A stray or doubled text changes the sum and fails.
        EXPECT_EQ(page.texts.size(), 3u + (c.date != pnNone) + (c.number != pnNone));
    }
}

// The offset is added to the page number: with 4, the pages carry 5 and 6. For twEven_Links the
// printed 1 goes left and 2 right; for twEven_Rechts the printed 2 goes left and 3 right. The last
// row prints no number, so its sides are not compared.
INSTANTIATE_TEST_SUITE_P(
    WaarOffsetAndPlaces, Decorations,
    ::testing::Values(
        DecorationCase{twLinks, 0, pnBottom, pnTop, "1", taLeftJustify, "2", taLeftJustify},
        DecorationCase{twRechts, 0, pnTop, pnBottom, "1", taRightJustify, "2", taRightJustify},
        DecorationCase{twMidden, 0, pnBottom, pnNone, "1", taCenter, "2", taCenter},
        DecorationCase{twLinks, 4, pnBottom, pnTop, "5", taLeftJustify, "6", taLeftJustify},
        DecorationCase{twEven_Links, 0, pnBottom, pnTop, "1", taLeftJustify, "2", taRightJustify},
        DecorationCase{twEven_Rechts, 1, pnTop, pnTop, "2", taLeftJustify, "3", taRightJustify},
        DecorationCase{twEven_Rechts, 0, pnNone, pnNone, "1", taRightJustify, "2", taLeftJustify}));

TEST(PreviewPrinter, DecorationsUseTheFontColourAndLeaveTheBodyFontSelected) {
    TPreviewPrinter printer(MakePdfPrinter());
    ApplyGezinPrinterSettings(printer);
    TTextOptions& o = printer.TextOptions();
    o.FooterFont.color = Qt::red;
    // The page number takes the place of %d, so the first page reads "Blz 1".
    o.PageNumText = QStringLiteral("Blz %d");
    printer.BeginDoc();
    QPainter* c = printer.PageCanvas();
    // A pen unlike any decoration colour shows whether the decorations put the client's pen back.
    c->setPen(QPen(Qt::green, 3));
    printer.DrawPageDecorations(1);
    // After the decorations the selected font is the body font of the settings, Arial 9, and no
    // longer the Arial 10 a document starts with.
    EXPECT_EQ(c->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(c->font().pointSizeF(), 9.0);
    EXPECT_EQ(c->pen().color(), QColor(Qt::green));
    EXPECT_EQ(o.PageNumAlign, taLeftJustify);  // set from Waar
    c->drawText(1000, 3000, QStringLiteral("lichaam"));
    // A client that draws on without choosing a font draws in the body font on the next page.
    printer.NewPage();
    // The carry-over between pages takes the body font along, not the font of the last decoration.
    EXPECT_EQ(printer.PageCanvas()->font().pointSizeF(), 9.0);
    printer.EndDoc();

    const printtest::Probed page = Probe(printer.PageMetafile(0));
    ASSERT_EQ(page.Find(QStringLiteral("blz")).size(), 1u);
    EXPECT_EQ(page.Find(QStringLiteral("blz"))[0].color, QColor(Qt::red));
    // Only the footer was made red; the page number keeps the colour of its own font.
    EXPECT_EQ(page.Find(QStringLiteral("Blz 1"))[0].color, QColor(Qt::black));
    ASSERT_EQ(page.Find(QStringLiteral("lichaam")).size(), 1u);
    EXPECT_EQ(page.Find(QStringLiteral("lichaam"))[0].color, QColor(Qt::green));
    EXPECT_EQ(page.Find(QStringLiteral("lichaam"))[0].font.pointSizeF(), 9.0);
}

TEST(PreviewPrinter, EmptyTitlesAndFooterDrawNothing) {
    TPreviewPrinter printer(MakePdfPrinter());
    TTextOptions& o = printer.TextOptions();
    // Date and page number are switched off here. Titles and footer are left as a new printer has
    // them, which is empty.
    o.PrintDatum = pnNone;
    o.PrintPageNumber = pnNone;
    printer.BeginDoc();
    printer.DrawPageDecorations(1);
    printer.EndDoc();
    // The page is kept although it holds no text.
    ASSERT_EQ(printer.PageCount(), 1);  // decorations use the page
    EXPECT_TRUE(Probe(printer.PageMetafile(0)).texts.empty());
}

TEST(PreviewPrinter, APageNumberTextThatCannotBeFormattedIsAnError) {
    TPreviewPrinter printer(MakePdfPrinter());
    // %s asks for a text and not a number, so the page number cannot be put in.
    printer.TextOptions().PageNumText = QStringLiteral("Blz %s");
    printer.BeginDoc();
    try {
        printer.DrawPageDecorations(1);
        // Reached only when the call above did not throw.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "De paginanummertekst 'Blz %s' kan geen paginanummer bevatten");
    }
    // The error leaves the document open, so it can still be closed in the normal way.
    printer.EndDoc();
}

TEST(PreviewPrinter, ThePreviewFollowsThePrintersSettings) {
    TPreviewPrinter printer(MakePdfPrinter());
    // The options are set before the form is made, and a second form is made below after they
    // change.
    printer.SetShowGrid(true);
    printer.SetZoomOption(zoTwoPages);
    std::unique_ptr<TPreviewForm> form = printer.CreatePreviewForm();
    // Reads the state as a property by name, so the test does not need the class of the button.
    EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("GridBut"))->property("checked").toBool());
    EXPECT_TRUE(
        form->findChild<QWidget*>(QStringLiteral("TwoPageBut"))->property("checked").toBool());

    printer.SetShowGrid(false);
    printer.SetZoomOption(zoCustom);
    // The printer takes the zoom in percent and the form gives it as a factor: 150 becomes 1.5. It
    // counts here because the zoom option is set to zoCustom.
    printer.SetZoomVal(150);
    form = printer.CreatePreviewForm();
    EXPECT_DOUBLE_EQ(form->Zoom(), 1.5);
    EXPECT_FALSE(
        form->findChild<QWidget*>(QStringLiteral("GridBut"))->property("checked").toBool());
}

}  // namespace
}  // namespace print
