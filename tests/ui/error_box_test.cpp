// The program's message boxes: their kind, title and text as the user sees them.
#include "ui/error_box.h"

#include <functional>
#include <string>

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "message_box_catcher.h"
#include "ui/screen_drawing.h"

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

// A box asked for while a window draws opens once the drawing is over, from the event loop.
TEST(ErrorBoxTest, ABoxAskedForWhileDrawingOpensAfterTheDrawing) {
    testing_support::MessageBoxCatcher boxes;
    QWidget parent;
    {
        const ui::ScreenDrawingScope drawing;
        const ui::ScreenDrawingScope nested;
        ui::ShowWarning(&parent, QStringLiteral("Let op"));
        QCoreApplication::processEvents();  // an event loop inside the drawing: still waiting
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    EXPECT_FALSE(ui::InsideScreenDrawing());
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Warning);
    EXPECT_EQ(boxes.Boxes()[0].text, QStringLiteral("Let op"));
}

// A box waiting for the end of a drawing is dropped when its window is gone by then.
TEST(ErrorBoxTest, AWaitingBoxOfAClosedWindowIsDropped) {
    testing_support::MessageBoxCatcher boxes;
    {
        QWidget parent;
        const ui::ScreenDrawingScope drawing;
        ui::ShowErrorBox(&parent, QStringLiteral("kapot"));
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The "Program halted." box: the engine's Windows-1252 text cut to 255 characters, then its
// CR LF breaks as lines.
TEST(ErrorBoxTest, TheHaltBoxShowsTheMessageCutTo255Characters) {
    const std::string context(300, 'x');
    struct Case {
        const char* name;
        std::string message;
        QString text;
    };
    const Case cases[] = {
        {"short, with a break and an accent",
         "Error # 1003 (Invalid memo address)\r\nD\xEBvid [CreateBlobDescriptor]",
         QStringLiteral("Error # 1003 (Invalid memo address)\nD\u00EBvid [CreateBlobDescriptor]")},
        {"long: the cut counts the break's two characters",
         "Error # 210 (Not a dBASE data file)\r\n" + context,
         QStringLiteral("Error # 210 (Not a dBASE data file)\n") +
             QString(255 - 37, QLatin1Char('x'))},
        {"exactly 255", std::string(255, 'y'), QString(255, QLatin1Char('y'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::MessageBoxCatcher boxes;
        ui::ShowProgramHalted(c.message);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].kind, BoxKind::Error);
        EXPECT_EQ(boxes.Boxes()[0].title, QStringLiteral("Program halted."));
        EXPECT_EQ(boxes.Boxes()[0].text, c.text);
    }
}

}  // namespace
