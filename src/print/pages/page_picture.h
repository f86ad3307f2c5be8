// One recorded page: a QPicture whose coordinates are device pixels of the reference printer,
// measured from the paper's top-left corner, and the replay of such a page on any target.
#pragma once

#include <QPicture>

#include "print/pages/preview_layout.h"

class QPainter;

namespace print {

// While recording, the picture reports the printer's resolution and paper size, so a font
// given in points gets the printer's pixel size and text metrics are the printer's.
class PagePicture : public QPicture {
  public:
    PagePicture(int dpiX, int dpiY, int pageWidth, int pageHeight);

    int DpiX() const { return m_dpiX; }
    int DpiY() const { return m_dpiY; }

  protected:
    int metric(PaintDeviceMetric m) const override;

  private:
    int m_dpiX;
    int m_dpiY;
    int m_pageWidth;
    int m_pageHeight;
};

// Replays `page` on `painter` at its current origin, `sx` x `sy` target pixels per recorded
// pixel. QPainter::drawPicture itself scales a picture by the target's resolution over the
// default one; this cancels that, so the page is scaled exactly once.
void DrawPagePicture(QPainter& painter, const QPicture& page, double sx, double sy);

// A page box of the preview: `page` (none for an empty box) mapped from its `metrics.pageWidth`
// x `metrics.pageHeight` pixels onto `boxWidth` x `boxHeight`, with the one-inch grid in silver
// when `grid` is on. Draws no background.
void PaintPreviewPage(QPainter& painter, const QPicture* page, int boxWidth, int boxHeight,
                      const PageMetrics& metrics, bool grid);

}  // namespace print
