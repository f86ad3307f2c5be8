/*
 * Relays painting from an outer QPainter to an inner one on the image, deciding before each draw
 * whether it may go ahead. State changes reach the inner painter first, because a call's cost is
 * worked out from that painter's transform, pen and brush. A draw then passes its estimate to
 * Charge, which consults the guard and the remaining budget and records why drawing stopped. The
 * device class owns the engine, answers size and resolution queries from the image, and reports
 * the recorded outcome.
 */
#include "photo/picture/bounded_drawing.h"

#include <cmath>

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

namespace photo {

// Claims all features, so QPainter hands over transforms, brushes and paths as they are instead of
// emulating them. Lines, rectangles and ellipses have no override here: QPaintEngine's default
// versions turn them into the path and polygon calls below, where they are charged.
class BoundedPaintEngine : public QPaintEngine {
  public:
    BoundedPaintEngine(QImage& image, const DecodeGuard& guard, int64_t budget, bool dryRun)
        : QPaintEngine(AllFeatures),
          m_image(image),
          m_guard(guard),
          m_left(budget),
          m_dryRun(dryRun) {}

    // Opens the inner painter even for a dry run, since the cost estimates read its state. The
    // budget and outcome are not reset, so a second painting session goes on with what the first
    // one left.
    bool begin(QPaintDevice*) override { return m_painter.begin(&m_image); }
    bool end() override { return m_painter.end(); }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& s) override {
        const DirtyFlags dirty = s.state();
        // The transform goes before the clips, because setClipPath and setClipRegion read their
        // shapes in the coordinates in force at that moment.
        if (dirty & DirtyTransform) m_painter.setTransform(s.transform());
        if (dirty & DirtyPen) m_painter.setPen(s.pen());
        if (dirty & DirtyBrush) m_painter.setBrush(s.brush());
        if (dirty & DirtyBrushOrigin) m_painter.setBrushOrigin(s.brushOrigin());
        if (dirty & DirtyBackground) m_painter.setBackground(s.backgroundBrush());
        if (dirty & DirtyBackgroundMode) m_painter.setBackgroundMode(s.backgroundMode());
        if (dirty & DirtyFont) m_painter.setFont(s.font());
        if (dirty & DirtyHints) {
            // Setting hints to true only adds them, so all are cleared first; otherwise a hint the
            // caller has switched off would stay on.
            m_painter.setRenderHints(~QPainter::RenderHints(), false);
            m_painter.setRenderHints(s.renderHints(), true);
        }
        if (dirty & DirtyCompositionMode) m_painter.setCompositionMode(s.compositionMode());
        if (dirty & DirtyOpacity) m_painter.setOpacity(s.opacity());
        if (dirty & DirtyClipPath) m_painter.setClipPath(s.clipPath(), s.clipOperation());
        if (dirty & DirtyClipRegion) m_painter.setClipRegion(s.clipRegion(), s.clipOperation());
        if (dirty & DirtyClipEnabled) m_painter.setClipping(s.isClipEnabled());
    }

    void drawPath(const QPainterPath& path) override {
        if (Charge(EdgeLength(path))) Antialiased([&] { m_painter.drawPath(path); });
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        // This path serves only to measure the polygon; the drawing below uses the points
        // themselves.
        QPainterPath path;
        if (count > 0) path.moveTo(points[0]);
        for (int i = 1; i < count; ++i) path.lineTo(points[i]);
        if (!Charge(EdgeLength(path) + (mode == PolylineMode ? 0 : ClosingLength(points, count))))
            return;
        Antialiased([&] {
            switch (mode) {
                case PolylineMode:
                    m_painter.drawPolyline(points, count);
                    break;
                case ConvexMode:
                    m_painter.drawConvexPolygon(points, count);
                    break;
                case WindingMode:
                    m_painter.drawPolygon(points, count, Qt::WindingFill);
                    break;
                case OddEvenMode:
                    m_painter.drawPolygon(points, count, Qt::OddEvenFill);
                    break;
            }
        });
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        // Converted to real coordinates so that both overloads share one way of charging and
        // drawing.
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i) polygon << QPointF(points[i]);
        drawPolygon(polygon.constData(), count, mode);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        if (Charge(AreaCost(r))) m_painter.drawPixmap(r, pm, sr);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags flags) override {
        if (Charge(AreaCost(r))) m_painter.drawImage(r, image, sr, flags);
    }

    BoundedDrawing::Outcome Result() const { return m_outcome; }

  private:
    // Whether a call costing `cost` may be drawn, the cost taken from the budget.
    bool Charge(int64_t cost) {
        // The first refusal is final: with 100 left, a call of 60 passes, one of 50 is refused,
        // and a later one of 10 is refused too although 40 remain.
        if (m_outcome != BoundedDrawing::Outcome::Drawn) return false;
        switch (m_guard.Check()) {
            case DecodeGuard::Stop::Cancelled:
                m_outcome = BoundedDrawing::Outcome::Cancelled;
                return false;
            case DecodeGuard::Stop::TimedOut:
                m_outcome = BoundedDrawing::Outcome::TimedOut;
                return false;
            case DecodeGuard::Stop::None:
                break;
        }
        if (cost > m_left) {
            m_outcome = BoundedDrawing::Outcome::OverBudget;
            return false;
        }
        m_left -= cost;
        m_cost = cost;
        // A dry run keeps the outcome at Drawn while returning false, so Drawn then means that the
        // calls so far fit the budget.
        return !m_dryRun;
    }

    // Draws with antialiasing only when the call's edges are short enough for it.
    template <typename Draw>
    void Antialiased(Draw draw) {
        const bool on = m_painter.testRenderHint(QPainter::Antialiasing);
        // m_cost is the charge of the current call, so Charge must have accepted it just before.
        const bool off = on && m_cost > kAntialiasedEdgeLimit;
        if (off) m_painter.setRenderHint(QPainter::Antialiasing, false);
        draw();
        // Restored because updateState passes hints on only when they change; without this, later
        // short calls would also lose antialiasing.
        if (off) m_painter.setRenderHint(QPainter::Antialiasing, true);
    }

    // The pen's width in device pixels, when the pen draws at all.
    double PenWidth() const {
        const QPen pen = m_painter.pen();
        if (pen.style() == Qt::NoPen) return -1;
        const double w = pen.widthF() <= 0 || pen.isCosmetic() ? 1.0 : pen.widthF();
        // The root of the determinant is the mean scale: a pen 3 wide under a scale of 2 by 8
        // gives 3 * sqrt(16) = 12.
        return w * std::sqrt(std::abs(m_painter.transform().determinant()));
    }

    // What filling and stroking the outline through `device` costs: each segment's length plus
    // its height (the scan lines it crosses), and for the pen the outline of its width on both
    // sides. Curves are counted by their control points, which they never pass.
    int64_t SegmentCost(QPointF a, QPointF b) const {
        const QPointF d = m_painter.transform().map(b) - m_painter.transform().map(a);
        const double length = std::abs(d.x()) + std::abs(d.y());
        const double pen = PenWidth();
        const double fill = m_painter.brush().style() == Qt::NoBrush ? 0 : length;
        const double stroke = pen < 0 ? 0 : 2 * (length + pen);
        // From (0,0) to (30,40), untransformed, with a brush and a pen 2 wide: 70 to fill, 2 * 72
        // to stroke, plus 1, makes 215. The 1 makes even zero-length segments use up budget.
        return static_cast<int64_t>(std::min(fill + stroke + 1, 1e15));
    }

    int64_t EdgeLength(const QPainterPath& path) const {
        double total = 0;
        QPointF start, at;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isMoveTo()) {
                // A new subpath first closes the one before it, as filling does.
                if (i > 0) total += static_cast<double>(SegmentCost(at, start));
                start = at = e;
                continue;
            }
            total += static_cast<double>(SegmentCost(at, e));
            at = e;
        }
        // Closes the last subpath. With a brush and no pen, (0,0), (30,0), (30,40) costs 31 + 41 +
        // 71 = 143.
        total += static_cast<double>(SegmentCost(at, start));
        return static_cast<int64_t>(std::min(total, 1e15));
    }

    int64_t ClosingLength(const QPointF* points, int count) const {
        return count > 1 ? SegmentCost(points[count - 1], points[0]) : 0;
    }

    // A picture drawn costs the pixels it covers, counted as edges of their own.
    int64_t AreaCost(const QRectF& r) const {
        // Clipped to the image, so a picture drawn wholly outside it costs just 1, while 800 x 600
        // visible pixels cost 30001.
        const QRectF device = m_painter.transform().mapRect(r) & QRectF(m_image.rect());
        return static_cast<int64_t>(device.width() * device.height() / 16) + 1;
    }

    QImage& m_image;
    // Held by reference and asked at each charge, so the guard must outlive the engine.
    const DecodeGuard& m_guard;
    int64_t m_left;
    bool m_dryRun;
    int64_t m_cost = 0;
    QPainter m_painter;
    BoundedDrawing::Outcome m_outcome = BoundedDrawing::Outcome::Drawn;
};

BoundedDrawing::BoundedDrawing(QImage& image, const DecodeGuard& guard, int64_t budget, bool dryRun)
    : m_image(image),
      m_engine(std::make_unique<BoundedPaintEngine>(image, guard, budget, dryRun)) {}

// Defined here, where BoundedPaintEngine is complete, as the unique_ptr needs to delete it; the
// header only declares that class.
BoundedDrawing::~BoundedDrawing() = default;

QPaintEngine* BoundedDrawing::paintEngine() const { return m_engine.get(); }

BoundedDrawing::Outcome BoundedDrawing::Result() const { return m_engine->Result(); }

int BoundedDrawing::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return m_image.width();
        case PdmHeight:
            return m_image.height();
        case PdmWidthMM:
            return m_image.widthMM();
        case PdmHeightMM:
            return m_image.heightMM();
        case PdmNumColors:
            return m_image.colorCount();
        case PdmDepth:
            return m_image.depth();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_image.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_image.logicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The same ratio of 1 in Qt's fixed-point form; the two answers must agree.
            return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

}  // namespace photo
