// The viewer's kinship commands through real keys and clicks: "Verwantschap..." (Ctrl+R) with
// the second person chosen from the "Zoek persoon" list, the window's word and clickable boxes,
// and "Maak startpersoon" with the start person's word on the status bar at every move.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/hoofd_form.h"
#include "app/verwantschap_commands.h"
#include "app/verwantschap_window.h"
#include "app/zoek_persoon_dialog.h"
#include "data/navigatie.h"
#include "sheet/windows/gezin_form.h"
#include "ui/form_storage.h"
#include "viewer_fixture.h"

namespace {

using data::Commando;

// Ctrl+R, then the person typed into the list and chosen with Enter.
app::VerwantschapWindow* AskWith(app::THoofdForm& window, const QString& typed) {
    // The click has to return with the chooser still open. If the command waited for the chooser
    // to close, the typing below would never be reached. The nullptr returned when no chooser
    // shows is why callers assert before using the window.
    QTest::keyClick(window.GezinForm(), Qt::Key_R, Qt::ControlModifier);
    app::ZoekPersoonDialog* chooser = window.Verwantschap().Chooser();
    if (chooser == nullptr || !chooser->isVisible()) return nullptr;
    QTest::keyClicks(chooser->TextField(), typed);
    QTest::keyClick(chooser->TextField(), Qt::Key_Return);
    return window.Verwantschap().Window();
}

// The sheet starts on Jan (1), so typing 9 asks how Daniël relates to him. The word describes the
// chosen person as seen from the subject.
TEST_F(ViewerTest, VerwantschapShowsTheWordAndEachBoxMakesItsPersonTheSubject) {
    Start();
    app::VerwantschapWindow* shown = AskWith(*window, QStringLiteral("9"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->Word(), QStringLiteral("Daniël Korvel: kleinzoon van Jan Korvel"));
    const QList<QPushButton*> boxes = shown->Boxes();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("Jan Korvel"));
    EXPECT_EQ(boxes[1]->text(), QStringLiteral("Kees van der Korvel"));
    EXPECT_EQ(boxes[2]->text(), QStringLiteral("Daniël Korvel"));
    // Jan's box stands above Kees's, and Kees's above Daniël's.
    EXPECT_LT(boxes[0]->y(), boxes[1]->y());
    EXPECT_LT(boxes[1]->y(), boxes[2]->y());
    // Each relation in a group titled with its word.
    const QList<QGroupBox*> groups = shown->findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0]->title(), QStringLiteral("Kleinzoon"));
    // The middle box is Kees, number 5: a click both closes the window and moves the sheet to him.
    QTest::mouseClick(boxes[1], Qt::LeftButton);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(window->Subject().Refno, 5);
}

TEST_F(ViewerTest, VerwantschapCallsCousinsThroughACoupleVolleNeef) {
    // Anna's daughter Mia and Kees's son Daniël are grandchildren of Jan and Maria.
    korvelgen::Family f = SmallFamily();
    AddPerson(f, 21, "Mia", "", "Smit", "V");
    AddPerson(f, 20, "Bram", "", "Smit", "M");
    // Joins Bram (20) and Anna (4) with Mia (21) as their child, which gives Mia and Daniël the
    // same grandparents.
    AddMarriage(f, 5, 20, 4, "21");
    Start({}, {}, f);
    // Asks directly, without the chooser. The first number is the person the word is relative to,
    // the second the one it describes, hence "Mia Smit: nicht van Daniël Korvel".
    window->Verwantschap().ShowKinship(9, 21);
    app::VerwantschapWindow* shown = window->Verwantschap().Window();
    EXPECT_EQ(shown->Word(), QStringLiteral("Mia Smit: nicht van Daniël Korvel"));
    const QList<QGroupBox*> groups = shown->findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 1);
    // Dutch "nicht" means both niece and female cousin, so the group title adds which one it is.
    EXPECT_EQ(groups[0]->title(), QStringLiteral("Nicht (volle nicht)"));
    // The line runs over six people: Mia, Anna, Jan, Maria, Kees and Daniël. Five boxes are
    // expected because the couple Jan and Maria counts as one.
    EXPECT_EQ(shown->Boxes().size(), 5);
}

TEST_F(ViewerTest, VerwantschapSaysSoForTheSamePersonAndForNoRelation) {
    Start();
    app::VerwantschapWindow* same = AskWith(*window, QStringLiteral("1"));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->Word(), QStringLiteral("Jan Korvel is dezelfde persoon"));
    same->close();
    // No box was clicked in the first answer, so Jan is still the subject of this second question.
    app::VerwantschapWindow* none = AskWith(*window, QStringLiteral("10"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Word(),
              QStringLiteral("Geen verwantschap gevonden tussen Jan Korvel en Zonder Relatie"));
    EXPECT_TRUE(none->Boxes().isEmpty());
    // A person that is no one's: the window says so in a line.
    window->Verwantschap().ShowKinship(1, 999);
    // Read through the pointer from the previous question: ShowKinship has to refill the window
    // that is already there, not replace it.
    EXPECT_EQ(none->Word(), QStringLiteral("Er is geen persoon met nummer 999"));
}

TEST_F(ViewerTest, TheStartPersonIsStoredAndNamedOnTheStatusBarAtEveryMove) {
    Start();
    // Without a stored start person the status text is empty.
    EXPECT_EQ(window->StartStatus(), QString());
    QTest::keyClick(window->GezinForm(), Qt::Key_Down);
    ASSERT_EQ(window->Subject().Refno, 3);
    window->Actions().MaakStartpersoon->trigger();
    EXPECT_EQ(window->StartStatus(), QStringLiteral("Startpersoon: Piet Korvel"));
    ui::FormStorage stored(Ini(), QStringLiteral("HoofdForm"));
    // Read while the viewer is still open, so the command itself has to store the number; saving
    // it at close would be too late here. The default 0 can't be mistaken for Piet's 3.
    EXPECT_EQ(stored.ReadInteger(QStringLiteral("Startpersoon_Refno"), 0), 3);

    window->Actions().Relatie(Commando::Vader)->trigger();
    ASSERT_EQ(window->Subject().Refno, 1);
    // The word describes the current subject as seen from the start person: the sheet is on Jan,
    // who is Piet's father.
    EXPECT_EQ(window->StartStatus(), QStringLiteral("Vader van Piet Korvel"));
    window->Actions().ZoekPersoon->trigger();
    QTest::keyClicks(window->findChild<app::ZoekPersoonDialog*>("ZoekPersoonForm")->TextField(),
                     QStringLiteral("9"));
    QTest::keyClick(window->findChild<app::ZoekPersoonDialog*>("ZoekPersoonForm")->TextField(),
                    Qt::Key_Return);
    ASSERT_EQ(window->Subject().Refno, 9);
    // Daniël (9) is a son of Kees, and Kees and Piet are both sons of Jan, so he is Piet's nephew.
    EXPECT_EQ(window->StartStatus(), QStringLiteral("Neef van Piet Korvel"));
}

TEST_F(ViewerTest, AStoredStartPersonIsNamedFromTheFirstSheetOn) {
    // The sheet opens on Jan (1) in each case, so only the stored number changes the text: 3 is
    // related to him, 10 is not, 999 is not in the family and 0 stands for no start person.
    struct {
        const char* settings;
        const char* status;
    } cases[] = {
        {"[HoofdForm]\nStartpersoon_Refno=3\n", "Vader van Piet Korvel"},
        {"[HoofdForm]\nStartpersoon_Refno=10\n", "Geen verwantschap met Zonder Relatie"},
        {"[HoofdForm]\nStartpersoon_Refno=999\n", "Startpersoon 999 bestaat niet"},
        {"[HoofdForm]\nStartpersoon_Refno=0\n", ""},
    };
    for (const auto& c : cases) {
        Start(QByteArray(c.settings));
        EXPECT_EQ(window->Subject().Refno, 1);
        EXPECT_EQ(window->StartStatus(), QString::fromUtf8(c.status)) << c.settings;
        // Each round uses the same folder, named after the test, so the viewer and its tables are
        // closed before the next Start writes the family there again.
        Close();
    }
}

}  // namespace
