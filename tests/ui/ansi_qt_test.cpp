/*
 * Checks the conversion between QString and the bytes of the 8-bit code page in both directions,
 * and what becomes of a character without a byte there.
 */
#include "ui/ansi_qt.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(AnsiQt, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const QString text = FromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x86], QChar(0x2020));  // the death mark
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0xE9], QChar(0xE9));
    EXPECT_EQ(ToAnsi(text), all);
    EXPECT_TRUE(FitsAnsi(text));
}

TEST(AnsiQt, CharactersOutsideTheCodePage) {
    const QString text = QStringLiteral("a\u0141b\u20ACc");  // Ł has no byte, € has 0x80
    EXPECT_FALSE(FitsAnsi(text));
    // The literal is split because c is a hex digit and would become part of the escape \x80.
    EXPECT_EQ(ToAnsi(text), std::string("a?b\x80"
                                        "c"));
}

}  // namespace
}  // namespace ui
