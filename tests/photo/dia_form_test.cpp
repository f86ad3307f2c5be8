// The slide-show window on the offscreen platform, driven by real key and mouse events, with
// clocks that tick only on request: actions and menu, Page Down/Up, full screen, the caption
// field, the picture error and the stored settings.
#include "photo/windows/dia_form.h"

#include <deque>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "message_box_catcher.h"
#include "photo/format/jpg_segments.h"
#include "photo/picture/picture_loader.h"
#include "photo/windows/pic_show.h"
#include "photo_fixture.h"
#include "qt_print.h"

namespace {

using namespace phototest;
using photo::TDiaForm;

// Types `text` key by key, any character (QTest's key clicks know ASCII only).
void Type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// The lines sent up to the main window's status bar, as a status tip reaches the window.
class StatusLines : public QObject {
  public:
    QStringList lines;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::StatusTip) {
            lines << static_cast<QStatusTipEvent*>(event)->tip();
        }
        return QObject::eventFilter(watched, event);
    }
};

class DiaFormTest : public ::testing::Test {
  protected:
    DiaFormTest() {
        std::filesystem::create_directory(dir / "Fotos");
        Spit(dir / "Fotos" / "a.jpg", EncodeJpeg(64, 48, {"Foto A"}));
        Spit(dir / "Fotos" / "b.jpg", EncodeJpeg(48, 64, {"Foto B"}));
        Spit(dir / "Fotos" / "c.jpg", EncodeJpeg(32, 32, {"Foto C"}));
    }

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
        if (!realQuestion) {
            seams.askSaveCaption = [this] {
                ++asked;
                return answer ? photo::TSaveAnswer::Save : photo::TSaveAnswer::Discard;
            };
        }
        // Pictures are read when the test runs the jobs, on the test's thread.
        seams.runJob = [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
        seams.decode = [this](const std::string& path, QSize box, const std::atomic<bool>* cancel) {
            decoded.emplace_back(QFileInfo(QFile::decodeName(path.c_str())).fileName(), box);
            return photo::LoadFittedFile(path, box, cancel);
        };
        area = std::make_unique<QMdiArea>();
        area->resize(1000, 700);
        area->installEventFilter(&status);
        form = new TDiaForm(Dir(), Ini(), std::move(seams));
        sub = area->addSubWindow(form);
        area->show();
        sub->show();
        QApplication::setActiveWindow(area.get());
        form->LoadSettings();
        form->setFocus();
        Settle();
    }
    // Runs the picture reads asked for so far.
    void RunJobs() {
        while (!jobs.empty()) {
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            job();
        }
    }
    // Reads every picture asked for and lets the waiting commands run, until nothing waits.
    void Settle() {
        for (;;) {
            QCoreApplication::sendPostedEvents();
            if (jobs.empty()) break;
            RunJobs();
        }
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

    testing_support::MessageBoxCatcher boxes;  // outlives the window
    StatusLines status;
    TempDir dir;
    std::unique_ptr<QMdiArea> area;
    QMdiSubWindow* sub = nullptr;
    TDiaForm* form = nullptr;
    photo::ManualTicker* showTimer = nullptr;
    photo::ManualTicker* transitionTimer = nullptr;
    int asked = 0;
    bool answer = false;
    bool realQuestion = false;  // the real "Gegevens Bewaren" box instead of `answer`
    std::deque<std::function<void()>> jobs;
    std::vector<std::pair<QString, QSize>> decoded;  // name and box of every picture read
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
    Settle();
    EXPECT_EQ(Current(), "c.jpg");
    EXPECT_EQ(memo->toPlainText(), "Foto C");
    FinishTransition();
    QTest::keyClick(form, Qt::Key_PageUp);
    Settle();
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
    Settle();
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
    Settle();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(photo::ReadJpgComment(Slurp(dir / "Fotos" / "b.jpg")), "Caf\xE9 \r\n");
    EXPECT_EQ(memo->toPlainText(), "Foto C");
}

TEST_F(DiaFormTest, AnUnreadablePictureShowsTheErrorAndTheShowGoesOn) {
    Spit(dir / "Fotos" / "b.jpg", "geen foto");
    Open();
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts()[0].contains("b.jpg"));
    QTest::keyClick(form, Qt::Key_PageDown);
    Settle();
    EXPECT_EQ(Current(), "c.jpg");
}

TEST_F(DiaFormTest, EmptyFolderWarnsAndCommandsDoNothing) {
    std::filesystem::remove_all(dir / "Fotos");
    std::filesystem::create_directory(dir / "Fotos");
    Open();
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts()[0].endsWith("Kan geen Foto Bestanden vinden"));
    QTest::keyClick(form, Qt::Key_PageDown);
    Settle();
    EXPECT_FALSE(form->PicShow()->Busy());
    EXPECT_EQ(boxes.Texts().size(), 1);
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

// Start-up: nothing is read before the picture area is laid out; then the first picture and the
// one after it are each read once, at the size they are shown.
TEST_F(DiaFormTest, PicturesAreReadOnceAtTheSizeTheyAreShown) {
    TDiaForm::Seams seams;
    seams.showTimer = std::make_unique<photo::ManualTicker>();
    seams.transitionTimer = std::make_unique<photo::ManualTicker>();
    seams.runJob = [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
    seams.decode = [this](const std::string& path, QSize box, const std::atomic<bool>* cancel) {
        decoded.emplace_back(QFileInfo(QFile::decodeName(path.c_str())).fileName(), box);
        return photo::LoadFittedFile(path, box, cancel);
    };
    area = std::make_unique<QMdiArea>();
    area->resize(1000, 700);
    form = new TDiaForm(Dir(), Ini(), std::move(seams));
    RunJobs();
    EXPECT_TRUE(decoded.empty());
    sub = area->addSubWindow(form);
    area->show();
    sub->show();
    Settle();
    const QSize box = form->PicShow()->DeviceSize();
    ASSERT_GT(box.height(), 100);
    const std::vector<std::pair<QString, QSize>> expected = {{"b.jpg", box}, {"c.jpg", box}};
    EXPECT_EQ(decoded, expected);
    EXPECT_EQ(Current(), "b.jpg");
    EXPECT_TRUE(form->PicShow()->Busy());
}

// A Page Down whose picture is still being read: the window goes on (the caption can be edited),
// and the picture is shown when it arrives. A read no longer wanted is cancelled.
TEST_F(DiaFormTest, APictureStillBeingReadIsShownWhenItArrives) {
    Spit(dir / "Fotos" / "d.jpg", EncodeJpeg(40, 30, {"Foto D"}));
    Open();
    FinishTransition();
    decoded.clear();
    jobs.clear();  // c's read ahead never began; it is asked for again
    form->PictureJobs().KeepOnly({}, QSize());
    QTest::keyClick(form, Qt::Key_PageDown);
    ASSERT_FALSE(jobs.empty());
    auto* memo = Child<QPlainTextEdit>("Memo1");
    EXPECT_EQ(Current(), "b.jpg");
    EXPECT_FALSE(form->PicShow()->Busy());
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, "x");
    EXPECT_EQ(memo->toPlainText(), "Foto Bx");
    RunJobs();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Current(), "c.jpg");
    EXPECT_EQ(asked, 1);  // the changed caption of b
    EXPECT_TRUE(form->PicShow()->Busy());
    EXPECT_EQ(memo->toPlainText(), "Foto C");
    // d is being read ahead; Page Up goes back to b instead, and d is not wanted any more.
    FinishTransition();
    QTest::keyClick(form, Qt::Key_PageUp);
    Settle();
    EXPECT_EQ(Current(), "b.jpg");
    for (const auto& [name, box] : decoded) EXPECT_NE(name, "d.jpg");
}

TEST_F(DiaFormTest, AnAutomaticShowReportsAnUnreadablePictureOnceAndGoesOn) {
    Spit(dir / "Fotos" / "c.jpg", "geen foto");
    Spit(dir / "Fotos" / "d.jpg", EncodeJpeg(40, 30, {"Foto D"}));
    Open();
    FinishTransition();
    Settle();
    QTest::mouseClick(Child<QCheckBox>("Auto"), Qt::LeftButton);
    ASSERT_TRUE(showTimer->Fire());
    FinishTransition();  // complete: c.jpg is loaded and cannot be read
    Settle();
    // One line in the status bar; no box waits for anyone.
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(status.lines.size(), 1);
    EXPECT_TRUE(status.lines[0].contains("c.jpg"));
    EXPECT_TRUE(showTimer->IsActive());
    ASSERT_TRUE(showTimer->Fire());
    FinishTransition();
    Settle();
    EXPECT_EQ(Current(), "d.jpg");
    EXPECT_TRUE(boxes.Texts().isEmpty());
    EXPECT_EQ(status.lines.size(), 1);
}

// A picture removed after the folder was read gives one error box, whether it was read ahead
// before it went or not.
TEST_F(DiaFormTest, APictureRemovedAfterTheFolderWasReadGivesOneErrorBox) {
    for (const bool readAhead : {true, false}) {
        Spit(dir / "Fotos" / "c.jpg", EncodeJpeg(32, 32, {"Foto C"}));
        boxes.Clear();
        Open();
        FinishTransition();
        if (!readAhead) jobs.clear(), form->PictureJobs().KeepOnly({}, QSize());
        std::filesystem::remove(dir / "Fotos" / "c.jpg");
        QTest::keyClick(form, Qt::Key_PageDown);
        Settle();
        ASSERT_EQ(boxes.Texts().size(), 1) << readAhead;
        EXPECT_TRUE(boxes.Texts()[0].contains("c.jpg")) << readAhead;
        Close();
    }
}

// The caption field takes at most 250 characters: a longer comment is shown whole and can be
// shortened, an edit that makes it longer is refused, a paste is cut at the limit.
TEST_F(DiaFormTest, CaptionLimitRefusesOnlyEditsThatMakeItLonger) {
    Spit(dir / "Fotos" / "b.jpg", EncodeJpeg(48, 64, {std::string(300, 'x')}));
    Open();
    FinishTransition();
    auto* memo = Child<QPlainTextEdit>("Memo1");
    ASSERT_EQ(memo->toPlainText().size(), 300);
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->toPlainText().size(), 299);
    QTest::keyClicks(memo, "y");
    EXPECT_EQ(memo->toPlainText(), QString(299, 'x'));

    struct Case {
        int length, cursor;
        QString paste, expected;
    } cases[] = {
        {245, 5, "ABCDEFGHIJ", QString(5, 'x') + "ABCDE" + QString(240, 'x')},
        {250, 250, "abc", QString(250, 'x')},
        {0, 0, QString(260, 'z'), QString(250, 'z')},
        {10, 10, QStringLiteral("\u03a9ok"), QString(10, 'x') + "ok"},  // omega has no byte
    };
    for (const Case& c : cases) {
        memo->setPlainText(QString(c.length, 'x'));
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(c.cursor);
        memo->setTextCursor(cursor);
        QApplication::clipboard()->setText(c.paste);
        memo->paste();
        EXPECT_EQ(memo->toPlainText(), c.expected) << c.length;
    }
}

// The caption field is drawn red while it has the focus, gray again after.
TEST_F(DiaFormTest, CaptionFieldIsDrawnRedWhileFocused) {
    Open();
    FinishTransition();
    auto* memo = Child<QPlainTextEdit>("Memo1");
    const auto drawn = [memo] {
        const QImage image = memo->viewport()->grab().toImage();
        return image.pixelColor(image.width() - 4, image.height() - 4);
    };
    memo->setFocus();
    ASSERT_TRUE(memo->hasFocus());
    EXPECT_EQ(drawn(), QColor(Qt::red));
    form->setFocus();
    EXPECT_EQ(drawn(), QColor(Qt::gray));
    // The splitter's handle above it stays black.
    const QImage handle = Child<QSplitter>("RxSplitter1")->handle(1)->grab().toImage();
    EXPECT_EQ(handle.pixelColor(2, 1), QColor(Qt::black));
}

}  // namespace

namespace {

// Presses `key` in the modal box that the next step opens, before anything else answers it.
// The box is the window's, so a key of the slide show (Escape: full screen) does not take it.
void AnswerNextBoxWith(Qt::Key key) {
    QMetaObject::invokeMethod(
        qApp,
        [key] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                // As a window manager activates the box that opens.
                QApplication::setActiveWindow(box);
                QTest::keyClick(box, key);
            }
        },
        Qt::QueuedConnection);
}

// Clicks `button` in the message box that the next step opens.
void ClickInNextBox(QMessageBox::StandardButton button) {
    QMetaObject::invokeMethod(
        qApp,
        [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->button(button) != nullptr) {
                QTest::mouseClick(box->button(button), Qt::LeftButton);
            }
        },
        Qt::QueuedConnection);
}

// The real "Gegevens Bewaren" box: Escape cancels, on Page Down and before the window goes; the
// picture and the typed caption stay and nothing is written. Yes stores it.
TEST_F(DiaFormTest, EscapeInTheCaptionQuestionKeepsThePictureAndTheEdit) {
    realQuestion = true;
    Open();
    FinishTransition();
    Settle();
    ASSERT_EQ(Current(), "b.jpg");
    const std::string before = Slurp(dir / "Fotos" / "b.jpg");
    auto* memo = Child<QPlainTextEdit>("Memo1");
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    Type(memo, QStringLiteral(" bij de molen"));
    form->setFocus();

    AnswerNextBoxWith(Qt::Key_Escape);
    QTest::keyClick(form, Qt::Key_PageDown);
    Settle();
    EXPECT_EQ(boxes.Texts(), QStringList{"Gegevens zijn veranderd.\nBewaren ?"});
    EXPECT_EQ(memo->toPlainText(), "Foto B bij de molen");
    EXPECT_EQ(Slurp(dir / "Fotos" / "b.jpg"), before);

    AnswerNextBoxWith(Qt::Key_Escape);
    EXPECT_FALSE(form->MayClose());
    EXPECT_EQ(memo->toPlainText(), "Foto B bij de molen");
    EXPECT_EQ(Slurp(dir / "Fotos" / "b.jpg"), before);

    ClickInNextBox(QMessageBox::Yes);
    EXPECT_TRUE(form->MayClose());
    EXPECT_EQ(photo::ReadJpgComment(Slurp(dir / "Fotos" / "b.jpg")), "Foto B bij de molen\r\n");
}

// Tab and Shift+Tab leave the caption field as they leave every other field; no tab goes in.
TEST_F(DiaFormTest, TabMovesTheFocusOutOfTheCaption) {
    Open();
    auto* memo = Child<QPlainTextEdit>("Memo1");
    for (const Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::ShiftModifier}) {
        memo->setFocus();
        ASSERT_TRUE(memo->hasFocus());
        const QString text = memo->toPlainText();
        QTest::keyClick(memo, modifier == Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab,
                        modifier);
        EXPECT_FALSE(memo->hasFocus()) << modifier;
        EXPECT_EQ(memo->toPlainText(), text);
    }
}

// Characters a picture's comment cannot hold are left out, typed or pasted, and said so at once
// in one line; what can be kept stays.
TEST_F(DiaFormTest, UnstorableCharactersAreReportedInOneLine) {
    Open();
    auto* memo = Child<QPlainTextEdit>("Memo1");
    memo->setFocus();
    memo->selectAll();
    Type(memo, QStringLiteral("\u0141\u00f3d\u017a"));  // Łódź: Ł and ź have no byte
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("\u00f3d"));
    ASSERT_EQ(status.lines.size(), 2);
    EXPECT_TRUE(status.lines[0].startsWith(QStringLiteral("Weggelaten: \u0141")))
        << status.lines.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(status.lines[0].contains(QLatin1Char('\n')));

    status.lines.clear();
    QApplication::clipboard()->setText(QStringLiteral(" Caf\u00e9 \U0001F600!"));
    memo->moveCursor(QTextCursor::End);
    QTest::keySequence(memo, QKeySequence::Paste);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("\u00f3d Caf\u00e9 !"));
    ASSERT_EQ(status.lines.size(), 1);
    EXPECT_TRUE(status.lines[0].contains(QStringLiteral("\U0001F600")))
        << status.lines.join(QLatin1Char('|')).toStdString();

    status.lines.clear();
    Type(memo, QStringLiteral("ok"));
    EXPECT_TRUE(status.lines.isEmpty());
}

// A splitter position stored at another scale or window size (larger than the area, or leaving
// the caption a few pixels) never hides the caption field.
TEST_F(DiaFormTest, StoredSplitterPositionNeverHidesTheCaption) {
    Open();
    const QList<int> sizes = Child<QSplitter>("RxSplitter1")->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    ASSERT_GT(total, 2 * TDiaForm::kCaptionHeight);
    Close();
    for (const int top : {total - 3, total - 30, total + 500}) {
        SCOPED_TRACE(top);
        {
            QSettings ini(Ini(), QSettings::IniFormat);
            ini.setValue("DiaForm/RxSplitter1_Top", top);
        }
        Open();
        auto* memo = Child<QPlainTextEdit>("Memo1");
        auto* splitter = Child<QSplitter>("RxSplitter1");
        EXPECT_TRUE(memo->isVisible());
        EXPECT_GE(memo->height(), TDiaForm::kCaptionHeight);
        EXPECT_GE(splitter->sizes().value(1), TDiaForm::kCaptionHeight);
        EXPECT_TRUE(splitter->handle(1)->isVisible());
        Close();
    }
}

}  // namespace
