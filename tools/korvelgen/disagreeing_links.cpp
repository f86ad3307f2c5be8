/*
 * Makes the relation records of chosen children contradict the marriage that lists them. It first
 * gathers the listed children from the comma-separated KINDEREN texts, then walks that list at
 * even steps and rewrites OUDERS.
 */
#include "korvelgen/disagreeing_links.h"

#include <algorithm>
#include <string>
#include <vector>

namespace korvelgen {

int LetChildLinksDisagree(Family& family, int count) {
    // Every child as listed: (child, its marriage).
    std::vector<std::pair<int, int>> listed;
    for (const MarriageRecord& m : family.marriages) {
        std::size_t start = 0;
        while (start < m.kinderen.size()) {
            const std::size_t comma = m.kinderen.find(',', start);
            const std::string piece = m.kinderen.substr(start, comma - start);
            if (!piece.empty()) listed.emplace_back(std::stoi(piece), m.refno);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    if (count <= 0 || listed.empty() || family.marriages.size() < 2) return 0;
    // Ten listed children and a count of 4 give step 2, so entries 0, 2, 4 and 6 change.
    const std::size_t step =
        std::max<std::size_t>(1, listed.size() / static_cast<std::size_t>(count));
    int changed = 0;
    for (std::size_t i = 0; i < listed.size() && changed < count; i += step) {
        const auto [child, marriage] = listed[i];
        // Another marriage than the listing one: the next in number order.
        const int other = marriage % static_cast<int>(family.marriages.size()) + 1;
        const int ouders = changed % 2 == 0 ? other : 0;
        for (RelationRecord& r : family.relations) {
            // A child with several marriages has several relation records; all of them change, so
            // they still agree with each other.
            if (r.refno == child) r.ouders = ouders;
        }
        ++changed;
    }
    return changed;
}

}  // namespace korvelgen
