// "Levende personen": the choice proposed, changed with the keyboard, confirmed or cancelled.
#include "app/levenden_dialog.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using family::LivingChoice;

// Each case opens a new dialog, walks down the list from the proposed entry and closes it by key.
// The dialog is opened with show(), so the outcome is read from result() afterwards.
TEST(LevendenDialog, ProposesTheExportsChoiceAndTakesTheKeyboards) {
    struct Case {
        LivingChoice proposed;
        QString shown;
        int downs;
        Qt::Key close;
        int result;
        LivingChoice chosen;
    };
    // One Down from "volledig" gives kNameOnly, two give kLeaveOut. The Escape row expects
    // Rejected together with kNameOnly: Choice() keeps following the box after a cancel, so a
    // caller has to look at result() first.
    const Case cases[] = {
        {LivingChoice::kFull, "volledig", 0, Qt::Key_Return, QDialog::Accepted,
         LivingChoice::kFull},
        {LivingChoice::kFull, "volledig", 1, Qt::Key_Return, QDialog::Accepted,
         LivingChoice::kNameOnly},
        {LivingChoice::kFull, "volledig", 2, Qt::Key_Return, QDialog::Accepted,
         LivingChoice::kLeaveOut},
        {LivingChoice::kNameOnly, "alleen naam", 0, Qt::Key_Return, QDialog::Accepted,
         LivingChoice::kNameOnly},
        {LivingChoice::kFull, "volledig", 1, Qt::Key_Escape, QDialog::Rejected,
         LivingChoice::kNameOnly},
    };
    for (const Case& c : cases) {
        app::LevendenDialog dialog(c.proposed);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Levende personen"));
        QComboBox* box = dialog.ChoiceBox();
        EXPECT_EQ(box->currentText(), c.shown);
        EXPECT_EQ(box->count(), 3);
        for (int i = 0; i < c.downs; ++i) QTest::keyClick(box, Qt::Key_Down);
        // The key goes to the box, which has to let Return and Escape travel on to the dialog for
        // it to close.
        QTest::keyClick(box, c.close);
        EXPECT_EQ(dialog.result(), c.result) << c.downs;
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Choice(), c.chosen) << c.downs;
    }
}

}  // namespace
