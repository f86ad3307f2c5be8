/*
 * Checks page arithmetic without a printer: lengths become pixels, aligned text gets its left
 * edge, and a page's number is offset, placed and turned into text. The tests share no state, and
 * the larger ones run tables of inputs. Most rows sit at an edge: ties in rounding, huge or
 * non-finite lengths, zero and negative page numbers, and patterns that one integer cannot fill.
 */
#include "print/pages/print_geometry.h"

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace print {
namespace {

// The result is dpi * length / factor. Finite values too large for a page stop at kMaxPagePixels
// with their sign kept, but infinity gives 0 like NaN, not the limit.
TEST(UnitToPixels, RoundsHalfToEvenAndLimitsTheResult) {
    struct Case {
        int dpi;
        double length;
        double factor;
        int expected;
    } cases[] = {
        {5, 0.5, 1.0, 2},        // 2.5 -> 2
        {7, 0.5, 1.0, 4},        // 3.5 -> 4
        {9, 0.5, 1.0, 4},        // 4.5 -> 4
        {-5, 0.5, 1.0, -2},      // -2.5 -> -2
        {600, 2.54, 2.54, 600},  // one inch in centimetres
        {600, 1.2, 2.54, 283},   // 283.46
        {600, 2.0, 2.54, 472},   // 472.44
        {600, 1.0, 1.0, 600},
        {600, 0.75, 1.0, 450},
        {600, 1e300, 1.0, kMaxPagePixels},
        {600, -1e300, 1.0, -kMaxPagePixels},
        {600, std::numeric_limits<double>::quiet_NaN(), 1.0, 0},
        {600, std::numeric_limits<double>::infinity(), 1.0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnitToPixels(c.dpi, c.length, c.factor), c.expected)
            << c.dpi << " x " << c.length << " / " << c.factor;
    }
}

TEST(AlignedTextX, LeftRightCentreAndAnyOtherValue) {
    // Page 1000 wide, margins 100 and 150, text 201 wide.
    EXPECT_EQ(AlignedTextX(taLeftJustify, 1000, 100, 150, 201), 100);
    // The right margin counts from the paper's edge: 1000 - 150 - 201 = 649.
    EXPECT_EQ(AlignedTextX(taRightJustify, 1000, 100, 150, 201), 649);
    // Centring ignores the margins; between them the text would start at 375.
    EXPECT_EQ(AlignedTextX(taCenter, 1000, 100, 150, 201), 400);  // 500 - 100
    EXPECT_EQ(AlignedTextX(7, 1000, 100, 150, 201), 0);
    EXPECT_EQ(AlignedTextX(-1, 1000, 100, 150, 201), 0);
}

// Zero counts as even and -3 as odd, although -3 % 2 is -1 in C++, so a test for a remainder of 1
// would misplace it.
TEST(PageNumAlignFor, EvenRulesNameWhereEvenNumbersDoNotGo) {
    struct Case {
        TWaar waar;
        int n;
        TAlignment expected;
    } cases[] = {
        {twLinks, 1, taLeftJustify},        {twLinks, 2, taLeftJustify},
        {twRechts, 1, taRightJustify},      {twMidden, 2, taCenter},
        {twEven_Links, 1, taLeftJustify},   {twEven_Links, 2, taRightJustify},
        {twEven_Rechts, 1, taRightJustify}, {twEven_Rechts, 2, taLeftJustify},
        {twEven_Links, -3, taLeftJustify},  {twEven_Links, 0, taRightJustify},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageNumAlignFor(c.waar, c.n), c.expected) << c.waar << " n=" << c.n;
    }
}

// The sum must wrap without signed int overflow, which C++ leaves undefined.
TEST(PageNumber, AddsTheOffsetAndWrapsAround) {
    EXPECT_EQ(PageNumber(1, 4), 5);
    EXPECT_EQ(PageNumber(2, -5), -3);
    EXPECT_EQ(PageNumber(1, INT_MAX), INT_MIN);
}

// Precision counts digits without the sign, and width then pads the whole: -7 under %6.3d becomes
// -007 and gets two spaces in front. Hexadecimal comes out in capitals, %u reads the number as 32
// unsigned bits, and a pattern without a directive is returned as it is.
TEST(FormatPageNumber, FormatsTheOneNumber) {
    struct Case {
        const char* pattern;
        int n;
        const char* expected;
    } cases[] = {
        {"%d", 5, "5"},
        {"Blz %d", 12, "Blz 12"},
        {"blz", 3, "blz"},
        {"%D", 7, "7"},
        {"%0:d", 7, "7"},
        {"%4d|", 7, "   7|"},
        {"%-4d|", 7, "7   |"},
        {"%.3d", 7, "007"},
        {"%.3d", -7, "-007"},
        {"%6.3d", -7, "  -007"},
        {"%x", 255, "FF"},
        {"%u", -1, "4294967295"},
        {"100%% %d", 2, "100% 2"},
        {"%d", INT_MIN, "-2147483648"},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        const std::optional<QString> s = FormatPageNumber(QString::fromUtf8(c.pattern), c.n);
        ASSERT_TRUE(s.has_value()) << c.pattern;
        EXPECT_EQ(*s, QString::fromUtf8(c.expected)) << c.pattern;
    }
}

// A refusal is an empty optional, unlike the empty pattern, which succeeds with an empty text.
// Refused are a second argument, by count or by index, a width taken from the arguments,
// unfinished directives, other types and excessive widths or precisions.
TEST(FormatPageNumber, RefusesPatternsTheNumberCannotFill) {
    for (const char* pattern : {"%s", "%d %d", "%1:d", "%*d", "%", "Blz %", "%5", "%.d", "%f",
                                "%99999999d", "%.99999d", "%-", "%n"}) {
        EXPECT_FALSE(FormatPageNumber(QString::fromUtf8(pattern), 1).has_value()) << pattern;
    }
    EXPECT_EQ(InvalidFormatMessage(QStringLiteral("%s")),
              QStringLiteral("De paginanummertekst '%s' kan geen paginanummer bevatten"));
}

}  // namespace
}  // namespace print
