// The sheet's settings: section "GezinForm" round trip (options, fonts, colours, print text
// options), what is and is not stored, damaged files; and the settings window.
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "sheet/draw/sheet_settings_storage.h"
#include "sheet/windows/color_list.h"
#include "sheet/windows/font_family_list.h"
#include "sheet/windows/gezin_form.h"
#include "sheet/windows/instel_form.h"
#include "sheet_family.h"

class SheetSettingsTest : public SheetFamilyTest {
  protected:
    // The order matters: Open has to provide dm and dir before the file's path and the subject can
    // be made from them.
    void SetUp() override {
        SheetFamilyTest::SetUp();
        Open();
        ini = QString::fromStdString(dir + "/Stamkijker.ini");
        subject = std::make_unique<data::TSubject>(*dm);
        subject->Lees(3);
    }
    void TearDown() override {
        // The subject was built on *dm, so it goes before the base class cleans up.
        subject.reset();
        SheetFamilyTest::TearDown();
    }
    // The form gets a plain pointer to the subject, which the fixture keeps owning; a form
    // therefore has to be gone before TearDown, as a local of the test is. LoadSettings is not
    // called here: a test that wants the stored values calls it itself.
    std::unique_ptr<sheet::TGezinForm> NewForm() {
        auto form = std::make_unique<sheet::TGezinForm>(*dm, ini, nullptr);
        form->ShowSubject(subject.get());
        return form;
    }
    // A control of the sheet's settings window, found by the name it is stored and shown under.
    template <typename W>
    static W& Control(const sheet::TGezinForm& form, const char* name) {
        // findChild looks through all levels below the window and needs both the type and the
        // object name to match. A miss throws, because a function that returns a reference cannot
        // use ASSERT and has nothing to return.
        W* w = form.InstelForm()->findChild<W*>(QString::fromLatin1(name));
        if (w == nullptr) throw std::runtime_error(std::string("no control ") + name);
        return *w;
    }
    // Writes the bytes as they are, so a test can store damaged text too. The file closes when f
    // goes out of scope, before a form reads it.
    void WriteIni(const QByteArray& text) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    QString ini;
    std::unique_ptr<data::TSubject> subject;
};

TEST_F(SheetSettingsTest, EverythingStoredComesBackExactlyAndToonOudersIsOnAgain) {
    sheet::SheetOptions expected;
    ui::FontSetting data;
    ui::FontSetting text;
    {
        // The first form lives in this block and is destroyed at its end, so what the second form
        // shows can come from the file alone.
        auto form = NewForm();
        using sheet::OptionId;
        // trigger() flips an option as a click on its menu entry does, so each of the seven
        // options named here is saved with a value other than the one it started with.
        for (OptionId id : {OptionId::ShowAkteNr, OptionId::showOuders, OptionId::ShowHuwDetails,
                            OptionId::showHint}) {
            form->Option(id)->trigger();
        }
        for (OptionId id :
             {OptionId::tacStatusTip, OptionId::tacShowExtra, OptionId::tacShowFoto}) {
            form->Option(id)->trigger();
        }
        data.font = QFont(QStringLiteral("DejaVu Serif"));
        // A size with a fraction shows that points are stored exactly and not rounded to whole
        // numbers.
        data.font.setPointSizeF(11.25);
        data.font.setItalic(true);
        data.color = QColor(0x12, 0x34, 0x56);
        text.font = QFont(QStringLiteral("Liberation Sans"));
        text.font.setPointSizeF(7);
        text.font.setBold(true);
        text.color = Qt::red;
        form->SetDataFont(data);
        form->SetTextFont(text);
        form->SetBackgroundColor(QColor(0xFF, 0xFF, 0xE0));
        // Comma, semicolon, backslash and quote all have a meaning in INI text, so this value
        // comes back unchanged only if it is escaped on saving and unescaped on loading.
        form->SetTextOptions(QStringLiteral("a,b;c\\d \"e\""));
        expected = form->CurrentOptions();
        ASSERT_TRUE(form->SaveSettings());
    }
    auto form = NewForm();
    ASSERT_TRUE(form->LoadSettings());
    // The first form switched showOuders off, but that option is not stored, so the new form still
    // has it on.
    expected.showOuders = true;
    EXPECT_EQ(form->CurrentOptions(), expected);
    EXPECT_EQ(form->Settings().TktFont, data);
    EXPECT_EQ(form->Settings().eFont, text);
    EXPECT_EQ(form->Settings().boxColor, QColor(0xFF, 0xFF, 0xE0));
    EXPECT_EQ(form->Settings().scrollBoxColor, QColor(0xFF, 0xFF, 0xE0));
    EXPECT_EQ(form->TextOptions(), QStringLiteral("a,b;c\\d \"e\""));
    EXPECT_EQ(form->Builder().DataFont, data) << "the loaded fonts draw the sheet";
}

TEST_F(SheetSettingsTest, StoredKeysAreTheWindowsPropertiesAndNotToonOuders) {
    NewForm()->SaveSettings();
    // Read with a QSettings of the test's own, so the check is on the names in the file and not on
    // what the form makes of them. A fresh form was saved: values that are still defaults are
    // written too.
    QSettings s(ini, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("GezinForm"));
    QStringList keys = s.childKeys();
    keys.sort();
    // The whole list is compared, so an extra key fails as well as a missing one. Both lists are
    // sorted because the order of the keys does not matter.
    QStringList expected = {"ShowAkteNr_Checked",
                            "showGrafTekst_Checked",
                            "showHint_Checked",
                            "ShowHuwDetails_Checked",
                            "showKids_Checked",
                            "ShowPersDetails_Checked",
                            "showRefno_Checked",
                            "eFont_Font",
                            "TktFont_Font",
                            "showHint1_Checked",
                            "tacShowExtra_Checked",
                            "tacShowFoto_Checked",
                            "tacStatusTip_Checked",
                            "Box_Color",
                            "actgrfBegraafPlaats_Checked",
                            "PreviewPrinter1_TextOptions",
                            "ScrollBox1_Color",
                            "FormVersion"};
    expected.sort();
    EXPECT_EQ(keys, expected);
}

TEST_F(SheetSettingsTest, LoadingSettlesTheOptionsAsTheWindowDoes) {
    // Two pairs that disagree: the burial place is on while the grave text it depends on is off,
    // and showHint is on while showHint1 is off. Loading settles both to off.
    WriteIni(
        "[GezinForm]\nshowGrafTekst_Checked=0\nactgrfBegraafPlaats_Checked=1\n"
        "showHint_Checked=1\nshowHint1_Checked=0\nshowKids_Checked=0\n");
    auto form = NewForm();
    form->Option(sheet::OptionId::showOuders)->trigger();  // off before loading; on after it
    EXPECT_TRUE(form->LoadSettings());
    EXPECT_FALSE(form->Option(sheet::OptionId::actgrfBegraafPlaats)->isChecked());
    EXPECT_FALSE(form->Option(sheet::OptionId::showHint)->isChecked())
        << "the menu entry's state wins";
    EXPECT_FALSE(form->Option(sheet::OptionId::showKids)->isChecked());
    EXPECT_FALSE(form->Option(sheet::OptionId::showOuders)->isChecked())
        << "not stored: loading leaves it";
    // The same file read into a plain struct, without a window, must settle in the same way.
    // showOuders is on here because a new struct starts with it on and the file has no key for it.
    sheet::SheetSettings cli;
    EXPECT_TRUE(sheet::LoadSheetSettings(ini, cli));
    EXPECT_FALSE(cli.options.actgrfBegraafPlaats);
    EXPECT_FALSE(cli.options.showHint);
    EXPECT_TRUE(cli.options.showOuders);
}

TEST_F(SheetSettingsTest, DamagedOrInvalidSettingsGiveTheDefaults) {
    // The length has to be given because the text holds a NUL, at which a QByteArray made from the
    // bare literal would end. 34 is 12 for the section line, 18 for the key and its value, 3 for
    // the damaged bytes and 1 for the literal's closing NUL.
    WriteIni(QByteArray("[GezinForm]\nshowKids_Checked=0\0\xff\xfe", 34));
    auto form = NewForm();
    // A damaged file is refused as a whole: showKids stays on although its line can still be read.
    EXPECT_FALSE(form->LoadSettings());
    EXPECT_EQ(form->CurrentOptions(), sheet::SheetOptions{});

    // This file is readable, so loading succeeds, and each value that makes no sense falls back to
    // its own default: a word that is no switch, a font without a name, an unknown colour, a font
    // of size 0.
    WriteIni(
        "[GezinForm]\nshowKids_Checked=misschien\nTktFont_Font=;;;\nBox_Color=blauw\n"
        "eFont_Font=\"DejaVu Sans;0;;#000000\"\n");
    auto again = NewForm();
    EXPECT_TRUE(again->LoadSettings());
    EXPECT_TRUE(again->Option(sheet::OptionId::showKids)->isChecked());
    EXPECT_EQ(again->Settings().TktFont, sheet::DefaultSheetFont());
    EXPECT_EQ(again->Settings().eFont, sheet::DefaultSheetFont());
    EXPECT_EQ(again->Settings().boxColor, sheet::DefaultSheetColor());
}

// ---- the settings window ----

TEST_F(SheetSettingsTest, SettingsWindowIsASmallToolWindow) {
    auto form = NewForm();
    sheet::TInstelForm& f = *form->InstelForm();
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("InstelForm"));
    EXPECT_EQ(Control<QGroupBox>(*form, "GroupBox1").title(), QStringLiteral("&Gegevens"));
    EXPECT_EQ(Control<QGroupBox>(*form, "GroupBox2").title(), QStringLiteral("&Teksten"));
    QSpinBox& sizeA = Control<QSpinBox>(*form, "spFontA");
    EXPECT_EQ(sizeA.minimum(), 4);
    EXPECT_EQ(sizeA.maximum(), 20);
    // Scalable families only, each once, by its plain name.
    for (const char* name : {"ASFontList1", "ASFontList2"}) {
        const auto& list = Control<sheet::FontFamilyList>(*form, name);
        // An empty list would pass the loop below without checking anything.
        ASSERT_GT(list.count(), 0);
        QSet<QString> seen;
        for (int i = 0; i < list.count(); ++i) {
            const QString family = list.itemText(i);
            EXPECT_TRUE(QFontDatabase::isScalable(family)) << family.toStdString();
            // Qt adds the foundry in brackets when several foundries supply a family of the same
            // name; the list must show the name without it.
            EXPECT_FALSE(family.contains(QLatin1Char('['))) << family.toStdString();
            EXPECT_TRUE(!seen.contains(family)) << family.toStdString() << " twice";
            seen.insert(family);
        }
    }
    // The size changes with the spin buttons only.
    form->OpenSettings();
    const int size = sizeA.value();
    sizeA.setFocus();
    // Typing a digit straight into the box must leave the value alone; the Up key, which steps as
    // the upper button does, adds one.
    QTest::keyClicks(&sizeA, QStringLiteral("7"));
    EXPECT_EQ(sizeA.value(), size);
    QTest::keyClick(&sizeA, Qt::Key_Up);
    EXPECT_EQ(sizeA.value(), size + 1);
    form->CloseSettings();
}

// Values shown in the window are not changes; each change the user makes in any of the seven
// controls is reported once, and the window's values follow it.
TEST_F(SheetSettingsTest, SettingsWindowReportsEachChangeOfTheUserButNotTheValuesShown) {
    auto form = NewForm();
    sheet::TInstelForm& f = *form->InstelForm();
    const auto& families = Control<sheet::FontFamilyList>(*form, "ASFontList1");
    // With two or more families the first has a neighbour below it and the last one above it, so
    // the Down and Up keys in the table below have somewhere to go.
    ASSERT_GE(families.count(), 2);
    ui::FontSetting data{QFont(families.itemText(0)), Qt::red};
    data.font.setPointSizeF(9.75);
    ui::FontSetting text{QFont(families.itemText(families.count() - 1)), Qt::blue};
    text.font.setPointSize(3);
    // Attached before ShowValues, so a count of 0 proves that showing values is silent.
    const QSignalSpy changed(&f, &sheet::TInstelForm::Changed);
    f.ShowValues(data, text, Qt::yellow);
    EXPECT_EQ(changed.count(), 0);
    const sheet::InstelValues shown = f.Values();
    // The window shows whole points from 4 to 20: 9.75 is rounded to 10, and the 3 of the other
    // font is raised to 4.
    EXPECT_EQ(shown.data, (sheet::InstelFont{families.itemText(0), 10, Qt::red}));
    EXPECT_EQ(shown.text,
              (sheet::InstelFont{families.itemText(families.count() - 1), 4, Qt::blue}));
    EXPECT_EQ(shown.background, QColor(Qt::yellow));

    using Values = sheet::InstelValues;
    // Each key must move its control away from the value shown. spFontB stands at its minimum of
    // 4, so it can only go up; the first list stands at its top and goes down, the second at its
    // bottom and goes up. The values are wrapped in QVariant so that texts, numbers and colours
    // fit one table.
    const struct {
        const char* control;
        Qt::Key key;
        std::function<QVariant(const Values&)> value;  // what the key changes
    } cases[] = {
        {"ASFontList1", Qt::Key_Down, [](const Values& v) { return QVariant(v.data.family); }},
        {"spFontA", Qt::Key_Up, [](const Values& v) { return QVariant(v.data.points); }},
        {"cc1", Qt::Key_Up, [](const Values& v) { return QVariant(v.data.color); }},
        {"ASFontList2", Qt::Key_Up, [](const Values& v) { return QVariant(v.text.family); }},
        {"spFontB", Qt::Key_Up, [](const Values& v) { return QVariant(v.text.points); }},
        {"CC2", Qt::Key_Up, [](const Values& v) { return QVariant(v.text.color); }},
        {"BgKleur", Qt::Key_Up, [](const Values& v) { return QVariant(v.background); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        const Values before = f.Values();
        // Counted from here, so each key has to add exactly one report, whatever the controls
        // before it did.
        const qsizetype reported = changed.count();
        QTest::keyClick(&Control<QWidget>(*form, c.control), c.key);
        EXPECT_EQ(changed.count(), reported + 1);
        EXPECT_NE(c.value(f.Values()), c.value(before));
    }
    // Showing values again reports nothing, however many of them differ.
    f.ShowValues(data, text, Qt::yellow);
    // By now all seven controls differ from what was shown first. ShowValues puts them all back,
    // and the count stays at the seven reports of the keys.
    EXPECT_EQ(f.Values(), shown);
    EXPECT_EQ(changed.count(), static_cast<qsizetype>(std::size(cases)));
}

TEST_F(SheetSettingsTest, OpeningLoadsTheControlsWithoutApplyingThem) {
    auto form = NewForm();
    form->OpenSettings();
    auto& colorA = Control<sheet::TColorList>(*form, "cc1");
    EXPECT_EQ(Control<QSpinBox>(*form, "spFontA").value(), 10);  // 9.75 points
    EXPECT_EQ(colorA.Color(), QColor(Qt::black));
    EXPECT_EQ(Control<sheet::TColorList>(*form, "BgKleur").Color(), sheet::DefaultSheetColor());
    EXPECT_EQ(form->Settings().TktFont, sheet::DefaultSheetFont()) << "nothing applied";
    // Any change applies all seven values at once, sizes in whole points.
    const int builds = form->BuildCount();
    // Setting the colour from code reports a change just as a key does. The text font goes from
    // 9.75 to 10 points as well, although its controls were not touched, because the window's
    // values are applied together.
    colorA.SetColor(Qt::red);
    EXPECT_EQ(form->Settings().TktFont.color, QColor(Qt::red));
    EXPECT_EQ(form->Settings().TktFont.font.pointSizeF(), 10.0);
    EXPECT_EQ(form->Settings().eFont.font.pointSizeF(), 10.0);
    EXPECT_EQ(form->Builder().DataFont.color, QColor(Qt::red)) << "the sheet was redrawn";
    EXPECT_GT(form->BuildCount(), builds);
    form->CloseSettings();
    // The control still takes the new colour after closing, but the form no longer listens: its
    // setting stays red.
    colorA.SetColor(Qt::blue);
    EXPECT_EQ(form->Settings().TktFont.color, QColor(Qt::red)) << "closed: changes not applied";
}

TEST_F(SheetSettingsTest, StoredSizeAboveTwentyShowsTwentyAndAnyChangeAppliesIt) {
    // The font is quoted because it contains semicolons, and a bare semicolon in INI text can
    // start a comment.
    WriteIni("[GezinForm]\nTktFont_Font=\"DejaVu Sans;24;;#000000\"\n");
    auto form = NewForm();
    ASSERT_TRUE(form->LoadSettings());
    EXPECT_EQ(form->Settings().TktFont.font.pointSizeF(), 24.0);
    form->OpenSettings();
    // Loading keeps 24 points, but the box stops at 20. Opening alone changes nothing; the key in
    // the other box then applies both sizes, 20 for the first font and 10 + 1 = 11 for the second.
    EXPECT_EQ(Control<QSpinBox>(*form, "spFontA").value(), 20);
    QTest::keyClick(&Control<QSpinBox>(*form, "spFontB"), Qt::Key_Up);
    EXPECT_EQ(form->Settings().TktFont.font.pointSizeF(), 20.0);
    EXPECT_EQ(form->Settings().eFont.font.pointSizeF(), 11.0);
    form->CloseSettings();
}

TEST_F(SheetSettingsTest, BackgroundColourGoesToBoxAndScrollBox) {
    auto form = NewForm();
    form->OpenSettings();
    Control<sheet::TColorList>(*form, "BgKleur").SetColor(Qt::yellow);
    EXPECT_EQ(form->Settings().boxColor, QColor(Qt::yellow));
    EXPECT_EQ(form->Settings().scrollBoxColor, QColor(Qt::yellow));
    // Grabbing the box paints it, so this checks the colour on the sheet itself and not just the
    // stored setting. The point near the corner lies outside the drawing.
    EXPECT_EQ(form->Box()->grab().toImage().pixelColor(2, 2), QColor(Qt::yellow));
    form->CloseSettings();
}

// The background colour reports every change, also the one that opening the window makes: a
// background other than the one the window shows applies all it shows at once (a 24-point font
// becomes 20); the same background applies nothing.
TEST_F(SheetSettingsTest, OpeningWithAnotherBackgroundAppliesWhatTheWindowShows) {
    const struct {
        QColor background;
        double pointsAfterOpening;
    } cases[] = {
        {sheet::DefaultSheetColor(), 24.0},  // the colour the window shows at first
        {QColor(Qt::yellow), 20.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.background.name().toStdString());
        auto form = NewForm();
        // Starts from the form's current font so that the size is the one thing that changes. Font
        // and background are set before the window opens, because opening is what compares the
        // backgrounds.
        ui::FontSetting big = form->Settings().TktFont;
        big.font.setPointSize(24);
        form->SetDataFont(big);
        form->SetBackgroundColor(c.background);
        form->OpenSettings();
        EXPECT_EQ(form->Settings().TktFont.font.pointSizeF(), c.pointsAfterOpening);
        form->CloseSettings();
        // Opened again with the background it shows now: nothing applied.
        form->SetDataFont(big);
        form->OpenSettings();
        EXPECT_EQ(form->Settings().TktFont.font.pointSizeF(), 24.0);
        form->CloseSettings();
    }
}

// The real command: the window runs modally; Escape closes it and keeps what was applied.
TEST_F(SheetSettingsTest, EscapeClosesTheWindowAndKeepsTheChanges) {
    auto form = NewForm();
    sheet::TInstelForm* f = form->InstelForm();
    // Shows that the queued function really ran; if it had not, its own checks would have been
    // skipped without notice.
    bool ran = false;
    // Queued, because trigger() below returns only after the modal window has closed: the function
    // has to wait in the event queue and is run by the window's own event loop. Its references to
    // locals stay valid, since the test is still inside trigger() at that time.
    QMetaObject::invokeMethod(
        f,
        [&] {
            ran = true;
            EXPECT_TRUE(f->isVisible());
            EXPECT_TRUE(form->SettingsOpen());
            Control<sheet::TColorList>(*form, "CC2").SetColor(Qt::darkGreen);
            // This closes the window and lets trigger() return; without it the test would hang.
            QTest::keyClick(f, Qt::Key_Escape);
        },
        Qt::QueuedConnection);
    form->tacinstel()->trigger();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(form->SettingsOpen());
    // The colour was applied when it was set, so closing with Escape has nothing to undo.
    EXPECT_EQ(form->Settings().eFont.color, QColor(Qt::darkGreen));
}
