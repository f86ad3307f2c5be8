// SheetCanvas: the handful of Windows canvas calls the sheet is drawn with (text height of "L",
// text width, TextOut, TextRect, DrawText with word break and external leading, rectangles,
// polylines, stretched pictures), mapped once onto QPainter and QFontMetrics. Every sheet
// drawing step goes through it, so the widget, a QImage, a recorded page and a printer are
// drawn by the same code.
//
// Coordinates are integer pixels of the painter's device (logical pixels on a HiDPI screen).
// Rectangles are TRect: Right and Bottom lie just outside.
//
// The sheet is rebuilt on every paint with mostly the same texts, so the canvas keeps each
// text's width and laid-out glyphs per font (shaping is the larger part of drawing); what is
// drawn is the same as without them.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPen>
#include <QPoint>
#include <QStaticText>
#include <QString>

#include "sheet/draw/sheet_rect.h"

class QImage;
class QPainter;

namespace sheet {

class SheetCanvas {
  public:
    // DrawText flags.
    enum : unsigned {
        kWordBreak = 1u << 0,        // break lines between words at the rectangle's width
        kExternalLeading = 1u << 1,  // lines are the font's height plus its external leading
        kCenter = 1u << 2,           // each line centred
        kRight = 1u << 3,            // each line right-aligned
        kSingleLine = 1u << 4,       // one line, line breaks not interpreted
        kCalcRect = 1u << 5,         // measure only
    };

    // Draws on `painter` from now on; takes over its font. `brush` is the canvas brush: box
    // interiors, opaque text backgrounds and fills; a transparent brush is the clear brush of a
    // printed page, which fills nothing. Ends the printed-page rules below.
    void Begin(QPainter* painter, const QColor& brush);
    // A new page's painter: its font and pen colour carry on as the canvas font.
    void SwitchPainter(QPainter* painter);
    QPainter* Painter() const { return m_painter; }

    // The canvas font and its colour (the colour of text; lines stay black).
    void SetFont(const QFont& font, const QColor& color);
    const QFont& Font() const { return m_font; }
    const QColor& TextColor() const { return m_textColor; }
    void SetBold(bool bold);
    // Clears bold, italic, underline and strike-out.
    void SetPlainStyle();

    // The pen of lines and frames: `width` pixels, solid or dotted.
    void SetPen(int width, bool dotted = false);

    // Printed pages: a line is never thinner than `pixels` device pixels, and a heavy one
    // (asked 2 or wider) never thinner than twice that, so outlines stay on paper and in a
    // reduced preview. 0 (the default after Begin) keeps the widths as asked.
    void SetMinimumLineWidth(int pixels);
    // Printed pages: a TextRect text wider than the room left in its clip (less half the pen's
    // width, the part of an outline that reaches inside) is drawn in a smaller size of the font
    // that fits, measured with the device's metrics, down to half the size; the baseline stays.
    // Off after Begin.
    void SetFitTextsToClip(bool on) { m_fitTexts = on; }
    // Printed pages: the TextRect texts of one box in one size. Until EndFittedGroup, TextRect
    // draws in the size in which the widest of `texts` fits the room at `x` in `clip` (as above),
    // whichever text it draws, or in the canvas font when they all fit or fitting is off.
    void BeginFittedGroup(const TRect& clip, int x, const std::vector<QString>& texts);
    void EndFittedGroup();

    // Height of "L": the font's height without external leading.
    int TextHeight() const { return m_metrics->height(); }
    int ExternalLeading() const { return m_metrics->leading(); }
    int TextWidth(const QString& text);

    // Text with its cell's top-left at (x, y), on the brush colour.
    void TextOut(int x, int y, const QString& text);
    // Text with its cell's top-left at (x, y), in the largest size of the font down to half in
    // which it is at most `room` pixels wide, on the font's baseline. Returns false, drawing
    // nothing, when even half the size is wider.
    bool TextOutFitted(int x, int y, int room, const QString& text);
    // Fills `clip` with the brush and writes text at (x, y) cut at `clip`.
    void TextRect(const TRect& clip, int x, int y, const QString& text);
    // Draws `text` in `r` (cut at r) with the flags; returns its height. CR, LF and CR LF break
    // lines unless kSingleLine; with kWordBreak a word that does not fit moves to the next line
    // (a single word wider than r stays whole and is cut). Empty text has height 0.
    int DrawText(const QString& text, const TRect& r, unsigned flags);

    void FillRect(const TRect& r);
    // Outline with the pen, interior with the brush.
    void Rectangle(const TRect& r);
    // Closed outline with the pen, nothing filled.
    void Frame(const TRect& r);
    void Polyline(std::initializer_list<QPoint> points);
    void Line(int x1, int y1, int x2, int y2);
    // The picture stretched over `r`, aspect ratio not kept.
    void StretchDraw(const TRect& r, const QImage& image);

    // The lines DrawText makes of `text` in `width` pixels with these flags. A line's width is
    // the sum of its words' widths (each with the blanks before it), as `measure` gives them.
    static std::vector<QString> BreakLines(const QString& text, int width,
                                           const std::function<qreal(const QString&)>& measure,
                                           unsigned flags);
    static std::vector<QString> BreakLines(const QString& text, int width,
                                           const QFontMetrics& metrics, unsigned flags);

  private:
    struct Shaped {
        int width = -1;
        qreal exactWidth = -1;
        std::optional<QStaticText> glyphs;
    };
    void ApplyFont();
    Shaped& Lookup(const QString& text);
    qreal ExactWidth(const QString& text);
    // The text's cell on the brush colour, then the text in the font colour.
    void DrawTextRun(int x, int y, const QString& text);
    // The room a TextRect text at `x` has in `clip`.
    int FitRoom(const TRect& clip, int x) const;
    // FontToFit when fitting is on, else none.
    std::optional<QFont> FittedFont(int room, const std::vector<QString>& texts);
    // The largest smaller size of the canvas font in which every one of `texts` fits in `room`
    // pixels; none when they fit already or would need less than half the size.
    std::optional<QFont> FontToFit(int room, const std::vector<QString>& texts);
    // The text at (x, y) in `font`, on the canvas font's baseline.
    void DrawTextRunIn(const QFont& font, int x, int y, const QString& text);
    bool Fills() const { return m_brush.alpha() != 0; }
    QBrush PainterBrush() const { return Fills() ? QBrush(m_brush) : QBrush(Qt::NoBrush); }

    QPainter* m_painter = nullptr;
    QColor m_brush = Qt::white;
    QFont m_font;
    QColor m_textColor = Qt::black;
    QPen m_linePen;
    int m_penWidth = 1;  // as asked, before the minimum
    int m_minLineWidth = 0;
    bool m_fitTexts = false;
    std::optional<QFont> m_groupFont;  // between BeginFittedGroup and EndFittedGroup
    std::optional<QFontMetrics> m_metrics;
    std::optional<QFontMetricsF> m_metricsF;
    // Per font (by QFont::key), the texts met so far; the current font's table.
    std::unordered_map<QString, std::unordered_map<QString, Shaped>> m_shaped;
    std::unordered_map<QString, Shaped>* m_current = nullptr;
};

}  // namespace sheet
