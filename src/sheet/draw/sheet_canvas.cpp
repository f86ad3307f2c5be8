/*
 * Draws text, boxes, lines and pictures through a QPainter borrowed from the caller. Begin or
 * SwitchPainter must come first, since both end in ApplyFont, which sets the painter's font, the
 * two metrics and the table of measured texts that the text calls rely on. TextOut, TextRect,
 * TextOutFitted and DrawText all end in DrawTextRun. Between calls the painter carries the line
 * pen and the canvas brush; a method that changes either puts it back, so the calls can follow
 * each other in any order.
 */
#include "sheet/draw/sheet_canvas.h"

#include <algorithm>

#include <QImage>
#include <QPainter>

namespace sheet {
namespace {

// The size form of QRect is used because its corner form counts the last pixel as inside. Left 10
// and Right 30 give width 20, pixels 10 to 29.
QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

bool IsBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// A font's table of texts is dropped when it grows past this (a long walk through the family).
constexpr std::size_t kMaxShapedTexts = 4096;

// A fitted text is not made smaller than this part of its font: below it, it is cut instead.
constexpr qreal kMinFitScale = 0.5;

// Greedy line breaking of one paragraph between words.
void WrapParagraph(QStringView para, int width, const std::function<qreal(const QString&)>& measure,
                   std::vector<QString>& lines) {
    const qsizetype n = para.size();
    qsizetype pos = 0;
    do {
        qsizetype end = pos;
        qsizetype k = pos;
        qreal w = 0;
        while (k < n) {
            qsizetype j = k;
            // A word with the blanks before it; the first word of a line keeps no blanks
            // except at the start of the paragraph.
            while (j < n && para[j] == QLatin1Char(' ')) ++j;
            while (j < n && para[j] != QLatin1Char(' ')) ++j;
            const qreal next = w + measure(para.mid(k, j - k).toString());
            // The test on end lets the first word through whatever its width, so each round takes
            // at least one word and the outer loop ends.
            if (next > width && end > pos) break;
            w = next;
            end = j;
            k = j;
            // A first word wider than the line stays alone on it.
            if (w > width) break;
        }
        QStringView line = para.mid(pos, end - pos);
        while (!line.isEmpty() && line.back() == QLatin1Char(' ')) line.chop(1);
        lines.push_back(line.toString());
        pos = end;
        while (pos < n && para[pos] == QLatin1Char(' ')) ++pos;
    } while (pos < n);
}

}  // namespace

void SheetCanvas::Begin(QPainter* painter, const QColor& brush) {
    m_painter = painter;
    m_brush = brush;
    m_linePen = QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    m_penWidth = 1;
    m_minLineWidth = 0;
    m_fitTexts = false;
    m_groupFont.reset();
    m_font = painter->font();
    // Read before the line pen is set below, which would replace the caller's text colour with
    // black.
    m_textColor = painter->pen().color();
    m_painter->setPen(m_linePen);
    m_painter->setBrush(PainterBrush());
    m_painter->setBackgroundMode(Qt::TransparentMode);
    ApplyFont();
}

// The brush, line pen, minimum width and fitting state carry over from the page before. The
// metrics belong to a device, so ApplyFont has to run again for the new painter.
void SheetCanvas::SwitchPainter(QPainter* painter) {
    m_painter = painter;
    m_font = painter->font();
    m_textColor = painter->pen().color();
    m_painter->setPen(m_linePen);
    m_painter->setBrush(PainterBrush());
    m_painter->setBackgroundMode(Qt::TransparentMode);
    ApplyFont();
}

void SheetCanvas::SetFont(const QFont& font, const QColor& color) {
    m_font = font;
    m_textColor = color;
    ApplyFont();
}

void SheetCanvas::SetBold(bool bold) {
    if (m_font.bold() == bold) return;
    m_font.setBold(bold);
    ApplyFont();
}

void SheetCanvas::SetPlainStyle() {
    if (!m_font.bold() && !m_font.italic() && !m_font.underline() && !m_font.strikeOut()) return;
    m_font.setBold(false);
    m_font.setItalic(false);
    m_font.setUnderline(false);
    m_font.setStrikeOut(false);
    ApplyFont();
}

// Must follow every change of m_font or m_painter; otherwise widths and glyphs of one font would
// be used with another.
void SheetCanvas::ApplyFont() {
    m_painter->setFont(m_font);
    m_metrics.emplace(m_font, m_painter->device());
    m_metricsF.emplace(m_font, m_painter->device());
    // The device's resolution is part of the layout.
    const QString key =
        m_font.key() + QLatin1Char('@') + QString::number(m_painter->device()->logicalDpiY());
    // The pointer stays good while other fonts are added, as unordered_map does not move its
    // elements when it grows.
    m_current = &m_shaped[key];
    // Tables are cleared only here, so a reference from Lookup holds until the next ApplyFont. A
    // table can pass the limit while its font stays set.
    if (m_current->size() > kMaxShapedTexts) m_current->clear();
}

SheetCanvas::Shaped& SheetCanvas::Lookup(const QString& text) { return (*m_current)[text]; }

int SheetCanvas::TextWidth(const QString& text) {
    Shaped& s = Lookup(text);
    // -1 marks a width not measured yet; an empty text's 0 counts as measured.
    if (s.width < 0) s.width = m_metrics->horizontalAdvance(text);
    return s.width;
}

qreal SheetCanvas::ExactWidth(const QString& text) {
    Shaped& s = Lookup(text);
    if (s.exactWidth < 0) s.exactWidth = m_metricsF->horizontalAdvance(text);
    return s.exactWidth;
}

void SheetCanvas::SetPen(int width, bool dotted) {
    m_penWidth = width;
    // With a minimum of 3, a pen asked as 1 becomes 3 and one asked as 2 becomes 6.
    const int least = width >= 2 ? 2 * m_minLineWidth : m_minLineWidth;
    m_linePen.setWidth(std::max(width, least));
    m_linePen.setStyle(dotted ? Qt::DotLine : Qt::SolidLine);
    m_painter->setPen(m_linePen);
}

void SheetCanvas::SetMinimumLineWidth(int pixels) {
    m_minLineWidth = std::max(pixels, 0);
    // Starts from the width as asked, not the widened one, so repeated calls do not add up and a
    // minimum of 0 brings the asked width back.
    SetPen(m_penWidth, m_linePen.style() == Qt::DotLine);
}

void SheetCanvas::DrawTextRun(int x, int y, const QString& text) {
    Shaped& s = Lookup(text);
    if (s.width < 0) s.width = m_metrics->horizontalAdvance(text);
    if (!s.glyphs) {
        s.glyphs.emplace(text);
        s.glyphs->setTextFormat(Qt::PlainText);
        s.glyphs->setPerformanceHint(QStaticText::AggressiveCaching);
        // Laid out for m_font, which is also the painter's font since ApplyFont; the table is per
        // font, so the glyphs can be reused.
        s.glyphs->prepare(QTransform(), m_font);
    }
    // Windows draws text on an opaque background of the brush colour: the text's cell.
    if (Fills()) m_painter->fillRect(QRect(x, y, s.width, TextHeight()), m_brush);
    m_painter->setPen(m_textColor);
    m_painter->drawStaticText(QPoint(x, y), *s.glyphs);
    // Lines and frames draw with whatever pen the painter holds, so the text colour must not stay
    // behind.
    m_painter->setPen(m_linePen);
}

void SheetCanvas::TextOut(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    DrawTextRun(x, y, text);
}

void SheetCanvas::TextRect(const TRect& clip, int x, int y, const QString& text) {
    if (clip.IsEmpty()) return;
    // The whole clip is filled, even for an empty text; DrawTextRun fills only the text's own
    // cell.
    FillRect(clip);
    m_painter->save();
    m_painter->setClipRect(ToQRect(clip), Qt::IntersectClip);
    // A group's font goes first, so a short text in the group is drawn as small as the widest one.
    if (m_groupFont) {
        DrawTextRunIn(*m_groupFont, x, y, text);
    } else if (const std::optional<QFont> fitted = FittedFont(FitRoom(clip, x), {text})) {
        DrawTextRunIn(*fitted, x, y, text);
    } else {
        DrawTextRun(x, y, text);
    }
    m_painter->restore();
}

void SheetCanvas::BeginFittedGroup(const TRect& clip, int x, const std::vector<QString>& texts) {
    m_groupFont.reset();
    if (clip.IsEmpty()) return;
    // Holds a copy of the canvas font in the smaller size, so a later SetFont does not alter it.
    // When none is found, TextRect judges each text by itself.
    m_groupFont = FittedFont(FitRoom(clip, x), texts);
}

void SheetCanvas::EndFittedGroup() { m_groupFont.reset(); }

int SheetCanvas::FitRoom(const TRect& clip, int x) const {
    // A fitted text also keeps clear of the outline around the clip, whose line reaches half
    // the pen's width inside.
    return clip.Right - x - m_linePen.width() / 2;
}

bool SheetCanvas::TextOutFitted(int x, int y, int room, const QString& text) {
    if (text.isEmpty()) return true;
    if (ExactWidth(text) <= room) {
        DrawTextRun(x, y, text);
        return true;
    }
    const std::optional<QFont> fitted = FontToFit(room, {text});
    // A text that fits was drawn above, so no font here means the room is too small even at half
    // size.
    if (!fitted) return false;
    DrawTextRunIn(*fitted, x, y, text);
    return true;
}

std::optional<QFont> SheetCanvas::FittedFont(int room, const std::vector<QString>& texts) {
    if (!m_fitTexts) return std::nullopt;
    return FontToFit(room, texts);
}

std::optional<QFont> SheetCanvas::FontToFit(int room, const std::vector<QString>& texts) {
    if (room <= 0) return std::nullopt;
    qreal widest = 0;
    for (const QString& text : texts) widest = std::max(widest, ExactWidth(text));
    if (widest <= room) return std::nullopt;
    const QFont full = m_font;
    // A font sized in pixels reports a point size of -1, so its size is read and set in pixels
    // instead.
    const bool points = full.pointSizeF() > 0;
    const qreal size = points ? full.pointSizeF() : full.pixelSize();
    // Room 150 for a widest text of 200 gives 0.75, so 10 points become 7.5. If that still
    // measures 153, the next scale is 0.75 * 150 / 153 * 0.999, about 0.735. Room 80 gives 0.4,
    // and the loop does not run at all.
    qreal scale = room / widest;
    QFont fitted = full;
    // Sizes do not scale widths exactly (hinting, rounding): shrink again until all fit.
    for (int tries = 0; tries < 4 && scale >= kMinFitScale; ++tries) {
        if (points) {
            fitted.setPointSizeF(size * scale);
        } else {
            fitted.setPixelSize(std::max(1, static_cast<int>(size * scale)));
        }
        // Measured with local metrics, so trying sizes leaves the canvas font and its tables
        // alone.
        const QFontMetricsF metrics(fitted, m_painter->device());
        qreal width = 0;
        for (const QString& text : texts) width = std::max(width, metrics.horizontalAdvance(text));
        if (width <= room) break;
        // A hair under the ratio, so the next size does not land on the same width.
        scale *= room / width * 0.999;
    }
    // Less than half the size is unreadable: such a text is cut as on the screen.
    if (scale < kMinFitScale) return std::nullopt;
    return fitted;
}

void SheetCanvas::DrawTextRunIn(const QFont& font, int x, int y, const QString& text) {
    const QFont full = m_font;
    // Taken before the switch, as ApplyFont replaces the metrics. With ascents of 12 and 9 the
    // smaller text starts 3 pixels lower.
    const int ascent = m_metrics->ascent();
    m_font = font;
    ApplyFont();
    // On the baseline the text has in the canvas font.
    DrawTextRun(x, y + ascent - m_metrics->ascent(), text);
    m_font = full;
    ApplyFont();
}

std::vector<QString> SheetCanvas::BreakLines(const QString& text, int width,
                                             const QFontMetrics& metrics, unsigned flags) {
    const QFontMetricsF exact(metrics);
    return BreakLines(
        text, width, [&exact](const QString& t) { return exact.horizontalAdvance(t); }, flags);
}

std::vector<QString> SheetCanvas::BreakLines(const QString& text, int width,
                                             const std::function<qreal(const QString&)>& measure,
                                             unsigned flags) {
    std::vector<QString> lines;
    if (text.isEmpty()) return lines;
    if (flags & kSingleLine) {
        lines.push_back(text);
        return lines;
    }
    const QStringView all(text);
    qsizetype start = 0;
    // "a\n\nb" gives "a", an empty line and "b"; "a\n" gives only "a".
    while (start < all.size()) {
        qsizetype end = start;
        while (end < all.size() && !IsBreak(all[end])) ++end;
        const QStringView para = all.mid(start, end - start);
        if (flags & kWordBreak) {
            WrapParagraph(para, width, measure, lines);
        } else {
            lines.push_back(para.toString());
        }
        // CR LF is one break; a break at the very end opens no further line.
        if (end < all.size() && all[end] == QLatin1Char('\r') && end + 1 < all.size() &&
            all[end + 1] == QLatin1Char('\n')) {
            ++end;
        }
        start = end + 1;
    }
    return lines;
}

int SheetCanvas::DrawText(const QString& text, const TRect& r, unsigned flags) {
    const std::vector<QString> lines = BreakLines(
        text, r.Right - r.Left, [this](const QString& t) { return ExactWidth(t); }, flags);
    // Lines are broken by exact widths but placed by whole-pixel ones.
    const int lineHeight = TextHeight() + ((flags & kExternalLeading) ? ExternalLeading() : 0);
    const int height = static_cast<int>(lines.size()) * lineHeight;
    // Measuring stops before the painter is touched, yet the width of r has already decided the
    // breaks. The height counts all lines, also those that drawing would cut off.
    if ((flags & kCalcRect) || r.IsEmpty() || lines.empty()) return height;
    m_painter->save();
    m_painter->setClipRect(ToQRect(r), Qt::IntersectClip);
    int y = r.Top;
    for (const QString& line : lines) {
        if (y >= r.Bottom) break;
        int x = r.Left;
        if (flags & (kCenter | kRight)) {
            // Negative for a line wider than r: 130 in 100 gives -30, so a centred line starts 15
            // pixels left of r and is cut at both ends, a right-aligned one at its left. Centring
            // wins when both flags are set.
            const int free = r.Right - r.Left - TextWidth(line);
            x += (flags & kCenter) ? free / 2 : free;
        }
        if (!line.isEmpty()) DrawTextRun(x, y, line);
        y += lineHeight;
    }
    m_painter->restore();
    return height;
}

void SheetCanvas::FillRect(const TRect& r) {
    if (r.IsEmpty() || !Fills()) return;
    m_painter->fillRect(ToQRect(r), m_brush);
}

void SheetCanvas::Rectangle(const TRect& r) {
    // Sorting the sides lets an inverted rectangle be drawn like an upright one, unlike in
    // FillRect, which skips it.
    const int left = std::min(r.Left, r.Right), right = std::max(r.Left, r.Right);
    const int top = std::min(r.Top, r.Bottom), bottom = std::max(r.Top, r.Bottom);
    if (right - left < 2 || bottom - top < 2) return;
    m_painter->setBrush(PainterBrush());
    // drawRect with a 1-pixel pen covers one pixel more than the size it is given, so sides 10 and
    // 20 are passed as width 9 and cover pixels 10 to 19.
    m_painter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void SheetCanvas::Frame(const TRect& r) {
    const int left = std::min(r.Left, r.Right), right = std::max(r.Left, r.Right);
    const int top = std::min(r.Top, r.Bottom), bottom = std::max(r.Top, r.Bottom);
    if (right - left < 2 || bottom - top < 2) return;
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    // Puts the canvas brush back for later shapes.
    m_painter->setBrush(PainterBrush());
}

void SheetCanvas::Polyline(std::initializer_list<QPoint> points) {
    m_painter->drawPolyline(points.begin(), static_cast<int>(points.size()));
}

void SheetCanvas::Line(int x1, int y1, int x2, int y2) { m_painter->drawLine(x1, y1, x2, y2); }

void SheetCanvas::StretchDraw(const TRect& r, const QImage& image) {
    if (r.IsEmpty() || image.isNull()) return;
    m_painter->drawImage(ToQRect(r), image);
}

}  // namespace sheet
