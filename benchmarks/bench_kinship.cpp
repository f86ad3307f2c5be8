// Kinship on the large family (about 9,000 persons) and on a family woven to be hard (25
// generations of cousins marrying cousins): the slowest pair of a fixed sample of pairs, the
// start person's word at a move, and everyone's relation to one person.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "family/kinship.h"
#include "family/kinship_all.h"
#include "kinship_families.h"
#include "median_time.h"

namespace {

// A fixed sample of pairs of person indexes.
std::vector<std::pair<int, int>> SamplePairs(const family::KinshipGraph& graph, int count) {
    std::vector<std::pair<int, int>> pairs;
    uint64_t x = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return static_cast<int>(x % static_cast<uint64_t>(graph.Size()));
    };
    for (int i = 0; i < count; ++i) pairs.emplace_back(next(), next());
    return pairs;
}

// The pair of the sample that takes longest (each timed as the best of three runs).
std::pair<int, int> SlowestPair(const family::KinshipGraph& graph) {
    family::KinshipFinder finder(graph);
    std::pair<int, int> slowest{0, 0};
    double worst = -1;
    for (const auto& [a, b] : SamplePairs(graph, 3000)) {
        double best = 1e18;
        for (int run = 0; run < 3; ++run) {
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(finder.Find(a, b));
            const auto t1 = std::chrono::steady_clock::now();
            best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
        }
        if (best > worst) {
            worst = best;
            slowest = {a, b};
        }
    }
    return slowest;
}

void PairCounters(benchmark::State& state, const family::KinshipGraph& graph, int a, int b) {
    const family::Kinship k = family::KinshipFinder(graph).Find(a, b);
    std::size_t paths = 0, inLaw = 0;
    for (const auto& r : k.relaties) {
        paths += r.paden.size();
        if (r.soort == family::KinshipKind::Aangetrouwd) ++inLaw;
    }
    state.counters["in_law"] = static_cast<double>(inLaw);
    state.counters["a"] = graph.Refno(a);
    state.counters["b"] = graph.Refno(b);
    state.counters["relations"] = static_cast<double>(k.relaties.size());
    state.counters["paths"] = static_cast<double>(paths);
    state.counters["persons"] = static_cast<double>(graph.Size());
}

void SlowestPairBenchmark(benchmark::State& state, const family::KinshipGraph& graph) {
    const auto [a, b] = SlowestPair(graph);
    family::KinshipFinder finder(graph);
    TimeMedian(state, [&] { benchmark::DoNotOptimize(finder.Find(a, b)); });
    PairCounters(state, graph, a, b);
}

void BM_KinshipSlowestPairLarge(benchmark::State& state) {
    SlowestPairBenchmark(state, LargeKinshipGraph());
}
BENCHMARK(BM_KinshipSlowestPairLarge)->Iterations(2000);

void BM_KinshipSlowestPairWoven(benchmark::State& state) {
    SlowestPairBenchmark(state, WovenKinshipGraph());
}
BENCHMARK(BM_KinshipSlowestPairWoven)->Iterations(2000);

// The status line's word while walking the family from one start person: the slowest word of
// the sample's subjects.
void StartPersonWordBenchmark(benchmark::State& state, const family::KinshipGraph& graph) {
    const auto [start, subject] = SlowestPair(graph);
    family::KinshipFinder finder(graph);
    TimeMedian(state, [&, start = start, subject = subject] {
        benchmark::DoNotOptimize(finder.Word(start, subject));
    });
}

void BM_KinshipStartPersonWordLarge(benchmark::State& state) {
    StartPersonWordBenchmark(state, LargeKinshipGraph());
}
BENCHMARK(BM_KinshipStartPersonWordLarge)->Iterations(2000);

void BM_KinshipStartPersonWordWoven(benchmark::State& state) {
    StartPersonWordBenchmark(state, WovenKinshipGraph());
}
BENCHMARK(BM_KinshipStartPersonWordWoven)->Iterations(2000);

// Everyone's relation to one person, for the slowest of a few start persons.
void EveryoneBenchmark(benchmark::State& state, const family::KinshipGraph& graph) {
    int slowest = 0;
    double worst = -1;
    for (const auto& [a, unused] : SamplePairs(graph, 20)) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(family::KinshipToEveryone(graph, a));
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (t > worst) {
            worst = t;
            slowest = a;
        }
    }
    std::size_t related = 0;
    TimeMedian(state, [&] {
        const auto all = family::KinshipToEveryone(graph, slowest);
        related = static_cast<std::size_t>(std::count_if(
            all.begin(), all.end(), [](const family::NearestKinship& k) { return k.graad >= 0; }));
    });
    state.counters["related"] = static_cast<double>(related);
    state.counters["persons"] = static_cast<double>(graph.Size());
}

void BM_KinshipEveryoneLarge(benchmark::State& state) {
    EveryoneBenchmark(state, LargeKinshipGraph());
}
BENCHMARK(BM_KinshipEveryoneLarge)->Iterations(20);

void BM_KinshipEveryoneWoven(benchmark::State& state) {
    EveryoneBenchmark(state, WovenKinshipGraph());
}
BENCHMARK(BM_KinshipEveryoneWoven)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
