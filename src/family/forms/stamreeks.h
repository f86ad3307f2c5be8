// The stamreeks: the father line of a person from the oldest known father (generation I, the
// stamvader) down to the person.
#pragma once

#include "family/family.h"
#include "family/forms/form.h"

namespace family::forms {

// The father line of person `number`: at most `generations` generations nearest the person
// (0 is all). Each generation is a paragraph with the man, his wife and their marriage; the
// person closes it with every own marriage. No person `number` gives an empty form.
Form Stamreeks(const Family& family, int number, int generations = 0);

// The top of the person's father line (the person when the father is unknown).
int Stamvader(const Family& family, int number);

}  // namespace family::forms
