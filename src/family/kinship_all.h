// Everyone's nearest relation to one person: for each person B of the graph the word of B's
// first relation to A (as KinshipFinder::Find gives it), its kind and degree, found for the whole
// family at once in a few passes over the graph instead of one question per person.
//
// The passes walk the family by generations counted from A. In tables where a person's line
// reaches a common ancestor over lines of different numbers of generations on the same side
// (a marriage across generations on A's line), a pair's own answer can name a more distant top;
// the pair's answer is then the one to show.
#pragma once

#include <string>
#include <vector>

#include "family/kinship.h"
#include "family/kinship_graph.h"

namespace family {

struct NearestKinship {
    std::string woord;  // "Geen verwantschap gevonden" when there is none
    KinshipKind soort = KinshipKind::Bloed;
    int graad = -1;  // -1: not related
    int ga = 0, gb = 0;
};

// REQUIRES: `a` is a person index of the graph. The result is indexed by person index.
std::vector<NearestKinship> KinshipToEveryone(const KinshipGraph& graph, int a);

}  // namespace family
