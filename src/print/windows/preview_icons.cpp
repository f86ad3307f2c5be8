/*
 * Draws the preview window's icons and its zoom cursor with QPainter on transparent pixmaps, so no
 * image files are loaded. Page, Magnifier and Arrow set their own pen and brush on the painter
 * they are given and leave them set, and some strokes drawn after them depend on that.
 * PreviewIconFor combines these helpers into a new icon on each call, while ZoomCursor keeps a
 * single cursor.
 */
#include "print/windows/preview_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>

namespace print {
namespace {

// The coordinates below are written for this size and do not scale with it.
constexpr int kSize = 16;

// The black pen stays set for the lines and the "#" that PreviewIconFor draws on the page. The
// outline reaches one pixel beyond the rectangle's size: a width of 13 from x = 1 ends at x = 14.
void Page(QPainter& p, const QRect& r) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(r);
}

void Magnifier(QPainter& p, int x, int y, int r) {
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(0xE0, 0xF0, 0xFF));
    p.drawEllipse(QPoint(x, y), r, r);
    // The handle ends at twice the radius from the centre: for centre 6 and radius 4 it runs from
    // 9 to 14, still inside the icon.
    p.drawLine(x + r - 1, y + r - 1, x + 2 * r, y + 2 * r);
}

// A triangle pointing left (or right), with a bar at its tip for first and last.
void Arrow(QPainter& p, bool right, bool bar) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x40, 0x80));
    QPolygon t;
    if (right) {
        t << QPoint(5, 3) << QPoint(11, 8) << QPoint(5, 13);
    } else {
        // The mirror image of the right arrow about x = 8, as are the two bar positions.
        t << QPoint(11, 3) << QPoint(5, 8) << QPoint(11, 13);
    }
    p.drawPolygon(t);
    if (bar) p.drawRect(right ? QRect(12, 3, 2, 11) : QRect(2, 3, 2, 11));
}

}  // namespace

QIcon PreviewIconFor(PreviewIcon which) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Smoothing is for the shapes with curves; the other icons keep sharp edges.
    p.setRenderHint(QPainter::Antialiasing, which == PreviewIcon::ZoomTool ||
                                                which == PreviewIcon::Window ||
                                                which == PreviewIcon::HandTool);
    switch (which) {
        case PreviewIcon::Window:
            Page(p, QRect(1, 0, 10, 14));
            Magnifier(p, 9, 9, 3);
            break;
        case PreviewIcon::FitPage:
            Page(p, QRect(4, 1, 8, 13));
            p.drawLine(8, 3, 8, 12);
            break;
        case PreviewIcon::FitWidth:
            Page(p, QRect(1, 3, 13, 9));
            p.drawLine(3, 7, 12, 7);
            break;
        case PreviewIcon::ZoomTool:
            Magnifier(p, 6, 6, 4);
            break;
        case PreviewIcon::HandTool: {
            p.setPen(Qt::black);
            p.setBrush(QColor(0xFF, 0xE0, 0xC0));
            QPainterPath hand;
            hand.addRoundedRect(QRectF(3, 6, 10, 9), 2, 2);
            // Four fingers 2 wide start at 3.5, 6, 8.5 and 11, so the last ends at 13 like the
            // palm. They overlap the palm, and simplified() merges the parts into one outline
            // without inner lines.
            for (int f = 0; f < 4; ++f) hand.addRoundedRect(QRectF(3.5 + 2.5 * f, 1, 2, 7), 1, 1);
            p.drawPath(hand.simplified());
            break;
        }
        case PreviewIcon::FirstPage:
            Arrow(p, false, true);
            break;
        case PreviewIcon::PrevPage:
            Arrow(p, false, false);
            break;
        case PreviewIcon::NextPage:
            Arrow(p, true, false);
            break;
        case PreviewIcon::LastPage:
            Arrow(p, true, true);
            break;
        case PreviewIcon::Jump:
            Page(p, QRect(2, 1, 10, 13));
            p.drawText(QRect(2, 1, 10, 13), Qt::AlignCenter, QStringLiteral("#"));
            break;
    }
    p.end();
    return QIcon(pixmap);
}

// Made on the first call and not at program start, because a QPixmap needs the application object
// to exist.
const QCursor& ZoomCursor() {
    static const QCursor cursor = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // A wider white stroke goes underneath, so the black cursor keeps a light edge on dark
        // backgrounds.
        p.setPen(QPen(Qt::white, 4));
        p.drawEllipse(QPoint(11, 11), 8, 8);
        p.drawLine(17, 17, 27, 27);
        Magnifier(p, 11, 11, 8);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(7, 11, 15, 11);
        p.drawLine(11, 7, 11, 15);
        p.end();
        // The hot spot is the centre of the lens, so a click counts where the plus sign is.
        return QCursor(pixmap, 11, 11);
    }();
    return cursor;
}

}  // namespace print
