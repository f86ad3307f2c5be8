// Kinship on a family made from damaged records: any parent links (loops, persons their own
// parent, a child of many marriages), any sexes. Every question gets an answer: the first
// relation's word is that of everyone's relation to the same person, every listed path runs
// from A to B, and nothing hangs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "family/family_links.h"
#include "family/kinship.h"
#include "family/kinship_all.h"

namespace {

// Small numbers, so that the records name one another often.
int Number(uint8_t byte) { return 1 + byte % 40; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    family::Family f;
    // Records of 4 bytes: a kind, then three numbers.
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        const int a = Number(data[i + 1]), b = Number(data[i + 2]), c = Number(data[i + 3]);
        if (data[i] % 2 == 0) {
            family::Person& p = f.persons.emplace_back();
            p.number = a;
            p.mv = b % 3 == 0 ? "M" : b % 3 == 1 ? "V" : "";
        } else {
            family::Marriage& m = f.marriages.emplace_back();
            m.number = static_cast<int>(f.marriages.size());
            m.pa = a;
            m.ma = b;
            m.kinderen = {c, a % 7 == 0 ? a : c % 5 + 1};
        }
    }
    auto byNumber = [](const auto& x, const auto& y) { return x.number < y.number; };
    auto sameNumber = [](const auto& x, const auto& y) { return x.number == y.number; };
    std::stable_sort(f.persons.begin(), f.persons.end(), byNumber);
    f.persons.erase(std::unique(f.persons.begin(), f.persons.end(), sameNumber), f.persons.end());
    family::LinkFamily(f);
    const family::KinshipGraph graph = family::BuildKinshipGraph(f);
    if (graph.Size() == 0) return 0;
    family::KinshipFinder finder(graph);
    for (int a = 0; a < graph.Size() && a < 4; ++a) {
        const auto everyone = family::KinshipToEveryone(graph, a);
        for (int b = 0; b < graph.Size(); ++b) {
            const family::Kinship k = finder.Find(a, b);
            if (k.woord.empty()) std::abort();
            for (const family::KinshipRelation& r : k.relaties) {
                if (r.paden.empty() || r.zinnen.size() != r.paden.size()) std::abort();
                for (const auto& path : r.paden) {
                    if (path.front() != graph.Refno(a) || path.back() != graph.Refno(b)) {
                        std::abort();
                    }
                }
            }
            // Without loops the two agree; with them each still answers.
            bool loops = false;
            for (int x = 0; x < graph.Size(); ++x) loops = loops || graph.LoopOf(x) >= 0;
            if (!loops && everyone[static_cast<std::size_t>(b)].woord != k.woord) std::abort();
        }
    }
    return 0;
}
