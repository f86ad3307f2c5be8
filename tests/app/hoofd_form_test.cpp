#include "app/hoofd_form.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "app/gedcom_export_command.h"
#include "app/stamkijker_application.h"
#include "app/zoek_persoon_dialog.h"
#include "data/navigatie.h"
#include "dbf/file_access.h"
#include "photo/format/jpg_segments.h"
#include "photo/windows/dia_form.h"
#include "print/windows/page_setup_form.h"
#include "sheet/print/sheet_printing.h"
#include "sheet/windows/gezin_form.h"
#include "viewer_fixture.h"

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

QStringList MenuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* a : bar->actions()) titles << a->text();
    return titles;
}

TEST_F(ViewerTest, FirstStartWithoutSettingsShowsPersonOneOnTheSheet) {
    Start();
    EXPECT_EQ(window->geometry(), QRect(195, 183, 696, 563));
    // A maximised child window adds its name to the caption, as MDI frames do.
    EXPECT_TRUE(
        window->windowTitle().startsWith(QStringLiteral("Genealogie van de Familie Korvel")));
    EXPECT_EQ(window->Subject().Refno, 1);
    EXPECT_TRUE(window->IsGezinActive());
    EXPECT_TRUE(window->GezinWindow()->isMaximized());
    EXPECT_FALSE(endCode.has_value());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(MenuTitles(window->menuBar()),
              QStringList({"&Bestand", "&Relatie", "&Gezin", "&Window", "&Help"}));
    EXPECT_TRUE(window->NavigatieToolbar()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->FotoToolbar()->isVisibleTo(window.get()));
}

struct FormCase {
    const char* form;
    bool dia;
};

// Test names and failure messages show the stored value, not the case's bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << "Form=" << c.form; }

std::string FormCaseName(const ::testing::TestParamInfo<FormCase>& info) {
    return *info.param.form != '\0' ? std::string(info.param.form) : std::string("Leeg");
}

class StoredForm : public ViewerTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(StoredForm, BringsTheStoredWindowToTheFront) {
    Start(QByteArray("[HoofdForm]\nPersoon_Refno=5\nForm=") + GetParam().form + "\n");
    EXPECT_EQ(window->Subject().Refno, 5);
    EXPECT_EQ(window->IsDiaActive(), GetParam().dia);
    EXPECT_EQ(window->IsGezinActive(), !GetParam().dia);
    // The tool bars and the child's own menu follow the window in front.
    EXPECT_EQ(window->FotoToolbar()->isVisibleTo(window.get()), GetParam().dia);
    EXPECT_EQ(window->NavigatieToolbar()->isVisibleTo(window.get()), !GetParam().dia);
    EXPECT_EQ(MenuTitles(window->menuBar())[2],
              GetParam().dia ? QStringLiteral("&DiaShow") : QStringLiteral("&Gezin"));
}

INSTANTIATE_TEST_SUITE_P(Forms, StoredForm,
                         ::testing::Values(FormCase{"DiaForm", true}, FormCase{"DIAFORM", true},
                                           FormCase{"diaform", true}, FormCase{"GezinForm", false},
                                           FormCase{"Anders", false}, FormCase{"", false}),
                         FormCaseName);

TEST_F(ViewerTest, TheSheetsPrintCommandsHaveTheirPrinterAndThePageSetUpDialogExists) {
    Start();
    const auto* printing = window->GezinForm()->findChild<sheet::TSheetPrinting*>();
    ASSERT_NE(printing, nullptr);
    // The main window's one page set-up dialog is the one the sheet's set-up command shows.
    const auto* dialog = window->findChild<print::TPageSetupForm*>(QStringLiteral("PageSetupForm"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(printing->PageSetupForm(), dialog);
}

TEST_F(ViewerTest, SwitchingWindowsSwitchesToolBarsAndMenus) {
    Start();
    EXPECT_EQ(window->DiaWindow()->windowTitle(), QStringLiteral("DiaShow"));
    QWidget* dia = window->DiaWindow()->widget();
    EXPECT_EQ(dia->size(), QSize(717, std::max(492, dia->minimumSizeHint().height())));
    window->Actions().TaFoto->trigger();
    EXPECT_TRUE(window->IsDiaActive());
    EXPECT_TRUE(window->FotoToolbar()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->NavigatieToolbar()->isVisibleTo(window.get()));
    EXPECT_EQ(MenuTitles(window->menuBar())[2], QStringLiteral("&DiaShow"));
    window->Actions().Action1->trigger();
    EXPECT_TRUE(window->IsGezinActive());
    EXPECT_TRUE(window->NavigatieToolbar()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->FotoToolbar()->isVisibleTo(window.get()));
}

// At the frame's first size every navigation button shows (none in the overflow menu), and
// back, forward and "Zoek persoon" are on their own tool bar while the sheet is in front.
TEST_F(ViewerTest, AtTheFirstSizeEveryToolBarButtonShows) {
    Start();
    for (QToolBar* bar : {window->NavigatieToolbar(), window->ZoekToolbar()}) {
        EXPECT_TRUE(bar->isVisibleTo(window.get()));
        for (QAction* a : bar->actions()) {
            if (a->isSeparator()) continue;
            EXPECT_TRUE(bar->widgetForAction(a)->isVisibleTo(bar)) << a->objectName().toStdString();
        }
    }
    EXPECT_EQ(window->ZoekToolbar()->actions(),
              QList<QAction*>({window->Actions().Terug, window->Actions().Vooruit,
                               window->Actions().ZoekPersoon}));
    window->Actions().TaFoto->trigger();
    EXPECT_FALSE(window->ZoekToolbar()->isVisibleTo(window.get()));
}

// Without a stored placement the slide show opens centred in a frame large enough for it.
TEST_F(ViewerTest, TheSlideShowOpensCentredInTheFrame) {
    Start(QByteArray("[HoofdForm]\nNormPos=\"10,10,1210,910\"\n"));
    QMdiArea* area = window->findChild<QMdiArea*>();
    window->Actions().TaFoto->trigger();
    window->DiaWindow()->showNormal();
    const QRect dia = window->DiaWindow()->geometry();
    EXPECT_GT(dia.left(), 0);
    EXPECT_NEAR(dia.center().x(), area->width() / 2, 2);
    // The photo tool bar that comes with the slide show takes its height from the frame later.
    EXPECT_NEAR(dia.center().y(), area->height() / 2, 20);
}

// Every command by its key, from several persons, ends on the subject the shared command code
// reaches for the same step.
struct KeyCase {
    data::Commando command;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};

using data::Commando;
const KeyCase kKeys[] = {
    {Commando::Vader, Qt::Key_Up, Qt::NoModifier},
    {Commando::Moeder, Qt::Key_Up, Qt::ShiftModifier},
    {Commando::Kind, Qt::Key_Down, Qt::NoModifier},
    {Commando::OudsteBrzs, Qt::Key_Left, Qt::ShiftModifier},
    {Commando::JongsteBroerZus, Qt::Key_Right, Qt::ShiftModifier},
    {Commando::VolgendeBroerZus, Qt::Key_Right, Qt::NoModifier},
    {Commando::VorigeBroerZus, Qt::Key_Left, Qt::NoModifier},
    {Commando::NaarBegin, Qt::Key_Home, Qt::NoModifier},
    {Commando::NaarEinde, Qt::Key_End, Qt::NoModifier},
    {Commando::Volgende, Qt::Key_PageDown, Qt::NoModifier},
    {Commando::Vorige, Qt::Key_PageUp, Qt::NoModifier},
    {Commando::WisselEchtgenoot, Qt::Key_Equal, Qt::NoModifier},
    {Commando::VolgendEchtgenoot, Qt::Key_BracketRight, Qt::NoModifier},
    {Commando::VorigeEchtgenoot, Qt::Key_BracketLeft, Qt::NoModifier},
    {Commando::EersteEchtgenoot, Qt::Key_BracketLeft, Qt::ShiftModifier},
    {Commando::LaatsteEchtgenoot, Qt::Key_BracketRight, Qt::ShiftModifier},
};

// The object names of `actions` in order, "|" for a separator.
std::string ActionNames(const QList<QAction*>& actions) {
    QStringList names;
    for (QAction* a : actions) names << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    return names.join(QLatin1Char(' ')).toStdString();
}

// The tool bar and the "&Relatie" menu order the spouse commands differently, each as designed.
TEST_F(ViewerTest, ToolBarAndMenuOrderTheCommandsAsDesigned) {
    Start();
    EXPECT_EQ(ActionNames(window->NavigatieToolbar()->actions()),
              "Sluiten | NaarBegin Vorige Volgende NaarEinde | Vader Moeder Kind ToBrsZusPopup | "
              "OudsteBrzs VorigeBroerZus VolgendeBroerZus JongsteBroerZus KindpopupExecute | "
              "EersteEchtgenoot VolgendEchtgenoot WisselEchtgenoot VorigeEchtgenoot "
              "LaatsteEchtgenoot ToHuwPopup");
    QMenu* relatie = window->menuBar()->actions().at(1)->menu();
    ASSERT_NE(relatie, nullptr);
    EXPECT_EQ(ActionNames(relatie->actions()),
              "NaarBegin Vorige Volgende NaarEinde | Vader Moeder Kind | OudsteBrzs VorigeBroerZus "
              "VolgendeBroerZus JongsteBroerZus | EersteEchtgenoot VorigeEchtgenoot "
              "WisselEchtgenoot VolgendEchtgenoot LaatsteEchtgenoot | Terug Vooruit ZoekPersoon");
}

// A key press that matches two bindings of one action runs none of them, and one X11 press of
// Shift+"[" matches both "Shift+[" and "{": every command has one key, and no two commands
// share it.
TEST_F(ViewerTest, EveryCommandIsBoundToOneKeyOfItsOwn) {
    Start();
    QList<QKeySequence> seen;
    for (QAction* a : window->actions()) {
        EXPECT_LE(a->shortcuts().size(), 1) << a->objectName().toStdString();
        for (const QKeySequence& k : a->shortcuts()) {
            EXPECT_FALSE(seen.contains(k)) << k.toString().toStdString();
            seen << k;
        }
    }
}

TEST_F(ViewerTest, EveryCommandKeyMovesTheSubjectAsTheCommandDoes) {
    Start();
    for (int start : {1, 3, 4, 5, 9, 12, 13}) {
        for (const KeyCase& k : kKeys) {
            data::TSubject expected(*dm, 0);
            expected.Lees(static_cast<int16_t>(start));
            data::VoerCommandoUit(expected, *dm, k.command);

            window->Subject().Lees(static_cast<int16_t>(start));
            QTest::keyClick(window->GezinForm(), k.key, k.mods);
            EXPECT_EQ(window->Subject().Refno, expected.Refno)
                << "start " << start << " " << data::ActieNaam(k.command);
            EXPECT_EQ(window->Subject().Huwelijk->Refno, expected.Huwelijk->Refno)
                << "start " << start << " " << data::ActieNaam(k.command);
        }
    }
}

TEST_F(ViewerTest, WithTheSlideShowInFrontPageKeysAreItsOwn) {
    Start(QByteArray("[HoofdForm]\nPersoon_Refno=3\nForm=DiaForm\n"));
    QTest::keyClick(window->DiaWindow()->widget(), Qt::Key_PageDown);
    EXPECT_EQ(window->Subject().Refno, 3);
    // Other navigation keys still move the subject, without drawing.
    QTest::keyClick(window->DiaWindow()->widget(), Qt::Key_Up);
    EXPECT_EQ(window->Subject().Refno, 1);
}

// Closing a child window minimises it; "Gegevens" and "Dia's" bring it back as it was, and every
// command goes on working, with either window closed or both.
TEST_F(ViewerTest, AClosedChildWindowIsMinimisedAndComesBack) {
    Start();
    QMdiSubWindow* sheet = window->GezinWindow();
    QMdiSubWindow* dia = window->DiaWindow();
    EXPECT_FALSE(sheet->close());
    EXPECT_EQ(window->GezinWindow(), sheet);
    EXPECT_TRUE(sheet->isMinimized());
    window->Actions().Action1->trigger();
    EXPECT_TRUE(sheet->isMaximized());
    EXPECT_TRUE(window->IsGezinActive());

    window->Actions().TaFoto->trigger();
    // (In front of a maximised sheet the slide show is maximised too, as MDI frames do.)
    const QRect diaPlace = dia->geometry();
    const bool diaMaximized = dia->isMaximized();
    EXPECT_FALSE(dia->close());
    EXPECT_TRUE(dia->isMinimized());
    window->Actions().TaFoto->trigger();
    EXPECT_FALSE(dia->isMinimized());
    EXPECT_EQ(dia->isMaximized(), diaMaximized);
    EXPECT_EQ(dia->geometry(), diaPlace);

    sheet->close();
    dia->close();
    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_EQ(window->Subject().Refno, 3);
    window->Actions().Action1->trigger();
    QTest::keyClick(window->GezinForm(), Qt::Key_Up);
    EXPECT_EQ(window->Subject().Refno, 1);
    Close();
    ui::FormStorage s(Ini(), QStringLiteral("HoofdForm"));
    EXPECT_EQ(s.ReadInteger(QStringLiteral("Persoon_Refno"), 0), 1);
}

// A focused text field of a child window does not keep the commands' keys: Up moves the subject
// and Ctrl+X ends the program while the caption field has the focus.
TEST_F(ViewerTest, CommandKeysActWhileTheCaptionFieldHasTheFocus) {
    Start(QByteArray("[HoofdForm]\nPersoon_Refno=3\nForm=DiaForm\n"));
    auto* caption = window->DiaForm()->findChild<QPlainTextEdit*>();
    ASSERT_NE(caption, nullptr);
    caption->setFocus();
    ASSERT_TRUE(caption->hasFocus());
    const QString before = caption->toPlainText();
    QTest::keyClick(caption, Qt::Key_Up);
    EXPECT_EQ(window->Subject().Refno, 1);
    QTest::keyClick(caption, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(caption->toPlainText(), before);
    EXPECT_FALSE(window->isVisible());
}

// An edited caption is not lost when the program ends (Ctrl+X or the window's close): the
// caption question comes, Escape keeps the program, the picture and the edit; Yes stores it and
// the program ends. A caption not edited asks nothing.
TEST_F(ViewerTest, EndingWithAnEditedCaptionAsksAndEscapeKeepsIt) {
    Start(QByteArray("[HoofdForm]\nPersoon_Refno=3\nForm=DiaForm\n"));
    // The first picture is read on the slide show's worker thread.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !window->DiaForm()->Show().InfoFoto().isEmpty(); }, 20000));
    auto* caption = window->DiaForm()->findChild<QPlainTextEdit*>();
    ASSERT_NE(caption, nullptr);
    caption->setFocus();
    caption->moveCursor(QTextCursor::End);
    QTest::keyClicks(caption, QStringLiteral(" met oom Piet"));
    const QString typed = caption->toPlainText();
    // A character the comment cannot hold is left out, and the status bar says so.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u0141"));
    QApplication::sendEvent(caption, &press);
    EXPECT_EQ(caption->toPlainText(), typed);
    EXPECT_TRUE(window->StatusHint().startsWith(QStringLiteral("Weggelaten: \u0141")))
        << window->StatusHint().toStdString();
    const std::string picture = window->DiaForm()->Show().InfoFoto().toStdString();
    ASSERT_FALSE(picture.empty());
    const std::string before = ReadBytes(picture);

    auto pressInNextBox = [](Qt::Key key) {
        QMetaObject::invokeMethod(
            qApp,
            [key] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    QApplication::setActiveWindow(box);  // as the window manager does
                    QTest::keyClick(box, key);
                }
            },
            Qt::QueuedConnection);
    };
    pressInNextBox(Qt::Key_Escape);
    QTest::keyClick(caption, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(boxes.LastText(), "Gegevens zijn veranderd.\nBewaren ?");
    EXPECT_EQ(caption->toPlainText(), typed);
    EXPECT_EQ(ReadBytes(picture), before);

    pressInNextBox(Qt::Key_Escape);
    EXPECT_FALSE(window->close());  // the frame's close button, the window manager's close
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(caption->toPlainText(), typed);

    QMetaObject::invokeMethod(
        qApp,
        [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        },
        Qt::QueuedConnection);
    QTest::keyClick(caption, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
    EXPECT_NE(photo::ReadJpgComment(ReadBytes(picture)).find(" met oom Piet\r\n"),
              std::string::npos);
}

// A hint with line breaks is one line in the status panel; the bar keeps its height.
TEST_F(ViewerTest, TheStatusPanelShowsAHintOnOneLine) {
    Start();
    const int height = window->statusBar()->sizeHint().height();
    emit window->GezinForm()->HintTextChanged(QStringLiteral("1 Jan Korvel\r* 1900\r+ 1970"));
    EXPECT_EQ(window->StatusHint(), QStringLiteral("1 Jan Korvel | * 1900 | + 1970"));
    EXPECT_EQ(window->statusBar()->sizeHint().height(), height);
}

// Back and forward walk the persons this session made the subject: keys, list choices and clicks
// on the sheet each count once; a new move after going back drops the forward part.
TEST_F(ViewerTest, BackAndForwardWalkThePersonsOfThisSession) {
    Start();
    const app::HoofdActions& a = window->Actions();
    EXPECT_FALSE(a.Terug->isEnabled());
    QTest::keyClick(window->GezinForm(), Qt::Key_Down);          // 1 -> 3
    QTest::keyClick(window->GezinForm(), Qt::Key_BracketRight);  // a spouse: the same person
    window->ToonBroersZustersLijst(window->Subject(), QPoint(10, 10));
    window->Huwpopup()->actions()[2]->trigger();  // 3 -> 5
    window->Huwpopup()->close();
    window->Subject().Lees(9);  // a click on the sheet moves the subject and tells the host
    static_cast<sheet::SheetHost*>(window.get())->SubjectMoved();

    std::vector<int> walked;
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(window->GezinForm(), key, Qt::AltModifier);
        walked.push_back(window->Subject().Refno);
    };
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_FALSE(a.Terug->isEnabled());
    press(Qt::Key_Left);  // nothing further back
    press(Qt::Key_Right);
    EXPECT_EQ(walked, std::vector<int>({5, 3, 1, 1, 3}));
    EXPECT_TRUE(a.Vooruit->isEnabled());

    QTest::keyClick(window->GezinForm(), Qt::Key_Up);  // 3 -> 1: the forward part is gone
    EXPECT_EQ(window->Subject().Refno, 1);
    EXPECT_FALSE(a.Vooruit->isEnabled());
    press(Qt::Key_Left);
    EXPECT_EQ(window->Subject().Refno, 3);
}

// "Zoek persoon" (Ctrl+F): the chosen person becomes the subject and joins the history.
TEST_F(ViewerTest, ZoekPersoonMakesTheChosenPersonTheSubject) {
    Start();
    QTest::keyClick(window->GezinForm(), Qt::Key_F, Qt::ControlModifier);
    auto* dialog = window->findChild<app::ZoekPersoonDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClicks(dialog->TextField(), QStringLiteral("5"));
    QTest::keyClick(dialog->TextField(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(window->Subject().Refno, 5);
    window->Actions().Terug->trigger();
    EXPECT_EQ(window->Subject().Refno, 1);
}

// The export writes the whole family and leaves the subject's table where it was.
TEST_F(ViewerTest, TheGedcomExportWritesAFileAndTheCommandsGoOn) {
    Start();
    const QString file = QString::fromStdString(dir) + QStringLiteral("/Korvel.ged");
    const app::GedcomWriteResult result =
        app::WriteGedcomFile(window.get(), window->Family(), file);
    EXPECT_TRUE(result.written);
    EXPECT_GT(result.persons, 0);
    EXPECT_GT(result.families, 0);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readLine().startsWith("0 HEAD"));
    QTest::keyClick(window->GezinForm(), Qt::Key_Down);
    EXPECT_EQ(window->Subject().Refno, 3);
}

// Saved outside the family folder the pictures keep working: their FILE is absolute; the
// living are written as the choice says.
TEST_F(ViewerTest, TheGedcomExportOutsideTheFamilyFolderNamesPicturesWhole) {
    Start();
    std::ofstream(dir + "/Fotos/jan.jpg") << "picture";  // before the family is read
    const QString elsewhere = QString::fromStdString(dir) + QStringLiteral("_elders");
    QDir(elsewhere).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString file = elsewhere + QStringLiteral("/Korvel.ged");
    ASSERT_TRUE(
        app::WriteGedcomFile(window.get(), window->Family(), file, family::LivingChoice::kLeaveOut)
            .written);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray ged = written.readAll();
    const QByteArray folder = QFileInfo(QString::fromStdString(dir)).canonicalFilePath().toUtf8();
    EXPECT_TRUE(ged.contains("\n2 FILE " + folder + "/")) << ged.left(2000).toStdString();
    EXPECT_FALSE(ged.contains("\n2 FILE Fotos/"));
}

// The family is read once, at its first use: not at the start, then by Zoek persoon, and the
// GEDCOM export reads no table again.
TEST_F(ViewerTest, TheWholeFamilyIsReadOnceAtItsFirstUse) {
    Start();
    EXPECT_FALSE(window->Family().Kept());
    QTest::keyClick(window->GezinForm(), Qt::Key_F, Qt::ControlModifier);
    auto* dialog = window->findChild<app::ZoekPersoonDialog*>();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->TextField(), QStringLiteral("Korvel"));
    EXPECT_TRUE(window->Family().Kept());
    QTest::keyClick(dialog->TextField(), Qt::Key_Escape);
    const uint64_t reads = dbf::PosixIoCounters().reads;
    const QString file = QString::fromStdString(dir) + QStringLiteral("/Korvel.ged");
    EXPECT_TRUE(app::WriteGedcomFile(window.get(), window->Family(), file).written);
    EXPECT_EQ(dbf::PosixIoCounters().reads, reads);
}

QStringList Entries(QMenu* menu, QString* checked = nullptr) {
    QStringList texts;
    for (QAction* a : menu->actions()) {
        texts << a->text();
        if (checked && a->isChecked()) *checked = a->text();
    }
    return texts;
}

TEST_F(ViewerTest, SpousesListShowsEveryMarriageAndChoosesWithoutMovingThePerson) {
    Start(QByteArray("[HoofdForm]\nPersoon_Refno=5\n"));
    window->Subject().HuwNext();  // second marriage current
    const int16_t second = window->Subject().Huwelijk->Refno;
    window->ToonEchtgenotenLijst(window->Subject(), QPoint(10, 10));
    QString checked;
    EXPECT_EQ(Entries(window->Huwpopup(), &checked),
              QStringList({"Lies Smit", "Truus Bakker", "Zoë Visser"}));
    EXPECT_EQ(checked, QStringLiteral("Truus Bakker"));
    // Building the list left the marriage as it was; closing it without a choice too.
    EXPECT_EQ(window->Subject().Huwelijk->Refno, second);
    window->Huwpopup()->close();
    EXPECT_EQ(window->Subject().Huwelijk->Refno, second);

    window->ToonEchtgenotenLijst(window->Subject(), QPoint(10, 10));
    window->Huwpopup()->actions()[2]->trigger();
    EXPECT_EQ(window->Subject().Refno, 5);
    EXPECT_EQ(window->Subject().Huwelijk->Refno, 4);
}

TEST_F(ViewerTest, ChildrenAndSiblingsLists) {
    Start();
    window->Subject().Lees(4);
    window->ToonBroersZustersLijst(window->Subject(), QPoint(10, 10));
    QString checked;
    EXPECT_EQ(Entries(window->Huwpopup(), &checked), QStringList({"3 Piet", "4 Anna", "5 Kees"}));
    EXPECT_EQ(checked, QStringLiteral("4 Anna"));
    window->Huwpopup()->actions()[2]->trigger();
    EXPECT_EQ(window->Subject().Refno, 5);

    window->Subject().Lees(1);
    window->ToonKinderenLijst(window->Subject(), QPoint(10, 10));
    checked.clear();
    EXPECT_EQ(Entries(window->Huwpopup(), &checked), QStringList({"3 Piet", "4 Anna", "5 Kees"}));
    EXPECT_TRUE(checked.isEmpty());
    window->Huwpopup()->actions()[1]->trigger();
    EXPECT_EQ(window->Subject().Refno, 4);
}

TEST_F(ViewerTest, ToolBarListButtonsOpenTheirListsNearTheButton) {
    Start();
    window->Actions().EchtgenotenLijst->trigger();
    EXPECT_EQ(Entries(window->Huwpopup()), QStringList({"Maria Dijk"}));
    window->Huwpopup()->close();
    window->Actions().KinderenLijst->trigger();
    EXPECT_EQ(window->Huwpopup()->actions().size(), 3);
    window->Huwpopup()->close();
    const QPoint pos = window->PopupPositie(window->Actions().KinderenLijst);
    const QWidget* button =
        window->NavigatieToolbar()->widgetForAction(window->Actions().KinderenLijst);
    EXPECT_EQ(pos, button->pos() + window->frameGeometry().topLeft() + QPoint(23, 23));
}

TEST_F(ViewerTest, TextLabelsSwitchTheNavigationButtons) {
    Start();
    const auto sizes = [this] {
        QSet<QSize> seen;
        for (QAction* a : window->NavigatieToolbar()->actions()) {
            if (auto* b =
                    qobject_cast<QToolButton*>(window->NavigatieToolbar()->widgetForAction(a))) {
                seen.insert(b->size());
            }
        }
        return seen;
    };
    EXPECT_EQ(sizes(), QSet<QSize>({QSize(23, 22)}));
    window->Actions().Tekstlabels1->trigger();
    // At least 50 x 40, and wide enough for the whole caption ("Naar Begin", not "Na...in").
    for (QAction* a : window->NavigatieToolbar()->actions()) {
        auto* b = qobject_cast<QToolButton*>(window->NavigatieToolbar()->widgetForAction(a));
        if (!b) continue;
        EXPECT_EQ(b->height(), 40);
        EXPECT_GE(b->width(), 50);
        EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(b->text()))
            << b->text().toStdString();
    }
    window->Actions().Tekstlabels1->trigger();
    EXPECT_EQ(sizes(), QSet<QSize>({QSize(23, 22)}));
}

// A tool tip asked for on a navigation button, as the pointer resting on it asks.
bool ToolTipShows(app::THoofdForm& w) {
    // A tip that is already up stays up for a moment after it is hidden: start from another one.
    QToolTip::showText(QPoint(0, 0), QStringLiteral("leeg"));
    QWidget* button =
        w.NavigatieToolbar()->widgetForAction(w.Actions().Relatie(data::Commando::Vader));
    QHelpEvent e(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &e);
    return QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Vader");
}

TEST_F(ViewerTest, HintsFollowTheProgramSwitchAndTheSheetsOption) {
    Start();
    EXPECT_TRUE(ToolTipShows(*window));
    // The sheet's "Toon Hint" rules while the sheet is in front, the tool bars included.
    window->GezinForm()->Option(sheet::OptionId::showHint)->trigger();
    EXPECT_FALSE(ToolTipShows(*window));
    window->GezinForm()->Option(sheet::OptionId::showHint)->trigger();
    EXPECT_TRUE(ToolTipShows(*window));
    window->Actions().ApplicationShowHint1->trigger();
    EXPECT_FALSE(ToolTipShows(*window));
    window->Actions().ApplicationShowHint1->trigger();
    EXPECT_TRUE(ToolTipShows(*window));
    // The status bar shows a command's hint whatever the switches say.
    window->Actions().ApplicationShowHint1->trigger();
    QStatusTipEvent tip(QStringLiteral("Moeder"));
    QApplication::sendEvent(window.get(), &tip);
    EXPECT_EQ(window->StatusHint(), QStringLiteral("Moeder"));
}

// An object whose event handler fails the way a command can fail.
class Failing : public QObject {
  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("kapot");
        return QObject::event(e);
    }
};

TEST_F(ViewerTest, AnExceptionFromAHandlerGoesToTheErrorBoxAndTheProgramGoesOn) {
    Start();
    Failing failing;
    QEvent e(QEvent::User);
    QApplication::sendEvent(&failing, &e);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, QStringLiteral("Er is iets misgegaan:\nkapot"));
    QTest::keyClick(window->GezinForm(), Qt::Key_Down);
    EXPECT_EQ(window->Subject().Refno, 3);
}

TEST_F(ViewerTest, ClosingSavesSubjectAndWindowAndKeepsForeignSections) {
    Start(QByteArray("[Vreemd]\nSleutel=waarde\n[HoofdForm]\nOnbekend=1\n"));
    QTest::keyClick(window->GezinForm(), Qt::Key_Down);
    window->Actions().TaFoto->trigger();
    Close();
    ui::FormStorage s(Ini(), QStringLiteral("HoofdForm"));
    EXPECT_EQ(s.ReadInteger(QStringLiteral("Persoon_Refno"), 0), 3);
    EXPECT_EQ(s.ReadString(QStringLiteral("Form"), {}), QStringLiteral("DiaForm"));
    EXPECT_EQ(s.ReadString(QStringLiteral("Onbekend"), {}), QStringLiteral("1"));
    EXPECT_EQ(s.ReadInteger(QStringLiteral("FormVersion"), 0), 1);
    EXPECT_EQ(
        ui::FormStorage(Ini(), QStringLiteral("Vreemd")).ReadString(QStringLiteral("Sleutel"), {}),
        QStringLiteral("waarde"));
    // The next start comes back where this one ended.
    StartOnFolder();
    EXPECT_EQ(window->Subject().Refno, 3);
    EXPECT_TRUE(window->IsDiaActive());
}

TEST_F(ViewerTest, ADamagedSettingsFileGivesTheDefaults) {
    Start(QByteArray("[HoofdForm\nPersoon_Refno=5\n\0\0\xff", 27));
    EXPECT_EQ(window->Subject().Refno, 1);
    EXPECT_EQ(window->geometry(), QRect(195, 183, 696, 563));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The small family without person 1: its first person in number order is 2.
korvelgen::Family FamilyWithoutPersonOne() {
    korvelgen::Family f = SmallFamily();
    std::erase_if(f.persons, [](const korvelgen::PersonRecord& p) { return p.refno == 1; });
    std::erase_if(f.relations, [](const korvelgen::RelationRecord& r) { return r.refno == 1; });
    return f;
}

// A stored or default person that is not there opens the first person in number order instead
// of an empty sheet; a stored person that is there opens as stored.
TEST_F(ViewerTest, AMissingStartPersonOpensTheFirstPerson) {
    struct Case {
        const char* name;
        QByteArray settings;
        int subject;
    };
    const Case cases[] = {
        {"default person 1", {}, 2},
        {"stored person not there", "[HoofdForm]\nPersoon_Refno=99\n", 2},
        {"stored person 1", "[HoofdForm]\nPersoon_Refno=1\n", 2},
        {"stored person there", "[HoofdForm]\nPersoon_Refno=5\n", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.settings, {}, FamilyWithoutPersonOne());
        EXPECT_EQ(window->Subject().Refno, c.subject);
        EXPECT_EQ(window->Subject().Persoon->Refno, c.subject);
        EXPECT_FALSE(endCode.has_value());
        EXPECT_TRUE(boxes.Boxes().empty());
        window.reset();
        dm.reset();
        dbf::CloseAllAreas();
    }
}

TEST_F(ViewerTest, AMissingTableEndsWithItsCodeAndNoMessage) {
    korvelgen::FamilyOptions options;
    options.omitTable = "R";
    Start({}, options);
    ASSERT_TRUE(endCode.has_value());
    EXPECT_GE(*endCode, 1);
    EXPECT_LE(*endCode, 7);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ViewerTest, AnUnopenableTableSetEndsWith100AfterTheMessage) {
    korvelgen::FamilyOptions options;
    options.damagePhotoTable = true;
    Start({}, options);
    ASSERT_TRUE(endCode.has_value());
    EXPECT_EQ(*endCode, 100);
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Boxes().back().text, QStringLiteral("Kan Korvel bestanden niet openen"));
    // Nothing was shown, so nothing is saved.
    window.reset();
    EXPECT_FALSE(QFile::exists(Ini()));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app::StamkijkerApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
