// The program's message boxes: their kind, title and text as the user sees them.
#include "ui/error_box.h"

#include <functional>

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "message_box_catcher.h"

namespace {

using testing_support::BoxKind;

TEST(ErrorBoxTest, EachBoxShowsItsKindTitleAndText) {
    struct Case {
        const char* name;
        std::function<void(QWidget*)> show;
        BoxKind kind;
        QString text;
    };
    // The expected texts differ in one rule: the error of a command gets a fixed first line, so
    // kapot appears below "Er is iets misgegaan:", while the other two boxes show their text
    // unchanged.
    const Case cases[] = {
        {"error of a command", [](QWidget* p) { ui::ShowErrorBox(p, QStringLiteral("kapot")); },
         BoxKind::Error, QStringLiteral("Er is iets misgegaan:\nkapot")},
        {"plain error",
         [](QWidget* p) {
             ui::ShowErrorMessage(p, QStringLiteral("Kan Korvel bestanden niet openen"));
         },
         BoxKind::Error, QStringLiteral("Kan Korvel bestanden niet openen")},
        {"warning", [](QWidget* p) { ui::ShowWarning(p, QStringLiteral("Let op")); },
         BoxKind::Warning, QStringLiteral("Let op")},
    };
    QWidget parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // It must exist before the box is shown, because it gives the answer that ends the wait. A
        // new one for each case starts empty, so the count of 1 belongs to this call.
        testing_support::MessageBoxCatcher boxes;
        c.show(&parent);  // returns once the box is answered
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].kind, c.kind);
        EXPECT_EQ(boxes.Boxes()[0].title, QStringLiteral("Stamkijker"));
        EXPECT_EQ(boxes.Boxes()[0].text, c.text);
    }
}

}  // namespace
