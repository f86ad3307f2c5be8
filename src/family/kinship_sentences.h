// The sentences of kinship paths: "Kees Korvel is de zoon van de broer van de vader van Jan
// Korvel", from B back to A, one step for each person after A.
#pragma once

#include <string>
#include <vector>

#include "family/kinship_graph.h"

namespace family {

// The sentence of a path from A (path[0]) to B (its last person). The blood part runs from
// path[first] `ga` generations up to its top and down to path[last]; over the top the
// parent-then-child step is one sibling step, "broer" when both share two parents, "halfbroer"
// when they share one. A spouse step may come before the blood part (first == 1: A's spouse) or
// after it (last == size - 2: B is the spouse of the blood part's end).
std::string PathSentence(const KinshipGraph& graph, const std::vector<int>& path, int first,
                         int last, int ga);

// "<B> is de <spouse> van <A>", "<A> is dezelfde persoon als <A>".
std::string SpouseSentence(const KinshipGraph& graph, int a, int b);
std::string SamePersonSentence(const KinshipGraph& graph, int a);

}  // namespace family
