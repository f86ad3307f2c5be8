// The slide-show window on the offscreen platform, driven by real key and mouse events, with
// clocks that tick only on request: actions and menu, Page Down/Up, full screen, the caption
// field, the picture error and the stored settings.
#include "photo/dia_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "photo/jpg_segments.h"
#include "photo/pic_show.h"
#include "photo_fixture.h"
#include "qt_print.h"
#include "ui/error_box.h"

namespace {

using namespace phototest;
using photo::TDiaForm;

QStringList g_boxes;

// Types `text` key by key, any character (QTest's key clicks know ASCII only).
void Type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}
void RecordBox(ui::BoxKind, const QString& text) { g_boxes << text; }

class DiaFormTest : public ::testing::Test {
  protected:
    DiaFormTest() {
        g_boxes.clear();
        ui::SetBoxHookForTests(RecordBox);
        std::filesystem::create_directory(dir / "Fotos");
        Spit(dir / "Fotos" / "a.jpg", EncodeJpeg(64, 48, {"Foto A"}));
        Spit(dir / "Fotos" / "b.jpg", EncodeJpeg(48, 64, {"Foto B"}));
        Spit(dir / "Fotos" / "c.jpg", EncodeJpeg(32, 32, {"Foto C"}));
    }
    ~DiaFormTest() override { ui::SetBoxHookForTests(nullptr); }

    // A window in an MDI area as the main window hosts it.
    void Open() {
        TDiaForm::Seams seams;
        auto show = std::make_unique<photo::ManualTicker>();
        auto transition = std::make_unique<photo::ManualTicker>();
        showTimer = show.get();
        transitionTimer = transition.get();
        seams.showTimer = std::move(show);
        seams.transitionTimer = std::move(transition);
        seams.random = [](int) { return 0; };
        seams.askSaveCaption = [this] {
            ++asked;
            return answer;
        };
        area = std::make_unique<QMdiArea>();
        area->resize(1000, 700);
        form = new TDiaForm(Dir(), Ini(), std::move(seams));
        sub = area->addSubWindow(form);
        area->show();
        sub->show();
        QApplication::setActiveWindow(area.get());
        form->LoadSettings();
        form->setFocus();
    }
    void Close() {
        area.reset();
        form = nullptr;
    }
    // Runs the running transition to its end.
    void FinishTransition() {
        while (transitionTimer->Fire()) {
        }
    }
    template <typename T>
    T* Child(const char* name) {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Current() { return QFileInfo(Child<QLabel>("CurrentFilename")->text()).fileName(); }
    QString Dir() const { return QString::fromStdString(dir.Path().string()); }
    QString Ini() const { return QString::fromStdString((dir / "Stamkijker.ini").string()); }

    TempDir dir;
    std::unique_ptr<QMdiArea> area;
    QMdiSubWindow* sub = nullptr;
    TDiaForm* form = nullptr;
    photo::ManualTicker* showTimer = nullptr;
    photo::ManualTicker* transitionTimer = nullptr;
    int asked = 0;
    bool answer = false;
};

TEST_F(DiaFormTest, ActionsAndMenuForTheMainWindow) {
    Open();
    struct Case {
        const char* name;
        const char* text;
        const char* hint;
        QKeySequence key;
    } cases[] = {
        {"TaPriorDia", "Vorige Foto", "Vorige foto", QKeySequence(Qt::Key_PageUp)},
        {"TaNextDia", "Volgende Foto", "Volgende foto", QKeySequence(Qt::Key_PageDown)},
        {"TaEscape", "Instellingen", "Instellingen verbergen/tonen", QKeySequence(Qt::Key_Escape)},
    };
    const QList<QAction*> actions = form->ToolbarActions();
    ASSERT_EQ(actions.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(actions[i]->objectName(), cases[i].name);
        EXPECT_EQ(actions[i]->text(), cases[i].text);
        EXPECT_EQ(actions[i]->statusTip(), cases[i].hint);
        EXPECT_EQ(actions[i]->shortcut(), cases[i].key);
    }
    EXPECT_TRUE(actions[2]->isChecked() == false);  // not in full screen at first
    QMenu* menu = form->DiaShowMenu();
    EXPECT_EQ(menu->title(), "&DiaShow");
    QStringList items;
    for (QAction* a : menu->actions()) {
        if (a->isVisible()) items << a->objectName();
    }
    EXPECT_EQ(items, (QStringList{"TaNextDia", "TaPriorDia", "TaEscape"}));
    EXPECT_EQ(form->windowTitle(), "DiaShow");
    EXPECT_EQ(form->PicShow()->toolTip(), "Dubbelklik voor volgende Foto");
}

TEST_F(DiaFormTest, PageDownAndPageUpWalkThePictures) {
    Open();
    // Shown: B (the second picture, loaded at creation); its caption in the field.
    EXPECT_EQ(Current(), "b.jpg");
    auto* memo = Child<QPlainTextEdit>("Memo1");
    EXPECT_EQ(memo->toPlainText(), "Foto B");
    FinishTransition();
    QTest::keyClick(form, Qt::Key_PageDown);
    EXPECT_EQ(Current(), "c.jpg");
    EXPECT_EQ(memo->toPlainText(), "Foto C");
    FinishTransition();
    QTest::keyClick(form, Qt::Key_PageUp);
    EXPECT_EQ(form->Show().FotoNr(), 1);
    EXPECT_EQ(memo->toPlainText(), "Foto B");
    // A double click on the picture shows the loaded picture again.
    FinishTransition();
    QTest::mouseDClick(form->PicShow(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(form->PicShow()->Busy());
}

TEST_F(DiaFormTest, AutomaticShowRunsOnTheTimer) {
    Open();
    FinishTransition();
    auto* autoBox = Child<QCheckBox>("Auto");
    Child<QSpinBox>("ShowPause")->setValue(5);
    QTest::mouseClick(autoBox, Qt::LeftButton);
    ASSERT_TRUE(showTimer->IsActive());
    EXPECT_EQ(showTimer->Interval(), 5000);
    ASSERT_TRUE(showTimer->Fire());  // a transition starts, the timer waits
    EXPECT_FALSE(showTimer->IsActive());
    FinishTransition();  // complete: the next one is loaded
    EXPECT_TRUE(showTimer->IsActive());
    QTest::mouseClick(autoBox, Qt::LeftButton);
    EXPECT_FALSE(showTimer->IsActive());
}

TEST_F(DiaFormTest, EscapeTogglesFullScreen) {
    Open();
    auto* panel = Child<QWidget>("Panel5");
    QAction* escape = form->ToolbarActions()[2];
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(Child<QCheckBox>("cbVolledigScherm")->isChecked());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_TRUE(sub->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(escape->isChecked());
    EXPECT_EQ(escape->text(), "Volledig Scherm");
    form->setFocus();
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_FALSE(sub->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(escape->text(), "Instellingen");
    // The OK button switches full screen on.
    QTest::mouseClick(form->findChild<QWidget*>("BitBtn1"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(DiaFormTest, CaptionFieldLimitsRedWhileFocusedAndStoresOnYes) {
    Open();
    FinishTransition();
    auto* memo = Child<QPlainTextEdit>("Memo1");
    auto* save = Child<QWidget>("BtnInfoSave");
    EXPECT_TRUE(save->isEnabled());  // the comment put in by showing the picture counts
    memo->setFocus();
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(Qt::red));
    memo->selectAll();
    QTest::keyClicks(memo, QString(260, QLatin1Char('x')));
    EXPECT_EQ(memo->toPlainText().size(), 250);
    memo->selectAll();
    Type(memo, QStringLiteral("Caf\u00e9 \u03a9"));  // omega has no byte
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Caf\u00e9 "));
    form->setFocus();
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(Qt::gray));

    answer = true;
    QTest::keyClick(form, Qt::Key_PageDown);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(photo::ReadJpgComment(Slurp(dir / "Fotos" / "b.jpg")), "Caf\xE9 \r\n");
    EXPECT_EQ(memo->toPlainText(), "Foto C");
}

TEST_F(DiaFormTest, AnUnreadablePictureShowsTheErrorAndTheShowGoesOn) {
    Spit(dir / "Fotos" / "b.jpg", "geen foto");
    Open();
    ASSERT_EQ(g_boxes.size(), 1);
    EXPECT_TRUE(g_boxes[0].contains("b.jpg"));
    QTest::keyClick(form, Qt::Key_PageDown);
    EXPECT_EQ(Current(), "c.jpg");
}

TEST_F(DiaFormTest, EmptyFolderWarnsAndCommandsDoNothing) {
    std::filesystem::remove_all(dir / "Fotos");
    std::filesystem::create_directory(dir / "Fotos");
    Open();
    ASSERT_EQ(g_boxes.size(), 1);
    EXPECT_TRUE(g_boxes[0].endsWith("Kan geen Foto Bestanden vinden"));
    QTest::keyClick(form, Qt::Key_PageDown);
    EXPECT_FALSE(form->PicShow()->Busy());
    EXPECT_EQ(g_boxes.size(), 1);
}

TEST_F(DiaFormTest, SettingsRoundTrip) {
    Open();
    Child<QCheckBox>("cbWillekeur")->setChecked(true);
    Child<QCheckBox>("ClearOldImage")->setChecked(false);
    Child<QCheckBox>("cbFotoInfo")->setChecked(false);
    Child<QCheckBox>("Threaded")->setChecked(true);
    Child<QRadioButton>("RandomStyle")->setChecked(true);
    Child<QGroupBox>("AutoStyle")->setChecked(false);
    Child<QSpinBox>("ShowPause")->setValue(7);
    Child<QSpinBox>("Style")->setValue(42);
    Child<QSpinBox>("Step")->setValue(3);
    Child<QSpinBox>("Delay")->setValue(20);
    ASSERT_TRUE(form->SaveSettings());
    Close();

    QSettings ini(Ini(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("DiaForm/ShowPause_Value").toString(), "7");
    EXPECT_TRUE(ini.contains("DiaForm/RxSplitter1_Top"));
    EXPECT_TRUE(ini.contains("DiaForm/RemoveCaption2000X1_Enabled"));

    Open();
    EXPECT_TRUE(Child<QCheckBox>("cbWillekeur")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("ClearOldImage")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("cbFotoInfo")->isChecked());
    EXPECT_FALSE(Child<QPlainTextEdit>("Memo1")->isVisible());
    EXPECT_TRUE(Child<QCheckBox>("Threaded")->isChecked());
    EXPECT_TRUE(form->PicShow()->Threaded());
    EXPECT_TRUE(Child<QRadioButton>("RandomStyle")->isChecked());
    EXPECT_FALSE(Child<QGroupBox>("AutoStyle")->isChecked());
    EXPECT_EQ(Child<QSpinBox>("ShowPause")->value(), 7);
    EXPECT_EQ(form->PicShow()->Style(), 42);
    EXPECT_EQ(form->PicShow()->Step(), 3);
    EXPECT_EQ(form->PicShow()->Delay(), 20);
}

}  // namespace
