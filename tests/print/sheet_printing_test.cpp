// The family sheet laid out on the preview printer's pages, read back from the recorded pages.
#include "sheet/print/sheet_printing.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QFontMetricsF>
#include <QPrinter>

#include "data/persoon.h"
#include "print/pages/page_picture.h"
#include "print_fixture.h"
#include "sheet/draw/screen_build.h"
#include "sheet/draw/sheet_canvas.h"
#include "sheet/print/gezin_printer_settings.h"
#include "sheet_test_support.h"

namespace {

// How much black lies across a horizontal line near `y` in column `x` of `image`, in pixels: a
// line one pixel wide and fully black gives 1.
double InkDown(const QImage& image, int x, int y, int reach) {
    double ink = 0;
    for (int i = std::max(0, y - reach); i <= std::min(image.height() - 1, y + reach); ++i) {
        ink += (255 - qGray(image.pixel(x, i))) / 255.0;
    }
    return ink;
}

// The recorded page around the paper point (x, y), replayed at the page's own resolution.
QImage PageAt(const QPicture& page, int x, int y, int reach) {
    QImage image(2 * reach + 1, 2 * reach + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(reach - x, reach - y);
    print::DrawPagePicture(painter, page, 1.0, 1.0);
    return image;
}

// The length of the run of dark pixels through the middle of `image`'s middle column.
int DarkRunThroughTheMiddle(const QImage& image) {
    const int x = image.width() / 2;
    const int mid = image.height() / 2;
    auto dark = [&](int y) { return qGray(image.pixel(x, y)) < 128; };
    if (!dark(mid)) return 0;
    int top = mid, bottom = mid;
    while (top > 0 && dark(top - 1)) --top;
    while (bottom + 1 < image.height() && dark(bottom + 1)) ++bottom;
    return bottom - top + 1;
}

class SheetPrinting : public SheetBuildTest {
  protected:
    // Pieter's sheet (or `number`'s) with a data font of `points`, laid out on A4 at 600 dpi.
    void Print(int16_t number, double points) {
        OpenAndRead(number);
        builder->DataFont = TestFont("DejaVu Sans", points);
        printer = std::make_unique<print::TPreviewPrinter>(printtest::MakePdfPrinter());
        print::ApplyGezinPrinterSettings(*printer);
        printer->SetPrintingDay(printtest::PrintingDay());
        sheet::LayOutSheetOnPages(*builder, *printer, *subject);
    }
    int Limit() const {
        return printer->PageHeight() - printer->UnitToPixelsY(printer->TextOptions().MarginBottom);
    }
    std::unique_ptr<print::TPreviewPrinter> printer;
};

TEST_F(SheetPrinting, MetricsComeFromTheMarginsInPrinterPixels) {
    Print(3, 10);
    EXPECT_FALSE(printer->InDocument());
    EXPECT_TRUE(builder->Printing);
    // Centimetres at 600 dpi: 1.5 -> 354, 1.2 -> 283, 4 -> 945, 2 -> 472.
    EXPECT_EQ(builder->Indent, 354);
    EXPECT_EQ(builder->LeftMargin, 283 + 354);
    EXPECT_EQ(builder->ColumnLeft, builder->LeftMargin);
    EXPECT_EQ(builder->ColumnGap, 945);
    EXPECT_EQ(builder->TopY, 472);
    EXPECT_EQ(builder->BoxWidth, (printer->PageWidth() - 637 - 945 - 283) / 2);
    const int h = printtest::PageMetrics(builder->DataFont.font, 600).height();
    EXPECT_EQ(builder->BoxHeight, 3 * h + h / 2);
    // The page carries its decorations.
    const printtest::Probed page = printtest::Probe(printer->PageMetafile(0));
    EXPECT_FALSE(page.Find(QStringLiteral("blz")).empty());
}

// A printer pixel is a hair (1/600 inch): outlines are at least a quarter millimetre on paper,
// the subject's and the spouse's twice that, and they stay visible in a reduced preview.
TEST_F(SheetPrinting, OutlinesStayVisibleOnPaperAndInTheZoomedPreview) {
    Print(3, 10);
    const QPicture& page = printer->PageMetafile(0);
    const int thin = sheet::MinimumLinePixels(600);
    EXPECT_EQ(thin, 6);  // 0.25 mm at 600 dpi
    const Hit subjectBox = OfKind(sheet::hkSubject).front();
    const Hit childBox = OfKind(sheet::hkChild).front();
    struct Edge {
        const char* what;
        sheet::TRect box;
        int least;
    } edges[] = {{"subject", subjectBox.rect, 2 * thin}, {"child", childBox.rect, thin}};
    // Across the top edge, above the blanks that start the name line, where no connector or
    // text lies next to the line.
    const int across = 20;
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.what);
        EXPECT_GE(DarkRunThroughTheMiddle(PageAt(page, e.box.Left + across, e.box.Top, 20)),
                  e.least);
    }

    // The preview boxes at 77 % and 159 % of a 96 dpi screen.
    const print::PageMetrics metrics{printer->PageWidth(), printer->PageHeight(),
                                     printer->PixelsX(), printer->PixelsY()};
    for (double zoom : {0.77, 1.59}) {
        SCOPED_TRACE(zoom);
        const int w = static_cast<int>(96 * zoom * metrics.pageWidth / metrics.pixelsX);
        const int h = static_cast<int>(96 * zoom * metrics.pageHeight / metrics.pixelsY);
        QImage box(w, h, QImage::Format_RGB32);
        box.fill(Qt::white);
        {
            QPainter painter(&box);
            print::PaintPreviewPage(painter, &page, w, h, metrics, false);
        }
        const double sx = static_cast<double>(w) / metrics.pageWidth;
        const double sy = static_cast<double>(h) / metrics.pageHeight;
        for (const Edge& e : edges) {
            SCOPED_TRACE(e.what);
            const int x = qRound((e.box.Left + across) * sx);
            const int y = qRound(e.box.Top * sy);
            // At least half a pixel of black across the line, wherever it falls between pixels.
            EXPECT_GE(InkDown(box, x, y, 3), 0.5);
        }
    }
}

// A person box holds fewer characters on paper than on the screen (Pieter's birth line fits
// his screen box, not his printed one at 12 points). Measured with the printer's metrics, every
// line of every printed person box ends inside the box: a line too wide at the data font's
// size is drawn smaller, on the same baseline.
TEST_F(SheetPrinting, PersonBoxLinesFitTheirPrintedBoxes) {
    Print(3, 12);
    const printtest::Probed page = printtest::Probe(printer->PageMetafile(0));
    print::PagePicture printerPage(printer->PixelsX(), printer->PixelsY(), 1, 1);
    const QFontMetricsF full(builder->DataFont.font, &printerPage);
    int lines = 0;
    int fitted = 0;
    for (int kind : {sheet::hkSubject, sheet::hkSpouse, sheet::hkChild, sheet::hkChildSpouse}) {
        for (const Hit& box : OfKind(kind)) {
            const sheet::TRect inner{box.rect.Left + 2, box.rect.Top + 2, box.rect.Right - 2,
                                     box.rect.Bottom - 2};
            for (const printtest::TextRun& run : page.texts) {
                const QPointF at = run.baseline;
                if (at.x() < inner.Left || at.x() >= inner.Right || at.y() < inner.Top ||
                    at.y() > inner.Bottom) {
                    continue;
                }
                SCOPED_TRACE(run.text.toStdString());
                ++lines;
                const double width =
                    QFontMetricsF(run.font, &printerPage).horizontalAdvance(run.text);
                EXPECT_LE(at.x() + width, inner.Right);
                if (full.horizontalAdvance(run.text) > inner.Right - at.x()) {
                    ++fitted;
                    EXPECT_LT(run.font.pointSizeF(), builder->DataFont.font.pointSizeF());
                    EXPECT_GE(run.font.pointSizeF(), builder->DataFont.font.pointSizeF() / 2);
                }
            }
        }
    }
    EXPECT_GE(lines, 3 * 6);
    EXPECT_GE(fitted, 1);
}

// The rule on its own: a printed box line is drawn smaller to fit the room left in its clip,
// on its baseline, down to half its size; one that would need less is cut as on the screen.
TEST(PrintedBoxLine, ShrinksToFitDownToHalfItsSize) {
    print::PagePicture page(600, 600, 5000, 5000);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    const QString text = QStringLiteral("* 20-06-1650 te Genemuiden  Akte nr 248");
    const QFontMetricsF full(font, &page);
    struct Case {
        double room;  // part of the text's full width
        bool smaller;
    } cases[] = {{1.2, false}, {1.0, false}, {0.8, true}, {0.55, true}, {0.4, false}};
    {
        QPainter painter(&page);
        sheet::SheetCanvas canvas;
        canvas.Begin(&painter, Qt::transparent);
        canvas.SetFont(font, Qt::black);
        canvas.SetFitTextsToClip(true);
        int y = 0;
        for (const Case& c : cases) {
            const int right =
                100 + static_cast<int>(std::ceil(c.room * full.horizontalAdvance(text)));
            canvas.TextRect({100, y, right, y + 200}, 100, y, text);
            y += 200;
        }
    }
    const printtest::Probed drawn = printtest::Probe(page);
    ASSERT_EQ(drawn.texts.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const printtest::TextRun& run = drawn.texts[i];
        SCOPED_TRACE(c.room);
        EXPECT_EQ(run.font.pointSizeF() < 10, c.smaller) << run.font.pointSizeF();
        EXPECT_NEAR(run.baseline.y(), 200.0 * i + full.ascent(), 1.0);
        if (c.smaller) {
            const double room = std::ceil(c.room * full.horizontalAdvance(text));
            EXPECT_LE(QFontMetricsF(run.font, &page).horizontalAdvance(text), room);
            EXPECT_GT(QFontMetricsF(run.font, &page).horizontalAdvance(text), 0.95 * room);
        }
    }
}

TEST_F(SheetPrinting, ASubjectWithoutChildrenAndDetailsGivesOnePage) {
    Print(9, 10);  // Truus
    EXPECT_EQ(printer->PageCount(), 1);
    const printtest::Probed page = printtest::Probe(printer->PageMetafile(0));
    EXPECT_EQ(page.Find(QStringLiteral("1")).size(), 1u);  // its page number
    EXPECT_EQ(page.Find(printtest::PrintingDayText()).size(), 1u);
}

TEST_F(SheetPrinting, ATallSheetContinuesOnPagesThatStartAtTheTopMargin) {
    Print(3, 30);
    const int pages = printer->PageCount();
    ASSERT_GE(pages, 3);
    const int limit = Limit();
    const int trunkX = builder->LeftMargin - builder->Indent;
    int continued = 0;
    for (int i = 0; i < pages; ++i) {
        SCOPED_TRACE(i + 1);
        const printtest::Probed page = printtest::Probe(printer->PageMetafile(i));
        // Decorations on every page: date, footer, its own number at the left margin.
        EXPECT_EQ(page.Find(printtest::PrintingDayText()).size(), 1u);
        EXPECT_EQ(page.Find(QStringLiteral("blz")).size(), 1u);
        const std::vector<printtest::TextRun> number = page.Find(QString::number(i + 1));
        ASSERT_FALSE(number.empty());
        EXPECT_NEAR(number.back().baseline.x(), printer->UnitToPixelsX(1.2), 1);
        // No block passes the bottom margin.
        int top = INT_MAX;
        for (const printtest::ProbeRect& r : page.rects) {
            EXPECT_LE(r.rect.bottom(), limit) << r.rect.top();
            if (r.outlined) top = std::min(top, static_cast<int>(r.rect.top()));
        }
        // A continued page starts with a block at the top margin (a details frame lies 5
        // pixels inside its block) ...
        if (i == 0 || top == INT_MAX) continue;
        ++continued;
        EXPECT_GE(top, builder->TopY);
        EXPECT_LE(top, builder->TopY + 5);
        // ... and a child's link runs into a trunk that comes from the page's top, never to
        // where the trunk was on the previous page.
        int links = 0;
        for (const std::vector<QPointF>& line : page.lines) {
            if (line.size() < 2 || qRound(line.back().x()) != trunkX) continue;
            ++links;
            // From the paper's top or the top margin.
            EXPECT_LE(line.back().y(), builder->TopY) << line.front().y();
        }
        if (i == 1) {
            EXPECT_GT(links, 0);
        }
    }
    EXPECT_GE(continued, 2);
}

TEST_F(SheetPrinting, StoredTextOptionsReplaceTheSheetsOwn) {
    print::TPreviewPrinter reference(printtest::MakePdfPrinter());
    print::ApplyGezinPrinterSettings(reference);
    print::TTextOptions stored = reference.TextOptions();
    stored.Footer = QStringLiteral("Familie Korvel");
    stored.MarginLeft = 2.5;
    stored.BlzOffset = 10;

    print::TPreviewPrinter p1(printtest::MakePdfPrinter());
    EXPECT_TRUE(sheet::LoadSheetPrinter(p1, print::FormatTextOptions(stored)));
    EXPECT_EQ(p1.Title(), QStringLiteral("Gezin"));
    EXPECT_EQ(p1.Units(), print::unCentimeters);
    EXPECT_TRUE(p1.TextOptions().SameStored(stored));

    print::TPreviewPrinter p2(printtest::MakePdfPrinter());
    EXPECT_FALSE(sheet::LoadSheetPrinter(p2, QStringLiteral("beschadigd")));
    EXPECT_TRUE(p2.TextOptions().SameStored(reference.TextOptions()));
    print::TPreviewPrinter p3(printtest::MakePdfPrinter());
    EXPECT_FALSE(sheet::LoadSheetPrinter(p3, QString()));
    EXPECT_EQ(p3.TextOptions().Footer, QStringLiteral("blz"));
}

}  // namespace

namespace {

// A drawn text's cell: from its baseline up by the font's ascent and down by its descent.
struct Cell {
    QRectF rect;
    QString text;
};

Cell CellOf(const printtest::TextRun& run, const QPaintDevice* device) {
    const QFontMetricsF m(run.font, const_cast<QPaintDevice*>(device));
    return {QRectF(run.baseline.x(), run.baseline.y() - m.ascent(), m.horizontalAdvance(run.text),
                   m.ascent() + m.descent()),
            run.text};
}

}  // namespace

// At a large data font the texts in the gap between the columns stay apart, on the screen and
// on paper: a marriage's date and place, the spouse's number beside the spouse's box and the
// marriage's number. On paper the lines of one person box are in one size.
TEST_F(SheetPrinting, LargeFontsKeepTheGapsTextsApartAndABoxInOneSize) {
    for (const double points : {10.0, 16.0}) {
        for (const bool paper : {false, true}) {
            SCOPED_TRACE(std::to_string(points) + (paper ? " pt on paper" : " pt on screen"));
            OpenAndRead(3);
            builder->DataFont = TestFont("DejaVu Serif", points);
            std::unique_ptr<print::PagePicture> screen;
            printtest::Probed page;
            if (paper) {
                printer = std::make_unique<print::TPreviewPrinter>(printtest::MakePdfPrinter());
                print::ApplyGezinPrinterSettings(*printer);
                sheet::LayOutSheetOnPages(*builder, *printer, *subject);
                page = printtest::Probe(printer->PageMetafile(0));
            } else {
                screen = std::make_unique<print::PagePicture>(96, 96, 1024, 3000);
                {
                    QPainter p(screen.get());
                    sheet::BuildScreenSheet(*builder, subject.get(), p, {1024, 3000, Qt::cyan});
                }
                page = printtest::Probe(*screen);
            }
            print::PagePicture device(paper ? printer->PixelsX() : 96,
                                      paper ? printer->PixelsY() : 96, 1, 1);
            const double gapLeft = builder->ColumnLeft + builder->BoxWidth + 1;
            const double gapRight = gapLeft + builder->ColumnGap - 2;
            const int h = builder->DataLineHeight();
            const double rowTop = First(sheet::hkSubject).rect.Top - 2.9 * h;
            std::vector<sheet::TRect> boxes;
            for (int kind :
                 {sheet::hkSubject, sheet::hkSpouse, sheet::hkChild, sheet::hkChildSpouse}) {
                for (const Hit& box : OfKind(kind)) boxes.push_back(box.rect);
            }
            auto inBox = [&boxes](const QPointF& at) {
                return std::any_of(boxes.begin(), boxes.end(), [&at](const sheet::TRect& r) {
                    return at.x() >= r.Left && at.x() < r.Right && at.y() >= r.Top &&
                           at.y() <= r.Bottom;
                });
            };
            std::vector<Cell> gap;
            for (const printtest::TextRun& run : page.texts) {
                if (std::abs(run.font.pointSizeF() - points) > 0.01) continue;  // memo texts
                if (inBox(run.baseline)) continue;  // a box's lines are cut at the box
                Cell cell = CellOf(run, &device);
                // Cells one line apart touch; a fraction of a pixel is not a meeting.
                cell.rect.adjust(0.5, 0.5, -0.5, -0.5);
                if (cell.rect.top() < rowTop) continue;  // the parents' box spans the gap
                if (cell.rect.right() > gapLeft && cell.rect.left() < gapRight) gap.push_back(cell);
            }
            EXPECT_GE(gap.size(), 4u);  // Pieter's marriage: date, place, numbers
            for (std::size_t i = 0; i < gap.size(); ++i) {
                for (std::size_t j = i + 1; j < gap.size(); ++j) {
                    EXPECT_FALSE(gap[i].rect.intersects(gap[j].rect))
                        << '"' << gap[i].text.toStdString() << "\" and \""
                        << gap[j].text.toStdString() << '"';
                }
            }
            if (!paper) continue;
            int boxesOnThePage = 0;
            for (int kind :
                 {sheet::hkSubject, sheet::hkSpouse, sheet::hkChild, sheet::hkChildSpouse}) {
                for (const Hit& box : OfKind(kind)) {
                    std::vector<double> sizes;
                    for (const printtest::TextRun& run : page.texts) {
                        const QPointF at = run.baseline;
                        if (at.x() >= box.rect.Left + 2 && at.x() < box.rect.Right - 2 &&
                            at.y() >= box.rect.Top + 2 && at.y() <= box.rect.Bottom - 2) {
                            sizes.push_back(run.font.pointSizeF());
                        }
                    }
                    if (sizes.empty()) continue;  // on a later page
                    ++boxesOnThePage;
                    SCOPED_TRACE(::testing::Message() << box);
                    for (const double size : sizes) EXPECT_DOUBLE_EQ(size, sizes.front());
                }
            }
            EXPECT_GE(boxesOnThePage, 3);
        }
    }
}
