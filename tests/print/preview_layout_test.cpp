#include "print/pages/preview_layout.h"

#include <gtest/gtest.h>

namespace print {
namespace {

// A page of 8.5 x 11 inches at 100 pixels per inch and a window at 100 pixels per inch: a
// zoom of 1.0 is 850 x 1100 window pixels, so the expected numbers stay exact.
constexpr PageMetrics kPortrait{850, 1100, 100, 100};
constexpr PageMetrics kLandscape{1100, 850, 100, 100};

LayoutInput Input(int w, int h, int zoomIndex, const PageMetrics& page = kPortrait,
                  bool twoPages = false, double zoom = 1.0) {
    LayoutInput in;
    in.clientWidth = w;
    in.clientHeight = h;
    in.screenDpi = 100;
    in.page = page;
    in.zoomIndex = zoomIndex;
    in.zoom = zoom;
    in.twoPages = twoPages;
    return in;
}

TEST(PreviewLayout, ZoomListEntries) {
    const QStringList& e = ZoomEntries();
    ASSERT_EQ(e.size(), 12);
    EXPECT_EQ(e[kFitToPage], QStringLiteral("Fit To Page"));
    EXPECT_EQ(e[kFitToWidth], QStringLiteral("Fit To Width"));
    EXPECT_EQ(e[kCustom], QStringLiteral("Custom"));
    EXPECT_EQ(e[kZoom25], QStringLiteral("25%"));
    EXPECT_EQ(e[kZoom400], QStringLiteral("400%"));
}

TEST(PreviewLayout, Zooms) {
    struct Case {
        LayoutInput in;
        double zoom;
        int panelWidth;
        int panelHeight;
    } cases[] = {
        // Fit To Page: (client height - 20) / dpi / page inches high.
        {Input(1000, 1120, kFitToPage), 1.0, 850, 1100},
        {Input(300, 570, kFitToPage), 0.5, 425, 550},
        // Fit To Width: (client width - 20) / dpi / page inches wide.
        {Input(1720, 300, kFitToWidth), 2.0, 1700, 2200},
        // Custom keeps the current zoom.
        {Input(500, 500, kCustom, kPortrait, false, 2.25), 2.25, 1912, 2475},
        {Input(500, 500, kZoom25), 0.25, 212, 275},
        {Input(500, 500, kZoom25 + 1), 0.5, 425, 550},
        {Input(500, 500, kZoom25 + 2), 0.75, 637, 825},
        {Input(500, 500, kZoom25 + 3), 1.0, 850, 1100},
        {Input(500, 500, kZoom25 + 4), 1.25, 1062, 1375},
        {Input(500, 500, kZoom25 + 5), 1.5, 1275, 1650},
        {Input(500, 500, kZoom25 + 6), 2.0, 1700, 2200},
        {Input(500, 500, kZoom25 + 7), 3.0, 2550, 3300},
        {Input(500, 500, kZoom400), 4.0, 3400, 4400},
        // Beyond the limits the zoom is clamped.
        {Input(500, 5, kFitToPage), kMinZoom, 17, 22},
        {Input(500, 500, kCustom, kPortrait, false, 1e9), kMaxZoom, 17000, 22000},
    };
    for (const Case& c : cases) {
        const PageLayout l = LayOutPages(c.in);
        EXPECT_DOUBLE_EQ(l.zoom, c.zoom) << c.in.zoomIndex;
        EXPECT_EQ(l.panelWidth, c.panelWidth) << c.in.zoomIndex;
        EXPECT_EQ(l.panelHeight, c.panelHeight) << c.in.zoomIndex;
    }
}

TEST(PreviewLayout, FitButtonsAndPageViewFollowTheChoice) {
    PageLayout l = LayOutPages(Input(1000, 1120, -1, kPortrait, true));
    EXPECT_EQ(l.zoomIndex, kFitToPage);  // no selection selects "Fit To Page"
    EXPECT_TRUE(l.fitPageDown);
    EXPECT_FALSE(l.fitWidthDown);
    EXPECT_TRUE(l.twoPages);

    l = LayOutPages(Input(1000, 1120, kFitToWidth, kPortrait, true));
    EXPECT_FALSE(l.fitPageDown);
    EXPECT_TRUE(l.fitWidthDown);
    EXPECT_FALSE(l.twoPages);  // any other choice shows one page

    l = LayOutPages(Input(1000, 1120, kZoom25 + 3, kPortrait, true));
    EXPECT_FALSE(l.fitPageDown);
    EXPECT_FALSE(l.fitWidthDown);
    EXPECT_FALSE(l.twoPages);
}

TEST(PreviewLayout, PanelsCentredInALargerContainer) {
    // 50%: panel 425 x 550 in a 1000 x 800 client.
    const PageLayout l = LayOutPages(Input(1000, 800, kZoom25 + 1));
    EXPECT_EQ(l.containerWidth, 999);
    EXPECT_EQ(l.containerHeight, 799);
    EXPECT_EQ(l.panelTop, 799 / 2 - 550 / 2);
    EXPECT_EQ(l.panelLeft, 999 / 2 - 425 / 2);
}

TEST(PreviewLayout, PanelsAtTheGapInASmallerContainer) {
    // 200%: panel 1700 x 2200 in a 600 x 400 client.
    const PageLayout l = LayOutPages(Input(600, 400, kZoom25 + 6));
    EXPECT_EQ(l.containerWidth, 1720);
    EXPECT_EQ(l.containerHeight, 2220);
    EXPECT_EQ(l.panelTop, 10);
    EXPECT_EQ(l.panelLeft, 10);
}

TEST(PreviewLayout, TwoPagesSideBySide) {
    // Fit To Page at zoom 0.5 (client height 570): panels 425 x 550.
    const PageLayout l = LayOutPages(Input(2000, 570, kFitToPage, kPortrait, true));
    ASSERT_TRUE(l.twoPages);
    const int content = 2 * (425 + 20);
    EXPECT_EQ(l.containerWidth, 1999);
    EXPECT_EQ(l.panelLeft, 1999 / 2 - (content - 20) / 2);
    EXPECT_EQ(l.panel2Left, l.panelLeft + 425 + 20);
    // The container is exactly the panel height + 20, which is not more than the panel + 20.
    EXPECT_EQ(l.containerHeight, 570);
    EXPECT_EQ(l.panelTop, 10);
}

TEST(PreviewLayout, LandscapePageAtFitToPageIsLimitedByTheHeightOnly) {
    // A tall, narrow window: the page height decides, the page may be wider than the window.
    const PageLayout l = LayOutPages(Input(600, 1720, kFitToPage, kLandscape));
    EXPECT_DOUBLE_EQ(l.zoom, 2.0);
    EXPECT_EQ(l.panelWidth, 2200);
    EXPECT_GT(l.panelWidth, 600);
    EXPECT_EQ(l.containerWidth, 2220);
    EXPECT_EQ(l.panelLeft, 10);
}

TEST(PreviewLayout, MetricsThatSayNothingGiveZoomOne) {
    const PageLayout l = LayOutPages(Input(800, 600, kFitToPage, PageMetrics{0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(l.zoom, 1.0);
    EXPECT_EQ(l.panelWidth, 0);
    EXPECT_EQ(l.panelHeight, 0);
}

TEST(ScrollBars, OneBarCanMakeTheOtherNecessary) {
    struct Case {
        int contentW, contentH;
        bool horizontal, vertical;
    } cases[] = {
        {799, 599, false, false},
        {800, 600, false, false},
        {801, 500, true, false},
        {700, 601, false, true},
        {790, 700, true, true},  // the vertical bar narrows the width
                                 // below 790
        {900, 590, true, true},  // the horizontal bar lowers the height below 590
        {784, 700, false, true},
    };
    for (const Case& c : cases) {
        const ScrollBars b = ScrollBarsFor(800, 600, 16, c.contentW, c.contentH);
        EXPECT_EQ(b.horizontal, c.horizontal) << c.contentW << "x" << c.contentH;
        EXPECT_EQ(b.vertical, c.vertical) << c.contentW << "x" << c.contentH;
    }
}

TEST(ScrollBars, TheSecondPassFitsTheClientTheFirstPassLeft) {
    // Fit To Width in a 900 x 600 area with no bar: the first pass fits 900 wide, which makes
    // the page taller than the area, so a vertical bar appears; the second pass fits 884.
    const LayoutInput in = Input(0, 0, kFitToWidth);
    const AreaLayout once = LayOutInArea(in, 900, 600, 16, ScrollBars{}, 1);
    EXPECT_DOUBLE_EQ(once.layout.zoom, 880.0 / 100 / 8.5);
    EXPECT_TRUE(once.bars.vertical);
    const AreaLayout twice = LayOutInArea(in, 900, 600, 16, ScrollBars{}, 2);
    EXPECT_DOUBLE_EQ(twice.layout.zoom, 864.0 / 100 / 8.5);
    EXPECT_TRUE(twice.bars.vertical);
    EXPECT_FALSE(twice.bars.horizontal);

    // Bars left over from a larger zoom disappear when the page fits again.
    const AreaLayout back =
        LayOutInArea(Input(0, 0, kZoom25), 900, 600, 16, ScrollBars{true, true}, 2);
    EXPECT_FALSE(back.bars.horizontal);
    EXPECT_FALSE(back.bars.vertical);
    EXPECT_EQ(back.layout.containerWidth, 899);
    EXPECT_EQ(back.layout.containerHeight, 599);
}

TEST(ZoomLabel, PercentWithThousandsSeparators) {
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    EXPECT_EQ(ZoomLabelText(2.25, en), QStringLiteral("225%"));
    EXPECT_EQ(ZoomLabelText(0.5, en), QStringLiteral("50%"));
    EXPECT_EQ(ZoomLabelText(0.52345, en), QStringLiteral("52%"));
    EXPECT_EQ(ZoomLabelText(0.525, en), QStringLiteral("53%"));
    EXPECT_EQ(ZoomLabelText(12.345, en), QStringLiteral("1,235%"));
    EXPECT_EQ(ZoomLabelText(12.345, nl), QStringLiteral("1.235%"));
}

TEST(ZoomTool, TimesOrDividedByOneAndAHalf) {
    double z = ZoomToolZoom(1.0, 1);
    z = ZoomToolZoom(z, 1);
    EXPECT_DOUBLE_EQ(z, 2.25);
    EXPECT_DOUBLE_EQ(ZoomToolZoom(2.25, -1), 1.5);
    EXPECT_DOUBLE_EQ(ZoomToolZoom(2.25, 0), 2.25);
    EXPECT_DOUBLE_EQ(ZoomToolZoom(kMaxZoom, 1), kMaxZoom);
    EXPECT_DOUBLE_EQ(ZoomToolZoom(kMinZoom, -1), kMinZoom);
}

TEST(ZoomTool, ScrollCentresThePressedPoint) {
    // New panel 1500 (was 1000), pressed at 400: the point is at 600, less half of 800.
    EXPECT_EQ(ScrollToCentre(1500, 1000, 400, 800), 200);
    EXPECT_EQ(ScrollToCentre(667, 1000, 400, 800), 266 - 400);
    EXPECT_EQ(ScrollToCentre(1500, 0, 400, 800), -400);
}

TEST(Grid, LinesEveryInch) {
    const GridLines g = GridLinesFor(PageMetrics{850, 1100, 100, 100});
    EXPECT_EQ(g.xs, (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800}));
    ASSERT_EQ(g.ys.size(), 11u);
    EXPECT_EQ(g.ys.back(), 1100);
    EXPECT_TRUE(GridLinesFor(PageMetrics{850, 1100, 0, 0}).xs.empty());
}

}  // namespace
}  // namespace print
