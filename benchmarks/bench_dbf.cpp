// Table engine speed: walking a 9,000-person table in record order and reading memos (also one
// of 256 MB), with the system calls and heap allocations per step.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "dbf/engine_error.h"
#include "dbf/file_access.h"
#include "dbf/memo_file.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"
#include "korvelgen/persons_table.h"

namespace {

// Counts the calls to the operator new below, and is atomic because any thread may allocate. It
// only grows, so a benchmark takes the difference between two readings.
std::atomic<uint64_t> g_allocations{0};

}  // namespace

// The replacement pair allocates with malloc and frees with free; GCC takes the free of an
// operator new pointer for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would look like running out of memory, so a request for
    // zero bytes asks for one.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The compiler may call this sized form instead of the plain one, so both hand the block back to
// free, to match malloc.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// The persons table of `count` persons on disk (each person with a memo of `memoBytes`).
std::string PersonsDir(int count, int memoBytes) {
    // Both parameters are in the name, as in stamkijker_bench_9000_0 and
    // stamkijker_bench_10000_200, so the tables of the two benchmarks don't overwrite each other.
    const std::string dir = std::filesystem::temp_directory_path().string() + "/stamkijker_bench_" +
                            std::to_string(count) + "_" + std::to_string(memoBytes);
    std::filesystem::create_directories(dir);
    korvelgen::WritePersonsTable(dir, korvelgen::MakePersonsTable(count, 9000, memoBytes));
    return dir;
}

// Leaves the table open in area 1 as the selected area. The caller ends with CloseAllAreas.
void OpenPersons(const std::string& dir) {
    dbf::EngineStartup(dbf::LocaleFromName("nl_NL.UTF-8"));
    dbf::Select(1);
    dbf::SetOemSwitch(true);
    dbf::USE(dir + "/KORVELP.dbf");
}

void BM_WalkPersonsInRecordOrder(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count; the table is written once per process.
    static const std::string dir = PersonsDir(9000, 0);
    OpenPersons(dir);
    uint64_t records = 0, syscalls = 0, allocations = 0;
    for (auto _ : state) {
        // This must be a copy: the counters are live, and a reference would show the same numbers
        // as `after` below.
        const dbf::IoCounters before = dbf::PosixIoCounters();
        const uint64_t allocBefore = g_allocations;
        dbf::GoTop();
        while (!dbf::dEOF()) {
            ++records;
            dbf::SKIP(1);
        }
        allocations += g_allocations - allocBefore;
        const dbf::IoCounters& after = dbf::PosixIoCounters();
        syscalls += (after.reads - before.reads) + (after.sizeQueries - before.sizeQueries);
    }
    state.SetItemsProcessed(static_cast<int64_t>(records));
    state.counters["syscalls_per_step"] = static_cast<double>(syscalls) / records;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / records;
    dbf::CloseAllAreas();
}
BENCHMARK(BM_WalkPersonsInRecordOrder)->Unit(benchmark::kMillisecond);

void BM_ReadMemos(benchmark::State& state) {
    static const std::string dir = PersonsDir(10000, 200);
    OpenPersons(dir);
    dbf::WorkArea* a = dbf::SelectedArea();
    const int div = dbf::FieldNo("DIV");
    std::vector<int32_t> blocks;
    // The block numbers are gathered before the timed loop, so that the loop reads memos without
    // moving through the table.
    for (dbf::GoTop(); !dbf::dEOF(); dbf::SKIP(1))
        blocks.push_back(dbf::FieldValueInteger(*a, div));
    std::string text;
    uint64_t memos = 0, syscalls = 0, bytes = 0;
    for (auto _ : state) {
        const dbf::IoCounters before = dbf::PosixIoCounters();
        for (int32_t block : blocks) {
            dbf::ReadMemoText(block, true, &text);
            bytes += text.size();
        }
        memos += blocks.size();
        const dbf::IoCounters& after = dbf::PosixIoCounters();
        syscalls += (after.reads - before.reads) + (after.sizeQueries - before.sizeQueries);
    }
    // One iteration reads 10,000 memos, so bytes must grow by 2,000,000 each time.
    if (bytes != memos * 200) state.SkipWithError("memo length is not 200");
    state.SetItemsProcessed(static_cast<int64_t>(memos));
    state.counters["syscalls_per_memo"] = static_cast<double>(syscalls) / memos;
    dbf::CloseAllAreas();
}
BENCHMARK(BM_ReadMemos)->Unit(benchmark::kMillisecond);

// A memo of 256 MB costs what the cap lets it cost (budget: any memo 100 ms and 50 MB on every
// path): the read stops at the cap.
void BM_ReadAHugeMemo(benchmark::State& state) {
    static const std::string dir = PersonsDir(1, 256 << 20);
    OpenPersons(dir);
    const int block = dbf::FieldValueInteger(*dbf::SelectedArea(), dbf::FieldNo("DIV"));
    std::string text;
    uint64_t syscalls = 0, reads = 0;
    for (auto _ : state) {
        const dbf::IoCounters before = dbf::PosixIoCounters();
        dbf::ReadMemoText(block, true, &text);
        syscalls += dbf::PosixIoCounters().reads - before.reads;
        ++reads;
    }
    if (text.size() != dbf::kMemoReadCap + std::string(dbf::kMemoCutMark).size()) {
        state.SkipWithError("the memo was not cut at the cap");
    }
    state.counters["text_bytes"] = static_cast<double>(text.size());
    state.counters["reads_per_memo"] = static_cast<double>(syscalls) / static_cast<double>(reads);
    dbf::CloseAllAreas();
}
BENCHMARK(BM_ReadAHugeMemo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
