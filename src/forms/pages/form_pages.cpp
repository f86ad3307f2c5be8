/*
 * Lays a publication form out as text on a recorder's pages. LayOutFormOnPages picks a font, an
 * indent, the space above and the room wanted from each paragraph's kind, and hands the runs to
 * PageWriter, which wraps them into lines and keeps the vertical position on the current page. The
 * document must be begun before a PageWriter is made, since its constructor takes the page's
 * painter. Finish must follow the last paragraph, because a page break decorates just the page it
 * leaves.
 */
#include "forms/pages/form_pages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "print/pages/page_recorder.h"
#include "ui/ansi_qt.h"

namespace forms {

namespace {

using family::forms::Paragraph;

// Writes paragraphs down the pages' body, starting a page where the next line does not fit.
class PageWriter {
  public:
    explicit PageWriter(print::TPageRecorder& printer) : m_printer(printer) {
        const print::TTextOptions& o = printer.TextOptions();
        m_left = printer.UnitToPixelsX(o.MarginLeft);
        m_right = printer.PageWidth() - printer.UnitToPixelsX(o.MarginRight);
        m_top = printer.UnitToPixelsY(o.MarginTop);
        m_bottom = printer.PageHeight() - printer.UnitToPixelsY(o.MarginBottom);
        // Wide margins could meet or cross, so the body is at least 100 pixels each way: left 500
        // and right 450 give right 600.
        if (m_right <= m_left + 100) m_right = m_left + 100;
        if (m_bottom <= m_top + 100) m_bottom = m_top + 100;
        m_body = o.BodyFont.font;
        m_color = o.BodyFont.color;
        m_painter = printer.PageCanvas();
        m_y = m_top;
    }

    // One paragraph: `runs` with their bold marks, indented by `indent` pixels, with `space`
    // pixels above it; `keep` lines of room are wanted below a heading.
    void Write(const std::vector<family::forms::Run>& runs, const QFont& font, int indent,
               double space, int keep = 1) {
        QString text;
        QList<QTextLayout::FormatRange> formats;
        for (const family::forms::Run& run : runs) {
            const QString piece = ui::FromAnsi(run.text);
            if (run.bold) {
                QTextLayout::FormatRange range;
                // Counted in the converted text: "12. " followed by a bold "Jan" gives start 4 and
                // length 3.
                range.start = static_cast<int>(text.size());
                range.length = static_cast<int>(piece.size());
                range.format.setFontWeight(QFont::Bold);
                formats.append(range);
            }
            text += piece;
        }
        QTextLayout layout(text, font, m_painter->device());
        layout.setFormats(formats);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const double width = m_right - m_left - indent;
        // A hanging indent: the lines after the first start under the text after the number.
        const double hang = QFontMetricsF(font, m_painter->device()).horizontalAdvance("000. ");
        layout.beginLayout();
        double height = 0;
        for (int i = 0;; ++i) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            const double lead = i == 0 ? 0 : hang;
            // The width loses what the position gains, so right edges agree: with width 500 and
            // hang 30 the first line is 500 wide at 0, the others 470 at 30. Setting the width
            // lays the line out, so it comes before height() is read.
            line.setLineWidth(width - lead);
            line.setPosition(QPointF(lead, height));
            height += line.height();
        }
        layout.endLayout();
        const double lineHeight = layout.lineCount() > 0 ? layout.lineAt(0).height() : 0;
        // The space separates paragraphs, so one that starts at the top of a page gets none.
        if (m_y > m_top) m_y += space;
        // With line height 20, keep 4 and bottom 1000, a paragraph that would start below 920
        // moves to the next page.
        if (m_y + lineHeight * keep > m_bottom) NextPage();
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine line = layout.lineAt(i);
            if (m_y + line.height() > m_bottom) NextPage();
            // draw() adds the line's own y in the layout, so it is taken off here. A line at 40
            // that lands at m_y 72 after a page break is drawn from 32.
            const QPointF at(m_left + indent, m_y - line.y());
            m_painter->setPen(m_color);
            line.draw(m_painter, at);
            m_y += line.height();
        }
    }

    void Finish() { m_printer.DrawPageDecorations(m_printer.PageCount()); }

  private:
    void NextPage() {
        // The page being left is decorated while it is still the last one. The painter is fetched
        // again afterwards, as later lines belong on the new page's canvas.
        m_printer.DrawPageDecorations(m_printer.PageCount());
        m_printer.NewPage();
        m_painter = m_printer.PageCanvas();
        m_y = m_top;
    }

    print::TPageRecorder& m_printer;
    QPainter* m_painter = nullptr;
    QFont m_body;
    QColor m_color;
    int m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    double m_y = 0;
};

}  // namespace

int LayOutFormOnPages(const family::forms::Form& form, print::TPageRecorder& printer) {
    // The title heads every page.
    QStringList headers;
    for (const Paragraph& p : form.paragraphs) {
        if (p.kind == Paragraph::kTitle) headers.append(ui::FromAnsi(p.Text()));
    }
    printer.TextOptions().Headers = headers;
    printer.BeginDoc();
    try {
        PageWriter writer(printer);
        const QFont body = printer.TextOptions().BodyFont.font;
        QFont heading = body;
        heading.setBold(true);
        heading.setPointSizeF(body.pointSizeF() * 1.3);
        QFont small = body;
        small.setItalic(true);
        const int indent =
            printer.UnitToPixelsX(printer.Units() == print::unCentimeters ? 0.8 : 0.3);
        const double gap = QFontMetricsF(body, printer.PageCanvas()->device()).height() / 2;
        for (const Paragraph& p : form.paragraphs) {
            switch (p.kind) {
                case Paragraph::kTitle:
                    // Already in the page headers, so not repeated in the body.
                    break;
                case Paragraph::kHeading:
                    writer.Write(p.runs, heading, 0, 2 * gap, 4);
                    break;
                case Paragraph::kPerson:
                    writer.Write(p.runs, body, 0, gap, 2);
                    break;
                case Paragraph::kSpouse:
                case Paragraph::kChildren:
                    writer.Write(p.runs, body, 0, 0);
                    break;
                case Paragraph::kChild:
                    writer.Write(p.runs, body, indent, 0);
                    break;
                case Paragraph::kCount:
                case Paragraph::kNote:
                    writer.Write(p.runs, small, 0, gap / 2);
                    break;
            }
        }
        if (!form.index.empty()) {
            writer.Write({{"Index van namen"}}, heading, 0, 2 * gap, 4);
            for (const family::forms::IndexEntry& e : form.index) {
                std::string numbers;
                // The numbers "3" and "17" become "3, 17", after the bold name and two spaces.
                for (const std::string& n : e.numbers) numbers += (numbers.empty() ? "" : ", ") + n;
                writer.Write({{e.name, true}, {"  " + numbers}}, body, 0, 0);
            }
        }
        writer.Finish();
    } catch (...) {
        // An exception on the way still ends the document before it goes on to the caller.
        printer.EndDoc();
        throw;
    }
    printer.EndDoc();
    return printer.PageCount();
}

}  // namespace forms
