// The genealogie (the descendants of a stamvader in the male line) and the parenteel (all
// descendants, through sons and daughters), numbered as Dutch genealogies print them: a
// family per continued person, "II-a", "III-b", ..., its children 1, 2, 3 under "Uit dit
// huwelijk:", a continued child followed by "volgt III-b".
#pragma once

#include "family/family.h"
#include "family/forms/form.h"

namespace family::forms {

// The genealogie of person `number` over at most `generations` generations of families (0 is
// all): sons with children are continued, daughters are named with their birth, death and
// marriages. No person `number` gives an empty form.
Form Genealogie(const Family& family, int number, int generations = 0);

// The parenteel of person `number` (with every spouse): every child with children is
// continued.
Form Parenteel(const Family& family, int number, int generations = 0);

}  // namespace family::forms
