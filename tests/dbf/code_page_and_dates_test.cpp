/*
 * Checks the text conversions between the OEM code pages, Windows-1252 and UTF-8, and the reading
 * of dates typed in a locale's short format. The code page and the date settings stay in force
 * between calls, so an expected value depends on the setter that ran last. The code page tests
 * therefore put Cp850 back when they finish.
 */
#include <string>

#include <gtest/gtest.h>

#include "dbf/code_page.h"
#include "dbf/date_format.h"
#include "dbf/platform_locale.h"

namespace {

TEST(CodePage, CommonLettersRoundTripAndOthersGetALookAlike) {
    for (dbf::OemCodePage page : {dbf::OemCodePage::Cp850, dbf::OemCodePage::Cp437}) {
        dbf::SetOemCodePage(page);
        // ë é ï ü Ç ñ ß exist in both OEM pages and in Windows-1252.
        const std::string ansi = "\xEB\xE9\xEF\xFC\xC7\xF1\xDF plain";
        EXPECT_EQ(dbf::OemToAnsi(dbf::AnsiToOem(ansi)), ansi);
        EXPECT_EQ(dbf::AnsiToOem("\xEB"), "\x89");
        EXPECT_EQ(dbf::OemToAnsi("\xC4\xB3\xDA\xB0"), "-|+?");  // lines, corner, shade
        // Two different curly quotes become the same straight quote, so this direction loses
        // information and such bytes cannot round-trip.
        EXPECT_EQ(dbf::AnsiToOem("\x93\x84\x81"), "\"\"?");     // quotes, undefined byte
    }
    dbf::SetOemCodePage(dbf::OemCodePage::Cp850);
    // The loop starts at 0, so each text is built with an explicit length of one; a C string would
    // turn byte 0 into an empty text.
    for (int b = 0; b < 128; ++b) {
        const std::string c(1, static_cast<char>(b));
        EXPECT_EQ(dbf::OemToAnsi(c), c);
        EXPECT_EQ(dbf::AnsiToOem(c), c);
    }
}

TEST(CodePage, OemToUtf8GivesEveryByteItsOwnCharacter) {
    struct Case {
        dbf::OemCodePage page;
        std::string oem, utf8;
    };
    // Byte D5 occurs under both pages: it is a dotless i (U+0131) in Cp850 but a box corner
    // (U+2552) in Cp437. Byte C4 stays a real line (U+2500) here, where OemToAnsi has to settle
    // for "-".
    const Case cases[] = {
        {dbf::OemCodePage::Cp850, "caf\x82 re\x81nie", "caf\xC3\xA9 re\xC3\xBCnie"},
        {dbf::OemCodePage::Cp850, "\xD5\xF2\xC4\xB0",
         "\xC4\xB1\xE2\x80\x97\xE2\x94\x80\xE2\x96\x91"},
        {dbf::OemCodePage::Cp850, "\t\f\x7F", "\t\f\x7F"},  // control bytes as they are
        {dbf::OemCodePage::Cp850, "\xFF\x9F", "\xC2\xA0\xC6\x92"},
        {dbf::OemCodePage::Cp437, "\xE0\xD5\x9B", "\xCE\xB1\xE2\x95\x92\xC2\xA2"},
        {dbf::OemCodePage::Cp437, "", ""},
    };
    for (const Case& c : cases) {
        dbf::SetOemCodePage(c.page);
        EXPECT_EQ(dbf::OemToUtf8(c.oem), c.utf8) << c.oem;
    }
    dbf::SetOemCodePage(dbf::OemCodePage::Cp850);
}

TEST(EngineDates, FollowTheLocaleShortDateFormat) {
    struct Case {
        const char* locale;
        int code;
        bool century;
        const char* shortDate;
        char decimal;
    } cases[] = {
        {"nl_NL.UTF-8", 3, true, "dd-MM-yyyy", ','},
        {"nl_BE.UTF-8", 2, true, "dd/MM/yyyy", ','},
        {"en_US.UTF-8", 0, false, "MM/dd/yy", '.'},
        {"en_GB.UTF-8", 2, true, "dd/MM/yyyy", '.'},
        {"de_DE.UTF-8", 5, false, "dd.MM.yy", ','},
        {"sv_SE.UTF-8", 1, true, "yyyy.MM.dd", ','},
        {"C", 0, false, "MM/dd/yy", '.'},
    };
    for (const Case& c : cases) {
        dbf::InitDatesFromLocale(dbf::LocaleFromName(c.locale), 2026);
        const dbf::DateSettings& d = dbf::EngineDates();
        EXPECT_EQ(d.code, c.code) << c.locale;
        EXPECT_EQ(d.century, c.century) << c.locale;
        EXPECT_EQ(d.shortDateFormat, c.shortDate) << c.locale;
        EXPECT_EQ(d.decimalChar, c.decimal) << c.locale;
        // The base year lies 70 years before the year passed in, 2026, whatever the locale.
        EXPECT_EQ(d.baseYear, 1956);
    }
    dbf::SetDateFormat(3, true);
    EXPECT_EQ(dbf::StoredDateFromText("05-03-2001"), "20010305");
    // Two-digit years land in the hundred years that start at 1956: 60 becomes 1960 and 01 becomes
    // 2001.
    dbf::SetDateFormat(0, false);
    EXPECT_EQ(dbf::StoredDateFromText("03/05/01"), "20010305");
    EXPECT_EQ(dbf::StoredDateFromText("03/05/60"), "19600305");
    EXPECT_EQ(dbf::StoredDateFromText("  /  /  "), "        ");
}

}  // namespace
