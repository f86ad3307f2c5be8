// Page arithmetic of the preview printer as plain numbers: unit conversion, where an aligned
// text starts, which side a page number goes to, and the page-number text.
#pragma once

#include <optional>

#include <QString>

#include "print/pages/text_options.h"

namespace print {

// Round(pixelsPerInch * length / unitFactor), rounding half to even. Lengths typed by a user
// can be anything: the result is limited to +-kMaxPagePixels (a non-finite length gives 0).
int UnitToPixels(int pixelsPerInch, double length, double unitFactor);
constexpr int kMaxPagePixels = 1000000;

// x of a text of width `textWidth` on a page `pageWidth` pixels wide: at the left margin, ending
// at the right margin, or centred; 0 for any other alignment value.
int AlignedTextX(int alignment, int pageWidth, int leftMarginPixels, int rightMarginPixels,
                 int textWidth);

// The printed number of page `page` (from 1): page + offset in 32-bit arithmetic that wraps
// around, as the page number always did.
int PageNumber(int page, int blzOffset);

// The side of page number `n` under rule `waar`. The "even" rules name where even numbers do
// NOT go: twEven_Links puts even numbers right and odd ones left.
TAlignment PageNumAlignFor(TWaar waar, int n);

// `pattern` formatted with the one number `n` the way the page number text is: "%d", "%u"
// (32-bit unsigned) and "%x" (upper-case hex), each with an optional argument index "0:", "-"
// (left-justify), width and precision (at least that many digits); "%%" is a percent sign and
// letter case of the type does not matter. A pattern that asks for anything else (a text, a
// second argument, a width from "*") gives nullopt.
std::optional<QString> FormatPageNumber(const QString& pattern, int n);

// The message of a page number text that cannot be formatted.
QString InvalidFormatMessage(const QString& pattern);

}  // namespace print
