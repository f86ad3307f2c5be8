#include "print/pages/page_setup_pass.h"

#include <algorithm>
#include <stdexcept>

#include "print/pages/margin_text.h"
#include "print/pages/page_recorder.h"

namespace print {
namespace {

// Characters the memo's document holds as a break between paragraphs or lines.
bool IsMemoBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator ||
           c == QChar::LineSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

// A radio group holds only the values it has a button for; any other value is left alone.
bool HasButton(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

QString LineFieldRoundTrip(const QString& text) { return text.left(kLineFieldMaxLength); }

QStringList MemoRoundTrip(const QStringList& lines) {
    const QString joined = lines.join(QLatin1Char('\n'));
    QString text;
    text.reserve(joined.size());
    for (qsizetype i = 0; i < joined.size(); ++i) {
        const QChar c = joined.at(i);
        if (c == QLatin1Char('\r') && i + 1 < joined.size() &&
            joined.at(i + 1) == QLatin1Char('\n')) {
            continue;  // CR LF is one break
        }
        if (IsMemoBreak(c)) {
            text += QLatin1Char('\n');
        } else if (c == QChar::Nbsp) {
            text += QLatin1Char(' ');
        } else {
            text += c;
        }
    }
    QStringList out = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    // A last line break does not start another line.
    if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
}

double MarginRoundTrip(double value, const QLocale& locale) {
    const QString shown = FormatMargin(value, locale);
    const std::optional<double> read = ParseMargin(shown, locale);
    if (!read) throw std::runtime_error(InvalidFloatMessage(shown).toStdString());
    return *read;
}

void LoadAndStorePageSetup(TPageRecorder& printer) {
    TTextOptions& o = printer.TextOptions();
    const QLocale locale;
    if (HasButton(printer.Units(), unInches, unCentimeters)) printer.SetUnits(printer.Units());
    o.MarginLeft = MarginRoundTrip(o.MarginLeft, locale);
    o.MarginTop = MarginRoundTrip(o.MarginTop, locale);
    o.MarginRight = MarginRoundTrip(o.MarginRight, locale);
    o.MarginBottom = MarginRoundTrip(o.MarginBottom, locale);
    // Orientation, positions, alignments, fonts and the check box come back as they went in.
    o.PageNumText = LineFieldRoundTrip(o.PageNumText);
    o.BlzOffset = std::clamp(o.BlzOffset, kMinBlzOffset, kMaxBlzOffset);
    o.datum = LineFieldRoundTrip(o.datum);
    o.Headers = MemoRoundTrip(o.Headers);
    o.HeaderMargin = MarginRoundTrip(o.HeaderMargin, locale);
    o.Footer = LineFieldRoundTrip(o.Footer);
    o.FooterMargin = MarginRoundTrip(o.FooterMargin, locale);
}

}  // namespace print
