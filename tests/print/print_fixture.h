// Shared pieces of the printing tests: a PDF reference printer of known paper and resolution,
// and a painting probe that replays a recorded page and keeps what was drawn.
#pragma once

#include <climits>
#include <memory>
#include <vector>

#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPrinter>

#include "dbf/date_format.h"
#include "print/pages/page_picture.h"

namespace printtest {

// The day the printing tests print on, and how a page writes it (the program's short date
// format).
inline QDate PrintingDay() { return QDate(2027, 1, 2); }
inline QString PrintingDayText() {
    return PrintingDay().toString(QString::fromStdString(dbf::EngineDates().shortDateFormat));
}

// A PDF printer with the given paper, resolution and margins (millimetres).
inline std::unique_ptr<QPrinter> MakePdfPrinter(QPageSize::PageSizeId paper = QPageSize::A4,
                                                int dpi = 600, double marginMm = 0) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setResolution(dpi);
    p->setPageSize(QPageSize(paper));
    p->setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
    return p;
}

struct TextRun {
    QString text;
    QPointF baseline;  // in recorded page pixels
    QFont font;
    QColor color;
};

struct ProbeRect {
    QRectF rect;
    QColor pen;
    bool outlined;  // drawn with a pen (a frame), not only filled
};

// Records text runs and rectangles as they are replayed, in the page's own pixels.
class ProbeEngine : public QPaintEngine {
  public:
    ProbeEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& s) override {
        if (s.state() & QPaintEngine::DirtyTransform) m_transform = s.transform();
        if (s.state() & QPaintEngine::DirtyPen) m_pen = s.pen();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& ti) override {
        texts.push_back({ti.text(), m_transform.map(p), ti.font(), m_pen.color()});
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            this->rects.push_back({m_transform.mapRect(rects[i]), m_pen.color(), Outlined()});
        }
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            this->rects.push_back(
                {m_transform.mapRect(QRectF(rects[i])), m_pen.color(), Outlined()});
        }
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        std::vector<QPointF> line;
        for (int i = 0; i < count; ++i) line.push_back(m_transform.map(points[i]));
        lines.push_back(line);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        std::vector<QPointF> p(points, points + count);
        drawPolygon(p.data(), count, mode);
    }
    void drawLines(const QLineF* l, int count) override {
        for (int i = 0; i < count; ++i) {
            lines.push_back({m_transform.map(l[i].p1()), m_transform.map(l[i].p2())});
        }
    }
    void drawLines(const QLine* l, int count) override {
        for (int i = 0; i < count; ++i) {
            lines.push_back(
                {m_transform.map(QPointF(l[i].p1())), m_transform.map(QPointF(l[i].p2()))});
        }
    }
    // Outlines wider than a pixel come as paths; their bounds stand for the rectangle.
    void drawPath(const QPainterPath& path) override {
        rects.push_back({m_transform.map(path).boundingRect(), m_pen.color(), Outlined()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<TextRun> texts;
    std::vector<ProbeRect> rects;
    std::vector<std::vector<QPointF>> lines;  // polylines and single lines

  private:
    bool Outlined() const { return m_pen.style() != Qt::NoPen; }
    QTransform m_transform;
    QPen m_pen;
};

// A device at the resolution pictures are measured in, so a replay maps page pixels 1:1.
class ProbeDevice : public QPaintDevice {
  public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    ProbeEngine& Engine() { return m_engine; }

  protected:
    int metric(PaintDeviceMetric m) const override {
        const QPicture reference;
        switch (m) {
            case PdmWidth:
            case PdmHeight:
                return 100000;
            case PdmDpiX:
            case PdmPhysicalDpiX:
                return reference.logicalDpiX();
            case PdmDpiY:
            case PdmPhysicalDpiY:
                return reference.logicalDpiY();
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            default:
                return 0;
        }
    }

  private:
    mutable ProbeEngine m_engine;
};

struct Probed {
    std::vector<TextRun> texts;
    std::vector<ProbeRect> rects;
    std::vector<std::vector<QPointF>> lines;
    // The runs of `text`.
    std::vector<TextRun> Find(const QString& text) const {
        std::vector<TextRun> out;
        for (const TextRun& r : texts) {
            if (r.text == text) out.push_back(r);
        }
        return out;
    }
};

// What page `page` draws, in its own pixels.
inline Probed Probe(const QPicture& page) {
    ProbeDevice device;
    {
        QPainter painter(&device);
        print::DrawPagePicture(painter, page, 1.0, 1.0);
    }
    return {device.Engine().texts, device.Engine().rects, device.Engine().lines};
}

// Metrics of `font` on a page recorded at `dpi`.
inline QFontMetrics PageMetrics(const QFont& font, int dpi) {
    print::PagePicture page(dpi, dpi, 1000, 1000);
    return QFontMetrics(font, &page);
}

}  // namespace printtest
