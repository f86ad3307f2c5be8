// The GEDCOM export of the 9,000-person family (40 children whose relation records disagree
// with KINDEREN): stamkijker-cli gedcom as a whole process, the export inside a process, and
// Gramps importing and exporting the same file for comparison.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "export/gedcom_export.h"
#include "korvelgen/disagreeing_links.h"
#include "large_family.h"
#include "median_time.h"

namespace {

// Builds the family at the first call of the process; later calls return the same path. The folder
// also outlives the process, so a later run of the same build finds its stamp in "done" and skips
// the generating.
const std::string& DisagreeingFamilyDir() {
    static const std::string dir = [] {
        const std::string d =
            std::filesystem::temp_directory_path().string() + "/stamkijker_bench_gedcom";
        const std::string stamp = std::string(__DATE__) + " " + __TIME__;
        std::string written;
        std::getline(std::ifstream(d + "/done"), written);
        // A missing "done" leaves `written` empty, which differs from any stamp, so a first run
        // builds too. Recompiling this source changes the stamp, and the old folder is then thrown
        // away whole.
        if (written != stamp) {
            std::filesystem::remove_all(d);
            std::filesystem::create_directories(d + "/Fotos");
            korvelgen::Family family = korvelgen::MakeKorvelFamily(9000, 9000);
            korvelgen::LetChildLinksDisagree(family, 40);
            korvelgen::WriteFamily(d, "KORVEL", family);
            korvelgen::WriteSamplePictures(d + "/Fotos", 12);
            // Written last: a build broken off halfway leaves no stamp, and the next run starts
            // over. getline drops the newline, so the text read back equals `stamp`.
            std::ofstream(d + "/done") << stamp << '\n';
        }
        return d;
    }();
    return dir;
}

void BM_CliGedcomWholeProcess(benchmark::State& state) {
    // Fetched before the timing, so generating the family never counts as export time.
    const std::string dir = DisagreeingFamilyDir();
    const std::string cmd = std::string(STAMKIJKER_CLI) + " gedcom " + dir + " --out " + dir +
                            "/Korvel.ged 2>/dev/null";
    TimeMedian(state, [&] {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("stamkijker-cli gedcom failed");
    });
}
// The work happens in a child process, whose CPU time is not this process's own; only wall time
// shows it.
BENCHMARK(BM_CliGedcomWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportGedcomInProcess(benchmark::State& state) {
    // The tables are opened once, outside the timing. Each run then exports into a fresh string
    // stream, so no output file is written.
    OpenFamily family(DisagreeingFamilyDir());
    TimeMedian(state, [&] {
        std::ostringstream out;
        benchmark::DoNotOptimize(exporting::ExportGedcom(*family.dm, out).persons);
    });
}
BENCHMARK(BM_ExportGedcomInProcess)->Unit(benchmark::kMillisecond);

// Gramps 5.1 importing the export and writing it out again as GEDCOM, whole process.
void BM_GrampsImportExportForComparison(benchmark::State& state) {
    if (std::system("command -v gramps >/dev/null 2>&1") != 0) {
        state.SkipWithError("gramps is not installed");
        return;
    }
    const std::string dir = DisagreeingFamilyDir();
    const std::string ged = dir + "/Korvel.ged";
    // Makes the input file here, untimed, so this benchmark also works when a filter leaves out
    // the export benchmarks.
    const std::string setup =
        std::string(STAMKIJKER_CLI) + " gedcom " + dir + " --out " + ged + " 2>/dev/null";
    if (std::system(setup.c_str()) != 0) {
        state.SkipWithError("stamkijker-cli gedcom failed");
        return;
    }
    const std::string home = dir + "/grampshome";
    TimeMedian(state, [&] {
        // Each run starts with an empty Gramps home, so no family tree of an earlier run is
        // present. The emptying is part of the timed step.
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        const std::string cmd = "GRAMPSHOME=" + home + " gramps -y -i " + ged + " -e " + dir +
                                "/gramps_out.ged >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("gramps failed");
    });
}
BENCHMARK(BM_GrampsImportExportForComparison)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
