// Finding a person by name on the large family (about 9,000 persons): one keystroke's new list
// (the finder has read the table), a one-letter text that matches thousands, and the first
// search after the dialog opens, which reads the persons table.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "dbf/ansi_text.h"
#include "family/family_cache.h"
#include "family/find_person.h"
#include "large_family.h"
#include "median_time.h"

namespace {

// Every text the user has typed after each keystroke of these searches.
std::vector<std::string> Keystrokes() {
    std::vector<std::string> texts;
    for (const char* typed :
         {"Jan Smit", "van der Berg", "Noëlle Korvel", "Smit, Pieter", "Hoogeveen", "1234"}) {
        const std::string ansi = dbf::Utf8ToAnsi(typed);
        for (std::size_t n = 1; n <= ansi.size(); ++n) texts.push_back(ansi.substr(0, n));
    }
    return texts;
}

void BM_FindKeystroke(benchmark::State& state) {
    OpenFamily f;
    family::FamilyCache family(*f.dm);
    family::PersonFinder finder(family);
    finder.Find("a");
    const std::vector<std::string> texts = Keystrokes();
    std::size_t i = 0, rows = 0;
    TimeMedian(state, [&] { rows += finder.Find(texts[i++ % texts.size()]).Personen.size(); });
    benchmark::DoNotOptimize(rows);
    state.counters["texts"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_FindKeystroke)->Iterations(600);

void BM_FindOneLetter(benchmark::State& state) {
    OpenFamily f;
    family::FamilyCache family(*f.dm);
    family::PersonFinder finder(family);
    finder.Find("a");
    std::size_t matches = 0;
    TimeMedian(state, [&] { matches = finder.Find("b").Aantal; });
    state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(BM_FindOneLetter);

void BM_FindFirstSearchReadsTheTable(benchmark::State& state) {
    OpenFamily f;
    family::FamilyCache family(*f.dm);
    family::PersonFinder finder(family);
    TimeMedian(state, [&] {
        finder.Reload();
        benchmark::DoNotOptimize(finder.Find("k").Aantal);
    });
}
BENCHMARK(BM_FindFirstSearchReadsTheTable)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
