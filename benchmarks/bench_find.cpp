// Finding a person by name on the large family (about 9,000 persons): one keystroke's new list
// (the finder has read the family), a one-letter text that matches thousands, texts far longer
// than any name (a text of 60,000 words, 32,766 pasted characters), and the first search, which
// reads the whole family.
#include <string>
#include <sys/resource.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "dbf/ansi_text.h"
#include "family/family_cache.h"
#include "family/find_person.h"
#include "large_family.h"
#include "median_time.h"

namespace {

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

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

void BM_FindManyWords(benchmark::State& state) {
    OpenFamily f;
    family::FamilyCache family(*f.dm);
    family::PersonFinder finder(family);
    finder.Find("a");
    std::string text;
    for (int i = 0; i < 60000; ++i) text += "jan ";
    TimeMedian(state, [&] { benchmark::DoNotOptimize(finder.Find(text).Aantal); });
    state.counters["words"] = 60000;
}
BENCHMARK(BM_FindManyWords)->Iterations(5);

// The peak resident memory's growth while searching a pasted text of 32,766 characters.
void BM_FindPastedText(benchmark::State& state) {
    OpenFamily f;
    family::FamilyCache family(*f.dm);
    family::PersonFinder finder(family);
    finder.Find("a");
    std::string text;
    while (text.size() < 32766) text += "Korvel ";
    text.resize(32766);
    const long before = PeakResidentKilobytes();
    TimeMedian(state, [&] { benchmark::DoNotOptimize(finder.Find(text).Aantal); });
    state.counters["peak_rss_growth_MB"] =
        static_cast<double>(PeakResidentKilobytes() - before) / 1024.0;
}
BENCHMARK(BM_FindPastedText)->Iterations(5);

void BM_FindFirstSearchReadsTheFamily(benchmark::State& state) {
    OpenFamily f;
    family::FamilyCache family(*f.dm);
    family::PersonFinder finder(family);
    TimeMedian(state, [&] {
        finder.Reload();
        benchmark::DoNotOptimize(finder.Find("k").Aantal);
    });
}
BENCHMARK(BM_FindFirstSearchReadsTheFamily)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
