/*
 * Lets a page be laid out in printer pixels and replayed at another size on another painter. While
 * a QPainter records, PagePicture answers its size and resolution queries with the printer's
 * figures. PaintPreviewPage turns a box size into a scale, DrawPagePicture replays the picture at
 * that scale, and the grid goes on top. Printing replays its pages through DrawPagePicture as
 * well.
 */
#include "print/pages/page_picture.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace print {

PagePicture::PagePicture(int dpiX, int dpiY, int pageWidth, int pageHeight)
    : m_dpiX(dpiX), m_dpiY(dpiY), m_pageWidth(pageWidth), m_pageHeight(pageHeight) {}

int PagePicture::metric(PaintDeviceMetric m) const {
    switch (m) {
        case PdmWidth:
            return m_pageWidth;
        case PdmHeight:
            return m_pageHeight;
        case PdmWidthMM:
            // Truncated to whole millimetres: 4960 pixels at 600 per inch are 209.97 mm and report
            // 209.
            return static_cast<int>(m_pageWidth * 25.4 / m_dpiX);
        case PdmHeightMM:
            return static_cast<int>(m_pageHeight * 25.4 / m_dpiY);
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_dpiY;
        default:
            return QPicture::metric(m);
    }
}

void DrawPagePicture(QPainter& painter, const QPicture& page, double sx, double sy) {
    const QPaintDevice* target = painter.device();
    // An inactive painter has no device to take a resolution from.
    if (target == nullptr) return;
    // A default QPicture reports the resolution drawPicture measures pictures in (it follows
    // the primary screen, so it is asked each time).
    const QPicture reference;
    const double unitX = reference.logicalDpiX();
    const double unitY = reference.logicalDpiY();
    painter.save();
    // With sx 0.5, a default resolution of 96 and a target of 600, this scales by 0.08;
    // drawPicture's own 600 / 96 brings it back to 0.5.
    painter.scale(sx * unitX / target->logicalDpiX(), sy * unitY / target->logicalDpiY());
    painter.drawPicture(0, 0, page);
    painter.restore();
}

void PaintPreviewPage(QPainter& painter, const QPicture* page, int boxWidth, int boxHeight,
                      const PageMetrics& metrics, bool grid) {
    if (metrics.pageWidth <= 0 || metrics.pageHeight <= 0 || boxWidth <= 0 || boxHeight <= 0) {
        return;
    }
    const double sx = static_cast<double>(boxWidth) / metrics.pageWidth;
    const double sy = static_cast<double>(boxHeight) / metrics.pageHeight;
    painter.save();
    // Vector replay: the page stays sharp at every zoom.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (page != nullptr) DrawPagePicture(painter, *page, sx, sy);
    if (grid) {
        QPen pen(QColor(0xC0, 0xC0, 0xC0));
        // A cosmetic pen stays one pixel wide whatever transform the painter carries.
        pen.setCosmetic(true);
        pen.setWidth(1);
        painter.setPen(pen);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const GridLines lines = GridLinesFor(metrics);
        for (int x : lines.xs) {
            const int bx = static_cast<int>(x * sx);
            painter.drawLine(bx, 0, bx, boxHeight);
        }
        for (int y : lines.ys) {
            const int by = static_cast<int>(y * sy);
            painter.drawLine(0, by, boxWidth, by);
        }
    }
    painter.restore();
}

}  // namespace print
