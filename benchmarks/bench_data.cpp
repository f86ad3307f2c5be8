// The genealogy model on the large family (about 9,000 persons): making a person the subject,
// the spouse swap, walking all persons in record order, loading a photo album. Each operation
// is timed on its own for the median; system calls are counted by the engine's counter.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "data/family_database.h"
#include "data/foto_album.h"
#include "data/subject.h"
#include "dbf/engine_error.h"
#include "dbf/file_access.h"
#include "dbf/work_areas.h"
#include "korvelgen/family_builder.h"
#include "large_family.h"
#include "median_time.h"

namespace {

uint64_t Syscalls() {
    const dbf::IoCounters& c = dbf::PosixIoCounters();
    return c.reads + c.sizeQueries + c.writes + c.locks;
}

// The median of each run, and the system calls per run.
template <typename Op>
void TimeEach(benchmark::State& state, Op op) {
    const uint64_t before = Syscalls();
    TimeMedian(state, op);
    if (state.iterations() == 0) return;
    state.counters["syscalls_per_op"] =
        static_cast<double>(Syscalls() - before) / static_cast<double>(state.iterations());
    const dbf::IoCounters& c = dbf::PosixIoCounters();
    state.counters["reads"] = static_cast<double>(c.reads);
    state.counters["sizes"] = static_cast<double>(c.sizeQueries);
    state.counters["locks"] = static_cast<double>(c.locks);
    state.counters["writes"] = static_cast<double>(c.writes);
}

void BM_SubjectLees(benchmark::State& state) {
    OpenFamily f;
    data::TSubject s(*f.dm);
    std::mt19937 gen(3);
    TimeEach(state, [&] { s.Lees(static_cast<int16_t>(1 + gen() % 9000)); });
}
BENCHMARK(BM_SubjectLees);

void BM_HuwWissel(benchmark::State& state) {
    OpenFamily f;
    data::TSubject s(*f.dm);
    // A married person: the swap goes back and forth between the spouses.
    int16_t n = 1;
    for (s.Lees(n); s.Partner->Refno == 0; s.Lees(++n)) {
    }
    TimeEach(state, [&] { s.HuwWissel(); });
}
BENCHMARK(BM_HuwWissel);

void BM_WalkAllPersonsWithNext(benchmark::State& state) {
    OpenFamily f;
    data::TSubject s(*f.dm);
    uint64_t persons = 0;
    const uint64_t before = Syscalls();
    for (auto _ : state) {
        s.First();
        int16_t last = 0;
        while (s.Refno != last || s.Refno == 0) {
            last = s.Refno;
            s.Next();
            ++persons;
            if (s.Refno == 0) break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(persons));
    state.counters["syscalls_per_person"] = static_cast<double>(Syscalls() - before) / persons;
}
BENCHMARK(BM_WalkAllPersonsWithNext)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AlbumOfThreePages(benchmark::State& state) {
    OpenFamily f;
    photo::TFotoAlbum album(f.dm->DbFoto);
    int person = 0;
    for (int n = 1; n <= 9000 && person == 0; ++n) {
        album.SetRefno(n);
        if (album.AantalBlz() == 3) person = n;
    }
    if (person == 0) {
        state.SkipWithError("no person with three pages");
        return;
    }
    TimeEach(state, [&] { album.SetRefno(person); });
}
BENCHMARK(BM_AlbumOfThreePages);

}  // namespace

BENCHMARK_MAIN();
