// The kwartierstaat: every ancestor of a person, numbered Kekulé (the person 1, the father of n
// 2n, the mother 2n + 1), generation by generation.
#pragma once

#include "family/family.h"
#include "family/forms/form.h"

namespace family::forms {

// Kekulé numbers of 64 bits hold 64 generations; later ones are left out with a note.
constexpr int kMostKwartierGenerations = 64;

// The kwartierstaat of person `number` over at most `generations` generations (the person's
// own is the first; 0 is all). An ancestor met again is written once in full, later numbers
// say "zie N"; a generation's count line counts its known and repeated kwartieren. No person
// `number` gives an empty form.
Form Kwartierstaat(const Family& family, int number, int generations = 0);

}  // namespace family::forms
