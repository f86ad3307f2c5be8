// The family web site of the 9,000-person family with its photo pages: stamkijker-cli site as a
// whole process without pictures, and the pictures of 300 camera-size photos made on 4 threads.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <QGuiApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include "large_family.h"
#include "median_time.h"
#include "photo/site/qt_picture_maker.h"
#include "photo_like_jpeg.h"

namespace {

// Into a new folder (the earlier run's site removed before the clock starts), and over the site
// of the earlier run, which is then removed by the program.
void BM_CliSiteWholeProcessWithoutPictures(benchmark::State& state) {
    const bool replacing = state.range(0) == 1;
    const std::string dir = LargeFamilyDir();
    const std::string out = dir + "/website";
    const std::string cmd =
        std::string(STAMKIJKER_CLI) + " site " + dir + " --out " + out + " --fotos 0 2>/dev/null";
    if (replacing && std::system(cmd.c_str()) != 0) state.SkipWithError("site failed");
    std::vector<double> micros;
    for (auto _ : state) {
        if (!replacing) {
            state.PauseTiming();
            std::filesystem::remove_all(out);
            ::sync();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("stamkijker-cli site failed");
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}
BENCHMARK(BM_CliSiteWholeProcessWithoutPictures)
    ->ArgName("over_earlier_site")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// 300 photos of 4000 x 3000 (one file under 300 names: each is read and scaled on its own).
void BM_SitePictures300CameraPhotos(benchmark::State& state) {
    const std::string dir =
        std::filesystem::temp_directory_path().string() + "/stamkijker_bench_site_photos";
    std::filesystem::create_directories(dir + "/uit");
    const std::string photo = dir + "/camera.jpg";
    if (!std::filesystem::exists(photo) &&
        !WritePhotoLikeJpeg(QString::fromStdString(photo), 4000, 3000)) {
        state.SkipWithError("cannot write the photo");
        return;
    }
    std::vector<site::PictureJob> jobs;
    for (int i = 1; i <= 300; ++i) {
        const std::string name = dir + "/foto" + std::to_string(i) + ".jpg";
        if (!std::filesystem::exists(name)) std::filesystem::create_symlink(photo, name);
        const std::string base = dir + "/uit/" + std::to_string(i);
        jobs.push_back({name, base + "-klein.jpg", base + ".jpg"});
    }
    site::QtPictureMaker maker(4);
    TimeMedian(state, [&] {
        for (const std::string& r : maker.Make(jobs, {})) {
            if (!r.empty()) state.SkipWithError(r.c_str());
        }
    });
}
BENCHMARK(BM_SitePictures300CameraPhotos)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The 9,000-person site in chromium: the slowest person page of every 300th and the slowest
// keystroke of a typed search (benchmarks/site_browser_timing.js).
void BM_SiteInBrowser(benchmark::State& state) {
    const std::string modules = STAMKIJKER_NODE_MODULES;
    if (std::system("command -v node >/dev/null 2>&1") != 0 ||
        !std::filesystem::exists("/usr/bin/chromium") ||
        !std::filesystem::exists(modules + "/puppeteer-core")) {
        state.SkipWithError("node, chromium or puppeteer-core is missing");
        return;
    }
    const std::string dir = LargeFamilyDir();
    const std::string out = dir + "/website";
    const std::string site =
        std::string(STAMKIJKER_CLI) + " site " + dir + " --out " + out + " --fotos 0 2>/dev/null";
    if (std::system(site.c_str()) != 0) {
        state.SkipWithError("stamkijker-cli site failed");
        return;
    }
    const std::string cmd = "node " STAMKIJKER_BROWSER_TIMING " " + out + " " + modules;
    for (auto _ : state) {
        FILE* pipe = ::popen(cmd.c_str(), "r");
        char name[32];
        double value = 0;
        while (pipe != nullptr && std::fscanf(pipe, "%31s %lf", name, &value) == 2) {
            state.counters[name] = value;
        }
        if (pipe == nullptr || ::pclose(pipe) != 0)
            state.SkipWithError("the browser timing failed");
    }
}
BENCHMARK(BM_SiteInBrowser)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
