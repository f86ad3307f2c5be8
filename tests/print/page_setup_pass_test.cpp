// The load-and-store pass without widgets gives exactly what the page set-up dialog's own pass
// gives, for settings its controls cannot hold as they are.
#include "print/pages/page_setup_pass.h"

#include <cctype>
#include <climits>
#include <exception>
#include <functional>
#include <limits>
#include <string>

#include <QLocale>

#include <gtest/gtest.h>

#include "print/pages/margin_text.h"
#include "print/windows/page_setup_form.h"
#include "print/windows/preview_printer.h"
#include "print_fixture.h"
#include "sheet/print/gezin_printer_settings.h"

namespace print {
namespace {

// Sets the program's locale for one case.
class LocaleScope {
  public:
    // QLocale() without arguments is the current default, so the old one is saved before the body
    // replaces it.
    explicit LocaleScope(const QLocale& l) : m_saved(QLocale()) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

  private:
    QLocale m_saved;
};

// What a pass left: the settings it can change and the message it stopped with.
struct Outcome {
    int units = 0;
    double unitFactor = 0;
    int orientation = 0;
    QString stored;  // every stored option in its text form (exact numbers, fonts)
    QStringList headers;
    int pageNumAlign = 0;
    int drawStyle = 0;
    QString error;
};

// Runs the pass and reads the printer only afterwards, whether it ended or threw, so changes made
// before a stop are compared too. The printer must be the one the pass works on. An empty error
// means that the pass ran to its end.
Outcome After(TPageRecorder& printer, const std::function<void()>& pass) {
    Outcome out;
    try {
        pass();
    } catch (const std::exception& e) {
        out.error = QString::fromUtf8(e.what());
    }
    out.units = printer.Units();
    out.unitFactor = printer.UnitFactor();
    out.orientation = printer.Orientation();
    out.stored = FormatTextOptions(printer.TextOptions());
    out.headers = printer.TextOptions().Headers;
    out.pageNumAlign = printer.TextOptions().PageNumAlign;
    out.drawStyle = printer.TextOptions().DrawStyle;
    return out;
}

struct PassCase {
    const char* name;
    QLocale locale;
    // Runs once for each of the two printers, so it must set the same values every time.
    std::function<void(TPageRecorder&)> set;
    bool throws;  // the dialog's pass stops at a margin
};

// The locales stand before the table because globals in one source file are built from top to
// bottom, and kCases copies them.
const QLocale kDutch(QLocale::Dutch, QLocale::Netherlands);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
constexpr double kInf = std::numeric_limits<double>::infinity();

QStringList& Headers(TPageRecorder& p) { return p.TextOptions().Headers; }

const PassCase kCases[] = {
    {"preset unchanged", kDutch, [](TPageRecorder&) {}, false},
    {"margins with many decimals", kDutch,
     [](TPageRecorder& p) {
         // 1.23456789 becomes 1.235, a third 0.333 and two thirds 0.667. 0.0005 still rounds up to
         // 0.001, while 0.00049 drops to 0.
         p.TextOptions().MarginLeft = 1.23456789;
         p.TextOptions().MarginTop = 0.0005;
         p.TextOptions().MarginRight = 0.00049;
         p.TextOptions().MarginBottom = 2.9995;
         p.TextOptions().HeaderMargin = 1.0 / 3.0;
         p.TextOptions().FooterMargin = 2.0 / 3.0;
     },
     false},
    {"negative margins", kEnglish,
     [](TPageRecorder& p) {
         p.TextOptions().MarginLeft = -1.23456;
         p.TextOptions().MarginBottom = -0.0004;
         p.TextOptions().FooterMargin = -1234567.8915;
     },
     false},
    {"huge margins with group separators", kDutch,
     [](TPageRecorder& p) {
         // 1234.5678 is written in Dutch as 1.234,568. Doubles near 1e15 lie 0.125 apart, so the
         // 0.123 is held as 0.125. The largest double must also come back as a number, since this
         // case expects no stop.
         p.TextOptions().MarginTop = 1234.5678;
         p.TextOptions().MarginRight = 1e15 + 0.123;
         p.TextOptions().HeaderMargin = 1e300;
         p.TextOptions().FooterMargin = std::numeric_limits<double>::max();
     },
     false},
    {"an infinite margin stops the pass with later fields untouched", kEnglish,
     [](TPageRecorder& p) {
         // The left margin is passed before the stop and becomes 1.235. The bottom margin, the
         // overlong text, the title line with a break and the tiny footer margin would each change
         // if the pass went on.
         p.TextOptions().MarginLeft = 1.23456;
         p.TextOptions().MarginRight = kInf;
         p.TextOptions().MarginBottom = 7.77777;
         p.TextOptions().PageNumText = QString(40000, QLatin1Char('x'));
         Headers(p) = QStringList{QStringLiteral("a\r\nb"), QString()};
         p.TextOptions().FooterMargin = 0.00001;
     },
     true},
    {"a margin that is not a number stops at the header margin", kDutch,
     [](TPageRecorder& p) {
         // The top margin is reached first and becomes 5.556. The footer text and footer margin
         // hold values that a finished pass would alter, so a pass that runs on past the header
         // margin shows up.
         p.TextOptions().MarginTop = 5.55555;
         Headers(p) = QStringList{QStringLiteral("x\xa0y"), QString()};
         p.TextOptions().HeaderMargin = std::numeric_limits<double>::quiet_NaN();
         p.TextOptions().Footer = QString(33000, QLatin1Char('f'));
         p.TextOptions().FooterMargin = 1.98765;
     },
     true},
    {"title lines with trailing and blank lines", kDutch,
     [](TPageRecorder& p) {
         Headers(p) = QStringList{QString(), QStringLiteral("Een"),  QString(),
                                  QString(), QStringLiteral("Twee"), QString(),
                                  QString()};
     },
     false},
    {"title lines holding line breaks of every kind", kEnglish,
     [](TPageRecorder& p) {
         // Each of these breaks can split an entry on its way through the memo. The last literal
         // is written in two parts because b is a hexadecimal digit and would otherwise become
         // part of the \xa0 escape.
         Headers(p) = QStringList{QStringLiteral("a\rb"), QStringLiteral("c\r\nd\n"),
                                  QStringLiteral("e") + QChar(QChar::LineSeparator) + "f",
                                  QStringLiteral("g") + QChar(QChar::ParagraphSeparator) + "h",
                                  QStringLiteral("no\xa0"
                                                 "break\tspace")};
     },
     false},
    {"a single empty title line", kEnglish, [](TPageRecorder& p) { Headers(p) = {QString()}; },
     false},
    {"title lines that are only breaks", kEnglish,
     [](TPageRecorder& p) {
         Headers(p) = {QStringLiteral("\n\n"), QStringLiteral("\r")};
     },
     false},
    {"one-line fields longer than a field holds", kEnglish,
     [](TPageRecorder& p) {
         // A QLineEdit holds at most 32767 characters by default. The page-number text is one too
         // long, and the ten characters in front of the v's push the footer over as well.
         p.TextOptions().PageNumText = QString(32768, QLatin1Char('%'));
         p.TextOptions().datum = QString(50000, QLatin1Char('9'));
         p.TextOptions().Footer = QStringLiteral("voet\nnoot\r") + QString(32767, QLatin1Char('v'));
     },
     false},
    {"page-number offset at the bottom of the range", kDutch,
     [](TPageRecorder& p) { p.TextOptions().BlzOffset = INT_MIN; }, false},
    {"page-number offset at the top of the range", kDutch,
     [](TPageRecorder& p) { p.TextOptions().BlzOffset = INT_MAX; }, false},
    // An enumeration holds any value of its bits; units and orientation have no such value.
    {"values no button stands for", kEnglish,
     [](TPageRecorder& p) {
         // No radio button has these ids, so the group ends up with nothing checked and the
         // dialog's store keeps the value that was there.
         p.TextOptions().PrintPageNumber = static_cast<TPrintPageNumber>(3);
         p.TextOptions().PrintDatum = static_cast<TPrintPageNumber>(3);
         p.TextOptions().Waar = static_cast<TWaar>(7);
         p.TextOptions().HeaderAlign = static_cast<TAlignment>(3);
         p.TextOptions().DatumAlign = static_cast<TAlignment>(3);
         p.TextOptions().FooterAlign = static_cast<TAlignment>(3);
         p.TextOptions().PageNumAlign = static_cast<TAlignment>(3);
         p.TextOptions().DrawStyle = dsOwnerDrawVariable;
     },
     false},
    {"inches, landscape and every choice off the preset", kEnglish,
     [](TPageRecorder& p) {
         p.SetUnits(unInches);
         p.SetOrientation(poLandscape);
         p.TextOptions().PrintPageNumber = pnTop;
         p.TextOptions().PrintDatum = pnNone;
         p.TextOptions().Waar = twEven_Rechts;
         p.TextOptions().HeaderAlign = taLeftJustify;
         p.TextOptions().Lijnen = true;
     },
     false},
    {"fonts in pixels, coloured and unusual", kDutch,
     [](TPageRecorder& p) {
         // A font sized in pixels has no point size: pointSizeF gives -1, so code that copies only
         // points would lose it.
         QFont pixels(QStringLiteral("Arial"));
         pixels.setPixelSize(17);
         p.TextOptions().BodyFont.font = pixels;
         p.TextOptions().HeaderFont.color = QColor(12, 34, 56);
         p.TextOptions().FooterFont =
             MakeFontSetting(QStringLiteral("Geen Bestaand Font"), 7.25, true, true);
         p.TextOptions().PageNumFont.font.setUnderline(true);
     },
     false},
};

class PageSetupPass : public ::testing::TestWithParam<PassCase> {};

// Two printers get the same settings; one goes through the form's LoadAndStore, the other through
// its own Loaded. The dialog's outcome is the expected one, so the table holds no results apart
// from whether the pass stops.
TEST_P(PageSetupPass, GivesWhatTheDialogsPassGives) {
    const PassCase& c = GetParam();
    LocaleScope locale(c.locale);
    TPreviewPrinter viaDialog(printtest::MakePdfPrinter());
    TPreviewPrinter viaFunction(printtest::MakePdfPrinter());
    for (TPreviewPrinter* p : {&viaDialog, &viaFunction}) {
        ApplyGezinPrinterSettings(*p);
        c.set(*p);
    }
    // Declared after the printers, so it is destroyed before the one it points to.
    TPageSetupForm form;
    form.SetPrinter(&viaDialog);
    const Outcome expected = After(viaDialog, [&form] { form.LoadAndStore(); });
    const Outcome actual = After(viaFunction, [&viaFunction] { viaFunction.Loaded(); });

    // Ties the case to its table entry. Without this check it would also pass if both passes
    // failed in the same way where none should stop.
    EXPECT_EQ(expected.error.isEmpty(), !c.throws) << expected.error.toStdString();
    EXPECT_EQ(actual.error, expected.error);
    EXPECT_EQ(actual.units, expected.units);
    EXPECT_EQ(actual.unitFactor, expected.unitFactor);
    EXPECT_EQ(actual.orientation, expected.orientation);
    EXPECT_EQ(actual.stored, expected.stored);
    EXPECT_EQ(actual.headers, expected.headers);
    EXPECT_EQ(actual.pageNumAlign, expected.pageNumAlign);
    EXPECT_EQ(actual.drawStyle, expected.drawStyle);
}

std::string CaseName(const ::testing::TestParamInfo<PassCase>& info) {
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        // Test names may hold only letters, digits and underscores, so "preset unchanged" becomes
        // presetunchanged; two names must still differ after that. The cast is needed because
        // isalnum is undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(AwkwardSettings, PageSetupPass, ::testing::ValuesIn(kCases), CaseName);

TEST(PageSetupPassPieces, MarginRoundTripRoundsToThreeDecimalsOrThrows) {
    EXPECT_EQ(MarginRoundTrip(1.23456, kEnglish), 1.235);
    EXPECT_EQ(MarginRoundTrip(1234.5, kDutch), 1234.5);
    // -0.0 equals 0.0 in this comparison, so the sign of the zero is not checked.
    EXPECT_EQ(MarginRoundTrip(-0.0004, kEnglish), -0.0);
    try {
        MarginRoundTrip(kInf, kEnglish);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        // The message quotes the number as FormatMargin writes it, so the expected text is built
        // the same way and does not depend on how infinity is spelled.
        EXPECT_EQ(QString::fromUtf8(e.what()), InvalidFloatMessage(FormatMargin(kInf, kEnglish)));
    }
}

}  // namespace
}  // namespace print
