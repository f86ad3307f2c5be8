// The slide show's costs: one transition frame at 1920 x 1080 for every style (each frame timed
// on its own for the median; the worst style is named at the end), Page Down to the first frame
// of the transition for a photo-like 6000 x 4000 JPEG with and without the picture read ahead
// (beside djpeg's quarter-scale decode of it), and the JPEG comment read and rewrite of a 20 MB
// picture; and the hostile metafiles: self-crossing star polygons over the whole picture, drawn
// within the drawing's budget or refused.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "photo/format/jpg_comment.h"
#include "photo/format/transition_styles.h"
#include "photo/picture/metafile_renderer.h"
#include "photo/picture/picture_loader.h"
#include "photo/windows/pic_show.h"
#include "photo_like_jpeg.h"
#include "picture_craft.h"

namespace {

using Clock = std::chrono::steady_clock;

// Takes a copy because nth_element reorders the samples. Without samples, as when a benchmark
// stops at its first run, the result is 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// The two source frames get different patterns over their whole area, so a transition has
// differing pixels to work on; `out` receives the composed frame.
struct Pictures {
    Pictures() : from(1920, 1080), to(1920, 1080), out(1920, 1080) {
        photo::Frame f = from.View(), t = to.View();
        for (int y = 0; y < 1080; ++y) {
            for (int x = 0; x < 1920; ++x) {
                // The patterns repeat every 256 pixels. At x = 300 and y = 10, 300 & 255 is 0x2C,
                // so `from` gets 0xFF2C0A40; in `to`, (300 ^ 10) & 255 is 0x26 and 3000 & 255 is
                // 0xB8, which gives 0xFF0026B8.
                f.Row(y)[x] = 0xFF000000u | ((x & 255) << 16) | ((y & 255) << 8) | 0x40;
                t.Row(y)[x] = 0xFF000000u | (((x ^ y) & 255) << 8) | ((x * y) & 255);
            }
        }
    }
    photo::FrameBuffer from, to, out;
};

// Built on first use, so a run that filters out the transitions doesn't pay for three full frames.
Pictures& Shared() {
    static Pictures p;
    return p;
}

// Filled by BM_TransitionFrame and read by main after all benchmarks have run. Keyed by style, so
// a repeated run replaces the earlier median.
std::map<int, double>& StyleMedians() {
    static std::map<int, double> m;
    return m;
}

void BM_TransitionFrame(benchmark::State& state) {
    const int style = static_cast<int>(state.range(0));
    Pictures& p = Shared();
    std::vector<double> ms;
    int progress = 1;
    for (auto _ : state) {
        const auto start = Clock::now();
        photo::ComposeTransition(style, progress, p.from.View(), p.to.View(), p.out.View());
        const auto end = Clock::now();
        benchmark::DoNotOptimize(p.out.Pixels().data());
        const double seconds = std::chrono::duration<double>(end - start).count();
        // With UseManualTime the library takes this value as the time of the iteration, so the
        // bookkeeping around the frame is left out.
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        // Runs 1, 2, ... 99 and back to 1: 98 % 99 + 1 is 99, and 99 % 99 + 1 is 1. The 99
        // iterations registered below thus compose each progress value once.
        progress = progress % 99 + 1;  // every frame of a transition with Step 1
    }
    const double median = Median(ms);
    StyleMedians()[style] = median;
    state.counters["median_ms"] = median;
    state.SetLabel(photo::TransitionName(style));
}
BENCHMARK(BM_TransitionFrame)->DenseRange(1, 127)->UseManualTime()->Iterations(99);

// Set when LargeJpeg writes its file. main needs it because asking LargeJpeg() for the path would
// otherwise write the picture just to remove it.
bool g_largeWritten = false;

// The photo-like 6000 x 4000 JPEG (photo_like_jpeg.h), about 7 MB.
const QString& LargeJpeg() {
    static const QString path = [] {
        const QString p = QString::fromStdString(std::filesystem::temp_directory_path().string()) +
                          QStringLiteral("/bench_photo_6000.jpg");
        WritePhotoLikeJpeg(p);
        g_largeWritten = true;
        return p;
    }();
    return path;
}

// Page Down: the picture read fitted into 1920 x 1080, the transition started and its first
// moving frame composed (style 1, Step 15).
void PageDown(benchmark::State& state, bool prefetched) {
    auto ticker = std::make_unique<photo::ManualTicker>();
    // Kept before the ticker moves into the show, which owns it from then on; `tick` may be used
    // only while `show` lives.
    photo::ManualTicker* tick = ticker.get();
    photo::TPicShow show(nullptr, std::move(ticker));
    show.resize(1920, 1080);
    show.SetStyle(1);
    show.SetStep(15);
    // A first picture goes through the show before timing, so the timed runs don't include the
    // first use of the window.
    show.SetPicture(QImage(1920, 1080, QImage::Format_RGB32));
    show.Execute();
    show.Stop();
    const std::string file = QFile::encodeName(LargeJpeg()).toStdString();
    // Loaded outside the clock for both variants; the run without read-ahead therefore also finds
    // a file that has been read before.
    const QImage ahead = photo::LoadFittedFile(file, show.DeviceSize());
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (prefetched) {
            show.SetPicture(ahead);
        } else {
            show.SetPicture(photo::LoadFittedFile(file, show.DeviceSize()));
        }
        show.Execute();
        // The tick is fired by hand, so no waiting time of a real timer enters the measurement.
        tick->Fire();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        // Ends the transition after the clock has been read, so the next iteration starts from a
        // stopped show.
        show.Stop();
    }
    state.counters["median_ms"] = Median(ms);
    state.counters["file_MB"] = QFileInfo(LargeJpeg()).size() / 1e6;
}
void BM_PageDown6000x4000(benchmark::State& state) { PageDown(state, false); }
void BM_PageDownPrefetched(benchmark::State& state) { PageDown(state, true); }
BENCHMARK(BM_PageDown6000x4000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_PageDownPrefetched)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The floor under Page Down without the picture read ahead: Debian's djpeg decoding the same file
// straight to a quarter of its size (process start included), when djpeg is installed.
void BM_DecodeFloorDjpegQuarter(benchmark::State& state) {
    // Calling LargeJpeg here also writes the picture if it isn't there yet, before the clock
    // starts. The quotes keep a path with spaces in one piece for the shell.
    const std::string command = "djpeg -scale 1/4 -outfile /dev/null '" +
                                QFile::encodeName(LargeJpeg()).toStdString() + "' 2>/dev/null";
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("djpeg is not installed");
            return;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_DecodeFloorDjpegQuarter)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

// A metafile of star polygons of 200 corners fitted into 1920 x 1080: ten in a 4 KB WMF, a
// hundred in an 80 KB EMF, a thousand in an EMF. "drawn" says whether it was drawn or refused.
void BM_HostileMetafile(benchmark::State& state) {
    const int polygons = static_cast<int>(state.range(0));
    const bool wmf = polygons == 10;
    const QByteArray bytes =
        QByteArray::fromStdString(wmf ? phototest::WmfStarPolygons(polygons, 200)
                                      : phototest::EmfStarPolygons(polygons, 200));
    std::vector<double> ms;
    bool drawn = false;
    for (auto _ : state) {
        const auto start = Clock::now();
        drawn = !photo::RenderMetafileBytes(bytes, {1920, 1080}).isNull();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    state.counters["median_ms"] = Median(ms);
    state.counters["file_KB"] = bytes.size() / 1024.0;
    state.counters["drawn"] = drawn ? 1 : 0;
}
BENCHMARK(BM_HostileMetafile)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Does for BigPicture what g_largeWritten does for LargeJpeg.
bool g_bigWritten = false;

// A 20 MB picture: a real JPEG head and scan, then 20 MB of data the decoder never reaches.
const std::string& BigPicture() {
    static const std::string path = [] {
        const std::string p = std::filesystem::temp_directory_path().string() + "/bench_photo.jpg";
        std::string bytes = "\xFF\xD8";
        auto segment = [&](unsigned char m, const std::string& payload) {
            // A JPEG segment length counts its own two bytes and is stored high byte first: a
            // payload of 30000 gives 30002, stored as 0x75 0x32. The two bytes limit a payload to
            // 65533.
            const std::size_t len = payload.size() + 2;
            bytes += std::string{'\xFF', static_cast<char>(m), static_cast<char>(len >> 8),
                                 static_cast<char>(len & 0xFF)} +
                     payload;
        };
        // The length is passed because the payload holds zero bytes; without it the string would
        // end after "JFIF".
        segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
        segment(0xE1, std::string(30000, 'x'));  // an Exif-sized application segment
        segment(0xDB, std::string(65, '\1'));
        // The comment to be found. It starts at byte 30093, behind the 2 opening bytes and
        // segments of 18, 30004 and 69 bytes.
        segment(0xFE, "Bestaand bijschrift");
        segment(0xC0,
                std::string("\x08\x0F\xA0\x17\x70\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 15));
        segment(0xC4, std::string(420, '\2'));
        segment(0xDA, std::string("\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 10));
        // The size is counted from the start of the file, so with the two closing bytes it is
        // 20,000,002. The filler holds no 0xFF, the byte that begins a marker.
        bytes.resize(20 * 1000 * 1000, '\x5A');
        bytes += "\xFF\xD9";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out.
        std::ofstream(p, std::ios::binary) << bytes;
        g_bigWritten = true;
        return p;
    }();
    return path;
}

void BM_ReadComment20MB(benchmark::State& state) {
    photo::TJPGComment jpg;
    jpg.SetFileName(BigPicture());
    for (auto _ : state) {
        jpg.ReadComment();
        benchmark::DoNotOptimize(jpg.Comment().data());
    }
}
BENCHMARK(BM_ReadComment20MB)->Unit(benchmark::kMicrosecond);

void BM_WriteComment20MB(benchmark::State& state) {
    photo::TJPGComment jpg;
    jpg.SetFileName(BigPicture());
    int n = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        // Each write gets another text, set before the clock starts. The shared picture keeps the
        // last one.
        jpg.SetComment("Bijschrift " + std::to_string(++n));
        const auto start = Clock::now();
        jpg.WriteComment();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_WriteComment20MB)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is made, which picks its platform then; offscreen needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the options it knows; whatever is left over stops the program
    // before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!StyleMedians().empty()) {
        const auto worst =
            std::max_element(StyleMedians().begin(), StyleMedians().end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        std::printf("Worst transition style at 1920x1080: %d \"%s\", median %.2f ms per frame\n",
                    worst->first, photo::TransitionName(worst->first).c_str(), worst->second);
    }
    if (g_bigWritten) std::filesystem::remove(BigPicture());
    // The files go only now, because the benchmarks share them.
    if (g_largeWritten) QFile::remove(LargeJpeg());
    return 0;
}
