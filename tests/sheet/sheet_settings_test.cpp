// The sheet's settings: section "GezinForm" round trip (options, fonts, colours, print text
// options), what is and is not stored, damaged files; and the settings window.
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QSet>
#include <QSettings>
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
    void SetUp() override {
        SheetFamilyTest::SetUp();
        Open();
        ini = QString::fromStdString(dir + "/Stamkijker.ini");
        subject = std::make_unique<data::TSubject>(*dm);
        subject->Lees(3);
    }
    void TearDown() override {
        subject.reset();
        SheetFamilyTest::TearDown();
    }
    std::unique_ptr<sheet::TGezinForm> NewForm() {
        auto form = std::make_unique<sheet::TGezinForm>(*dm, ini, nullptr);
        form->ShowSubject(subject.get());
        return form;
    }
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
        auto form = NewForm();
        for (const char* name : {"ShowAkteNr", "showOuders", "ShowHuwDetails", "showHint"}) {
            form->Option(name)->trigger();
        }
        for (const char* name : {"tacStatusTip", "tacShowExtra", "tacShowFoto"}) {
            form->Option(name)->trigger();
        }
        data.font = QFont(QStringLiteral("DejaVu Serif"));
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
        form->SetTextOptions(QStringLiteral("a,b;c\\d \"e\""));
        expected = form->CurrentOptions();
        ASSERT_TRUE(form->SaveSettings());
    }
    auto form = NewForm();
    ASSERT_TRUE(form->LoadSettings());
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
    QSettings s(ini, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("GezinForm"));
    QStringList keys = s.childKeys();
    keys.sort();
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
    WriteIni(
        "[GezinForm]\nshowGrafTekst_Checked=0\nactgrfBegraafPlaats_Checked=1\n"
        "showHint_Checked=1\nshowHint1_Checked=0\nshowKids_Checked=0\n");
    auto form = NewForm();
    form->Option(sheet::OptionId::showOuders)->trigger();  // off before loading; on after it
    EXPECT_TRUE(form->LoadSettings());
    EXPECT_FALSE(form->Option(sheet::OptionId::actgrfBegraafPlaats)->isChecked());
    EXPECT_FALSE(form->Option(sheet::OptionId::showHint)->isChecked()) << "the menu entry's state wins";
    EXPECT_FALSE(form->Option(sheet::OptionId::showKids)->isChecked());
    EXPECT_FALSE(form->Option(sheet::OptionId::showOuders)->isChecked()) << "not stored: loading leaves it";
    sheet::SheetSettings cli;
    EXPECT_TRUE(sheet::LoadSheetSettings(ini, cli));
    EXPECT_FALSE(cli.options.actgrfBegraafPlaats);
    EXPECT_FALSE(cli.options.showHint);
    EXPECT_TRUE(cli.options.showOuders);
}

TEST_F(SheetSettingsTest, DamagedOrInvalidSettingsGiveTheDefaults) {
    WriteIni(QByteArray("[GezinForm]\nshowKids_Checked=0\0\xff\xfe", 34));
    auto form = NewForm();
    EXPECT_FALSE(form->LoadSettings());
    EXPECT_EQ(form->CurrentOptions(), sheet::SheetOptions{});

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
    EXPECT_EQ(f.GroupBox1->title(), QStringLiteral("&Gegevens"));
    EXPECT_EQ(f.GroupBox2->title(), QStringLiteral("&Teksten"));
    EXPECT_EQ(f.spFontA->minimum(), 4);
    EXPECT_EQ(f.spFontA->maximum(), 20);
    // Scalable families only, each once, by its plain name.
    for (sheet::FontFamilyList* list : {f.ASFontList1, f.ASFontList2}) {
        ASSERT_GT(list->count(), 0);
        QSet<QString> seen;
        for (int i = 0; i < list->count(); ++i) {
            const QString family = list->itemText(i);
            EXPECT_TRUE(QFontDatabase::isScalable(family)) << family.toStdString();
            EXPECT_FALSE(family.contains(QLatin1Char('['))) << family.toStdString();
            EXPECT_TRUE(!seen.contains(family)) << family.toStdString() << " twice";
            seen.insert(family);
        }
    }
    // The size changes with the spin buttons only.
    form->OpenSettings();
    const int size = f.spFontA->value();
    f.spFontA->setFocus();
    QTest::keyClicks(f.spFontA, QStringLiteral("7"));
    EXPECT_EQ(f.spFontA->value(), size);
    QTest::keyClick(f.spFontA, Qt::Key_Up);
    EXPECT_EQ(f.spFontA->value(), size + 1);
    form->CloseSettings();
}

TEST_F(SheetSettingsTest, OpeningLoadsTheControlsWithoutApplyingThem) {
    auto form = NewForm();
    form->OpenSettings();
    sheet::TInstelForm& f = *form->InstelForm();
    EXPECT_EQ(f.spFontA->value(), 10);  // 9.75 points
    EXPECT_EQ(f.cc1->Color(), QColor(Qt::black));
    EXPECT_EQ(f.BgKleur->Color(), sheet::DefaultSheetColor());
    EXPECT_EQ(form->Settings().TktFont, sheet::DefaultSheetFont()) << "nothing applied";
    // Any change applies all seven values at once, sizes in whole points.
    const int builds = form->BuildCount();
    f.cc1->SetColor(Qt::red);
    EXPECT_EQ(form->Settings().TktFont.color, QColor(Qt::red));
    EXPECT_EQ(form->Settings().TktFont.font.pointSizeF(), 10.0);
    EXPECT_EQ(form->Settings().eFont.font.pointSizeF(), 10.0);
    EXPECT_EQ(form->Builder().DataFont.color, QColor(Qt::red)) << "the sheet was redrawn";
    EXPECT_GT(form->BuildCount(), builds);
    form->CloseSettings();
    f.cc1->SetColor(Qt::blue);
    EXPECT_EQ(form->Settings().TktFont.color, QColor(Qt::red)) << "closed: changes not applied";
}

TEST_F(SheetSettingsTest, StoredSizeAboveTwentyShowsTwentyAndAnyChangeAppliesIt) {
    WriteIni("[GezinForm]\nTktFont_Font=\"DejaVu Sans;24;;#000000\"\n");
    auto form = NewForm();
    ASSERT_TRUE(form->LoadSettings());
    EXPECT_EQ(form->Settings().TktFont.font.pointSizeF(), 24.0);
    form->OpenSettings();
    sheet::TInstelForm& f = *form->InstelForm();
    EXPECT_EQ(f.spFontA->value(), 20);
    f.spFontB->stepUp();
    EXPECT_EQ(form->Settings().TktFont.font.pointSizeF(), 20.0);
    EXPECT_EQ(form->Settings().eFont.font.pointSizeF(), 11.0);
    form->CloseSettings();
}

TEST_F(SheetSettingsTest, BackgroundColourGoesToBoxAndScrollBox) {
    auto form = NewForm();
    form->OpenSettings();
    form->InstelForm()->BgKleur->SetColor(Qt::yellow);
    EXPECT_EQ(form->Settings().boxColor, QColor(Qt::yellow));
    EXPECT_EQ(form->Settings().scrollBoxColor, QColor(Qt::yellow));
    EXPECT_EQ(form->Box()->grab().toImage().pixelColor(2, 2), QColor(Qt::yellow));
    form->CloseSettings();
}

// The real command: the window runs modally; Escape closes it and keeps what was applied.
TEST_F(SheetSettingsTest, EscapeClosesTheWindowAndKeepsTheChanges) {
    auto form = NewForm();
    sheet::TInstelForm* f = form->InstelForm();
    bool ran = false;
    QMetaObject::invokeMethod(
        f,
        [&] {
            ran = true;
            EXPECT_TRUE(f->isVisible());
            EXPECT_TRUE(form->SettingsOpen());
            f->CC2->SetColor(Qt::darkGreen);
            QTest::keyClick(f, Qt::Key_Escape);
        },
        Qt::QueuedConnection);
    form->tacinstel()->trigger();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(form->SettingsOpen());
    EXPECT_EQ(form->Settings().eFont.color, QColor(Qt::darkGreen));
}
