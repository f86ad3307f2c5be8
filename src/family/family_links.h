// The links of a family read: indexes by number, each person's parents' marriages, own
// marriages and children, each marriage's children, and the disagreements of the tables.
#pragma once

#include "family/family.h"

namespace family {

// Fills `personIndex`, `marriageIndex`, the persons' record positions and links, the
// marriages' children and `disagreements` from the records (replacing what they held).
void LinkFamily(Family& family);

// The KINDEREN text's numbers as the family reads them (see Marriage::kinderen).
std::vector<int> KinderenNumbers(const std::string& text);

}  // namespace family
