/*
 * Puts a path of person indexes into one Dutch sentence that says what its last person is to its
 * first. The path is walked backwards, and a person's place relative to `first`, the top and
 * `last` picks the word, while SharedParents tells full siblings from half ones. Unlike the bare
 * words of kinship_words, these carry their article, so they can be chained with " van ".
 */
#include "family/kinship_sentences.h"

#include <algorithm>
#include <string_view>

namespace family {
namespace {

std::string_view BySex(Sex sex, std::string_view man, std::string_view vrouw,
                       std::string_view neutral) {
    return sex == Sex::Man ? man : sex == Sex::Vrouw ? vrouw : neutral;
}

std::string_view Parent(Sex sex) { return BySex(sex, "de vader", "de moeder", "de ouder"); }
std::string_view Child(Sex sex) { return BySex(sex, "de zoon", "de dochter", "het kind"); }
std::string_view Sibling(Sex sex, bool half) {
    return half ? BySex(sex, "de halfbroer", "de halfzus", "de halfbroer of halfzus")
                : BySex(sex, "de broer", "de zus", "de broer of zus");
}
std::string_view Spouse(Sex sex) {
    return BySex(sex, "de echtgenoot", "de echtgenote", "de echtgeno(o)t(e)");
}

int SharedParents(const KinshipGraph& graph, int x, int y) {
    int shared = 0;
    // Parents holds distinct indexes, so a shared parent counts once.
    const auto other = graph.Parents(y);
    for (const int p : graph.Parents(x)) {
        if (std::find(other.begin(), other.end(), p) != other.end()) ++shared;
    }
    return shared;
}

}  // namespace

std::string PathSentence(const KinshipGraph& graph, const std::vector<int>& path, int first,
                         int last, int ga) {
    const int end = static_cast<int>(path.size()) - 1;
    const int top = first + ga;
    // With first 0, ga 2 and last 4 the top is 2: persons 4, 3 and 1 become child, sibling and
    // parent, and 2 is skipped.
    const bool overTop = ga >= 1 && last - top >= 1;
    std::string s;
    s.reserve(40 + 16 * path.size());
    s += graph.Name(path[end]);
    s += " is ";
    // From B back to A: the step word of each person after A.
    for (int i = end; i >= 1; --i) {
        const Sex sex = graph.SexOf(path[i]);
        std::string_view word;
        // With first 0 the second test never holds, because i stops at 1.
        if (i > last || i <= first) {
            word = Spouse(sex);
        } else if (i > top) {
            // overTop needs ga >= 1, so top - 1 stays inside the path.
            word = overTop && i == top + 1
                       ? Sibling(sex, SharedParents(graph, path[top - 1], path[top + 1]) < 2)
                       : Child(sex);
        } else if (overTop && i == top) {
            continue;  // the top itself is not named
        } else {
            word = Parent(sex);
        }
        s += word;
        s += " van ";
    }
    s += graph.Name(path[0]);
    return s;
}

std::string SpouseSentence(const KinshipGraph& graph, int a, int b) {
    return graph.Name(b) + " is " + std::string(Spouse(graph.SexOf(b))) + " van " + graph.Name(a);
}

std::string SamePersonSentence(const KinshipGraph& graph, int a) {
    return graph.Name(a) + " is dezelfde persoon als " + graph.Name(a);
}

}  // namespace family
