// Index speed on the 9,000-person table with its production index: key searches with and
// without an enclosing read section, a walk in key order, and opening a 6-tag index. Each
// search is timed on its own so the median can be reported; system calls are counted.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "dbf/engine_error.h"
#include "dbf/file_access.h"
#include "dbf/mdx_index.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"
#include "korvelgen/persons_table.h"

namespace {

const std::string& Dir() {
    // Written once per process, on the first call, and shared by the benchmarks here.
    static const std::string dir = [] {
        const std::string d =
            std::filesystem::temp_directory_path().string() + "/stamkijker_bench_index";
        std::filesystem::create_directories(d);
        korvelgen::WritePersonsTable(d, korvelgen::MakePersonsTable(9000, 9000, 0, 2));
        return d;
    }();
    return dir;
}

// The order matters: the table has to be open before its index, and the index before one of its
// tags can set the order. Leaves area 1 selected; the caller ends with CloseAllAreas.
void Open(const char* tag) {
    dbf::EngineStartup(dbf::LocaleFromName("nl_NL.UTF-8"));
    dbf::Select(1);
    dbf::SetOemSwitch(true);
    dbf::USE(Dir() + "/KORVELP.dbf");
    dbf::SetIndexTo("");
    dbf::SetOrderToTag(tag);
}

// A running total for the process, so callers subtract an earlier reading.
uint64_t Syscalls() {
    const dbf::IoCounters& c = dbf::PosixIoCounters();
    return c.reads + c.sizeQueries + c.writes + c.locks;
}

// Runs `find` on keys chosen at random, timing each call; reports the median and syscalls.
template <typename Op>
void TimeEach(benchmark::State& state, const std::vector<std::string>& keys, Op find) {
    // The fixed seed gives the same sequence of keys in every run, which keeps runs comparable.
    std::mt19937 gen(42);
    std::vector<double> micros;
    uint64_t calls = 0;
    const uint64_t before = Syscalls();
    int misses = 0;
    for (auto _ : state) {
        const std::string& key = keys[gen() % keys.size()];
        // The clock is read right around the search, so picking the key and storing the sample
        // stay out of the median.
        const auto t0 = std::chrono::steady_clock::now();
        const bool found = find(key);
        const auto t1 = std::chrono::steady_clock::now();
        if (!found) ++misses;
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        ++calls;
    }
    // Puts the middle sample in its place without a full sort. With an even number it is the upper
    // of the two: of 10 samples, index 5, the sixth smallest. There must be at least one sample.
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["syscalls_per_op"] = static_cast<double>(Syscalls() - before) / calls;
    // A search that misses may take a different path and time, so a single miss marks the whole
    // result as an error.
    if (misses > 0) state.SkipWithError("a key was not found");
}

std::vector<std::string> Refnos() {
    std::vector<std::string> keys;
    for (int i = 1; i <= 9000; ++i) keys.push_back(std::to_string(i));
    return keys;
}

// Takes the names from the table itself, so that each key can be found. It opens and closes the
// areas on its own, so a caller must call Open after it, not before.
std::vector<std::string> Names() {
    Open("NAAM");
    std::vector<std::string> keys;
    dbf::WorkArea* a = dbf::SelectedArea();
    const int naam = dbf::FieldNo("NAAM");
    for (dbf::GoTop(); !dbf::dEOF(); dbf::SKIP(1)) {
        std::string n = dbf::FieldValueText(*a, naam);
        // Cuts the trailing spaces. For a field of only spaces find_last_not_of gives npos, npos +
        // 1 wraps to 0, and the key is empty.
        keys.push_back(n.substr(0, n.find_last_not_of(' ') + 1));
    }
    dbf::CloseAllAreas();
    return keys;
}

void BM_FindRefnoWithItsOwnReadSection(benchmark::State& state) {
    const std::vector<std::string> keys = Refnos();
    Open("REFNO");
    TimeEach(state, keys, [](const std::string& k) { return dbf::Find(k); });
    dbf::CloseAllAreas();
}
BENCHMARK(BM_FindRefnoWithItsOwnReadSection);

void BM_FindRefnoInsideAReadSection(benchmark::State& state) {
    const std::vector<std::string> keys = Refnos();
    Open("REFNO");
    // Opened before TimeEach takes its first count and closed after its last, so the system calls
    // of the section itself are not in syscalls_per_op.
    dbf::ReadBracket(true);
    TimeEach(state, keys, [](const std::string& k) { return dbf::Find(k); });
    dbf::ReadBracket(false);
    dbf::CloseAllAreas();
}
BENCHMARK(BM_FindRefnoInsideAReadSection);

void BM_FindNaamInsideAReadSection(benchmark::State& state) {
    const std::vector<std::string> keys = Names();
    Open("NAAM");
    dbf::ReadBracket(true);
    TimeEach(state, keys, [](const std::string& k) { return dbf::Find(k); });
    dbf::ReadBracket(false);
    dbf::CloseAllAreas();
}
BENCHMARK(BM_FindNaamInsideAReadSection);

void BM_WalkInRefnoOrder(benchmark::State& state) {
    Open("REFNO");
    uint64_t records = 0;
    const uint64_t before = Syscalls();
    for (auto _ : state) {
        // Here the section is inside the loop, so its system calls are counted and spread over the
        // records of the walk.
        dbf::ReadBracket(true);
        for (dbf::GoTop(); !dbf::dEOF(); dbf::SKIP(1)) ++records;
        dbf::ReadBracket(false);
    }
    state.SetItemsProcessed(static_cast<int64_t>(records));
    state.counters["syscalls_per_step"] = static_cast<double>(Syscalls() - before) / records;
    dbf::CloseAllAreas();
}
BENCHMARK(BM_WalkInRefnoOrder)->Unit(benchmark::kMillisecond);

void BM_SetIndexToSixTags(benchmark::State& state) {
    Open("REFNO");
    uint64_t opens = 0;
    const uint64_t before = Syscalls();
    for (auto _ : state) {
        // The table stays open, so only setting the index again is measured, not USE.
        if (!dbf::SetIndexTo("")) state.SkipWithError("index did not open");
        ++opens;
    }
    state.counters["tags"] = dbf::SelectedArea()->Index()->tagCount;
    state.counters["syscalls_per_op"] = static_cast<double>(Syscalls() - before) / opens;
    dbf::CloseAllAreas();
}
BENCHMARK(BM_SetIndexToSixTags)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
