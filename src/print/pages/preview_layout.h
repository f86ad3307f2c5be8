// The preview window's arithmetic as plain numbers: the zoom list, the page panels' sizes and
// places in their container, which scroll bars the container needs, the zoom label, the zoom
// tool and the one-inch grid.
#pragma once

#include <vector>

#include <QLocale>
#include <QString>
#include <QStringList>

namespace print {

// Entries of the zoom list, in order.
enum ZoomEntry {
    kFitToPage = 0,
    kFitToWidth = 1,
    kCustom = 2,
    kZoom25 = 3,
    kZoom400 = 11,
};
const QStringList& ZoomEntries();

// Zooms outside this range are clamped: a page panel must stay a sensible widget however often
// the zoom tool is pressed and however small the window is.
constexpr double kMinZoom = 0.02;
constexpr double kMaxZoom = 20.0;

// The printer's page in its device pixels.
struct PageMetrics {
    int pageWidth = 0;
    int pageHeight = 0;
    int pixelsX = 1;
    int pixelsY = 1;
};

struct LayoutInput {
    int clientWidth = 0;  // the scroll box's client area
    int clientHeight = 0;
    int screenDpi = 96;  // the window's pixels per inch
    PageMetrics page;
    int zoomIndex = -1;  // the zoom list's selection, -1 for none
    double zoom = 1.0;   // the current zoom (1.0 = 100 %), kept by "Custom"
    bool twoPages = false;
};

struct PageLayout {
    int zoomIndex = kFitToPage;  // none becomes "Fit To Page"
    bool fitPageDown = false;
    bool fitWidthDown = false;
    bool twoPages = false;  // any choice but "Fit To Page" shows one page
    double zoom = 1.0;
    int panelWidth = 0;
    int panelHeight = 0;
    int containerWidth = 0;
    int containerHeight = 0;
    int panelLeft = 0;
    int panelTop = 0;
    int panel2Left = 0;  // the second panel (two pages) has the same top and size
};

// One pass of the page layout.
PageLayout LayOutPages(const LayoutInput& in);

struct ScrollBars {
    bool horizontal = false;
    bool vertical = false;
};

// The bars a scroll box of `areaWidth` x `areaHeight` (its inside with no bar shown) needs for
// content of the given size, bars `barExtent` thick; one bar can make the other necessary.
ScrollBars ScrollBarsFor(int areaWidth, int areaHeight, int barExtent, int contentWidth,
                         int contentHeight);

struct AreaLayout {
    PageLayout layout;
    ScrollBars bars;
};

// The layout inside a scroll box whose bars are `current` now, run `passes` times (a zoom
// change runs it twice: the first pass may add or remove scroll bars, which changes the client
// area the second pass fits the page into). The client area of a pass is the area less the
// bars the previous pass left.
AreaLayout LayOutInArea(LayoutInput in, int areaWidth, int areaHeight, int barExtent,
                        ScrollBars current, int passes);

// The zoom as a percentage with no decimals and the locale's thousands separators: "225%".
QString ZoomLabelText(double zoom, const QLocale& locale);

// The zoom tool: the left button (direction 1) zooms in by 1.5, the right button (-1) out,
// another button (0) keeps the zoom; clamped.
double ZoomToolZoom(double zoom, int direction);

// The scroll position that centres the pressed point after a zoom: the point `pressed` on a
// panel `oldPanel` long lies at the same fraction of the new panel, less half the scroll box.
int ScrollToCentre(int newPanel, int oldPanel, int pressed, int scrollBox);

// The one-inch grid in page pixels: vertical lines at k * pixelsX for k = 1 .. pageWidth div
// pixelsX, horizontal ones likewise.
struct GridLines {
    std::vector<int> xs;
    std::vector<int> ys;
};
GridLines GridLinesFor(const PageMetrics& page);

}  // namespace print
