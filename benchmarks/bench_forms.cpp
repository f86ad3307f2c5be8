// The publication forms of the 9,000-person family: the kwartierstaat of the person with the
// deepest ancestry and the parenteel of the oldest couple, laid out in the process from the
// family read, and as text and PDF files by stamkijker-cli report as a whole process.
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "family/family.h"
#include "family/forms/descendants.h"
#include "family/forms/form_text.h"
#include "family/forms/kwartierstaat.h"
#include "family/read_family.h"
#include "large_family.h"
#include "median_time.h"

namespace {

const family::Family& LargeFamily() {
    static const family::Family family = [] {
        OpenFamily open;
        return family::ReadFamily(*open.dm);
    }();
    return family;
}

// The person with the most generations of known ancestors (the first of them).
int DeepestAncestry(const family::Family& f) {
    std::vector<int> depth(f.persons.size(), 1);
    // Each round lengthens every line by at most one generation; a loop of damaged links
    // cannot keep it going past the number of persons.
    for (std::size_t round = 0; round < f.persons.size(); ++round) {
        bool changed = false;
        for (std::size_t i = 0; i < f.persons.size(); ++i) {
            const family::Person& p = f.persons[i];
            if (p.parents.empty()) continue;
            const family::Marriage* m = f.MarriageByNumber(p.parents.front().marriage);
            if (m == nullptr) continue;
            for (const int parent : {m->pa, m->ma}) {
                if (parent <= 0 || parent >= static_cast<int>(f.personIndex.size())) continue;
                const int32_t at = f.personIndex[static_cast<std::size_t>(parent)];
                if (at == family::kNone) continue;
                const int d = depth[static_cast<std::size_t>(at)] + 1;
                if (d > depth[i]) {
                    depth[i] = d;
                    changed = true;
                }
            }
        }
        if (!changed) break;
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < depth.size(); ++i) {
        if (depth[i] > depth[best]) best = i;
    }
    return f.persons[best].number;
}

// The first couple of the generated family: person 1 and his wife.
constexpr int kOldestCouple = 1;

void BM_KwartierstaatDeepestAncestry(benchmark::State& state) {
    const family::Family& f = LargeFamily();
    const int person = DeepestAncestry(f);
    std::size_t persons = 0;
    TimeMedian(state, [&] {
        const family::forms::Form form = family::forms::Kwartierstaat(f, person);
        benchmark::DoNotOptimize(family::forms::FormText(form).size());
        persons = form.index.size();
    });
    state.counters["persons"] = static_cast<double>(persons);
}
BENCHMARK(BM_KwartierstaatDeepestAncestry)->Unit(benchmark::kMillisecond);

void BM_ParenteelOldestCouple(benchmark::State& state) {
    const family::Family& f = LargeFamily();
    std::size_t persons = 0;
    TimeMedian(state, [&] {
        const family::forms::Form form = family::forms::Parenteel(f, kOldestCouple);
        benchmark::DoNotOptimize(family::forms::FormText(form).size());
        persons = form.index.size();
    });
    state.counters["persons"] = static_cast<double>(persons);
}
BENCHMARK(BM_ParenteelOldestCouple)->Unit(benchmark::kMillisecond);

void RunReport(benchmark::State& state, const std::string& kind, int person,
               const std::string& type = ".txt") {
    const std::string dir = LargeFamilyDir();
    const std::string cmd = std::string(STAMKIJKER_CLI) + " report " + kind + " " + dir + " " +
                            std::to_string(person) + " --out " + dir + "/" + kind + type +
                            " 2>/dev/null";
    TimeMedian(state, [&] {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("stamkijker-cli report failed");
    });
}

void BM_CliKwartierstaatTextWholeProcess(benchmark::State& state) {
    RunReport(state, "kwartierstaat", DeepestAncestry(LargeFamily()));
}
BENCHMARK(BM_CliKwartierstaatTextWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliParenteelTextWholeProcess(benchmark::State& state) {
    RunReport(state, "parenteel", kOldestCouple);
}
BENCHMARK(BM_CliParenteelTextWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliKwartierstaatPdfWholeProcess(benchmark::State& state) {
    RunReport(state, "kwartierstaat", DeepestAncestry(LargeFamily()), ".pdf");
}
BENCHMARK(BM_CliKwartierstaatPdfWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliParenteelPdfWholeProcess(benchmark::State& state) {
    RunReport(state, "parenteel", kOldestCouple, ".pdf");
}
BENCHMARK(BM_CliParenteelPdfWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
