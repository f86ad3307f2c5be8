// TPicShow stepped by a ticker that fires on request: progress by Step, completion, Stop, Clear,
// the custom frame, the manual mode, the worker thread and the double click.
#include "photo/windows/pic_show.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "photo/format/transition_styles.h"
#include "photo/picture/picture_loader.h"

namespace {

using photo::TPicShow;

QImage Solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The expected frame, made by calling ComposeTransition directly. The tests thus check that the
// widget passes on the right style, progress and pictures, not how a transition looks. Both inputs
// must have 32-bit pixels, as strides are given in pixels (bytes per line / 4), and `to` should
// match the size of `from`, which sets the output size.
QImage Composed(int style, int progress, const QImage& from, const QImage& to) {
    QImage out(from.size(), QImage::Format_RGB32);
    photo::ComposeTransition(style, progress,
                             {reinterpret_cast<const uint32_t*>(from.constBits()), from.width(),
                              from.height(), static_cast<int>(from.bytesPerLine() / 4)},
                             {reinterpret_cast<const uint32_t*>(to.constBits()), to.width(),
                              to.height(), static_cast<int>(to.bytesPerLine() / 4)},
                             {reinterpret_cast<uint32_t*>(out.bits()), out.width(), out.height(),
                              static_cast<int>(out.bytesPerLine() / 4)});
    return out;
}

// QImage's comparison treats different formats as unequal, so both sides are brought to RGB32
// first. The parameters are copies, which leaves the caller's images as they were.
bool SamePixels(QImage a, QImage b) {
    a.setDevicePixelRatio(1);
    b.setDevicePixelRatio(1);
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Every test starts idle with red on screen and blue set but not yet executed; `old` and `next`
// are those two pictures as full 40 x 30 frames, the ends of the transition. Time passes only when
// a test calls Fire, so no test depends on a real clock.
class PicShowTest : public ::testing::Test {
  protected:
    PicShowTest() {
        auto t = std::make_unique<photo::ManualTicker>();
        // The widget takes ownership of the ticker; this plain pointer is valid only as long as
        // `show` lives.
        ticker = t.get();
        show = std::make_unique<TPicShow>(nullptr, std::move(t));
        show->resize(40, 30);
        show->SetStyle(1);
        // The first picture on screen.
        show->SetPicture(Solid({40, 20}, Qt::red));
        // Execute followed by Stop puts red on screen at once, without any ticks.
        show->Execute();
        show->Stop();
        old = photo::FrameOf(Solid({40, 20}, Qt::red), {40, 30});
        next = photo::FrameOf(Solid({20, 30}, Qt::blue), {40, 30});
        show->SetPicture(Solid({20, 30}, Qt::blue));
    }
    photo::ManualTicker* ticker;
    std::unique_ptr<TPicShow> show;
    QImage old, next;
};

TEST_F(PicShowTest, ProgressAdvancesByStepEveryTickUntilComplete) {
    QSignalSpy complete(show.get(), &TPicShow::Complete);
    QSignalSpy progress(show.get(), &TPicShow::ProgressChanged);
    show->SetStep(15);
    show->SetDelay(10);
    show->Execute();
    EXPECT_TRUE(show->Busy());
    EXPECT_TRUE(ticker->IsActive());
    EXPECT_EQ(ticker->Interval(), 10);
    EXPECT_TRUE(SamePixels(show->CurrentFrame(), old));
    int ticks = 0;
    // Fire returns false once the ticker has stopped, which ends the loop. The tick that completes
    // the transition leaves the widget idle, so the checks inside are skipped for it.
    while (ticker->Fire()) {
        ++ticks;
        if (show->Busy()) {
            EXPECT_EQ(show->Progress(), 15 * ticks);
            EXPECT_TRUE(SamePixels(show->CurrentFrame(), Composed(1, 15 * ticks, old, next)));
        }
    }
    // Six ticks reach 90; the seventh would give 105 and completes instead.
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(complete.count(), 1);
    EXPECT_FALSE(show->Busy());
    EXPECT_EQ(show->Progress(), 100);
    EXPECT_TRUE(SamePixels(show->CurrentFrame(), next));
    QList<int> seen;
    for (const QList<QVariant>& args : progress) seen << args[0].toInt();
    // The start signals 0, and the last step is reported as 100, not 105.
    EXPECT_EQ(seen, (QList<int>{0, 15, 30, 45, 60, 75, 90, 100}));
}

TEST_F(PicShowTest, StopShowsTheNewPictureWithoutCompleting) {
    QSignalSpy complete(show.get(), &TPicShow::Complete);
    show->Execute();
    // One tick first, so that Stop interrupts a transition already under way.
    ticker->Fire();
    show->Stop();
    EXPECT_FALSE(show->Busy());
    EXPECT_FALSE(ticker->IsActive());
    EXPECT_EQ(complete.count(), 0);
    EXPECT_TRUE(SamePixels(show->CurrentFrame(), next));
}

TEST_F(PicShowTest, ClearDropsThePictureOnlyWhenIdle) {
    show->Execute();
    show->Clear();  // ignored while busy
    EXPECT_TRUE(show->Busy());
    show->Stop();
    show->Clear();
    // A null picture gives the bare background, which is what the widget must show after Clear.
    const QImage gray = photo::FrameOf(QImage(), {40, 30});
    EXPECT_TRUE(SamePixels(show->CurrentFrame(), gray));
    // The next transition starts from the cleared background.
    show->SetPicture(Solid({40, 30}, Qt::green));
    // A step of 50 makes the single tick below land halfway between background and green.
    show->SetStep(50);
    show->Execute();
    ticker->Fire();
    EXPECT_TRUE(
        SamePixels(show->CurrentFrame(),
                   Composed(1, 50, gray, photo::FrameOf(Solid({40, 30}, Qt::green), {40, 30}))));
}

TEST_F(PicShowTest, CustomStyleAsksItsOwnerForEachFrame) {
    show->SetStyle(0);
    show->SetStep(40);
    QList<int> drawn;
    // The handler draws straight into `screen`, passed by reference, and runs inside Execute or
    // Fire, so `drawn` is complete when the loop ends.
    QObject::connect(show.get(), &TPicShow::CustomDraw,
                     [&](const QImage& picture, QImage& screen, int progress) {
                         EXPECT_TRUE(SamePixels(picture, next));
                         EXPECT_EQ(screen.size(), QSize(40, 30));
                         screen.fill(Qt::yellow);
                         drawn << progress;
                     });
    show->Execute();
    while (ticker->Fire()) {
    }
    // Progress 0 is drawn by Execute; after 80 the next step would be 120, so the transition
    // completes without asking for another frame.
    EXPECT_EQ(drawn, (QList<int>{0, 40, 80}));
}

TEST_F(PicShowTest, ManualModeFollowsSetProgress) {
    QSignalSpy complete(show.get(), &TPicShow::Complete);
    show->SetManual(true);
    show->Execute();
    EXPECT_FALSE(ticker->IsActive());
    show->SetProgress(50);
    EXPECT_TRUE(SamePixels(show->CurrentFrame(), Composed(1, 50, old, next)));
    // Progress may also go backwards in manual mode; only reaching 100 completes.
    show->SetProgress(20);
    EXPECT_TRUE(SamePixels(show->CurrentFrame(), Composed(1, 20, old, next)));
    EXPECT_EQ(complete.count(), 0);
    show->SetProgress(100);
    EXPECT_EQ(complete.count(), 1);
    EXPECT_FALSE(show->Busy());
}

TEST_F(PicShowTest, ThreadedFramesComeFromTheWorker) {
    QSignalSpy complete(show.get(), &TPicShow::Complete);
    show->SetThreaded(true);
    show->SetStep(30);
    show->Execute();
    EXPECT_TRUE(SamePixels(show->CurrentFrame(), old));
    for (int p : {30, 60, 90}) {
        // ASSERT rather than EXPECT: without a tick there is no new frame to wait for.
        ASSERT_TRUE(ticker->Fire());
        // The order matters: first the worker finishes its frame, then the events it posted are
        // delivered to this thread, and only then is the frame compared.
        show->WaitForWorker();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(SamePixels(show->CurrentFrame(), Composed(1, p, old, next))) << p;
    }
    // The fourth tick passes 100 (90 + 30) and shows the final picture directly, with no wait for
    // the worker.
    ASSERT_TRUE(ticker->Fire());
    EXPECT_EQ(complete.count(), 1);
    EXPECT_TRUE(SamePixels(show->CurrentFrame(), next));
}

TEST_F(PicShowTest, DoubleClickIsSignalled) {
    QSignalSpy clicks(show.get(), &TPicShow::DoubleClicked);
    show->show();
    QTest::mouseDClick(show.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(PicShowTest, NothingLoadedMeansNothingToShow) {
    // A widget of its own, because the fixture's already has a picture. Execute without one must
    // leave it idle.
    auto t = std::make_unique<photo::ManualTicker>();
    TPicShow empty(nullptr, std::move(t));
    empty.resize(10, 10);
    empty.Execute();
    EXPECT_FALSE(empty.Busy());
    EXPECT_FALSE(empty.HasPicture());
}

}  // namespace
