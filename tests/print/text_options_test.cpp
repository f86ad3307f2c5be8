/*
 * Checks what print options a page starts with, what the family sheet makes of them, and how they
 * travel through a single line of text and back. The options come from the default constructor,
 * from a preview printer on a PDF printer, or from a set chosen to be hard to store. The text
 * tests run FormatTextOptions first and ParseTextOptions second; the parser gives no value for a
 * text it refuses, so the result is tested before it is used. Each test builds its own objects and
 * shares no state with the others.
 */
#include "print/pages/text_options.h"

#include <climits>

#include <QDate>

#include <gtest/gtest.h>

#include "dbf/date_format.h"
#include "print/windows/preview_printer.h"
#include "print_fixture.h"
#include "sheet/print/gezin_printer_settings.h"

namespace print {
namespace {

// Compares a font setting piece by piece and expects black in every case, so it cannot serve for a
// coloured font. The family is added to the messages because one test calls this for several
// fonts.
void ExpectFont(const ui::FontSetting& f, const char* family, double points, bool bold,
                bool italic) {
    EXPECT_EQ(f.font.family(), QString::fromUtf8(family));
    EXPECT_EQ(f.font.pointSizeF(), points) << family;
    EXPECT_EQ(f.font.bold(), bold) << family;
    EXPECT_EQ(f.font.italic(), italic) << family;
    EXPECT_EQ(f.color, QColor(Qt::black));
}

TEST(TextOptions, ComponentDefaults) {
    const TTextOptions o;
    EXPECT_EQ(o.DrawStyle, dsStandard);
    EXPECT_EQ(o.MarginLeft, 1.0);
    EXPECT_EQ(o.MarginTop, 1.0);
    EXPECT_EQ(o.MarginRight, 1.0);
    EXPECT_EQ(o.MarginBottom, 1.0);
    ExpectFont(o.BodyFont, "Arial", 10, false, false);
    ExpectFont(o.HeaderFont, "Times New Roman", 18, true, false);
    ExpectFont(o.FooterFont, "Times New Roman", 10, false, true);
    // Compared as a whole, so colour and style count too: page numbers start out in the footer's
    // font.
    EXPECT_EQ(o.PageNumFont, o.FooterFont);
    // Only the presence of a family is required here; no particular name or size is fixed for this
    // default.
    EXPECT_FALSE(o.DagFont.font.family().isEmpty());
    EXPECT_TRUE(o.Headers.isEmpty());
    // No text of the user's own: each page prints the day it is printed.
    EXPECT_TRUE(o.datum.isEmpty());
    EXPECT_TRUE(o.Footer.isEmpty());
    EXPECT_EQ(o.HeaderMargin, 0.5);
    EXPECT_EQ(o.FooterMargin, 0.75);
    EXPECT_EQ(o.HeaderAlign, taCenter);
    EXPECT_EQ(o.FooterAlign, taCenter);
    EXPECT_EQ(o.DagAlign, taCenter);
    EXPECT_EQ(o.DatumAlign, taRightJustify);
    EXPECT_EQ(o.PrintPageNumber, pnBottom);
    EXPECT_EQ(o.PrintDatum, pnTop);
    EXPECT_EQ(o.PageNumAlign, taRightJustify);
    EXPECT_EQ(o.PageNumText, QStringLiteral("Blz %d"));
    EXPECT_EQ(o.Waar, twLinks);
    EXPECT_EQ(o.BlzOffset, 0);
    EXPECT_FALSE(o.Lijnen);
}

TEST(TextOptions, PrinterDefaultsAndUnits) {
    TPreviewPrinter printer(printtest::MakePdfPrinter());
    EXPECT_EQ(printer.Orientation(), poPortrait);
    EXPECT_TRUE(printer.Title().isEmpty());
    EXPECT_EQ(printer.Units(), unInches);
    EXPECT_EQ(printer.UnitFactor(), 1.0);
    EXPECT_FALSE(printer.ShowGrid());
    EXPECT_EQ(printer.ZoomOption(), zoFitToPage);
    EXPECT_EQ(printer.ZoomVal(), 100);
    printer.SetUnits(unCentimeters);
    EXPECT_EQ(printer.UnitFactor(), 2.54);
    // Tried while the factor is 2.54, not 1.0, so that a fallback to inches would be noticed.
    printer.SetUnits(static_cast<TUnits>(7));  // no other value changes the factor
    EXPECT_EQ(printer.UnitFactor(), 2.54);
    printer.SetUnits(unInches);
    EXPECT_EQ(printer.UnitFactor(), 1.0);
}

// SetTextOptions leaves the printer's own options alone: after passing a footer "anders" and a
// left margin of 3, the printer still has an empty footer and a margin of 1.0.
TEST(TextOptions, AssigningAnotherObjectCopiesNothing) {
    TPreviewPrinter printer(printtest::MakePdfPrinter());
    TTextOptions other;
    other.Footer = QStringLiteral("anders");
    other.MarginLeft = 3;
    printer.SetTextOptions(other);
    EXPECT_TRUE(printer.TextOptions().Footer.isEmpty());
    EXPECT_EQ(printer.TextOptions().MarginLeft, 1.0);
}

// The full state after ApplyGezinPrinterSettings, including the values it leaves at their
// defaults. Compared with a new object, the four margins, the body size (9 instead of 10), the
// footer text, the footer margin and the page number text differ.
TEST(TextOptions, FamilySheetSettings) {
    TPreviewPrinter printer(printtest::MakePdfPrinter());
    ApplyGezinPrinterSettings(printer);
    const TTextOptions& o = printer.TextOptions();
    EXPECT_EQ(printer.Orientation(), poPortrait);
    EXPECT_EQ(printer.Title(), QStringLiteral("Gezin"));
    EXPECT_EQ(printer.Units(), unCentimeters);
    EXPECT_EQ(printer.UnitFactor(), 2.54);
    EXPECT_EQ(o.MarginLeft, 1.2);
    EXPECT_EQ(o.MarginTop, 2.0);
    EXPECT_EQ(o.MarginRight, 1.2);
    EXPECT_EQ(o.MarginBottom, 2.0);
    ExpectFont(o.BodyFont, "Arial", 9, false, false);
    ExpectFont(o.HeaderFont, "Times New Roman", 18, true, false);
    ExpectFont(o.FooterFont, "Times New Roman", 10, false, true);
    ExpectFont(o.PageNumFont, "Times New Roman", 10, false, true);
    ExpectFont(o.DagFont, "MS Sans Serif", 8, false, false);
    EXPECT_TRUE(o.datum.isEmpty());
    EXPECT_EQ(o.Footer, QStringLiteral("blz"));
    EXPECT_EQ(o.HeaderMargin, 0.5);
    EXPECT_EQ(o.FooterMargin, 1.0);
    EXPECT_EQ(o.HeaderAlign, taCenter);
    EXPECT_EQ(o.FooterAlign, taCenter);
    EXPECT_EQ(o.DagAlign, taCenter);
    EXPECT_EQ(o.DatumAlign, taRightJustify);
    EXPECT_EQ(o.PrintPageNumber, pnBottom);
    EXPECT_EQ(o.PrintDatum, pnTop);
    EXPECT_EQ(o.PageNumAlign, taRightJustify);
    EXPECT_EQ(o.PageNumText, QStringLiteral("%d"));
    EXPECT_EQ(o.Waar, twLinks);
    EXPECT_EQ(o.BlzOffset, 0);
    EXPECT_FALSE(o.Lijnen);
    EXPECT_FALSE(printer.ShowGrid());
    EXPECT_EQ(printer.ZoomOption(), zoFitToPage);
    EXPECT_EQ(printer.ZoomVal(), 100);
}

// Options that differ from the defaults in every stored field, with the characters the format
// has to protect.
TTextOptions Unusual() {
    // Headers keeps its default, since the title lines are no part of the stored text.
    TTextOptions o;
    o.DrawStyle = dsOwnerDrawVariable;
    // The sum is 0.30000000000000004 as a double. Written with 15 digits it would read back as
    // 0.3, a different number, so the format has to keep up to 17.
    o.MarginLeft = 0.1 + 0.2;  // not a short decimal
    o.MarginTop = -1.5;
    o.MarginRight = 1e300;
    o.MarginBottom = 1.0 / 3.0;
    o.BodyFont.font = QFont(QStringLiteral("DejaVu Sans"));
    o.BodyFont.font.setPointSizeF(9.75);
    o.BodyFont.font.setUnderline(true);
    o.BodyFont.color = QColor(0x12, 0x34, 0x56);
    o.HeaderFont.font.setStrikeOut(true);
    o.FooterFont.font.setPointSizeF(1);
    // The family name holds the format's own separators: an unprotected ';' would end the name
    // within the font value, and a '|' would end the whole pair.
    o.PageNumFont.font = QFont(QStringLiteral("Font; met | tekens=%"));
    o.PageNumFont.font.setPointSizeF(1000);
    o.DagFont.color = Qt::red;
    // "%41" is the escape for "A", so the percent sign must itself be escaped or the text comes
    // back changed. The line break must not reach the output, and the last two letters lie outside
    // ASCII.
    o.datum = QStringLiteral("3-3-00|%41\r\n=;\\,\"é†");
    o.Footer = QStringLiteral("a|b%c=d;e,f\\g\th\x7f");
    o.HeaderMargin = 0;
    o.FooterMargin = -0.0;
    o.HeaderAlign = taLeftJustify;
    o.FooterAlign = taRightJustify;
    o.DagAlign = taLeftJustify;
    o.DatumAlign = taCenter;
    o.PrintPageNumber = pnNone;
    o.PrintDatum = pnBottom;
    o.PageNumAlign = taCenter;
    o.PageNumText = QString();
    o.Waar = twEven_Rechts;
    // The smallest int has no positive counterpart, so reading the digits first and negating
    // afterwards would overflow.
    o.BlzOffset = INT_MIN;
    o.Lijnen = true;
    return o;
}

TEST(TextOptions, FormatAndParseRoundTripEveryStoredOption) {
    TPreviewPrinter gezin(printtest::MakePdfPrinter());
    ApplyGezinPrinterSettings(gezin);
    for (const TTextOptions& o : {TTextOptions(), gezin.TextOptions(), Unusual()}) {
        const QString text = FormatTextOptions(o);
        // This matters for the unusual set, whose date text contains a carriage return and a line
        // feed.
        EXPECT_FALSE(text.contains(QLatin1Char('\n')));
        const std::optional<TTextOptions> back = ParseTextOptions(text);
        ASSERT_TRUE(back.has_value()) << text.toStdString();
        EXPECT_TRUE(back->SameStored(o)) << text.toStdString();
        // Some fields are compared directly as well, so that the result does not rest on
        // SameStored alone.
        EXPECT_EQ(back->datum, o.datum);
        EXPECT_EQ(back->Footer, o.Footer);
        EXPECT_EQ(back->PageNumFont, o.PageNumFont);
        EXPECT_EQ(back->MarginLeft, o.MarginLeft);
        EXPECT_EQ(back->MarginBottom, o.MarginBottom);
        // Formatting the parsed options must give the same text again, character for character.
        EXPECT_EQ(FormatTextOptions(*back), text);
    }
}

TEST(TextOptions, TheFamilySheetsTextReadsAsOneLineOfShortNumbers) {
    TPreviewPrinter gezin(printtest::MakePdfPrinter());
    ApplyGezinPrinterSettings(gezin);
    // Fixes the key order and the spelling of each value. Enums are written as their numbers, 2.0
    // becomes "2", and a font is family;size;style letters;colour. The page number text "%d"
    // appears as "%25d" because 25 is the hexadecimal code of the percent sign.
    EXPECT_EQ(
        FormatTextOptions(gezin.TextOptions()),
        QStringLiteral("DrawStyle=0|MarginLeft=1.2|MarginTop=2|MarginRight=1.2|MarginBottom=2|"
                       "BodyFont=Arial;9;;#000000|HeaderFont=Times New Roman;18;B;#000000|"
                       "FooterFont=Times New Roman;10;I;#000000|"
                       "PageNumFont=Times New Roman;10;I;#000000|DagFont=MS Sans Serif;8;;#000000|"
                       "datum=|Footer=blz|HeaderMargin=0.5|FooterMargin=1|HeaderAlign=2|"
                       "FooterAlign=2|DagAlign=2|DatumAlign=1|PrintPageNumber=0|PrintDatum=1|"
                       "PageNumAlign=1|PageNumText=%25d|Waar=0|BlzOffset=0|Lijnen=0"));
}

// The date a page carries: the day of printing in the program's short date format, unless the
// user stored a text of their own; the fixed text the sheet was once preset with is none.
TEST(TextOptions, TheDateIsTheDayOfPrintingUnlessTheUserGaveOne) {
    const QDate day(2027, 1, 2);
    // Built from the same short date format the program uses, so the test holds whatever that
    // format is.
    const QString dayText =
        day.toString(QString::fromStdString(dbf::EngineDates().shortDateFormat));
    // With an empty day text the comparisons below would also accept a page without a date.
    ASSERT_FALSE(dayText.isEmpty());
    const struct {
        const char* stored;
        bool own;
    } cases[] = {{"", false}, {"3-3-00", false}, {"Kerstmis 2026", true}, {"3-3-2000", true}};
    // The preset is recognised by its exact text, not by the day it means: "3-3-00" counts as no
    // text of the user's own, while "3-3-2000" does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TTextOptions o;
        o.datum = QString::fromUtf8(c.stored);
        EXPECT_EQ(HasOwnDatum(o), c.own);
        EXPECT_EQ(DatumText(o, day), c.own ? o.datum : dayText);
    }
}

TEST(TextOptions, TitleLinesAreNotStored) {
    TTextOptions o;
    o.Headers = QStringList{QStringLiteral("Familie Korvel")};
    const std::optional<TTextOptions> back = ParseTextOptions(FormatTextOptions(o));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->Headers.isEmpty());
    // SameStored ignores the title lines: it holds although o has one and the parsed options have
    // none.
    EXPECT_TRUE(back->SameStored(o));
}

// An extra key does no harm, whereas a missing or repeated one makes the parser refuse the text.
TEST(TextOptions, UnknownKeysAreSkipped) {
    const QString text = FormatTextOptions(Unusual()) + QStringLiteral("|Later=1");
    const std::optional<TTextOptions> back = ParseTextOptions(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->SameStored(Unusual()));
}

TEST(TextOptions, DamagedTextsAreRefused) {
    const QString good = FormatTextOptions(TTextOptions());
    // Makes a damaged copy of the good text. The check that the part to replace occurs is needed
    // because otherwise the copy would stay good and the case would test nothing.
    auto replaced = [&good](const char* from, const char* to) {
        QString t = good;
        const QString f = QString::fromUtf8(from);
        EXPECT_TRUE(t.contains(f)) << from;
        return t.replace(f, QString::fromUtf8(to));
    };
    // Each damaged copy has a single fault: a number outside its enum, a value that is no finite
    // number, a decimal comma, a number too large for an int, a font size of 0 or an unknown style
    // letter. "%G1" is not hexadecimal, "%4" lacks its second digit, and "%E9" alone is not valid
    // UTF-8.
    const QString cases[] = {
        QString(),
        QStringLiteral("rommel"),
        replaced("Waar=0", "Waar=5"),
        replaced("Waar=0", "Waar=-1"),
        replaced("DrawStyle=0", "DrawStyle=x"),
        replaced("MarginLeft=1", "MarginLeft=nan"),
        replaced("MarginLeft=1", "MarginLeft=inf"),
        replaced("MarginLeft=1", "MarginLeft=1,5"),
        replaced("PrintDatum=1", "PrintDatum=3"),
        replaced("HeaderAlign=2", "HeaderAlign=9"),
        replaced("BlzOffset=0", "BlzOffset=99999999999"),
        replaced("Lijnen=0", "Lijnen=ja"),
        replaced("BodyFont=Arial;10;;#000000", "BodyFont=Arial;0;;#000000"),
        replaced("BodyFont=Arial;10;;#000000", "BodyFont=Arial;10;X;#000000"),
        replaced("Footer=", "Footer=%G1"),
        replaced("Footer=", "Footer=%4"),
        replaced("Footer=", "Footer=%E9"),
        replaced("|Lijnen=0", ""),                   // a key missing
        good + QStringLiteral("|Waar=1"),            // a key twice
        good + QStringLiteral("|geen gelijkteken"),  // not a pair
    };
    for (const QString& text : cases) {
        // One bad pair refuses the whole text; the options that could be read are not handed back.
        EXPECT_FALSE(ParseTextOptions(text).has_value()) << text.toStdString();
    }
}

}  // namespace
}  // namespace print
