/*
 * Drives the page setup dialog with simulated clicks and keys, and checks what moves between its
 * controls and the printer's settings. Showing the form or calling LoadFromOptions fills the
 * controls from the printer's text options; OK or StoreToOptions writes them back, with margins
 * passing through locale-dependent text on the way. Because a load overwrites the controls, the
 * tests set options before it and make their edits after it. Other cases cover Cancel, a store
 * that stops halfway at a bad margin, the date and font rules, and one form serving a second
 * printer.
 */
#include "print/windows/page_setup_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "dbf/date_format.h"
#include "message_box_catcher.h"
#include "print/windows/preview_printer.h"
#include "print_fixture.h"
#include "sheet/print/gezin_printer_settings.h"

namespace print {
namespace {

// Sets the program's locale for one test.
class LocaleScope {
  public:
    // The old default is saved in the initialiser, before the body replaces it. The default locale
    // belongs to the whole process, so without the restore in the destructor later tests would
    // read and write margins with this one's separators.
    explicit LocaleScope(const QLocale& l) : m_saved(QLocale()) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

  private:
    QLocale m_saved;
};

// Every test gets a fresh printer and form. The values the tests expect without setting them, such
// as margins of 1.2 and 2.0 or the footer "blz", come from the settings applied in the
// constructor.
class PageSetup : public ::testing::Test {
  protected:
    PageSetup() : m_printer(printtest::MakePdfPrinter()) {
        ApplyGezinPrinterSettings(m_printer);
        m_form.SetPrinter(&m_printer);
    }
    // Finds a control by object name and by class, so a renamed control or one of another type
    // fails here with its name in the message.
    template <typename T>
    T* Child(const char* name) {
        T* w = m_form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(name); }
    // The button ids in each group are the values of the matching enum, so looking a button up by
    // enum value also checks that numbering.
    QAbstractButton* Radio(const char* group, int tag) {
        return Child<QButtonGroup>(group)->button(tag);
    }
    // Selecting everything first makes the keys replace the loaded text; otherwise they would be
    // added to it.
    void Type(const char* edit, const QString& text) {
        QLineEdit* e = Edit(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    TTextOptions& Options() { return m_printer.TextOptions(); }

    // Today as the date field writes a day: the short date format with four-digit years.
    static QString TodayInField() {
        // The check for "yyyy" comes first because a plain replace would double it: "dd-MM-yy" has
        // to become "dd-MM-yyyy", but "yyyy" would turn into eight letters.
        QString format = QString::fromStdString(dbf::EngineDates().shortDateFormat);
        if (!format.contains(QLatin1String("yyyy"))) {
            format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        }
        return QDate::currentDate().toString(format);
    }

    // Declared before the form, so it is destroyed after it: the form is handed a pointer to this
    // printer.
    TPreviewPrinter m_printer;
    TPageSetupForm m_form;
};

// Margins are written with exactly three decimals, rounded, in the separators of the given locale.
// Dutch groups thousands with a point, so 1234.5 becomes "1.234,500" and has to read back as the
// same number. Spaces around a number are accepted; empty text, words and "inf" give no value.
TEST_F(PageSetup, MarginTexts) {
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    EXPECT_EQ(FormatMargin(2, nl), QStringLiteral("2,000"));
    EXPECT_EQ(FormatMargin(1.2, en), QStringLiteral("1.200"));
    EXPECT_EQ(FormatMargin(1.23456, en), QStringLiteral("1.235"));
    EXPECT_EQ(FormatMargin(1234.5, nl), QStringLiteral("1.234,500"));
    EXPECT_EQ(ParseMargin(QStringLiteral("2,000"), nl), 2.0);
    EXPECT_EQ(ParseMargin(QStringLiteral(" 1.5 "), en), 1.5);
    EXPECT_EQ(ParseMargin(QStringLiteral("1.234,500"), nl), 1234.5);
    EXPECT_FALSE(ParseMargin(QStringLiteral("abc"), en).has_value());
    EXPECT_FALSE(ParseMargin(QString(), en).has_value());
    EXPECT_FALSE(ParseMargin(QStringLiteral("inf"), en).has_value());
    EXPECT_EQ(InvalidFloatMessage(QStringLiteral("abc")),
              QStringLiteral("'abc' is geen geldig getal"));
}

TEST_F(PageSetup, TabsAndTheTabShownFirst) {
    QTabWidget* tabs = Child<QTabWidget>("PageControl1");
    ASSERT_EQ(tabs->count(), 4);
    // Tab texts are compared as stored, with the ampersand that marks the shortcut letter and the
    // space after "&Titel".
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Blz Marges"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("&Nummer + Datum"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("&Titel "));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("&Voetnote / Body"));
    // The dialog opens on the second tab, not on the margins.
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(m_form.windowTitle(), QStringLiteral("Page Setup"));
    // No "Set Default" button: the dialog has nothing to make a default of.
    EXPECT_EQ(m_form.findChild<QWidget*>(QStringLiteral("DefaultBtn")), nullptr);
    EXPECT_EQ(Child<QPushButton>("PrinterSetupBtn")->text(), QStringLiteral("Printer &Setup..."));
    EXPECT_EQ(Radio("WaarGroup", twEven_Links)->text(), QStringLiteral("Even Links"));
    EXPECT_EQ(Radio("WaarGroup", twEven_Links)->toolTip(),
              QStringLiteral("Even Blz nummers Altijd Links"));
}

// Only the locale and the headers are set here; the rest is what the fixture applied. The Dutch
// locale is why the margins are expected with a comma.
TEST_F(PageSetup, LoadShowsEverySetting) {
    LocaleScope locale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    Options().Headers = QStringList{QStringLiteral("Een"), QStringLiteral("Twee")};
    m_form.LoadFromOptions();
    EXPECT_TRUE(Radio("UnitsGroup", unCentimeters)->isChecked());
    EXPECT_EQ(Edit("LeftEdit")->text(), QStringLiteral("1,200"));
    EXPECT_EQ(Edit("TopEdit")->text(), QStringLiteral("2,000"));
    EXPECT_EQ(Edit("RightEdit")->text(), QStringLiteral("1,200"));
    EXPECT_EQ(Edit("BotEdit")->text(), QStringLiteral("2,000"));
    EXPECT_TRUE(Radio("OrientationGroup", poPortrait)->isChecked());
    // The form is never shown in this test, so isVisible would be false for both shapes. isHidden
    // tells which one was hidden explicitly.
    EXPECT_FALSE(Child<QWidget>("PortraitShape")->isHidden());
    EXPECT_TRUE(Child<QWidget>("LandscapeShape")->isHidden());
    EXPECT_TRUE(Radio("PageNumPosGroup", pnBottom)->isChecked());
    EXPECT_TRUE(Radio("WaarGroup", twLinks)->isChecked());
    EXPECT_EQ(Edit("PageNumEdit")->text(), QStringLiteral("%d"));
    EXPECT_EQ(Child<QPushButton>("PageNumFontBtn")->text(),
              QStringLiteral("Times New Roman 10 pt"));
    // The button itself carries the chosen font, style included; the caption only names the family
    // and size.
    EXPECT_TRUE(Child<QPushButton>("PageNumFontBtn")->font().italic());
    EXPECT_EQ(Child<QSpinBox>("SpOffset")->value(), 0);
    EXPECT_TRUE(Radio("DatumPosGroup", pnTop)->isChecked());
    EXPECT_TRUE(Radio("DatumAlignGroup", taRightJustify)->isChecked());
    EXPECT_EQ(Edit("DatumEdit")->text(), TodayInField());
    QTextEdit* memo = Child<QTextEdit>("TitelMemo");
    // The list of header lines becomes one text, a line for each entry.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Een\nTwee"));
    EXPECT_EQ(memo->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(memo->font().bold());
    EXPECT_EQ(memo->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(Edit("HdrMarginEdit")->text(), QStringLiteral("0,500"));
    EXPECT_TRUE(Radio("HeaderAlignGroup", taCenter)->isChecked());
    EXPECT_EQ(Child<QPushButton>("HeaderFontBtn")->text(), QStringLiteral("Times New Roman 18 pt"));
    EXPECT_EQ(Edit("FooterEdit")->text(), QStringLiteral("blz"));
    EXPECT_EQ(Edit("FtrMarginEdit")->text(), QStringLiteral("1,000"));
    EXPECT_TRUE(Radio("FooterAlignGroup", taCenter)->isChecked());
    EXPECT_EQ(Child<QPushButton>("FooterFontBtn")->text(), QStringLiteral("Times New Roman 10 pt"));
    EXPECT_EQ(Child<QPushButton>("BodyFontBtn")->text(), QStringLiteral("Arial 9 pt"));
    EXPECT_FALSE(Child<QCheckBox>("LijnenCheck")->isChecked());
}

// LoadAndStore sends every setting through the controls and back, so a margin survives only as far
// as its text does: 1.23456 is written as "1,235" and comes back as 1.235.
TEST_F(PageSetup, LoadAndStoreChangesNothingButRoundsMarginsToThreeDecimals) {
    LocaleScope locale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // The empty line in the middle has to survive the pass through the memo's text, or the lines
    // after it would move up.
    Options().Headers = QStringList{QStringLiteral("Een"), QString(), QStringLiteral("Drie")};
    const TTextOptions before = Options();
    m_form.LoadAndStore();
    EXPECT_TRUE(Options().SameStored(before));
    EXPECT_EQ(Options().Headers, before.Headers);
    EXPECT_EQ(m_printer.Units(), unCentimeters);
    EXPECT_EQ(m_printer.Orientation(), poPortrait);

    Options().MarginLeft = 1.23456;
    // Half of the last decimal: it is written as "0,001", so the margin comes back doubled and not
    // as zero.
    Options().FooterMargin = 0.0005;
    // Its text has a thousands separator, which the store must read back as grouping and not as a
    // decimal point.
    Options().MarginTop = 1234.5;
    m_form.LoadAndStore();
    EXPECT_EQ(Options().MarginLeft, 1.235);
    EXPECT_EQ(Options().FooterMargin, 0.001);
    EXPECT_EQ(Options().MarginTop, 1234.5);

    // The printer's own load does the same pass.
    Options().MarginRight = 2.71828;
    m_printer.Loaded();
    EXPECT_EQ(Options().MarginRight, 2.718);
}

TEST_F(PageSetup, StoresWhatTheUserChoseInTheControls) {
    LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_form.show();  // showing loads the controls
    QTest::mouseClick(Radio("UnitsGroup", unInches), Qt::LeftButton);
    QTest::mouseClick(Radio("OrientationGroup", poLandscape), Qt::LeftButton);
    EXPECT_FALSE(Child<QWidget>("LandscapeShape")->isHidden());
    EXPECT_TRUE(Child<QWidget>("PortraitShape")->isHidden());
    QTest::mouseClick(Radio("PageNumPosGroup", pnTop), Qt::LeftButton);
    QTest::mouseClick(Radio("WaarGroup", twEven_Links), Qt::LeftButton);
    QTest::mouseClick(Radio("DatumPosGroup", pnNone), Qt::LeftButton);
    QTest::mouseClick(Radio("DatumAlignGroup", taLeftJustify), Qt::LeftButton);
    Type("PageNumEdit", QStringLiteral("Blz %d"));
    QSpinBox* offset = Child<QSpinBox>("SpOffset");
    offset->setFocus();
    // Selects the number in the spin box, so that "-4" replaces the loaded 0.
    QTest::keyClick(offset, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(offset, QStringLiteral("-4"));
    Type("DatumEdit", QStringLiteral("12-05-2024"));
    Type("FooterEdit", QStringLiteral("Korvel"));
    Type("FtrMarginEdit", QStringLiteral("0.6"));
    Type("HdrMarginEdit", QStringLiteral("0.25"));
    QTest::mouseClick(Radio("HeaderAlignGroup", taRightJustify), Qt::LeftButton);
    // The memo follows the alignment as soon as the button is clicked, before anything is stored.
    EXPECT_EQ(Child<QTextEdit>("TitelMemo")->document()->defaultTextOption().alignment(),
              Qt::AlignRight);
    QTextEdit* memo = Child<QTextEdit>("TitelMemo");
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("Familie"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("Korvel"));
    // This leaves an empty last line in the memo, yet two headers are expected below: a closing
    // line break adds no entry.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::mouseClick(Radio("FooterAlignGroup", taLeftJustify), Qt::LeftButton);
    QTest::mouseClick(Child<QCheckBox>("LijnenCheck"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_EQ(m_form.result(), QDialog::Accepted);

    const TTextOptions& o = Options();
    EXPECT_EQ(m_printer.Units(), unInches);  // the margin numbers are kept, now in inches
    EXPECT_EQ(m_printer.UnitFactor(), 1.0);
    // Changing the unit converts nothing: 1.2 centimetres becomes 1.2 inches, not 0.472.
    EXPECT_EQ(o.MarginLeft, 1.2);
    EXPECT_EQ(m_printer.Orientation(), poLandscape);
    EXPECT_EQ(o.PrintPageNumber, pnTop);
    EXPECT_EQ(o.Waar, twEven_Links);
    EXPECT_EQ(o.PrintDatum, pnNone);
    EXPECT_EQ(o.DatumAlign, taLeftJustify);
    EXPECT_EQ(o.PageNumText, QStringLiteral("Blz %d"));
    EXPECT_EQ(o.BlzOffset, -4);
    EXPECT_EQ(o.datum, QStringLiteral("12-05-2024"));
    EXPECT_EQ(o.Footer, QStringLiteral("Korvel"));
    EXPECT_EQ(o.FooterMargin, 0.6);
    EXPECT_EQ(o.HeaderMargin, 0.25);
    EXPECT_EQ(o.HeaderAlign, taRightJustify);
    EXPECT_EQ(o.Headers, (QStringList{QStringLiteral("Familie"), QStringLiteral("Korvel")}));
    EXPECT_EQ(o.FooterAlign, taLeftJustify);
    EXPECT_TRUE(o.Lijnen);
}

// Without a date of the user's own (none, or the fixed text the sheet was once preset with) the
// field shows today, and OK with the field left so keeps printing the day of printing; a text
// of the user's own is shown and kept.
TEST_F(PageSetup, TheDateFieldKeepsTheDayOfPrintingUnlessADateIsTyped) {
    // In typed, a null pointer means the field is left as loaded. In the second case "3-3-00" does
    // not count as the user's own date, so the field shows today and OK stores an empty text, not
    // the date shown. "Kerstmis" does count and comes back unchanged.
    const struct {
        const char* stored;
        const char* typed;
        const char* kept;
    } cases[] = {{"", nullptr, ""},
                 {"3-3-00", nullptr, ""},
                 {"Kerstmis", nullptr, "Kerstmis"},
                 {"", "12-05-2024", "12-05-2024"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + (c.typed ? c.typed : "-"));
        Options().datum = QString::fromUtf8(c.stored);
        // The option has to be set before this, since showing loads the field. OK closed the
        // dialog in the round before, so each round shows it anew and loads again.
        m_form.show();
        EXPECT_EQ(Edit("DatumEdit")->text(),
                  HasOwnDatum(Options()) ? Options().datum : TodayInField());
        if (c.typed != nullptr) Type("DatumEdit", QString::fromUtf8(c.typed));
        QTest::mouseClick(Child<QPushButton>("OKBtn"), Qt::LeftButton);
        EXPECT_EQ(m_form.result(), QDialog::Accepted);
        EXPECT_EQ(Options().datum, QString::fromUtf8(c.kept));
    }
}

TEST_F(PageSetup, CancelStoresNothing) {
    // A copy, taken before the dialog can touch the options, to compare the stored values with
    // afterwards.
    const TTextOptions before = Options();
    m_form.show();
    Type("FooterEdit", QStringLiteral("anders"));
    QTest::mouseClick(Radio("WaarGroup", twMidden), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>("CancelBtn"), Qt::LeftButton);
    EXPECT_EQ(m_form.result(), QDialog::Rejected);
    EXPECT_TRUE(Options().SameStored(before));
}

// The store runs in a fixed order and throws at the first margin it cannot read, without undoing
// what it has already written. The edits lie on both sides of the bad top margin: units and left
// margin come before it; right margin, footer and orientation after it.
TEST_F(PageSetup, AMarginThatIsNotANumberStopsTheStoreAtThatField) {
    LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_form.show();
    QTest::mouseClick(Radio("UnitsGroup", unInches), Qt::LeftButton);
    Type("LeftEdit", QStringLiteral("3"));
    Type("TopEdit", QStringLiteral("abc"));
    Type("RightEdit", QStringLiteral("4"));
    Type("FooterEdit", QStringLiteral("anders"));
    QTest::mouseClick(Radio("OrientationGroup", poLandscape), Qt::LeftButton);
    // Has to exist before the click, because the message box comes up while the click on OK is
    // being handled.
    testing_support::MessageBoxCatcher boxes;
    QTest::mouseClick(Child<QPushButton>("OKBtn"), Qt::LeftButton);
    const QString box = boxes.LastText();
    EXPECT_EQ(box, QStringLiteral("Er is iets misgegaan:\n'abc' is geen geldig getal"));
    EXPECT_TRUE(m_form.isVisible());  // the dialog stays open
    // Stored before the field: units and the left margin; from the field on: the old values.
    EXPECT_EQ(m_printer.Units(), unInches);
    EXPECT_EQ(Options().MarginLeft, 3.0);
    EXPECT_EQ(Options().MarginTop, 2.0);
    EXPECT_EQ(Options().MarginRight, 1.2);
    EXPECT_EQ(Options().Footer, QStringLiteral("blz"));
    EXPECT_EQ(m_printer.Orientation(), poPortrait);

    // Called directly, the store lets the exception out; it is the OK button that turns it into
    // the message box.
    EXPECT_THROW(m_form.StoreToOptions(), std::runtime_error);
    // Only the wrong field is typed again. The other controls still hold the user's input, so the
    // 4 and the footer that were not reached the first time are stored now.
    Type("TopEdit", QStringLiteral("2.5"));
    QTest::mouseClick(Child<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    EXPECT_EQ(Options().MarginTop, 2.5);
    EXPECT_EQ(Options().MarginRight, 4.0);
    EXPECT_EQ(Options().Footer, QStringLiteral("anders"));
}

TEST_F(PageSetup, FontButtonsCarryTheirFont) {
    m_form.show();
    QFont chosen(QStringLiteral("DejaVu Serif"), 14);
    chosen.setBold(true);
    int asked = 0;
    // Takes the place of the font dialog, which would wait for a user. It is handed the button's
    // present font to start from, and the font it returns becomes the new one.
    m_form.SetFontChooser([&](const QFont& start) -> std::optional<QFont> {
        ++asked;
        EXPECT_EQ(start.family(), QStringLiteral("Times New Roman"));
        return chosen;
    });
    QPushButton* header = Child<QPushButton>("HeaderFontBtn");
    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(header->text(), QStringLiteral("Times New Roman 18 pt"));  // the caption stays
    EXPECT_EQ(header->font().family(), QStringLiteral("DejaVu Serif"));
    // The header memo takes over the new font at once, so it shows the title as it will be
    // printed.
    EXPECT_EQ(Child<QTextEdit>("TitelMemo")->font().family(), QStringLiteral("DejaVu Serif"));

    // A cancelled font dialog changes nothing.
    m_form.SetFontChooser([](const QFont&) { return std::optional<QFont>(); });
    QTest::mouseClick(Child<QPushButton>("FooterFontBtn"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_EQ(Options().HeaderFont.font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Options().HeaderFont.font.pointSizeF(), 14.0);
    EXPECT_TRUE(Options().HeaderFont.font.bold());
    EXPECT_EQ(Options().FooterFont.font.family(), QStringLiteral("Times New Roman"));
    // What the dialog stored is still a valid stored value.
    EXPECT_TRUE(ParseTextOptions(FormatTextOptions(Options())).has_value());
}

TEST_F(PageSetup, SelectByTagAndCheckedTag) {
    QButtonGroup* waar = Child<QButtonGroup>("WaarGroup");
    TPageSetupForm::SelectByTag(waar, twMidden);
    EXPECT_EQ(TPageSetupForm::CheckedTag(waar), twMidden);
    // No button has tag 17, so the selection is cleared instead of staying on twMidden, and the
    // checked tag becomes -1.
    TPageSetupForm::SelectByTag(waar, 17);
    EXPECT_EQ(TPageSetupForm::CheckedTag(waar), -1);
    // A group with nothing checked keeps its setting.
    m_form.LoadFromOptions();
    TPageSetupForm::SelectByTag(waar, -1);
    // Changed behind the form's back, after the load. Were the store to write the -1 of the empty
    // group, or the value it loaded, this setting would be lost.
    Options().Waar = twRechts;
    m_form.StoreToOptions();
    EXPECT_EQ(Options().Waar, twRechts);
}

TEST_F(PageSetup, ShowPageSetupUsesTheSharedDialog) {
    TPreviewPrinter other(printtest::MakePdfPrinter());
    // The runner stands in for the modal run of the dialog: it shows the form, makes the edits,
    // clicks OK and hands back the form's result, from which ShowPageSetup derives its answer.
    m_form.SetRunner([](TPageSetupForm& form) {
        form.show();
        QLineEdit* footer = form.findChild<QLineEdit*>(QStringLiteral("FooterEdit"));
        footer->setFocus();
        footer->selectAll();
        QTest::keyClicks(footer, QStringLiteral("via gedeelde dialoog"));
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
        return form.result();
    });
    EXPECT_TRUE(ShowPageSetup(other, &m_form));
    // The form was set up for the fixture's printer, so the call has to point it at the other one:
    // the new footer lands there, and the fixture's own printer keeps "blz".
    EXPECT_EQ(other.TextOptions().Footer, QStringLiteral("via gedeelde dialoog"));
    EXPECT_EQ(Options().Footer, QStringLiteral("blz"));
}

}  // namespace
}  // namespace print
