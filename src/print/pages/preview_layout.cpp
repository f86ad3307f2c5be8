/*
 * Computes the preview's geometry as plain numbers, without touching a window. LayOutPages turns a
 * zoom choice and a client size into panel and container sizes, and ScrollBarsFor tells which bars
 * that container needs. Since bars shrink the client area and the fit zooms depend on it,
 * LayOutInArea runs the two in turn, feeding each result into the next pass. The other functions
 * give zoom steps and labels, scroll positions and the inch grid.
 */
#include "print/pages/preview_layout.h"

#include <algorithm>
#include <cmath>

namespace print {
namespace {

// Gap around and between the page panels, in window pixels.
constexpr int kGap = 20;
// More grid lines than this is not a page anyone prints on.
constexpr int kMaxGridLines = 1000;

// In the order of the percentages in ZoomEntries, as LayOutPages indexes it by zoomIndex -
// kZoom25.
constexpr double kListZooms[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

double ClampZoom(double zoom) {
    // std::clamp would let NaN through, so a non-finite zoom becomes 1.0.
    if (!std::isfinite(zoom)) return 1.0;
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

// Inches of a page length in device pixels; 0 when the metrics say nothing.
double Inches(int pixels, int perInch) {
    return perInch > 0 && pixels > 0 ? static_cast<double>(pixels) / perInch : 0.0;
}

}  // namespace

const QStringList& ZoomEntries() {
    static const QStringList entries = {
        QStringLiteral("Fit To Page"), QStringLiteral("Fit To Width"), QStringLiteral("Custom"),
        QStringLiteral("25%"),         QStringLiteral("50%"),          QStringLiteral("75%"),
        QStringLiteral("100%"),        QStringLiteral("125%"),         QStringLiteral("150%"),
        QStringLiteral("200%"),        QStringLiteral("300%"),         QStringLiteral("400%"),
    };
    return entries;
}

PageLayout LayOutPages(const LayoutInput& in) {
    PageLayout out;
    out.zoomIndex = in.zoomIndex < 0 || in.zoomIndex > kZoom400 ? kFitToPage : in.zoomIndex;
    out.fitPageDown = out.zoomIndex == kFitToPage;
    out.fitWidthDown = out.zoomIndex == kFitToWidth;

    const double pageInchesHigh = Inches(in.page.pageHeight, in.page.pixelsY);
    const double pageInchesWide = Inches(in.page.pageWidth, in.page.pixelsX);
    const int dpi = std::max(1, in.screenDpi);
    double zoom = 1.0;
    // With a client height of 1120, 100 dots per inch and an 11 inch page: (1120 - 20) / 100 / 11
    // = 1.0. An unknown page size leaves the zoom at 1.0.
    if (out.zoomIndex == kFitToPage) {
        // The page height alone decides, also with two pages side by side.
        if (pageInchesHigh > 0)
            zoom = (in.clientHeight - kGap) / static_cast<double>(dpi) / pageInchesHigh;
    } else if (out.zoomIndex == kFitToWidth) {
        if (pageInchesWide > 0)
            zoom = (in.clientWidth - kGap) / static_cast<double>(dpi) / pageInchesWide;
    } else if (out.zoomIndex == kCustom) {
        zoom = in.zoom;
    } else {
        zoom = kListZooms[out.zoomIndex - kZoom25];
    }
    out.zoom = ClampZoom(zoom);
    out.twoPages = out.zoomIndex == kFitToPage && in.twoPages;

    out.panelHeight = static_cast<int>(dpi * out.zoom * pageInchesHigh);
    out.panelWidth = static_cast<int>(dpi * out.zoom * pageInchesWide);

    int content = out.panelWidth + kGap;
    if (out.twoPages) content += out.panelWidth + kGap;
    out.containerHeight = std::max(out.panelHeight + kGap, in.clientHeight - 1);
    out.containerWidth = std::max(content, in.clientWidth - 1);

    out.panelTop = out.panelHeight + kGap < out.containerHeight
                       ? out.containerHeight / 2 - out.panelHeight / 2
                       : kGap / 2;
    // Two panels of 300 make a content of 640; in a container of 1000 the left one starts at 500 -
    // 310 = 190 and the second at 510, leaving 190 on the right.
    out.panelLeft =
        content < out.containerWidth ? out.containerWidth / 2 - (content - kGap) / 2 : kGap / 2;
    out.panel2Left = out.panelLeft + out.panelWidth + kGap;
    return out;
}

ScrollBars ScrollBarsFor(int areaWidth, int areaHeight, int barExtent, int contentWidth,
                         int contentHeight) {
    ScrollBars bars;
    bars.horizontal = contentWidth > areaWidth;
    bars.vertical = contentHeight > areaHeight;
    // A bar takes barExtent from the other direction: in a 500 x 500 area with 17 pixel bars,
    // content of 490 x 600 needs the vertical bar, and 490 > 483 then calls for the horizontal one
    // too.
    if (bars.vertical && !bars.horizontal) bars.horizontal = contentWidth > areaWidth - barExtent;
    if (bars.horizontal && !bars.vertical) bars.vertical = contentHeight > areaHeight - barExtent;
    return bars;
}

AreaLayout LayOutInArea(LayoutInput in, int areaWidth, int areaHeight, int barExtent,
                        ScrollBars current, int passes) {
    AreaLayout out;
    out.bars = current;
    for (int pass = 0; pass < std::max(1, passes); ++pass) {
        in.clientWidth = areaWidth - (out.bars.vertical ? barExtent : 0);
        in.clientHeight = areaHeight - (out.bars.horizontal ? barExtent : 0);
        out.layout = LayOutPages(in);
        // These bars follow from the layout just made, so after the last pass they can differ from
        // the ones it was computed with.
        out.bars = ScrollBarsFor(areaWidth, areaHeight, barExtent, out.layout.containerWidth,
                                 out.layout.containerHeight);
        in.zoomIndex = out.layout.zoomIndex;
        in.zoom = out.layout.zoom;
        in.twoPages = out.layout.twoPages;
    }
    return out;
}

QString ZoomLabelText(double zoom, const QLocale& locale) {
    // Rounded, as 1.15 * 100 falls just under 115 and a plain cast would show 114%.
    const double percent = std::round(ClampZoom(zoom) * 100.0);
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    return l.toString(static_cast<qlonglong>(percent)) + QLatin1Char('%');
}

double ZoomToolZoom(double zoom, int direction) {
    if (direction > 0) zoom *= 1.5;
    if (direction < 0) zoom /= 1.5;
    return ClampZoom(zoom);
}

int ScrollToCentre(int newPanel, int oldPanel, int pressed, int scrollBox) {
    if (oldPanel <= 0) return -(scrollBox / 2);
    // Zooming a panel from 400 to 600 moves a press at 300 to 450; with a box of 300 the result is
    // 300. For a press near the edge it can be negative.
    const double at = static_cast<double>(newPanel) * pressed / oldPanel;
    return static_cast<int>(at) - scrollBox / 2;
}

GridLines GridLinesFor(const PageMetrics& page) {
    GridLines grid;
    if (page.pixelsX > 0) {
        // Whole inches only: 4960 pixels at 600 per inch give 8 lines, from 600 to 4800.
        const int n = std::min(page.pageWidth / page.pixelsX, kMaxGridLines);
        for (int k = 1; k <= n; ++k) grid.xs.push_back(k * page.pixelsX);
    }
    if (page.pixelsY > 0) {
        const int n = std::min(page.pageHeight / page.pixelsY, kMaxGridLines);
        for (int k = 1; k <= n; ++k) grid.ys.push_back(k * page.pixelsY);
    }
    return grid;
}

}  // namespace print
