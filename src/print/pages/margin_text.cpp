/*
 * Turns margins into text with three decimals and back, by the rules of the locale given, and
 * refuses text that gives no finite number; 2.5 becomes "2,500" in a Dutch locale.
 */
#include "print/pages/margin_text.h"

#include <cmath>

namespace print {

QString FormatMargin(double value, const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    return l.toString(value, 'f', 3);
}

std::optional<double> ParseMargin(const QString& text, const QLocale& locale) {
    bool ok = false;
    const double v = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString InvalidFloatMessage(const QString& text) {
    return QStringLiteral("'%1' is geen geldig getal").arg(text);
}

}  // namespace print
