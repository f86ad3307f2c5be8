// The whole family read once into plain values: the read of the large family (about 9,000
// persons with their marriages, relations, tombstones, extra facts and photo pages) inside the
// process, and the heap the value holds for a family of 9,999 persons.
#include <malloc.h>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "dbf/file_access.h"
#include "family/read_family.h"
#include "korvelgen/family_builder.h"
#include "large_family.h"
#include "median_time.h"

namespace {

void BM_ReadFamily(benchmark::State& state) {
    OpenFamily f;
    std::size_t persons = 0;
    const dbf::IoCounters before = dbf::PosixIoCounters();
    TimeMedian(state, [&] { persons = family::ReadFamily(*f.dm).persons.size(); });
    const dbf::IoCounters after = dbf::PosixIoCounters();
    const double readings = static_cast<double>(state.iterations());
    state.counters["persons"] = static_cast<double>(persons);
    // System calls per reading.
    state.counters["reads"] = static_cast<double>(after.reads - before.reads) / readings;
    state.counters["locks"] = static_cast<double>(after.locks - before.locks) / readings;
    state.counters["writes"] = static_cast<double>(after.writes - before.writes) / readings;
}
BENCHMARK(BM_ReadFamily)->Unit(benchmark::kMillisecond)->Iterations(30);

const std::string& FullFamilyDir() {
    static const std::string dir = [] {
        const std::string d =
            std::filesystem::temp_directory_path().string() + "/stamkijker_bench_family_full";
        std::filesystem::create_directories(d);
        korvelgen::WriteFamily(d, "KORVEL", korvelgen::MakeKorvelFamily(9999, 9999));
        return d;
    }();
    return dir;
}

// The heap in use while the family is held, less the heap before the read.
void BM_FamilyMemory(benchmark::State& state) {
    OpenFamily f(FullFamilyDir());
    double megabytes = 0;
    std::size_t persons = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto held = std::make_unique<family::Family>(family::ReadFamily(*f.dm));
        megabytes = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        persons = held->persons.size();
        benchmark::DoNotOptimize(held);
    }
    state.counters["heap_MB"] = megabytes;
    state.counters["persons"] = static_cast<double>(persons);
}
BENCHMARK(BM_FamilyMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
