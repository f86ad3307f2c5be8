#include "family/kinship_sentences.h"

#include <algorithm>

namespace family {
namespace {

int SharedParents(const KinshipGraph& graph, int x, int y) {
    int shared = 0;
    for (const int p : graph.Parents(x)) {
        const auto other = graph.Parents(y);
        if (std::find(other.begin(), other.end(), p) != other.end()) ++shared;
    }
    return shared;
}

}  // namespace

std::vector<std::string> BloodSteps(const KinshipGraph& graph, const std::vector<int>& path,
                                    int ga) {
    std::vector<std::string> steps;
    const int last = static_cast<int>(path.size()) - 1;
    const int gb = last - ga;
    const bool overTop = ga >= 1 && gb >= 1;
    for (int i = 1; i <= ga; ++i) {
        if (overTop && i == ga) break;  // the top itself is not named
        steps.push_back(ParentStep(graph.SexOf(path[i])));
    }
    for (int i = ga + 1; i <= last; ++i) {
        if (overTop && i == ga + 1) {
            const bool half = SharedParents(graph, path[ga - 1], path[ga + 1]) < 2;
            steps.push_back(SiblingStep(graph.SexOf(path[i]), half));
        } else {
            steps.push_back(ChildStep(graph.SexOf(path[i])));
        }
    }
    return steps;
}

std::string Sentence(const KinshipGraph& graph, int b, const std::vector<std::string>& steps,
                     int a) {
    std::string s = graph.Name(b) + " is ";
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) s += *it + " van ";
    return s + graph.Name(a);
}

}  // namespace family
