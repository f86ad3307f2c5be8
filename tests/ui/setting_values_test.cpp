/*
 * Pins down the text forms in which settings are stored: a formatted font must parse back to an
 * equal one, a rectangle must match its stored text in both directions, and malformed text must be
 * refused rather than replaced by a default.
 */
#include "ui/setting_values.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(SettingValues, FontsRoundTripWithStyleAndColour) {
    FontSetting f;
    f.font.setFamily(QStringLiteral("Liberation Serif"));
    f.font.setPointSizeF(9.75);
    f.font.setBold(true);
    f.font.setStrikeOut(true);
    f.color = QColor(0x12, 0x34, 0x56);
    const QString text = FormatFont(f);
    EXPECT_EQ(text, QStringLiteral("Liberation Serif;9.75;BS;#123456"));
    const std::optional<FontSetting> back = ParseFont(text);
    // ASSERT stops the test here, so the dereference below does not touch an empty optional.
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, f);
}

TEST(SettingValues, AFaceWithASemicolonSurvives) {
    FontSetting f;
    // The semicolon also separates the parts of the font text, so a face containing one must not
    // shift size, style and colour.
    f.font.setFamily(QStringLiteral("Odd;Face"));
    f.font.setPointSizeF(12);
    const std::optional<FontSetting> back = ParseFont(FormatFont(f));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->font.family(), QStringLiteral("Odd;Face"));
}

TEST(SettingValues, DamagedValuesAreRefused) {
    // Among these are a missing part, trailing text, an empty face, sizes that are zero, not a
    // number or too large, an unknown style letter and a colour without #.
    const char* fonts[] = {"",
                           "Arial",
                           "Arial;12;;#000000x",
                           ";12;;#000000",
                           "Arial;0;;#000000",
                           "Arial;nan;;#000000",
                           "Arial;12;X;#000000",
                           "Arial;1e9;;#000000",
                           "Arial;12;;000000"};
    for (const char* t : fonts) EXPECT_FALSE(ParseFont(QString::fromUtf8(t))) << t;
    const char* colors[] = {"", "#12345", "#1234567", "red", "#GGGGGG"};
    for (const char* t : colors) EXPECT_FALSE(ParseColor(QString::fromUtf8(t))) << t;
    // The fourth has its right edge left of its left edge; the last is well formed but too large.
    const char* rects[] = {"1,2,3", "1,2,3,4,5", "a,b,c,d", "10,10,5,5", "0,0,9999999,1"};
    for (const char* t : rects) EXPECT_FALSE(ParseRect(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(ParseBool(QStringLiteral("2")));
    EXPECT_FALSE(ParseInt(QStringLiteral("12abc")));
    EXPECT_FALSE(ParseInt(QStringLiteral("99999999999")));
}

TEST(SettingValues, SimpleValues) {
    EXPECT_EQ(ParseBool(QStringLiteral("True")), true);
    EXPECT_EQ(ParseBool(QStringLiteral("0")), false);
    EXPECT_EQ(ParseInt(QStringLiteral(" -17 ")), -17);
    EXPECT_EQ(ParseColor(QStringLiteral("#00ffff")), QColor(Qt::cyan));
    // Right and bottom are written as exclusive edges: 195 + 696 = 891 and 183 + 563 = 746.
    // QRect::right() would give 890.
    EXPECT_EQ(FormatRect(QRect(195, 183, 696, 563)), QStringLiteral("195,183,891,746"));
    EXPECT_EQ(ParseRect(QStringLiteral("195,183,891,746")), QRect(195, 183, 696, 563));
}

}  // namespace
}  // namespace ui
