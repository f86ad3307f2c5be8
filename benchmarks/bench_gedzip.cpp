// The GEDCOM 7.0 export and the GEDZIP (with the pictures) of the 9,000-person family, as a
// whole stamkijker-cli process each.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "korvelgen/family_builder.h"
#include "median_time.h"

namespace {

// Same scheme as a stamped cache: the folder is built once per compilation of this source and
// reused by later processes. It has its own name under the temp directory, apart from the other
// benchmarks' families.
const std::string& LargeFamilyDir() {
    static const std::string dir = [] {
        const std::string d =
            std::filesystem::temp_directory_path().string() + "/stamkijker_bench_gedzip";
        const std::string stamp = std::string(__DATE__) + " " + __TIME__;
        std::string written;
        std::getline(std::ifstream(d + "/done"), written);
        if (written != stamp) {
            std::filesystem::remove_all(d);
            std::filesystem::create_directories(d + "/Fotos");
            korvelgen::WriteFamily(d, "KORVEL", korvelgen::MakeKorvelFamily(9000, 9000));
            korvelgen::WriteSamplePictures(d + "/Fotos", 12);
            // The stamp goes in after the tables and pictures, so its presence means that the
            // folder was completed.
            std::ofstream(d + "/done") << stamp << '\n';
        }
        return d;
    }();
    return dir;
}

// `arguments` is pasted into a shell command unquoted, so it may hold several options separated by
// spaces. The time includes starting the shell.
void Cli(benchmark::State& state, const std::string& arguments) {
    const std::string dir = LargeFamilyDir();
    const std::string cmd =
        std::string(STAMKIJKER_CLI) + " gedcom " + dir + " " + arguments + " 2>/dev/null";
    TimeMedian(state, [&] {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("stamkijker-cli gedcom failed");
    });
}

void BM_CliGedcom7WholeProcess(benchmark::State& state) {
    Cli(state, "--out " + LargeFamilyDir() + "/Korvel.ged --gedcom 7.0");
}
BENCHMARK(BM_CliGedcom7WholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliGedzipWholeProcess(benchmark::State& state) {
    // No --gedcom option here: the command differs from the one above only in that and in the .gdz
    // extension of the output file.
    Cli(state, "--out " + LargeFamilyDir() + "/Korvel.gdz");
}
BENCHMARK(BM_CliGedzipWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
