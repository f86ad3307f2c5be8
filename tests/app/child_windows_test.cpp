// The two child windows as a person handles them: closed with their own close button and
// brought back by their keys, the page keys while the slide show is in front, and the tool bars'
// arrangement over a restart.
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QTest>
#include <QToolBar>

#include "app/hoofd_form.h"
#include "photo/windows/dia_form.h"
#include "photo/windows/pic_show.h"
#include "viewer_fixture.h"

namespace {

// The close button of a child window as it shows: in the menu bar's corner while the window is
// maximised, in its title bar otherwise. Clicked with the mouse.
void ClickCloseButton(app::THoofdForm& frame, QMdiSubWindow* child) {
    if (child->isMaximized()) {
        QWidget* controls = frame.menuBar()->cornerWidget(Qt::TopRightCorner);
        ASSERT_NE(controls, nullptr);
        ASSERT_TRUE(controls->isVisible());
        QStyleOptionComplex option;
        option.initFrom(controls);
        option.subControls =
            QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        const QRect close = controls->style()->subControlRect(QStyle::CC_MdiControls, &option,
                                                              QStyle::SC_MdiCloseButton, controls);
        QTest::mouseClick(controls, Qt::LeftButton, Qt::NoModifier, close.center());
        return;
    }
    // The title bar as the window draws it: inside a border of 4 pixels.
    constexpr int kBorder = 4;
    QStyleOptionTitleBar option;
    option.initFrom(child);
    option.titleBarFlags = child->windowFlags();
    option.titleBarState = child->windowState();
    option.subControls = QStyle::SC_All;
    const int height = child->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, child);
    option.rect = QRect(kBorder, kBorder, child->width() - 2 * kBorder, height - kBorder);
    const QPoint close =
        child->style()
            ->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, child)
            .center();
    // The title bar knows the button under the pointer from the pointer's moves.
    QMouseEvent move(QEvent::MouseMove, close, child->mapToGlobal(close), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(child, &move);
    QTest::mouseClick(child, Qt::LeftButton, Qt::NoModifier, close);
}

// Ctrl with `key`, pressed where the keys go.
void PressCtrl(app::THoofdForm& frame, Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && frame.isAncestorOf(focus) ? focus : &frame, key, Qt::ControlModifier);
}

// A maximised child window covers the frame's whole area (the slide show's controls may make it
// taller, and the area scrolls).
bool FillsTheArea(app::THoofdForm& frame, QMdiSubWindow* child) {
    const QMdiArea* area = frame.findChild<QMdiArea*>();
    return child->isMaximized() && child->geometry().contains(area->viewport()->rect());
}

struct CloseCase {
    const char* name;
    bool closeDia;  // the slide show is closed, else the sheet
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class ClosingAMaximisedChild : public ViewerTest,
                               public ::testing::WithParamInterface<CloseCase> {};

// The child that stays keeps the whole frame, and each key brings its window back as it was.
TEST_P(ClosingAMaximisedChild, LeavesTheOtherMaximisedAndTheKeysBringItBack) {
    Start();
    const bool closeDia = GetParam().closeDia;
    QMdiSubWindow* closed = closeDia ? window->DiaWindow() : window->GezinWindow();
    QMdiSubWindow* stays = closeDia ? window->GezinWindow() : window->DiaWindow();
    // The slide show comes to the front of the maximised sheet, maximised too, and the one to be
    // closed is put in front last.
    PressCtrl(*window, Qt::Key_D);
    if (!closeDia) PressCtrl(*window, Qt::Key_G);
    ASSERT_TRUE(FillsTheArea(*window, closed));

    ClickCloseButton(*window, closed);
    EXPECT_TRUE(closed->isMinimized());
    EXPECT_EQ(window->findChild<QMdiArea*>()->activeSubWindow(), stays);
    EXPECT_TRUE(FillsTheArea(*window, stays));

    // The key of the window that stayed keeps it as it is.
    PressCtrl(*window, closeDia ? Qt::Key_G : Qt::Key_D);
    EXPECT_TRUE(FillsTheArea(*window, stays));
    // The key of the closed one brings it back maximised, in front.
    PressCtrl(*window, closeDia ? Qt::Key_D : Qt::Key_G);
    EXPECT_EQ(window->findChild<QMdiArea*>()->activeSubWindow(), closed);
    EXPECT_TRUE(FillsTheArea(*window, closed));
}

INSTANTIATE_TEST_SUITE_P(Children, ClosingAMaximisedChild,
                         ::testing::Values(CloseCase{"DiaShow", true}, CloseCase{"Gezin", false}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return std::string(info.param.name);
                         });

// The "&Window" menu's list of windows brings a closed one back as its key does.
TEST_F(ViewerTest, TheWindowListBringsAClosedWindowBack) {
    Start();
    window->GezinWindow()->showNormal();
    PressCtrl(*window, Qt::Key_D);
    const QRect diaPlace = window->DiaWindow()->geometry();
    ClickCloseButton(*window, window->DiaWindow());
    ASSERT_TRUE(window->DiaWindow()->isMinimized());
    QMenu* windows = window->findChild<QMenu*>(QStringLiteral("Window1"));
    ASSERT_NE(windows, nullptr);
    emit windows->aboutToShow();
    QAction* entry = nullptr;
    for (QAction* a : windows->actions()) {
        if (a->text().endsWith(window->DiaWindow()->windowTitle())) entry = a;
    }
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_TRUE(window->IsDiaActive());
    EXPECT_FALSE(window->DiaWindow()->isMinimized());
    EXPECT_EQ(window->DiaWindow()->geometry(), diaPlace);
}

// Windows that are not maximised stay as they were when the other one is closed, and a sheet
// taken out of its maximised state has a size a person can work with.
TEST_F(ViewerTest, ClosingANormalChildLeavesTheOtherAsItWas) {
    Start();
    window->GezinWindow()->showNormal();
    const QRect sheetPlace = window->GezinWindow()->geometry();
    EXPECT_GE(sheetPlace.width(), 400);
    EXPECT_GE(sheetPlace.height(), 300);
    PressCtrl(*window, Qt::Key_D);
    ASSERT_FALSE(window->DiaWindow()->isMaximized());
    const QRect diaPlace = window->DiaWindow()->geometry();

    ClickCloseButton(*window, window->DiaWindow());
    EXPECT_TRUE(window->DiaWindow()->isMinimized());
    EXPECT_FALSE(window->GezinWindow()->isMaximized());
    EXPECT_EQ(window->GezinWindow()->geometry(), sheetPlace);
    PressCtrl(*window, Qt::Key_G);
    EXPECT_EQ(window->GezinWindow()->geometry(), sheetPlace);
    PressCtrl(*window, Qt::Key_D);
    EXPECT_FALSE(window->DiaWindow()->isMaximized());
    EXPECT_EQ(window->DiaWindow()->geometry(), diaPlace);
}

// While the slide show is in front, Page Down and Page Up are its next and previous picture
// commands and leave the subject where it is, also with the caption field focused; with the sheet
// in front again they walk the persons' records and leave the slide show alone.
TEST_F(ViewerTest, PageKeysStepTheSlideShowWhileItIsInFront) {
    Start(QByteArray("[HoofdForm]\nPersoon_Refno=3\nForm=DiaForm\n"));
    photo::TDiaForm* dia = window->DiaForm();
    ASSERT_TRUE(window->IsDiaActive());
    auto* next = dia->findChild<QAction*>(QStringLiteral("TaNextDia"));
    auto* prior = dia->findChild<QAction*>(QStringLiteral("TaPriorDia"));
    ASSERT_NE(next, nullptr);
    ASSERT_NE(prior, nullptr);
    QSignalSpy nexts(next, &QAction::triggered);
    QSignalSpy priors(prior, &QAction::triggered);
    auto* caption = dia->findChild<QPlainTextEdit*>();
    ASSERT_NE(caption, nullptr);
    const QList<QWidget*> targets = {dia->PicShow(), caption};
    for (QWidget* target : targets) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_PageDown);
        QTest::keyClick(target, Qt::Key_PageUp);
        EXPECT_EQ(window->Subject().Refno, 3) << target->metaObject()->className();
    }
    EXPECT_EQ(nexts.size(), 2);
    EXPECT_EQ(priors.size(), 2);

    PressCtrl(*window, Qt::Key_G);
    data::TSubject expected(*dm, 0);
    expected.Lees(3);
    data::VoerCommandoUit(expected, *dm, data::Commando::Volgende);
    ASSERT_NE(expected.Refno, 3);
    QTest::keyClick(window->GezinForm(), Qt::Key_PageDown);
    EXPECT_EQ(window->Subject().Refno, expected.Refno);
    QTest::keyClick(window->GezinForm(), Qt::Key_PageUp);
    EXPECT_EQ(window->Subject().Refno, 3);
    EXPECT_EQ(nexts.size(), 2);
    EXPECT_EQ(priors.size(), 2);
}

// Where each tool bar stands: its area and its place in the frame.
struct ToolbarPlace {
    Qt::ToolBarArea area;
    QRect geometry;
    bool operator==(const ToolbarPlace&) const = default;
};

void PrintTo(const ToolbarPlace& p, std::ostream* os) {
    *os << "area " << p.area << " at " << p.geometry.x() << "," << p.geometry.y() << " "
        << p.geometry.width() << "x" << p.geometry.height();
}

std::vector<ToolbarPlace> Places(app::THoofdForm& frame) {
    std::vector<ToolbarPlace> places;
    for (QToolBar* bar : {frame.NavigatieToolbar(), frame.ZoekToolbar(), frame.FotoToolbar()}) {
        places.push_back({frame.toolBarArea(bar), bar->geometry()});
    }
    return places;
}

// The navigation bar and the back-forward-find bar stand side by side at the left edge, at the
// first start and after every restart.
TEST_F(ViewerTest, TheToolBarsStandAsTheyStoodAfterARestart) {
    Start();
    const std::vector<ToolbarPlace> first = Places(*window);
    const QRect navigation = window->NavigatieToolbar()->geometry();
    const QRect find = window->ZoekToolbar()->geometry();
    EXPECT_EQ(first[0].area, Qt::LeftToolBarArea);
    EXPECT_EQ(first[1].area, Qt::LeftToolBarArea);
    EXPECT_GE(find.left(), navigation.right());
    for (int restart = 0; restart < 2; ++restart) {
        Close();
        StartOnFolder();
        EXPECT_EQ(Places(*window), first) << "restart " << restart + 1;
    }
}

// A tool bar moved to another edge comes back there.
TEST_F(ViewerTest, AMovedToolBarComesBackWhereItWasPut) {
    Start();
    window->addToolBar(Qt::TopToolBarArea, window->ZoekToolbar());
    QCoreApplication::processEvents();
    const std::vector<ToolbarPlace> moved = Places(*window);
    Close();
    StartOnFolder();
    EXPECT_EQ(window->toolBarArea(window->ZoekToolbar()), Qt::TopToolBarArea);
    EXPECT_EQ(Places(*window), moved);
}

// A damage done to the stored arrangement's bytes.
struct ArrangementDamage {
    const char* name;
    QByteArray (*damage)(QByteArray state);
};

void PrintTo(const ArrangementDamage& d, std::ostream* os) { *os << d.name; }

const ArrangementDamage kArrangementDamages[] = {
    {"ForeignStart", [](QByteArray b) { return QByteArray("\0\0\0\0", 4) + b; }},
    {"CutInHalf", [](QByteArray b) { return b.left(b.size() / 2); }},
    {"MiddleByte",
     [](QByteArray b) {
         b[b.size() / 2] = '\xff';
         return b;
     }},
    {"AllOnes", [](QByteArray b) { return QByteArray(b.size(), '\xff'); }},
    {"Empty", [](QByteArray) { return QByteArray(); }},
};

class DamagedArrangement : public ViewerTest,
                           public ::testing::WithParamInterface<ArrangementDamage> {};

// A stored arrangement that cannot be read leaves the tool bars as at the first start, without a
// word and without harm.
TEST_P(DamagedArrangement, GivesTheFirstOne) {
    Start();
    const std::vector<ToolbarPlace> first = Places(*window);
    Close();
    QByteArray text = SettingsText();
    const QByteArray key = "Toolbars_State=\"";
    const qsizetype from = text.indexOf(key) + key.size();
    ASSERT_GE(from, key.size());
    const qsizetype to = text.indexOf('"', from);
    ASSERT_GT(to, from);
    const QByteArray state = QByteArray::fromBase64(text.mid(from, to - from));
    text.replace(from, to - from, GetParam().damage(state).toBase64());
    QFile f(Ini());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    StartOnFolder();
    EXPECT_EQ(Places(*window), first);
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedArrangement, ::testing::ValuesIn(kArrangementDamages),
                         [](const ::testing::TestParamInfo<ArrangementDamage>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
