/*
 * Paints each icon from lines, ellipses and paths, and wraps the same painting in a QIcon.
 * DrawnIcon hands QIcon an engine that remembers the kind; the engine's paint and pixmap requests
 * both end in PaintIcon, the pixmap ones by way of QPixmapCache. PaintIcon maps the grid onto the
 * box, sets a default pen and brush, and picks the shapes by kind. The helpers share that painter
 * and leave their own pen and brush behind, so the order of calls within a case matters.
 */
#include "ui/drawn_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

namespace ui {
namespace {

// Shapes are drawn on a 24 x 24 grid scaled into the box.
constexpr qreal kGrid = 24.0;

const QColor kInk(0x20, 0x30, 0x50);
const QColor kMale(0x1F, 0x5F, 0xB0);
const QColor kFemale(0xB0, 0x2A, 0x6E);
const QColor kChild(0x2E, 0x8B, 0x3A);

QPainterPath Triangle(QPointF a, QPointF b, QPointF c) {
    QPainterPath p;
    p.moveTo(a);
    p.lineTo(b);
    p.lineTo(c);
    p.closeSubpath();
    return p;
}

// Sets no pen or brush: the triangle takes whatever the caller left, which for the record arrows
// is PaintIcon's ink fill without outline.
void Arrow(QPainter& p, bool right, qreal x0) {
    // A solid triangle 8 wide pointing left or right, starting at x0.
    if (right) {
        p.drawPath(Triangle({x0, 5}, {x0 + 9, 12}, {x0, 19}));
    } else {
        p.drawPath(Triangle({x0 + 9, 5}, {x0, 12}, {x0 + 9, 19}));
    }
}

// `cx` is the middle of the figure and `top` the crown of the head; the shoulders end at top + 15
// * scale. Father's figure (cx 9, top 5, scale 1) thus fills x 3.5 to 14.5 and y 5 to 20, leaving
// the right of the grid to the arrow.
void Person(QPainter& p, const QColor& color, qreal cx, qreal top, qreal scale) {
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(cx, top + 3.2 * scale), 3.2 * scale, 3.2 * scale);
    QPainterPath body;
    body.moveTo(cx - 5.5 * scale, top + 15 * scale);
    body.cubicTo(cx - 5.5 * scale, top + 8 * scale, cx + 5.5 * scale, top + 8 * scale,
                 cx + 5.5 * scale, top + 15 * scale);
    body.closeSubpath();
    p.drawPath(body);
}

void UpDownArrow(QPainter& p, qreal x, bool up) {
    QPen pen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (up) {
        p.drawLine(QPointF(x, 20), QPointF(x, 5));
        p.drawPolyline(QPolygonF({QPointF(x - 3.5, 8.5), QPointF(x, 5), QPointF(x + 3.5, 8.5)}));
    } else {
        p.drawLine(QPointF(x, 4), QPointF(x, 19));
        p.drawPolyline(QPolygonF({QPointF(x - 3.5, 15.5), QPointF(x, 19), QPointF(x + 3.5, 15.5)}));
    }
}

// A small landscape picture in a frame, at the left or the right of the grid.
void PictureFrame(QPainter& p, qreal x) {
    // The picture is 12 wide: at x = 10 it ends at 22 and leaves the left for an arrow, at x = 2
    // it ends at 14 and leaves the right.
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(QColor(0xE8, 0xF0, 0xFA));
    p.drawRect(QRectF(x, 5, 12, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(kChild);
    p.drawPath(Triangle({x + 1, 18}, {x + 5.5, 11}, {x + 10, 18}));
    p.setBrush(QColor(0xE0, 0xA0, 0x20));
    p.drawEllipse(QPointF(x + 8.5, 9), 1.6, 1.6);
    // The caller's arrow is filled with this brush; without it the arrow would take the sun's
    // colour.
    p.setBrush(kInk);
}

class DrawnIconEngine : public QIconEngine {
  public:
    explicit DrawnIconEngine(IconKind kind) : m_kind(kind) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        PaintIcon(*painter, QRectF(rect), m_kind, mode != QIcon::Disabled);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // A 24 x 24 request at scale 2 is painted on 48 x 48 pixels, and the ratio set at the end
        // makes it show as 24 x 24 again.
        const QSize device = size * scale;
        // Everything that changes the pixels must be in the key. The state is left out because
        // paint ignores it, and the scale because the device size already holds its effect.
        const QString key = QStringLiteral("stamkijker-icon-%1-%2x%3-%4")
                                .arg(static_cast<int>(m_kind))
                                .arg(device.width())
                                .arg(device.height())
                                .arg(static_cast<int>(mode));
        QPixmap pm;
        if (!QPixmapCache::find(key, &pm)) {
            pm = QPixmap(device);
            // A new pixmap's contents are undefined and the shapes leave much of it bare, so it is
            // cleared first.
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), device), mode, state);
            p.end();
            QPixmapCache::insert(key, pm);
        }
        // Set after the lookup, on this copy only: 48 x 48 at ratio 1 and 24 x 24 at ratio 2 share
        // one cache entry.
        pm.setDevicePixelRatio(scale);
        return pm;
    }
    QIconEngine* clone() const override { return new DrawnIconEngine(m_kind); }

  private:
    IconKind m_kind;
};

}  // namespace

void PaintIcon(QPainter& p, const QRectF& box, IconKind kind, bool enabled) {
    // Pairs with the restore at the end, so every case must leave by break; a return would leak
    // the scaling and opacity into the caller's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The largest centred square keeps the shapes undistorted: a 32 x 24 box gives side 24,
    // shifted 4 to the right.
    const qreal side = std::min(box.width(), box.height());
    p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    p.scale(side / kGrid, side / kGrid);
    if (!enabled) p.setOpacity(0.4);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    switch (kind) {
        case IconKind::First:
            p.drawRect(QRectF(4, 5, 2.5, 14));
            Arrow(p, false, 8);
            break;
        case IconKind::Last:
            Arrow(p, true, 7);
            p.drawRect(QRectF(17.5, 5, 2.5, 14));
            break;
        case IconKind::Next:
            Arrow(p, true, 8);
            break;
        case IconKind::Previous:
            Arrow(p, false, 7);
            break;
        case IconKind::Father:
            Person(p, kMale, 9, 5, 1.0);
            UpDownArrow(p, 19.5, true);
            break;
        case IconKind::Mother:
            Person(p, kFemale, 9, 5, 1.0);
            p.setBrush(kFemale);
            UpDownArrow(p, 19.5, true);
            break;
        case IconKind::Child:
            Person(p, kChild, 9, 8, 0.75);
            UpDownArrow(p, 19.5, false);
            break;
        // The braces give the pen its own scope; without them the later case labels would jump
        // past its initialisation, which does not compile.
        case IconKind::SwapSpouse: {
            Person(p, kMale, 6, 2, 0.6);
            Person(p, kFemale, 18, 2, 0.6);
            QPen pen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawLine(QPointF(4, 15), QPointF(20, 15));
            p.drawPolyline(QPolygonF({QPointF(17, 12.5), QPointF(20, 15), QPointF(17, 17.5)}));
            p.drawLine(QPointF(4, 20.5), QPointF(20, 20.5));
            p.drawPolyline(QPolygonF({QPointF(7, 18), QPointF(4, 20.5), QPointF(7, 23)}));
            break;
        }
        case IconKind::ListPopup:
            for (int i = 0; i < 3; ++i) {
                const qreal y = 6 + i * 6;
                p.drawEllipse(QPointF(5.5, y), 1.7, 1.7);
                p.drawRoundedRect(QRectF(9, y - 1.2, 11, 2.4), 1, 1);
            }
            break;
        case IconKind::Close: {
            QPen pen(QColor(0xA0, 0x20, 0x20), 2.6, Qt::SolidLine, Qt::RoundCap);
            p.setPen(pen);
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
            break;
        }
        case IconKind::FullScreen: {
            QPen pen(kInk, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF({QPointF(4, 9), QPointF(4, 4), QPointF(9, 4)}));
            p.drawPolyline(QPolygonF({QPointF(15, 4), QPointF(20, 4), QPointF(20, 9)}));
            p.drawPolyline(QPolygonF({QPointF(20, 15), QPointF(20, 20), QPointF(15, 20)}));
            p.drawPolyline(QPolygonF({QPointF(9, 20), QPointF(4, 20), QPointF(4, 15)}));
            break;
        }
        case IconKind::Info: {
            p.setBrush(kMale);
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(12, 7.5), 1.6, 1.6);
            p.drawRoundedRect(QRectF(10.6, 10.5, 2.8, 8), 1, 1);
            break;
        }
        case IconKind::PriorPicture:
            PictureFrame(p, 10);
            p.drawPath(Triangle({1, 12}, {8, 6.5}, {8, 17.5}));
            break;
        case IconKind::NextPicture:
            PictureFrame(p, 2);
            p.drawPath(Triangle({23, 12}, {16, 6.5}, {16, 17.5}));
            break;
        case IconKind::Settings:
            // Three sliders.
            for (int i = 0; i < 3; ++i) {
                const qreal y = 6 + i * 6;
                p.setBrush(kInk);
                p.drawRoundedRect(QRectF(3, y - 1, 18, 2), 1, 1);
                // The knob goes over its track, and its colour is why the ink brush is set again
                // on each pass. The knobs stand at x 8, 15 and 11.
                p.setBrush(i == 1 ? kFemale : kMale);
                p.drawEllipse(QPointF(i == 1 ? 15 : (i == 0 ? 8 : 11), y), 2.6, 2.6);
            }
            break;
        case IconKind::Back:
        case IconKind::Forward: {
            // A bent arrow, as a browser's back and forward.
            if (kind == IconKind::Forward) {
                // Together these turn x into 24 - x, so the tip at 2 lands on 22. Scaling first
                // would push the drawing off the left of the grid.
                p.translate(kGrid, 0);
                p.scale(-1, 1);
            }
            QPen pen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            QPainterPath bend;
            bend.moveTo(8, 9);
            bend.lineTo(14, 9);
            // The control points at x 22 only pull the curve: its bulge reaches x = 20.
            bend.cubicTo(22, 9, 22, 20, 14, 20);
            bend.lineTo(10, 20);
            p.drawPath(bend);
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawPath(Triangle({2, 9}, {9, 3.5}, {9, 14.5}));
            break;
        }
        case IconKind::Program: {
            // A family tree: two parents joined by a line, their two children below.
            p.setBrush(QColor(0xF4, 0xEC, 0xD8));
            p.setPen(QPen(QColor(0x8A, 0x6A, 0x3A), 1.2));
            p.drawRoundedRect(QRectF(1, 1, 22, 22), 4, 4);
            p.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawLine(QPointF(8, 7), QPointF(16, 7));
            p.drawPolyline(
                QPolygonF({QPointF(12, 7), QPointF(12, 12), QPointF(7, 12), QPointF(7, 14)}));
            p.drawLine(QPointF(12, 12), QPointF(17, 12));
            p.drawLine(QPointF(17, 12), QPointF(17, 14));
            // The discs come after the lines so that they cover the line ends, such as the one at
            // x = 8 inside the father's disc (3 to 9).
            p.setPen(Qt::NoPen);
            p.setBrush(kMale);
            p.drawEllipse(QPointF(6, 7), 3, 3);
            p.setBrush(kFemale);
            p.drawEllipse(QPointF(18, 7), 3, 3);
            p.setBrush(kChild);
            p.drawEllipse(QPointF(7, 17.5), 3, 3);
            p.drawEllipse(QPointF(17, 17.5), 3, 3);
            break;
        }
        case IconKind::Find: {
            // A magnifying glass: a lens with a light glass and a handle to the lower right.
            p.setBrush(QColor(0xE8, 0xF0, 0xFA));
            p.setPen(QPen(kInk, 2.2));
            p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
            p.setPen(QPen(kInk, 3.4, Qt::SolidLine, Qt::RoundCap));
            // Starts under the lens's rim, so that no gap shows between the two.
            p.drawLine(QPointF(15, 15), QPointF(21, 21));
            break;
        }
    }
    p.restore();
}

// QIcon takes ownership of the engine and deletes it.
QIcon DrawnIcon(IconKind kind) { return QIcon(new DrawnIconEngine(kind)); }

}  // namespace ui
