// The viewer on the large family: a navigation key to the repainted sheet (table reads and the
// sheet's build included), resident memory while walking, and whole-process start-up to the
// first painted sheet (sample family and large family) with the viewer process's peak memory.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <QApplication>
#include <QSpinBox>
#include <QTest>

#include <benchmark/benchmark.h>

#include "app/hoofd_form.h"
#include "app/kwartier_chart_window.h"
#include "app/report_commands.h"
#include "app/stamkijker_application.h"
#include "data/family_database.h"
#include "data/navigatie.h"
#include "data/subject.h"
#include "dbf/platform_locale.h"
#include "dbf/work_areas.h"
#include "korvelgen/family_builder.h"
#include "large_family.h"
#include "photo_like_jpeg.h"
#include "print/windows/preview_form.h"
#include "print/windows/preview_printer.h"
#include "sheet/windows/gezin_form.h"

namespace {

struct Viewer {
    std::unique_ptr<data::TDataModule1> dm;
    std::unique_ptr<app::THoofdForm> window;
    explicit Viewer(const std::string& dir) {
        dbf::EngineStartup(dbf::LocaleFromName("nl_NL.UTF-8"));
        dm = std::make_unique<data::TDataModule1>(
            dir, [](int, const std::string&) { std::abort(); }, [](const std::string&) {});
        window = std::make_unique<app::THoofdForm>(QString::fromStdString(dir), *dm,
                                                   [](int) { std::abort(); });
        window->CreateChildWindows();
        window->resize(1280, 960);
        window->show();
        QApplication::setActiveWindow(window.get());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    ~Viewer() {
        window.reset();
        dm.reset();
        dbf::CloseAllAreas();
    }
    // A key as the user presses it, then the sheet painted as the screen would.
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(window->GezinForm(), key, mods);
        window->GezinForm()->Box()->repaint();
    }
};

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// Walks: down to a child, across the brothers and sisters, up to the father, then on in
// record order; every step a key and a paint.
void BM_NavigationKeyToRepaintedSheet(benchmark::State& state) {
    Viewer v(LargeFamilyDir());
    const Qt::Key keys[] = {Qt::Key_Down,     Qt::Key_Right,    Qt::Key_Right,       Qt::Key_Up,
                            Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_BracketRight};
    std::size_t i = 0;
    for (auto _ : state) {
        v.Press(keys[i++ % std::size(keys)]);
    }
    state.counters["refno"] = v.window->Subject().Refno;
}
BENCHMARK(BM_NavigationKeyToRepaintedSheet)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MinTime(2.0);

// Resident memory after 1,000 and after 2,000 moves in record order (each painted).
void BM_ResidentMemoryWhileWalking(benchmark::State& state) {
    for (auto _ : state) {
        Viewer v(LargeFamilyDir());
        v.Press(Qt::Key_Home);
        for (int i = 0; i < 1000; ++i) v.Press(Qt::Key_PageDown);
        const long first = ResidentKilobytes();
        for (int i = 0; i < 1000; ++i) v.Press(Qt::Key_PageDown);
        const long second = ResidentKilobytes();
        state.counters["rss_MB_after_1000"] = first / 1024.0;
        state.counters["rss_MB_after_2000"] = second / 1024.0;
        state.counters["growth_kB"] = static_cast<double>(second - first);
    }
}
BENCHMARK(BM_ResidentMemoryWhileWalking)->Unit(benchmark::kMillisecond)->Iterations(1);

std::string ProbePath() {
    const std::string self = QCoreApplication::applicationDirPath().toStdString();
    return self + "/viewer_start_probe";
}

const std::string& SampleFamilyDir() {
    static const std::string dir = [] {
        const std::string d =
            std::filesystem::temp_directory_path().string() + "/stamkijker_bench_sample";
        std::filesystem::create_directories(d + "/Fotos");
        korvelgen::WriteFamily(d, "KORVEL", korvelgen::MakeKorvelFamily(745, 1));
        // As `korvelgen sample` writes it: the slide show opens at start and needs pictures.
        korvelgen::WriteSamplePictures(d + "/Fotos", 12);
        return d;
    }();
    return dir;
}

// The sample family with a photo-like 6000 x 4000 JPEG (about 7 MB) as every picture of "Fotos":
// the slide show opens at start with camera photos.
const std::string& SamplePhotosFamilyDir() {
    static const std::string dir = [] {
        const std::string d =
            std::filesystem::temp_directory_path().string() + "/stamkijker_bench_sample_photos";
        std::filesystem::create_directories(d + "/Fotos");
        korvelgen::WriteFamily(d, "KORVEL", korvelgen::MakeKorvelFamily(745, 1));
        const std::string first = d + "/Fotos/foto01.jpg";
        if (!std::filesystem::exists(first)) WritePhotoLikeJpeg(QString::fromStdString(first));
        for (int i = 2; i <= 12; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/Fotos/foto%02d.jpg", i);
            std::filesystem::copy_file(first, d + name,
                                       std::filesystem::copy_options::skip_existing);
        }
        return d;
    }();
    return dir;
}

// The viewer run as a process of its own: its wait status and its peak resident memory. The peak
// is the viewer's own memory's high-water mark (VmHWM), read when its main thread stops at its
// exit under ptrace. The exit status's resource usage would not do: a process started by
// posix_spawn shares this process's memory until its exec, and the kernel keeps the larger of
// the two peaks, so it would report this benchmark's own memory (the decoded camera photos).
struct ViewerRun {
    bool started = false;
    int status = 0;
    long peakKilobytes = 0;
};

long HighWaterKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

ViewerRun RunViewer(const std::string& probe, const std::string& dir) {
    ViewerRun run;
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        const char* argv[] = {probe.c_str(), dir.c_str(), nullptr};
        execv(probe.c_str(), const_cast<char**>(argv));
        _exit(127);
    }
    run.started = true;
    int status = 0;
    waitpid(pid, &status, 0);  // stopped at its exec
    if (WIFSTOPPED(status)) {
        ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
        ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    }
    for (;;) {
        if (waitpid(pid, &status, 0) != pid || WIFEXITED(status) || WIFSIGNALED(status)) break;
        int pass = 0;
        if ((status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            run.peakKilobytes = HighWaterKilobytes(pid);  // its memory is still there
        } else if (WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP) {
            pass = WSTOPSIG(status);  // a signal of its own, delivered as it would be
        }
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(pass)));
    }
    run.status = status;
    return run;
}

// Whole process: exec, Qt start, opening the tables, the first painted sheet, exit; with the
// viewer process's peak resident memory.
void StartUp(benchmark::State& state, const std::string& dir) {
    const std::string probe = ProbePath();
    std::vector<double> times;
    long peakKilobytes = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const ViewerRun run = RunViewer(probe, dir);
        const auto t1 = std::chrono::steady_clock::now();
        if (!run.started) {
            state.SkipWithError("cannot start viewer_start_probe");
            return;
        }
        peakKilobytes = std::max(peakKilobytes, run.peakKilobytes);
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            state.SkipWithError("viewer_start_probe failed");
            return;
        }
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        times.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["median_ms"] = times[times.size() / 2] * 1000.0;
    state.counters["peak_rss_MB"] = peakKilobytes / 1024.0;
}
void BM_StartToFirstSheet_Sample(benchmark::State& s) { StartUp(s, SampleFamilyDir()); }
void BM_StartToFirstSheet_Large(benchmark::State& s) { StartUp(s, LargeFamilyDir()); }
void BM_StartToFirstSheet_SamplePhotos(benchmark::State& s) { StartUp(s, SamplePhotosFamilyDir()); }
BENCHMARK(BM_StartToFirstSheet_Sample)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(1);
BENCHMARK(BM_StartToFirstSheet_Large)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(1);
BENCHMARK(BM_StartToFirstSheet_SamplePhotos)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(1);

// The Kwartierstaat chart in front: a navigation key moves the subject, and the chart is built
// for the new subject and painted (the table reads of the move included).
void BM_ChartRedrawnAfterAMove(benchmark::State& state) {
    Viewer v(LargeFamilyDir());
    v.window->Actions().Kwartierstaat->trigger();
    app::KwartierChartWindow* chart = v.window->ChartForm();
    v.window->ChartWindow()->showMaximized();
    QCoreApplication::processEvents();
    const Qt::Key keys[] = {Qt::Key_Down,     Qt::Key_Right,    Qt::Key_Right,       Qt::Key_Up,
                            Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_BracketRight};
    std::size_t i = 0;
    for (auto _ : state) {
        QTest::keyClick(chart->View(), keys[i++ % std::size(keys)]);
        chart->View()->repaint();
    }
    state.counters["boxes"] = static_cast<double>(chart->View()->Chart().boxes.size());
}
BENCHMARK(BM_ChartRedrawnAfterAMove)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MinTime(1.0);

// "Parenteel..." of the oldest couple's man: from the dialog's OK to the preview window shown
// with its first page painted (the form built, its first part laid out; the whole form follows
// from the window's event loop). "pages": the pages the window came up with.
void BM_ParenteelFirstPageInPreview(benchmark::State& state) {
    Viewer v(LargeFamilyDir());
    data::KiesPersoon(v.window->Subject(), *v.dm, 1);
    v.window->Family().Get();  // read once, as at the viewer's first form
    int pages = 0;
    v.window->Reports().SetPreviewRunner(
        [&pages](print::TPreviewPrinter& printer, print::TPreviewForm& preview) {
            preview.show();
            preview.repaint();
            pages = printer.PageCount();
        });
    for (auto _ : state) {
        state.PauseTiming();
        v.window->Reports().Execute(app::ReportKind::kParenteel);
        app::GeneratiesDialog* dialog = v.window->Reports().Dialog();
        state.ResumeTiming();
        QTest::keyClick(dialog->GeneratiesBox(), Qt::Key_Return);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ParenteelFirstPageInPreview)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(1)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app::StamkijkerApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
