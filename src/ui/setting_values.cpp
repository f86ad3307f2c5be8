/*
 * Converts settings between live values and the text stored for them, in pairs of a Format and a
 * Parse function. Parsers check the whole text before building a result, so a caller gets a
 * complete value or nullopt, never a partly filled one. The font and rectangle parsers reuse the
 * colour and integer ones for their fields. Quoting for the file is not done here.
 */
#include "ui/setting_values.h"

#include <cmath>

#include <QStringList>

namespace ui {
namespace {

// Sizes outside this range are not fonts anyone stored on purpose.
constexpr double kMinPoints = 1.0;
constexpr double kMaxPoints = 1000.0;

}  // namespace

QString FormatBool(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// Reads the words true and false in any case besides the digits that FormatBool writes. Other
// numbers, such as 2, are rejected and not taken as true.
std::optional<bool> ParseBool(const QString& text) {
    const QString t = text.trimmed();
    if (t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    return std::nullopt;
}

QString FormatInt(int value) { return QString::number(value); }

std::optional<int> ParseInt(const QString& text) {
    bool ok = false;
    // A fixed base 10 rejects a 0x prefix. Empty text and numbers outside the range of int also
    // clear `ok`.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

// The alpha channel is not stored; ParseColor gives an opaque colour.
QString FormatColor(const QColor& color) { return color.name(QColor::HexRgb); }

std::optional<QColor> ParseColor(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != 7 || t[0] != QLatin1Char('#')) return std::nullopt;
    bool ok = false;
    const uint rgb = t.mid(1).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    // Six hex digits leave the top byte, which is alpha in a QRgb, at zero; the mask fills it:
    // #ff8000 becomes 0xffff8000.
    return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u));
}

// A bold, underlined 10-point Arial in black gives "Arial;10;BU;#000000". Seventeen significant
// digits bring a double back exactly, so a size like 8.25 still compares equal after a round trip.
QString FormatFont(const FontSetting& font) {
    QString styles;
    if (font.font.bold()) styles += QLatin1Char('B');
    if (font.font.italic()) styles += QLatin1Char('I');
    if (font.font.underline()) styles += QLatin1Char('U');
    if (font.font.strikeOut()) styles += QLatin1Char('S');
    return font.font.family() + QLatin1Char(';') +
           QString::number(font.font.pointSizeF(), 'g', 17) + QLatin1Char(';') + styles +
           QLatin1Char(';') + FormatColor(font.color);
}

std::optional<FontSetting> ParseFont(const QString& text) {
    // A face name may itself contain semicolons, so fields are taken from the end:
    // "A;B;10;I;#000000" leaves "A;B" as the face. The order of the takeLast calls is therefore
    // fixed.
    QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() < 4) return std::nullopt;
    // The face is everything before the last three fields.
    const QString color = parts.takeLast();
    const QString styles = parts.takeLast();
    const QString size = parts.takeLast();
    const QString face = parts.join(QLatin1Char(';'));
    if (face.trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    const double points = size.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(points) || points < kMinPoints || points > kMaxPoints) {
        return std::nullopt;
    }
    for (QChar c : styles) {
        // One unknown letter, a space included, rejects the whole font. Order and repeats do not
        // matter, and an empty field means a plain style.
        if (!QStringLiteral("BIUS").contains(c)) return std::nullopt;
    }
    const std::optional<QColor> parsedColor = ParseColor(color);
    if (!parsedColor) return std::nullopt;
    FontSetting result;
    result.font.setFamily(face);
    result.font.setPointSizeF(points);
    result.font.setBold(styles.contains(QLatin1Char('B')));
    result.font.setItalic(styles.contains(QLatin1Char('I')));
    result.font.setUnderline(styles.contains(QLatin1Char('U')));
    result.font.setStrikeOut(styles.contains(QLatin1Char('S')));
    result.color = *parsedColor;
    return result;
}

// Right and bottom are one past the last pixel, unlike QRect::right(), which is one less: left 10
// and width 300 are written as 10 and 310.
QString FormatRect(const QRect& rect) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.left() + rect.width())
        .arg(rect.top() + rect.height());
}

std::optional<QRect> ParseRect(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) return std::nullopt;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> n = ParseInt(parts[i]);
        // Screen coordinates far beyond any desktop are damage, not a placement.
        if (!n || *n < -100000 || *n > 100000) return std::nullopt;
        v[i] = *n;
    }
    // Equal edges are accepted and give an empty rectangle. The limits above keep each difference
    // within 200000, so the subtraction cannot overflow.
    if (v[2] < v[0] || v[3] < v[1]) return std::nullopt;
    return QRect(QPoint(v[0], v[1]), QSize(v[2] - v[0], v[3] - v[1]));
}

}  // namespace ui
