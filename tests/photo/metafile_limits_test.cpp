// Metafiles whose drawing would take minutes: self-crossing polygons over the whole picture.
// Their drawing is charged the edges it draws and asks the caller's word as it goes, so such a
// picture is drawn within its bounds, refused, or stopped: in the slide show's reader, in the
// sheet's person photos, and in the CLI, where a termination signal ends the command.
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>

#include <gtest/gtest.h>

#include "photo/picture/metafile_renderer.h"
#include "photo/picture/picture_loader.h"
#include "photo_fixture.h"
#include "picture_craft.h"
#include "sheet/draw/photo_cache.h"

extern char** environ;

namespace {

using namespace phototest;

class MetafileLimits : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        Spit(dir / name, bytes);
        return (dir / name).string();
    }
    // The message of the picture error loading `bytes` as `name` raises; empty when it loads.
    std::string Refusal(const std::string& name, const std::string& bytes, QSize box) {
        try {
            photo::LoadFittedFile(Write(name, bytes), box);
        } catch (const photo::EPictureError& e) {
            return e.what();
        }
        return {};
    }
    TempDir dir;
};

// Ten 200-corner stars draw (without antialiasing where their edges are long); a hundred fit at
// a small size but not over a large picture; a thousand never fit.
TEST_F(MetafileLimits, SelfCrossingPolygonsDrawWithinTheirBudgetOrAreRefused) {
    struct Case {
        std::string name, bytes;
        QSize box;
        bool drawn;
    } cases[] = {
        {"tien.wmf", WmfStarPolygons(10, 200), {800, 600}, true},
        {"honderd.emf", EmfStarPolygons(100, 200), {200, 200}, true},
        {"honderd_groot.emf", EmfStarPolygons(100, 200), {1600, 1200}, false},
        {"duizend.emf", EmfStarPolygons(1000, 200), {800, 600}, false},
        {"duizend.wmf", WmfStarPolygons(1000, 200), {400, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = Refusal(c.name, c.bytes, c.box);
        if (c.drawn) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_NE(message.find(c.name + ": de tekening is te groot of te ingewikkeld"),
                      std::string::npos)
                << message;
        }
    }
    // What is drawn is the drawing: the stars' black outlines over the green frame.
    const QImage ten =
        photo::LoadFittedFile(Write("tien.wmf", WmfStarPolygons(10, 200)), {400, 400});
    ASSERT_EQ(ten.size(), QSize(400, 400));
    EXPECT_EQ(ten.pixel(200, 200), qRgb(0, 0, 0));
    EXPECT_EQ(ten.pixel(30, 30), qRgb(0, 255, 0));
}

// The drawing asks the guard between its calls: a cancel word that comes during the drawing
// stops it as cancelled, a clock that runs a second a call overruns the time budget, each after a
// few calls, not after the whole drawing.
TEST_F(MetafileLimits, DrawingStopsOnTheGuardsWord) {
    const QByteArray stars = QByteArray::fromStdString(EmfStarPolygons(100, 200));
    int calls = 0;
    const photo::DecodeGuard cancelled([&] { return ++calls > 5; });
    EXPECT_THROW(photo::DrawMetafile(stars, "ster.emf", {400, 400}, false, cancelled),
                 photo::EPictureCancelled);
    EXPECT_LE(calls, 7);

    using Clock = std::chrono::steady_clock;
    Clock::time_point now{};
    calls = 0;
    const photo::DecodeGuard slow(photo::DecodeGuard::Cancelled(), std::chrono::seconds(3), [&] {
        ++calls;
        return now += std::chrono::seconds(1);
    });
    try {
        photo::DrawMetafile(stars, "ster.emf", {400, 400}, false, slow);
        ADD_FAILURE() << "no error";
    } catch (const photo::EPictureCancelled&) {
        ADD_FAILURE() << "taken for cancelled";
    } catch (const photo::EPictureError& e) {
        EXPECT_NE(std::string(e.what()).find("ster.emf: het plaatje kost te veel tijd"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_LE(calls, 6);

    // The slide show's reader passes its cancel flag on.
    std::atomic<bool> cancel{true};
    EXPECT_THROW(photo::LoadFittedFile(Write("ster.emf", stars.toStdString()), {400, 400}, &cancel),
                 photo::EPictureCancelled);
    cancel = false;
    EXPECT_EQ(
        photo::LoadFittedFile(Write("ster.emf", stars.toStdString()), {400, 400}, &cancel).size(),
        QSize(400, 400));
}

// A person photo whose drawing was stopped is not remembered as unreadable: asked for again
// without the stop, it is drawn.
TEST_F(MetafileLimits, StoppedPersonPhotoIsDrawnWhenAskedAgain) {
    const std::string file = Write("portret.emf", EmfStarPolygons(20, 200));
    sheet::SheetPhotoCache cache;
    bool stop = true;
    cache.SetCancel([&] { return stop; });
    QImage image;
    EXPECT_EQ(cache.Square(file, {60, 60}, image), sheet::SheetPhotoCache::Result::Invalid);
    stop = false;
    EXPECT_EQ(cache.Square(file, {60, 60}, image), sheet::SheetPhotoCache::Result::Ok);
    EXPECT_EQ(image.size(), QSize(60, 60));
}

// Whether the process `pid` runs `program` and catches `signal` (its handlers are installed).
bool CatchesSignal(pid_t pid, const std::string& program, int signal) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    if (ec || exe.filename() != program) return false;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (signal - 1)) & 1;
        }
    }
    return false;
}

// A transition frame of two metafiles that take seconds to draw: SIGTERM during the drawing ends
// the command for the signal, without its frame written.
TEST_F(MetafileLimits, TerminationSignalStopsATransitionsDrawing) {
    const std::string stars = Write("ster.emf", EmfStarPolygons(100, 200));
    const std::string out = (dir / "frame.png").string();
    std::string program = STAMKIJKER_CLI;
    std::vector<std::string> args{program, "transition", "1",       "50",    stars,
                                  stars,   "--size",     "800x600", "--out", out};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    // The command hands itself to the drawing program, which installs its handlers first.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!CatchesSignal(pid, "stamkijker-cli-draw", SIGTERM) &&
           std::chrono::steady_clock::now() < deadline) {
        ::usleep(1000);
    }
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
