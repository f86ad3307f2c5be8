// The sheet window through real mouse events on the offscreen platform: clicks of every kind of
// box, Ctrl, right button, double click; hover highlight, hint texts and the hint rule; the
// options' actions and menus.
#include "sheet/windows/gezin_form.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "data/gezin.h"
#include "data/persoon.h"
#include "data/relatie.h"
#include "sheet/windows/sheet_host.h"
#include "sheet_family.h"
#include "ui/ansi_qt.h"
#include "ui/hints.h"

namespace {

// Stands in for the program around the sheet and records what the sheet asks of it. A list request
// is kept as its name and the subject's number, such as "kinderen 3", with the position it came
// with; moves of the subject are only counted.
struct FakeHost : sheet::SheetHost {
    void ToonEchtgenotenLijst(data::TSubject& s, QPoint pos) override {
        calls.push_back("echtgenoten " + std::to_string(s.Refno));
        lastPos = pos;
    }
    void ToonKinderenLijst(data::TSubject& s, QPoint pos) override {
        calls.push_back("kinderen " + std::to_string(s.Refno));
        lastPos = pos;
    }
    void SubjectMoved() override { ++moved; }
    std::vector<std::string> calls;
    QPoint lastPos;
    int moved = 0;
};

// The midpoint, rounded down: edges 10 and 51 give 10 + 41 / 2 = 30. It stays inside any box that
// is not empty.
QPoint Centre(const sheet::TRect& r) {
    return QPoint(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

}  // namespace

// Opens a test family, shows one person's sheet in a real window and lets the tests address boxes
// by kind and number instead of by pixels. Show must run before anything else is used. Box
// positions come from the form's current hit list, so they have to be asked for again after the
// sheet has been redrawn.
class GezinFormTest : public SheetFamilyTest {
  protected:
    void Show(int16_t subjectNumber, const korvelgen::FamilyOptions& options = {}) {
        // The tables come first, because both the subject and the form are built on dm.
        Open(options);
        subject = std::make_unique<data::TSubject>(*dm);
        subject->Lees(subjectNumber);
        form = std::make_unique<sheet::TGezinForm>(
            *dm, QString::fromStdString(dir + "/Stamkijker.ini"), &host);
        // The size is set before the window is shown, and is large enough for the tests to reach
        // the boxes they look for.
        form->resize(1024, 1400);
        form->show();
        // The form gets a bare pointer; the fixture keeps owning the subject and must keep it
        // alive as long as the form uses it.
        form->ShowSubject(subject.get());
        box = form->Box();
    }
    void TearDown() override {
        // The form goes first because it was given the subject, the tables and the host; the
        // subject goes before the base class cleans up what it was built on.
        form.reset();
        subject.reset();
        SheetFamilyTest::TearDown();
    }

    // The first hit box of `kind` with `number`.
    sheet::TRect Box(int kind, int number) {
        sheet::THokLyst& hits = form->HokLyst();
        for (int i = 0; i < hits.Count(); ++i) {
            if (hits.VeldInfo(i) == kind && hits.VeldRefno(i) == number) {
                sheet::TRect r;
                hits.VeldRec(i, r);
                return r;
            }
        }
        // Records a failure without leaving the test, since this function has to return a value.
        // The test then goes on with a default rectangle, and later failures may follow from this
        // one.
        ADD_FAILURE() << "no box of kind " << kind << " number " << number;
        return {};
    }
    QPoint At(int kind, int number) { return Centre(Box(kind, number)); }
    // A pointer move to `pt`. The test moves the real cursor, which reports nothing when it
    // stays where it is; a step beside `pt` first makes sure the last move is seen.
    void Hover(QPoint pt) {
        QTest::mouseMove(box, pt + QPoint(0, 1));
        QTest::mouseMove(box, pt);
    }

    // Declared before the form, which keeps its address, so it is destroyed after it.
    FakeHost host;
    std::unique_ptr<data::TSubject> subject;
    std::unique_ptr<sheet::TGezinForm> form;
    // The form's drawing widget, which receives the mouse events. It is valid only as long as that
    // form: after form.reset() it must be fetched again, as Show does.
    QWidget* box = nullptr;
};

// One click on the sheet of person 3 and what should follow. A case with subjectAfter 3 and moved
// 1 is not a click without effect: the same person was read again and the host was told.
struct ClickCase {
    const char* name;
    int kind;  // -1: empty space
    int number;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    int subjectAfter;
    int moved;
};

class ClickTest : public GezinFormTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, PressMovesTheSubjectAsTheBoxSays) {
    Show(3);
    const ClickCase& c = GetParam();
    // The point near the top left corner serves as empty space; the next line makes sure that no
    // box lies there.
    const QPoint pt = c.kind < 0 ? QPoint(3, 3) : At(c.kind, c.number);
    // MuisOpVeld gives a negative index where there is no box. Without this check a case could
    // pass because the click landed on the wrong spot.
    ASSERT_EQ(c.kind < 0, form->HokLyst().MuisOpVeld(pt.x(), pt.y()) < 0);
    QTest::mouseClick(box, c.button, c.modifiers, pt);
    EXPECT_EQ(subject->Refno, c.subjectAfter);
    EXPECT_EQ(host.moved, c.moved);
    // None of the cases may open a list of the host, not even the right click on a person.
    EXPECT_TRUE(host.calls.empty());
    // Looks up the subject's box at its new place and asks the hit list what lies there, which
    // shows that the sheet was rebuilt and not only the subject changed.
    if (c.moved > 0) {
        // The sheet shows the new subject.
        EXPECT_EQ(form->HokLyst().VeldRefno(
                      form->HokLyst().MuisOpVeld(At(sheet::hkSubject, c.subjectAfter).x(),
                                                 At(sheet::hkSubject, c.subjectAfter).y())),
                  c.subjectAfter);
    }
}

// Person 3 has father 1 and mother 2. A plain left click goes to the person in the box, except
// that the own box leads to the father. With Ctrl the click goes to the mother, from empty space
// as well as from a child, but a marriage box still does nothing. Marriage boxes carry the
// marriage's number, here 10, which must not be taken for a person. Crossed boxes carry 0 and lead
// nowhere.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ClickTest,
    ::testing::Values(
        ClickCase{"Child", sheet::hkChild, 6, Qt::LeftButton, {}, 6, 1},
        ClickCase{"Spouse", sheet::hkSpouse, 4, Qt::LeftButton, {}, 4, 1},
        ClickCase{"ChildSpouse", sheet::hkChildSpouse, 14, Qt::LeftButton, {}, 14, 1},
        ClickCase{"Sibling", sheet::hkSibling, 16, Qt::LeftButton, {}, 16, 1},
        ClickCase{"OwnBoxGoesToFather", sheet::hkSubject, 3, Qt::LeftButton, {}, 1, 1},
        ClickCase{"PersonDetails", sheet::hkPersonDetails, 3, Qt::LeftButton, {}, 3, 1},
        ClickCase{"Tombstone", sheet::hkTombstone, 3, Qt::LeftButton, {}, 3, 1},
        ClickCase{"Parents", sheet::hkParents, 1, Qt::LeftButton, {}, 3, 0},
        ClickCase{"Marriage", sheet::hkMarriage, 10, Qt::LeftButton, {}, 3, 0},
        ClickCase{"MarriageDetails", sheet::hkMarriageDetails, 10, Qt::LeftButton, {}, 3, 0},
        ClickCase{"Counter", sheet::hkMarriageCount, 0, Qt::LeftButton, {}, 3, 0},
        ClickCase{"CrossedSpouse", sheet::hkChildSpouse, 0, Qt::LeftButton, {}, 3, 0},
        ClickCase{"CrossedChild", sheet::hkChild, 0, Qt::LeftButton, {}, 3, 0},
        ClickCase{"EmptySpace", -1, 0, Qt::LeftButton, {}, 3, 0},
        ClickCase{"CtrlEmptySpaceGoesToMother", -1, 0, Qt::LeftButton, Qt::ControlModifier, 2, 1},
        ClickCase{"CtrlOnChildGoesToMother", sheet::hkChild, 6, Qt::LeftButton, Qt::ControlModifier,
                  2, 1},
        ClickCase{"CtrlOnMarriageDoesNothing", sheet::hkMarriage, 10, Qt::LeftButton,
                  Qt::ControlModifier, 3, 0},
        ClickCase{"MiddleButton", sheet::hkChild, 6, Qt::MiddleButton, {}, 3, 0},
        ClickCase{"RightOnPerson", sheet::hkChild, 6, Qt::RightButton, {}, 3, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

// Person 1 has no father on record, so the click that would lead there neither changes the subject
// nor tells the host.
TEST_F(GezinFormTest, OwnBoxWithoutFatherChangesNothing) {
    Show(1);
    QTest::mouseClick(box, Qt::LeftButton, {}, At(sheet::hkSubject, 1));
    EXPECT_EQ(subject->Refno, 1);
    EXPECT_EQ(host.moved, 0);
}

TEST_F(GezinFormTest, ClickOnItselfReadsTheSubjectAgainWithItsFirstMarriage) {
    Show(3);
    // Moves away from the first marriage, so that the return to marriage 10 can be seen to come
    // from the click.
    subject->HuwLast();
    // The sheet is drawn for the last marriage before the box is looked up, so the click meets the
    // current layout.
    form->ShowSubject(subject.get());
    QTest::mouseClick(box, Qt::LeftButton, {}, At(sheet::hkPersonDetails, 3));
    EXPECT_EQ(subject->Huwelijk->Refno, 10);
}

TEST_F(GezinFormTest, RightPressOnCounterOrParentsOpensTheHostsListAtThePressPoint) {
    Show(3);
    const QPoint counter = At(sheet::hkMarriageCount, 0);
    QTest::mouseClick(box, Qt::RightButton, {}, counter);
    ASSERT_EQ(host.calls, std::vector<std::string>{"echtgenoten 3"});
    // The host gets screen coordinates, while the press was given in the coordinates of the box
    // widget.
    EXPECT_EQ(host.lastPos, box->mapToGlobal(counter));
    EXPECT_FALSE(form->PopupMenu()->isVisible()) << "the list, not the sheet's own menu";

    const QPoint parents = At(sheet::hkParents, 1);
    QTest::mouseClick(box, Qt::RightButton, {}, parents);
    // The request names the subject, 3, and not the number 1 stored in the parents box.
    EXPECT_EQ(host.calls.back(), "kinderen 3");
    EXPECT_EQ(host.lastPos, box->mapToGlobal(parents));
    EXPECT_EQ(subject->Refno, 3);
    EXPECT_EQ(host.moved, 0);
}

TEST_F(GezinFormTest, RightPressOnAPersonOpensOnlyTheSheetsMenu) {
    Show(3);
    const QPoint child = At(sheet::hkChild, 6);
    // The context menu event is built by hand and sent after the press, so that the box gets both
    // the press and the menu request at the same point.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, child, box->mapToGlobal(child));
    QTest::mousePress(box, Qt::RightButton, {}, child);
    QApplication::sendEvent(box, &menu);
    EXPECT_TRUE(form->PopupMenu()->isVisible());
    // Closed before the release, so that no open popup is left behind when the window is taken
    // down.
    form->PopupMenu()->hide();
    EXPECT_TRUE(host.calls.empty());
    QTest::mouseRelease(box, Qt::RightButton, {}, child);
}

// The second press of a double click lands on the sheet the first one drew: a sibling's name
// stays under the pointer (now bold), so both presses read that sibling.
TEST_F(GezinFormTest, DoubleClickIsTwoPressesOnTheRedrawnSheet) {
    Show(3);
    const QPoint pt = At(sheet::hkSibling, 16);
    // A widget sees press, release, double click, release.
    QTest::mouseClick(box, Qt::LeftButton, {}, pt);
    QTest::mouseDClick(box, Qt::LeftButton, {}, pt);
    QTest::mouseRelease(box, Qt::LeftButton, {}, pt);
    EXPECT_EQ(subject->Refno, 16);
    // One move for the first press and one for the double click. The second only reads person 16
    // again, but the host is told all the same.
    EXPECT_EQ(host.moved, 2);
}

TEST_F(GezinFormTest, HoverHighlightsTheBoxAndGivesItsHint) {
    Show(3);
    // The hint text is only updated while this option is on. It is set before the spy is made, so
    // the spy counts only what the pointer causes.
    form->Option(sheet::OptionId::tacStatusTip)->setChecked(true);
    QSignalSpy hints(form.get(), &sheet::TGezinForm::HintTextChanged);
    const sheet::TRect child = Box(sheet::hkChild, 6);
    Hover(Centre(child));
    EXPECT_EQ(form->HighlightRect(), child);
    data::TPersoon kees(*dm, 0);
    kees.Lees(6);
    QString expected = QString::fromUtf8("Kind: ") + ui::FromAnsi(kees.InfoTekst());
    // The person's text separates its lines with carriage returns, and the form gives them as line
    // feeds.
    expected.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    EXPECT_EQ(form->HintText(), expected);
    Hover(Centre(child) + QPoint(3, 1));
    // The single signal is from entering the box; the moves within it leave both highlight and
    // hint as they are.
    EXPECT_EQ(hints.count(), 1) << "moving inside one box changes nothing";

    // The subject's box has the same left edge: the highlight moves.
    const sheet::TRect own = Box(sheet::hkSubject, 3);
    // The equal left edges are what makes this step worth testing: a comparison by left edge alone
    // would take both boxes for the same one and leave the highlight on the child.
    ASSERT_EQ(own.Left, child.Left);
    Hover(Centre(own));
    EXPECT_EQ(form->HighlightRect(), own);

    // The counter of the first marriage stores 0: no hint.
    Hover(At(sheet::hkMarriageCount, 0));
    EXPECT_TRUE(form->HintText().isEmpty());
    Hover(At(sheet::hkMarriageDetails, 10));
    EXPECT_EQ(form->HintText(), QStringLiteral("Huwelijks details"));
    Hover(QPoint(3, 3));
    EXPECT_EQ(form->HighlightRect(), sheet::TRect{});
    EXPECT_TRUE(form->HintText().isEmpty());
}

// The option governs the hint text alone. Once it is switched off, the last text remains, even
// though the pointer is on another box and the highlight has followed it there.
TEST_F(GezinFormTest, WithoutStatusTipTheHintTextStaysAsItWas) {
    Show(3);
    Hover(At(sheet::hkChild, 6));
    EXPECT_TRUE(form->HintText().isEmpty());
    form->Option(sheet::OptionId::tacStatusTip)->setChecked(true);
    Hover(At(sheet::hkTombstone, 3));
    EXPECT_EQ(form->HintText(), QStringLiteral("GrafSteenTekst"));
    form->Option(sheet::OptionId::tacStatusTip)->setChecked(false);
    Hover(At(sheet::hkPersonDetails, 3));
    EXPECT_EQ(form->HintText(), QStringLiteral("GrafSteenTekst"));
    EXPECT_EQ(form->HighlightRect(), Box(sheet::hkPersonDetails, 3));
}

TEST_F(GezinFormTest, HoverIsIgnoredWhileTheLeftButtonIsHeld) {
    Show(3);
    // The press is on empty space, which does not change the subject, so child 6 is still on the
    // sheet for the moves that follow.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(3, 3));
    Hover(At(sheet::hkChild, 6));
    EXPECT_EQ(form->HighlightRect(), sheet::TRect{});
    QTest::mouseRelease(box, Qt::LeftButton, {}, At(sheet::hkChild, 6));
    // After the release the next move highlights again, without a new click.
    Hover(At(sheet::hkChild, 6) + QPoint(1, 0));
    EXPECT_EQ(form->HighlightRect(), Box(sheet::hkChild, 6));
}

// Moving the highlight repaints from the last build: the frame appears and goes again, and the
// tables are not read.
TEST_F(GezinFormTest, HighlightRepaintsWithoutBuildingAgain) {
    Show(3);
    // The picture without a frame, taken before the pointer reaches the child, is the reference
    // for both comparisons below.
    const QImage before = box->grab().toImage();
    const int builds = form->BuildCount();
    const sheet::TRect child = Box(sheet::hkChild, 6);
    Hover(Centre(child));
    // Lets the pending repaint run before the picture is taken.
    QApplication::processEvents();
    const QImage framed = box->grab().toImage();
    Hover(QPoint(3, 3));
    QApplication::processEvents();
    const QImage after = box->grab().toImage();
    EXPECT_EQ(form->BuildCount(), builds);
    int changed = 0;
    for (int x = child.Left; x < child.Right; ++x) {
        if (framed.pixel(x, child.Top) != before.pixel(x, child.Top)) ++changed;
    }
    // A dotted line changes only part of the pixels on the edge, so a quarter is enough: for a box
    // 200 wide, more than 50 must differ.
    EXPECT_GT(changed, (child.Right - child.Left) / 4) << "a dotted frame on the top edge";
    // The whole picture is compared, so no remains of the frame may be left anywhere.
    EXPECT_EQ(after, before);
}

TEST_F(GezinFormTest, NavigationRebuildsAndClearsTheHighlight) {
    Show(3);
    Hover(At(sheet::hkChild, 6));
    const int builds = form->BuildCount();
    subject->Lees(6);
    form->ShowSubject(subject.get());
    EXPECT_EQ(form->BuildCount(), builds + 1);
    // The old rectangle belongs to the previous layout and would frame an arbitrary spot on the
    // new sheet.
    EXPECT_EQ(form->HighlightRect(), sheet::TRect{});
    // A subject moved behind the sheet's back is shown at the next paint.
    subject->Lees(1);
    // Grabbing forces a paint, and during it the form notices that the subject is no longer the
    // one it has drawn.
    box->grab();
    EXPECT_EQ(form->BuildCount(), builds + 2);
    EXPECT_EQ(form->HokLyst().VeldRefno(form->HokLyst().MuisOpVeld(At(sheet::hkSubject, 1).x(),
                                                                   At(sheet::hkSubject, 1).y())),
              1);
}

TEST_F(GezinFormTest, HintsShowOnlyWithToonHintAndTheProgramsSwitch) {
    Show(3);
    form->Option(sheet::OptionId::tacStatusTip)->setChecked(true);
    const QPoint pt = At(sheet::hkChild, 6);
    Hover(pt);
    // The hint shown for a tool-tip request, or "" when the request is refused.
    auto ask = [&] {
        QHelpEvent help(QEvent::ToolTip, pt, box->mapToGlobal(pt));
        // The request is sent directly, so the test need not wait for the tool-tip delay.
        QApplication::sendEvent(box, &help);
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_TRUE(form->HintsAllowed());
    EXPECT_EQ(ask(), form->HintText());
    // A QRect made from two points includes both corners, whereas Right and Bottom of a TRect lie
    // just outside the box. Hence the minus one: edges 10 and 50 become pixels 10 to 49, which is
    // 40 wide.
    EXPECT_EQ(form->HintArea(),
              QRect(QPoint(Box(sheet::hkChild, 6).Left, Box(sheet::hkChild, 6).Top),
                    QPoint(Box(sheet::hkChild, 6).Right - 1, Box(sheet::hkChild, 6).Bottom - 1)));
    form->Option(sheet::OptionId::showHint)->trigger();
    EXPECT_FALSE(form->HintsAllowed());
    EXPECT_TRUE(ask().isEmpty());
    // Switched on again first, so that the refusal below can only come from the program's switch.
    form->Option(sheet::OptionId::showHint)->trigger();
    ui::SetApplicationShowHint(false);
    EXPECT_TRUE(ask().isEmpty());
    // This switch holds for the whole application and would otherwise stay off for the tests that
    // run later.
    ui::SetApplicationShowHint(true);
    QToolTip::hideText();
}

// A table error in the middle of a build: the window shows the sheet as far as it was drawn,
// keeps that picture for its repaints, and the next subject is built whole.
TEST_F(GezinFormTest, AnErrorWhileDrawingLeavesTheSheetAsFarAsItWasDrawn) {
    // Pieter's sheet as far as Lies's row, in the order of the build.
    const std::vector<std::pair<int, int>> full = {
        {sheet::hkParents, 1},      {sheet::hkSibling, 16},     {sheet::hkSibling, 17},
        {sheet::hkSibling, 3},      {sheet::hkSibling, 18},     {sheet::hkSibling, 19},
        {sheet::hkSibling, 20},     {sheet::hkSibling, 21},     {sheet::hkSubject, 3},
        {sheet::hkSpouse, 4},       {sheet::hkMarriage, 10},    {sheet::hkMarriageCount, 0},
        {sheet::hkChild, 6},        {sheet::hkChildSpouse, 14}, {sheet::hkMarriage, 13},
        {sheet::hkChildSpouse, 15}, {sheet::hkMarriage, 14},    {sheet::hkChild, 7},
        {sheet::hkChildSpouse, 0}};
    // Pieter's children with a number too large for a record number: the build stops there.
    struct Case {
        const char* kinderen;
        std::size_t drawn;  // the boxes of `full` drawn before the error
    };
    // 99999999999 is beyond the largest 32-bit number, 2147483647. In the first case child 6 is
    // done when the error comes, and entry 17 of the list is the marriage 14 of that child; in the
    // second, child 7 and the crossed box have been added, which makes 19.
    const Case cases[] = {
        {"6,99999999999,7", 17},  // after Kees and his two marriages
        {"6,7,99999999999", 19},  // after Lies and her crossed spouse
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinderen);
        // Everything built on the tables is released before they are closed, from the form down to
        // dm. This is needed in each round, because Show is not used here and the family is
        // written anew with another list of children.
        form.reset();
        subject.reset();
        dm.reset();
        dbf::CloseAllAreas();
        korvelgen::Family f = SheetFamily();
        // Makes sure that the entry about to be changed is the subject's marriage, not another one
        // in the family.
        ASSERT_EQ(f.marriages[1].refno, 10);
        f.marriages[1].kinderen = c.kinderen;
        Open({}, f);
        subject = std::make_unique<data::TSubject>(*dm);
        subject->Lees(3);
        form = std::make_unique<sheet::TGezinForm>(*dm, QString(), &host);
        form->resize(1024, 1400);
        form->show();

        // The error must be dealt with inside the form and not reach its caller.
        EXPECT_NO_THROW(form->ShowSubject(subject.get()));
        std::vector<std::pair<int, int>> hits;
        int lowest = 0;
        for (int i = 0; i < form->HokLyst().Count(); ++i) {
            hits.emplace_back(form->HokLyst().VeldInfo(i), form->HokLyst().VeldRefno(i));
            sheet::TRect r;
            form->HokLyst().VeldRec(i, r);
            lowest = std::max(lowest, r.Bottom);
        }
        // The hit list is filled in the order of drawing, so a build that stops early leaves
        // exactly the first part of the full list.
        EXPECT_EQ(hits, std::vector(full.begin(), full.begin() + c.drawn));

        // The picture holds what was drawn: the boxes drawn have their text, and nothing lies
        // a row below the last of them. A repaint shows that picture again instead of building
        // once more.
        const int builds = form->BuildCount();
        const QImage shown = form->Box()->grab().toImage();
        // Grabbing paints the widget. If the form took the broken build for a missing one, this
        // paint would start another and the count would rise.
        EXPECT_EQ(form->BuildCount(), builds);
        for (int i = 0; i < form->HokLyst().Count(); ++i) {
            const int kind = form->HokLyst().VeldInfo(i);
            // Only the kinds of box tested here are searched for writing; the others are skipped.
            if (kind != sheet::hkSubject && kind != sheet::hkSpouse && kind != sheet::hkChild &&
                kind != sheet::hkChildSpouse) {
                continue;
            }
            sheet::TRect r;
            form->HokLyst().VeldRec(i, r);
            int ink = 0;
            // Stays 3 pixels inside the box, so that its frame does not count as text.
            for (int y = r.Top + 3; y < r.Bottom - 3; ++y) {
                for (int x = r.Left + 3; x < r.Right - 3; ++x) {
                    if (qGray(shown.pixel(x, y)) < 128) ++ink;
                }
            }
            EXPECT_GT(ink, 50) << "name and dates of " << form->HokLyst().VeldRefno(i);
        }
        const int below = lowest + form->Builder().BoxHeight;
        // Without room below the last box the loop that follows would check nothing and still
        // pass.
        ASSERT_GT(shown.height(), below);
        int drawnBelow = 0;
        for (int y = below; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // Each pixel that is not the background colour counts as drawn, however faint.
                if (QColor(shown.pixel(x, y)) != form->Settings().boxColor) ++drawnBelow;
            }
        }
        EXPECT_EQ(drawnBelow, 0);

        // The next subject is drawn whole: the error left no build half open.
        subject->Lees(1);
        EXPECT_NO_THROW(form->ShowSubject(subject.get()));
        std::vector<int> children;
        for (int i = 0; i < form->HokLyst().Count(); ++i) {
            if (form->HokLyst().VeldInfo(i) == sheet::hkChild) {
                children.push_back(form->HokLyst().VeldRefno(i));
            }
        }
        // The children of person 1 are the same people, in the same order, as the sibling row at
        // the start of the sheet of person 3.
        EXPECT_EQ(children, (std::vector<int>{16, 17, 3, 18, 19, 20, 21}));
    }
}

// ---- options, menus ----

TEST_F(GezinFormTest, CemeteryOptionFollowsTheTombstoneOption) {
    // The cemetery option depends on the tombstone option in one direction only: switching the
    // tombstone off clears it, switching the tombstone on does not bring it back. The user has to
    // choose it again.
    Show(3);
    QAction* tomb = form->Option(sheet::OptionId::showGrafTekst);
    QAction* cemetery = form->Option(sheet::OptionId::actgrfBegraafPlaats);
    ASSERT_TRUE(cemetery->isChecked());
    tomb->trigger();
    EXPECT_FALSE(cemetery->isChecked());
    cemetery->trigger();
    EXPECT_FALSE(cemetery->isChecked()) << "cannot be switched on while the tombstone is off";
    tomb->trigger();
    EXPECT_TRUE(tomb->isChecked());
    EXPECT_FALSE(cemetery->isChecked()) << "stays off when the tombstone comes back";
    cemetery->trigger();
    EXPECT_TRUE(cemetery->isChecked());
}

TEST_F(GezinFormTest, AnOptionRedrawsTheSheet) {
    Show(3);
    // Counts all boxes on the sheet, not only those of children.
    const int children = static_cast<int>(form->HokLyst().Count());
    form->Option(sheet::OptionId::showKids)->trigger();
    EXPECT_LT(form->HokLyst().Count(), children);
    for (int i = 0; i < form->HokLyst().Count(); ++i) {
        EXPECT_NE(form->HokLyst().VeldInfo(i), sheet::hkChild);
    }
}

TEST_F(GezinFormTest, PhotoAndExtraOptionsNeedTheExtendedFields) {
    Show(3);
    EXPECT_TRUE(form->Option(sheet::OptionId::tacShowFoto)->isEnabled());
    EXPECT_TRUE(form->Option(sheet::OptionId::tacShowExtra)->isEnabled());
    // The tables must be released and closed before Show can open a family without the optional
    // columns. The subject and form go first, as they were built on those tables.
    form.reset();
    subject.reset();
    dm.reset();
    dbf::CloseAllAreas();
    korvelgen::FamilyOptions plain;
    plain.withOptionalColumns = false;
    Show(3, plain);
    EXPECT_FALSE(form->Option(sheet::OptionId::tacShowFoto)->isEnabled());
    EXPECT_FALSE(form->Option(sheet::OptionId::tacShowExtra)->isEnabled());
}

TEST_F(GezinFormTest, GezinMenuInItsOrderWithHiddenEntries) {
    Show(3);
    QStringList entries;
    for (QAction* a : form->GezinMenu()->actions()) {
        // Writes each entry as one text, so that order, submenus and visibility can be compared in
        // one step. A separator becomes "-", the entries of a submenu follow in brackets, each
        // ended by "|", and a hidden entry is marked as such.
        QString e = a->isSeparator() ? QStringLiteral("-") : a->text();
        if (a->menu()) {
            e += QStringLiteral("[");
            for (QAction* sub : a->menu()->actions()) e += sub->text() + QStringLiteral("|");
            e += QStringLiteral("]");
        }
        if (!a->isVisible()) e += QStringLiteral(" (hidden)");
        entries << e;
    }
    // The ampersands belong to the texts: they mark the access keys, and moving one changes the
    // key.
    EXPECT_EQ(entries, QStringList({"Toon &Nummers", "Toon Persoonlijke &Details", "Toon &Ouders",
                                    "Toon &Kinderen", "Toon &Huwelijks Details",
                                    "Grafsteen tekst[Toon &Grafsteen Tekst|Toon Begraafplaats|]",
                                    "Toon &AkteNr", "Toon Extra gegevens", "Toon Foto's (hidden)",
                                    "-", "Toon StatusTip", "Toon Hint", "-", "&Instellingen",
                                    "Printer Setup", "&Printer", "Maak Scherm afdruk"}));
    QStringList popup;
    for (QAction* a : form->PopupMenu()->actions()) {
        popup << a->text() + (a->isVisible() ? QString() : QStringLiteral(" (hidden)"));
    }
    EXPECT_EQ(popup, QStringList({"&Instellingen", "Printer Setup", "&Printer"}));
    EXPECT_EQ(form->GezinMenu()->title(), QStringLiteral("&Gezin"));
    EXPECT_EQ(form->tacinstel()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    EXPECT_EQ(form->toPrinter()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(form->Option(sheet::OptionId::tacStatusTip)->statusTip(),
              QStringLiteral("Toon Status Info"));
    EXPECT_EQ(form->Option(sheet::OptionId::showHint)->statusTip(),
              QStringLiteral("Toon infovenster"));
}

TEST_F(GezinFormTest, HiddenPhotoEntryFollowsItsOption) {
    Show(3);
    QAction* entry = nullptr;
    for (QAction* a : form->GezinMenu()->actions()) {
        // Hidden entries are also in the list of actions, so the entry can be found by its text
        // although the menu does not show it.
        if (a->text() == QStringLiteral("Toon Foto's")) entry = a;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isChecked());
    form->Option(sheet::OptionId::tacShowFoto)->setChecked(true);
    EXPECT_TRUE(entry->isChecked());
}

TEST_F(GezinFormTest, PrintingActionsAskThePrintLayer) {
    Show(3);
    // The spies are made before the actions are triggered, because they record only signals sent
    // after that. The form itself just emits the request.
    QSignalSpy print(form.get(), &sheet::TGezinForm::PrintRequested);
    QSignalSpy setup(form.get(), &sheet::TGezinForm::PrinterSetupRequested);
    QSignalSpy capture(form.get(), &sheet::TGezinForm::CaptureRequested);
    form->toPrinter()->trigger();
    form->PrinterSetup()->trigger();
    form->ActBmp()->trigger();
    EXPECT_EQ(print.count(), 1);
    EXPECT_EQ(setup.count(), 1);
    EXPECT_EQ(capture.count(), 1);
}
