// Margins as the page set-up dialog shows and reads them: text in the user's locale.
#pragma once

#include <optional>

#include <QLocale>
#include <QString>

namespace print {

// Margins in the form "%1.3n": three decimals and thousands separators of `locale`.
QString FormatMargin(double value, const QLocale& locale);
// A number in the user's locale; nullopt for anything else.
std::optional<double> ParseMargin(const QString& text, const QLocale& locale);
// The message of a margin text that is not a number.
QString InvalidFloatMessage(const QString& text);

}  // namespace print
