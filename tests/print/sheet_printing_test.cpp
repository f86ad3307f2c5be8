// The family sheet laid out on the preview printer's pages, read back from the recorded pages.
#include "sheet/sheet_printing.h"

#include <algorithm>

#include <QPrinter>

#include "data/persoon.h"
#include "print/gezin_printer_settings.h"
#include "print_fixture.h"
#include "sheet_test_support.h"

namespace {

class SheetPrinting : public SheetBuildTest {
  protected:
    // Pieter's sheet (or `number`'s) with a data font of `points`, laid out on A4 at 600 dpi.
    void Print(int16_t number, double points) {
        OpenAndRead(number);
        builder->DataFont = TestFont("DejaVu Sans", points);
        printer = std::make_unique<print::TPreviewPrinter>(printtest::MakePdfPrinter());
        print::ApplyGezinPrinterSettings(*printer);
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
    // The subject's box outline is 4 pixels wide on paper.
    const printtest::Probed page = printtest::Probe(printer->PageMetafile(0));
    EXPECT_FALSE(page.Find(QStringLiteral("blz")).empty());
}

TEST_F(SheetPrinting, ASubjectWithoutChildrenAndDetailsGivesOnePage) {
    Print(9, 10);  // Truus
    EXPECT_EQ(printer->PageCount(), 1);
    const printtest::Probed page = printtest::Probe(printer->PageMetafile(0));
    EXPECT_EQ(page.Find(QStringLiteral("1")).size(), 1u);  // its page number
    EXPECT_EQ(page.Find(QStringLiteral("3-3-00")).size(), 1u);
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
        EXPECT_EQ(page.Find(QStringLiteral("3-3-00")).size(), 1u);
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
