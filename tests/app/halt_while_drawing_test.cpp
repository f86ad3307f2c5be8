// An engine halt met while the family sheet is built or painted: the sheet shows what it drew,
// no message box opens inside the drawing, and the "Program halted." box and the end of the
// program follow once the drawing is over.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <QMessageBox>
#include <QPainter>
#include <QWidget>

#include "app/program_halt.h"
#include "sheet/windows/gezin_form.h"
#include "ui/screen_drawing.h"
#include "viewer_fixture.h"

namespace {

// Records, for every message box that opens, whether a window was drawing on screen.
class DrawingWatch : public QObject {
  public:
    DrawingWatch() { QApplication::instance()->installEventFilter(this); }
    ~DrawingWatch() override { QApplication::instance()->removeEventFilter(this); }
    DrawingWatch(const DrawingWatch&) = delete;
    DrawingWatch& operator=(const DrawingWatch&) = delete;

    int boxesWhileDrawing = 0;
    int boxes = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) != nullptr) {
            ++boxes;
            if (ui::InsideScreenDrawing()) ++boxesWhileDrawing;
        }
        return QObject::eventFilter(watched, event);
    }
};

std::vector<std::string> SemaphoreFiles(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".@S@") names.push_back(entry.path().filename());
    }
    return names;
}

struct DamageCase {
    const char* name;
    korvelgen::FamilyOptions options;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

korvelgen::FamilyOptions ChildMemoFarAway() {
    korvelgen::FamilyOptions o;
    o.damagedPersonMemos = {3};  // a child of person 1
    o.damagedMemoBlock = "2147483647";
    return o;
}

// Person 1 keeps no memo, so the subject is read at start; the memo of child 3 is read by the
// sheet's build.
korvelgen::Family ChildWithMemo() {
    korvelgen::Family f = SmallFamily();
    f.persons[0].div.clear();
    f.persons[2].div = "Smid in Kampen.";
    return f;
}

korvelgen::FamilyOptions BrokenBlockSize() {
    korvelgen::FamilyOptions o;
    o.brokenBlockSizeTables = "P";
    return o;
}

class HaltWhileDrawing : public ViewerTest, public ::testing::WithParamInterface<DamageCase> {
  protected:
    void SetUp() override {
        ViewerTest::SetUp();
        // The engine halts as it does in the program; the end is observed.
        dbf::SetRaiseOnError(false);
        app::InstallViewerHalt([this](int number) {
            ended.push_back(number);
            dbf::CloseAllAreas();
        });
    }
    void TearDown() override {
        ViewerTest::TearDown();
        dbf::SetHaltHandler(nullptr);
        dbf::ResetErrorState();
    }

    std::vector<int> ended;
};

TEST_P(HaltWhileDrawing, TheHaltBoxFollowsTheDrawingAndTheTablesAreClosed) {
    DrawingWatch watch;
    Start({}, GetParam().options, ChildWithMemo());
    // The start draws the sheet of person 1 with its children; the screen paints it too.
    window->GezinForm()->Box()->repaint();
    QCoreApplication::processEvents();

    EXPECT_EQ(watch.boxesWhileDrawing, 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u) << boxes.Texts().join(" | ").toStdString();
    EXPECT_EQ(boxes.Boxes()[0].title, QStringLiteral("Program halted."));
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(QStringLiteral("Error # 1003")))
        << boxes.Boxes()[0].text.toStdString();
    EXPECT_EQ(ended, std::vector<int>{1003});
    EXPECT_FALSE(app::HaltPending());
    EXPECT_TRUE(SemaphoreFiles(dir).empty());
}

INSTANTIATE_TEST_SUITE_P(Damages, HaltWhileDrawing,
                         ::testing::Values(DamageCase{"ChildMemoFarAway", ChildMemoFarAway()},
                                           DamageCase{"BrokenBlockSize", BrokenBlockSize()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A widget whose paint fails: the error box of the escaped exception opens after the paint.
class FailingPaint : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        ++paints;
        throw std::runtime_error("kapot bij het tekenen");
    }

  public:
    int paints = 0;
};

TEST(PaintErrors, AnErrorEscapingAPaintIsShownAfterThePaint) {
    testing_support::MessageBoxCatcher boxes;
    DrawingWatch watch;
    FailingPaint widget;
    widget.resize(50, 50);
    widget.show();
    // The window is exposed and painted from the event loop; the box follows.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GE(widget.paints, 1);
    EXPECT_EQ(watch.boxesWhileDrawing, 0);
    ASSERT_GE(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              QStringLiteral("Er is iets misgegaan:\nkapot bij het tekenen"));
}

}  // namespace
