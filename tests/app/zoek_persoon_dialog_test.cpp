// The "Zoek persoon" dialog, offscreen: the list fills as the user types, Enter or a double
// click chooses the current person, Esc closes, the list stops at its limit with a closing line.
#include "app/zoek_persoon_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "data/family_database.h"
#include "family/family_cache.h"
#include "find_family.h"
#include "opened_family.h"
#include "ui/drawn_icons.h"

namespace {

// Builds a real dialog on an opened family and drives it with simulated keys and clicks. Open
// passes the family to WriteAndOpen, puts a FamilyCache on the base fixture's dm and shows a
// dialog on that cache; a test then types in the text field and reads rows, item flags, the
// dialog's result and a spy on PersonChosen. Since the dialog uses the cache and the cache uses
// dm, they are torn down in the reverse order. The icon test needs no family, and main provides
// the QApplication that the widgets depend on.
class ZoekPersoonDialogTest : public OpenedFamilyTest {
  protected:
    // Runs before the members' own destructors, so both are released here while the base fixture
    // has not yet been torn down.
    void TearDown() override {
        dialog.reset();
        cache.reset();
        OpenedFamilyTest::TearDown();
    }

    void Open(const korvelgen::Family& family = FindFamily()) {
        ASSERT_TRUE(WriteAndOpen(RunningTestName("dialog"), family));
        cache = std::make_unique<family::FamilyCache>(*dm);
        dialog = std::make_unique<app::ZoekPersoonDialog>(*cache);
        dialog->show();
        // The tests check focus, item positions and clicks, which need a window that is really on
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // Reads each item, so message rows such as "Geen persoon gevonden" and the closing line are
    // returned along with the persons.
    std::vector<QString> Rows() const {
        std::vector<QString> rows;
        for (int i = 0; i < dialog->List()->count(); ++i)
            rows.push_back(dialog->List()->item(i)->text());
        return rows;
    }

    std::unique_ptr<family::FamilyCache> cache;
    std::unique_ptr<app::ZoekPersoonDialog> dialog;
};

TEST_F(ZoekPersoonDialogTest, ListFillsAsTheUserTypesAndEnterChooses) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Zoek persoon"));
    EXPECT_TRUE(dialog->TextField()->hasFocus());
    EXPECT_EQ(dialog->List()->count(), 0);
    QSignalSpy chosen(dialog.get(), &app::ZoekPersoonDialog::PersonChosen);

    // Plain "noel" has to find "Noëlle": neither the capital nor the diaeresis counts in the
    // match.
    QTest::keyClicks(dialog->TextField(), QStringLiteral("noel"));
    EXPECT_EQ(Rows(),
              std::vector<QString>{QStringLiteral("4  Noëlle van der Meulen  (1880 – 1950)")});
    // Added to the text already there, so the search is now for "noelx".
    QTest::keyClicks(dialog->TextField(), QStringLiteral("x"));
    EXPECT_EQ(Rows(), std::vector<QString>{QStringLiteral("Geen persoon gevonden")});
    // Without flags the message row can be neither selected nor activated, so it cannot be taken
    // for a person.
    EXPECT_EQ(dialog->List()->item(0)->flags(), Qt::NoItemFlags);
    QTest::keyClick(dialog->TextField(), Qt::Key_Enter);  // nothing to choose
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_TRUE(dialog->isVisible());

    // "Smit, Jan": three rows; Down in the text field moves through the list, Enter chooses.
    dialog->TextField()->clear();
    QTest::keyClicks(dialog->TextField(), QStringLiteral("smit, jan"));
    ASSERT_EQ(dialog->List()->count(), 3);
    // The first match is current as soon as the list fills, so Down goes from row 0 to row 1.
    EXPECT_EQ(dialog->List()->currentRow(), 0);
    QTest::keyClick(dialog->TextField(), Qt::Key_Down);
    EXPECT_EQ(dialog->List()->currentRow(), 1);
    EXPECT_TRUE(dialog->TextField()->hasFocus());
    QTest::keyClick(dialog->TextField(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    // The signal carries the person's number, not the row: row 1 here is person 2.
    EXPECT_EQ(chosen.at(0).at(0).value<int16_t>(), 2);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(ZoekPersoonDialogTest, DoubleClickChoosesAndEscCloses) {
    Open();
    QSignalSpy chosen(dialog.get(), &app::ZoekPersoonDialog::PersonChosen);
    QTest::keyClicks(dialog->TextField(), QStringLiteral("MEULEN"));
    ASSERT_EQ(dialog->List()->count(), 3);
    QListWidget* list = dialog->List();
    // visualItemRect answers in viewport coordinates, which is why the clicks below go to the
    // viewport and not to the list itself.
    const QPoint third = list->visualItemRect(list->item(2)).center();
    ASSERT_TRUE(list->viewport()->rect().contains(third));
    // A double click is a press, a release and the double-click press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(chosen.count(), 0);  // one click only selects
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<int16_t>(), 6);

    // Shown again, it keeps the text, selected, and Esc closes it without a choice.
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // Lets events still queued by the second show arrive before the selection is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->TextField()->selectedText(), QStringLiteral("MEULEN"));
    EXPECT_EQ(dialog->List()->count(), 3);
    QTest::keyClick(dialog->TextField(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // The spy has counted since before the first choice, so 1 means that Esc added nothing.
    EXPECT_EQ(chosen.count(), 1);
}

TEST_F(ZoekPersoonDialogTest, AtMostTheLimitWithALineForTheRest) {
    korvelgen::Family f = FindFamily();
    const int first = static_cast<int>(f.persons.size()) + 1;
    // With first = 15 the loop adds persons 15 to 217: 201 named Veen (15 to 215) and two named
    // Wal (216 and 217). "veen" thus matches one more than the 200 persons shown, "kind" three
    // more, which tries both the singular and the plural of the closing line.
    for (int refno = first; refno < first + 203; ++refno) {
        AddPerson(f, refno, "Kind", "", refno < first + 201 ? "Veen" : "Wal", "M");
        f.relations.push_back({refno, 0, 0});
    }
    Open(f);
    QTest::keyClicks(dialog->TextField(), QStringLiteral("veen"));
    ASSERT_EQ(dialog->List()->count(), 201);
    EXPECT_EQ(Rows().front(), QStringLiteral("15  Kind Veen  (1900 – )"));
    EXPECT_EQ(Rows().back(), QStringLiteral("… en nog 1 andere persoon"));
    // Rows 0 to 199 are persons and can be selected; row 200 is the closing line.
    EXPECT_EQ(dialog->List()->item(200)->flags(), Qt::NoItemFlags);
    EXPECT_TRUE(dialog->List()->item(199)->flags() & Qt::ItemIsSelectable);
    dialog->TextField()->clear();
    QTest::keyClicks(dialog->TextField(), QStringLiteral("kind"));
    ASSERT_EQ(dialog->List()->count(), 201);
    EXPECT_EQ(Rows().back(), QStringLiteral("… en nog 3 andere personen"));
}

TEST(FindIcon, DrawsAMagnifier) {
    QImage image(24, 24, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; clearing them makes alpha 0 mean "not painted" in the
    // checks below.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ui::PaintIcon(painter, QRectF(0, 0, 24, 24), ui::IconKind::Find);
    painter.end();
    EXPECT_NE(image.pixelColor(10, 10).alpha(), 0);  // the glass
    EXPECT_NE(image.pixelColor(19, 19).alpha(), 0);  // the handle
    EXPECT_EQ(image.pixelColor(22, 2).alpha(), 0);   // nothing at the upper right
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
