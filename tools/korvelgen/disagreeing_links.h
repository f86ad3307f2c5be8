// Test families whose tables disagree, as families written by other programs do.
#pragma once

#include "korvelgen/family_builder.h"

namespace korvelgen {

// Makes `count` children (spread over the family) disagree with the marriage whose KINDEREN
// lists them: every other one gets relation records naming another parents' marriage, the rest
// relation records naming none. KINDEREN is left as it is. Returns how many it changed (fewer
// when the family has fewer listed children).
int LetChildLinksDisagree(Family& family, int count);

}  // namespace korvelgen
