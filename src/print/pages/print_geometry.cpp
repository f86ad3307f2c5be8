/*
 * Turns lengths into pixels, finds where an aligned text starts, and gives a page its printed
 * number. The functions share no state and keep nothing between calls. PageNumber adds the offset,
 * and its sum goes both to PageNumAlignFor, which looks at its parity, and to FormatPageNumber,
 * which turns it into text or gives nothing when the pattern cannot be used.
 */
#include "print/pages/print_geometry.h"

#include <cmath>
#include <cstdint>

namespace print {
namespace {

// Widths and precisions beyond this are damage, not a layout.
constexpr int kMaxFormatWidth = 4096;

}  // namespace

int UnitToPixels(int pixelsPerInch, double length, double unitFactor) {
    const double v = pixelsPerInch * length / unitFactor;
    if (!std::isfinite(v)) return 0;
    if (v >= kMaxPagePixels) return kMaxPagePixels;
    if (v <= -kMaxPagePixels) return -kMaxPagePixels;
    // The default floating-point rounding mode rounds half to even.
    return static_cast<int>(std::nearbyint(v));
}

int AlignedTextX(int alignment, int pageWidth, int leftMarginPixels, int rightMarginPixels,
                 int textWidth) {
    switch (alignment) {
        case taLeftJustify:
            return leftMarginPixels;
        case taRightJustify:
            return pageWidth - rightMarginPixels - textWidth;
        case taCenter:
            // The margins play no part here, and the halves are cut separately: a page of 100 and
            // a text of 51 give 50 - 25 = 25.
            return pageWidth / 2 - textWidth / 2;
        default:
            return 0;
    }
}

int PageNumber(int page, int blzOffset) {
    // Signed overflow is undefined, so the sum is made unsigned: 2147483647 + 1 comes back as
    // -2147483648.
    return static_cast<int>(static_cast<uint32_t>(page) + static_cast<uint32_t>(blzOffset));
}

TAlignment PageNumAlignFor(TWaar waar, int n) {
    // Negative numbers work too: -3 % 2 is -1, not 0, so -3 counts as odd.
    const bool even = n % 2 == 0;
    switch (waar) {
        case twLinks:
            return taLeftJustify;
        case twRechts:
            return taRightJustify;
        case twMidden:
            return taCenter;
        case twEven_Links:
            return even ? taRightJustify : taLeftJustify;
        case twEven_Rechts:
            return even ? taLeftJustify : taRightJustify;
    }
    return taLeftJustify;
}

std::optional<QString> FormatPageNumber(const QString& pattern, int n) {
    QString out;
    bool argumentUsed = false;
    const qsizetype size = pattern.size();
    qsizetype i = 0;
    // What readNumber gives instead of a number: no digits there, or more than kMaxFormatWidth.
    constexpr int kNoNumber = -1;
    constexpr int kNumberTooLarge = -2;
    // Reads a run of digits as a number up to kMaxFormatWidth.
    auto readNumber = [&]() -> int {
        auto isDigit = [&](qsizetype k) {
            return k < size && pattern[k] >= QLatin1Char('0') && pattern[k] <= QLatin1Char('9');
        };
        if (!isDigit(i)) return kNoNumber;
        int v = 0;
        while (isDigit(i)) {
            v = v * 10 + (pattern[i].unicode() - u'0');
            if (v > kMaxFormatWidth) return kNumberTooLarge;
            ++i;
        }
        return v;
    };
    // With "%0:-5.3d" and 7, the first number read is the index 0, then come left, width 5 and
    // precision 3; 7 becomes "007" and gets two spaces after it.
    while (i < size) {
        const QChar c = pattern[i++];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (i < size && pattern[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // "%" [index ":"] ["-"] [width] ["." precision] type
        int width = readNumber();
        if (width == kNumberTooLarge) return std::nullopt;
        if (i < size && pattern[i] == QLatin1Char(':')) {
            if (width != 0) return std::nullopt;  // only the one argument, index 0
            ++i;
            width = kNoNumber;
        }
        bool left = false;
        if (width == kNoNumber && i < size && pattern[i] == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        if (width == kNoNumber) width = readNumber();
        if (width == kNumberTooLarge) return std::nullopt;
        int precision = kNoNumber;
        if (i < size && pattern[i] == QLatin1Char('.')) {
            ++i;
            precision = readNumber();
            if (precision < 0) return std::nullopt;
        }
        // A pattern that ends inside an item fails, and so does a second item, even one naming
        // index 0 again.
        if (i >= size || argumentUsed) return std::nullopt;
        const QChar type = pattern[i++].toLower();
        QString digits;
        bool negative = false;
        if (type == QLatin1Char('d')) {
            negative = n < 0;
            // Widened before negating, since the negative of the lowest int does not fit an int.
            digits = QString::number(negative ? -static_cast<int64_t>(n) : static_cast<int64_t>(n));
        } else if (type == QLatin1Char('u')) {
            digits = QString::number(static_cast<uint32_t>(n));
        } else if (type == QLatin1Char('x')) {
            digits = QString::number(static_cast<uint32_t>(n), 16).toUpper();
        } else {
            return std::nullopt;
        }
        argumentUsed = true;
        // Precision counts digits without the sign, width counts the sign too: -7 under "%5.3d"
        // becomes "-007" with one space before it.
        if (precision > digits.size()) {
            digits = QString(precision - digits.size(), QLatin1Char('0')) + digits;
        }
        QString item = negative ? QLatin1Char('-') + digits : digits;
        // The padding is spaces even for "%05d", whose 05 is read as a plain width of 5.
        if (width > item.size()) {
            const QString pad(width - item.size(), QLatin1Char(' '));
            item = left ? item + pad : pad + item;
        }
        out += item;
    }
    return out;
}

QString InvalidFormatMessage(const QString& pattern) {
    return QStringLiteral("De paginanummertekst '%1' kan geen paginanummer bevatten").arg(pattern);
}

}  // namespace print
