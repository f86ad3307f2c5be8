// Text forms of the values the settings file keeps (fonts, colours, flags, numbers, placement
// rectangles). Parsing never trusts the file: a value that does not parse gives nullopt and the
// caller keeps its default.
#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

namespace ui {

// A font as the windows use it: face, size in points (fractions kept), style, and its colour.
struct FontSetting {
    QFont font;
    QColor color = Qt::black;
    bool operator==(const FontSetting& o) const {
        return font.family() == o.font.family() && font.pointSizeF() == o.font.pointSizeF() &&
               font.bold() == o.font.bold() && font.italic() == o.font.italic() &&
               font.underline() == o.font.underline() && font.strikeOut() == o.font.strikeOut() &&
               color == o.color;
    }
};

QString FormatBool(bool value);
std::optional<bool> ParseBool(const QString& text);

QString FormatInt(int value);
std::optional<int> ParseInt(const QString& text);

// "#rrggbb".
QString FormatColor(const QColor& color);
std::optional<QColor> ParseColor(const QString& text);

// "face;points;styles;#rrggbb", styles a subset of "BIUS" in that order.
QString FormatFont(const FontSetting& font);
std::optional<FontSetting> ParseFont(const QString& text);

// "left,top,right,bottom".
QString FormatRect(const QRect& rect);
std::optional<QRect> ParseRect(const QString& text);

}  // namespace ui
