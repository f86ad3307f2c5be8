// The sentences of kinship paths: "Kees Korvel is de zoon van de broer van de vader van Jan
// Korvel", from B back to A, one step word for each person after A.
#pragma once

#include <string>
#include <vector>

#include "family/kinship_graph.h"

namespace family {

// The step words of a blood path from A (path[0]) `ga` generations up to its top and down to B,
// each naming the next person from A outward. Over the top the parent-then-child step is one
// sibling step: "broer" when both share two parents, "halfbroer" when they share one.
std::vector<std::string> BloodSteps(const KinshipGraph& graph, const std::vector<int>& path,
                                    int ga);

// "<B> is <last step> van ... van <first step> van <A>".
std::string Sentence(const KinshipGraph& graph, int b, const std::vector<std::string>& steps,
                     int a);

}  // namespace family
