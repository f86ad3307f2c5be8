// The numerals and words of the forms' numbering.
#pragma once

#include <cstdint>
#include <string>

namespace family::forms {

// "I", "IV", "XIX", "MMXXVII"; "" for 0 and below.
std::string Roman(int n);

// The name of kwartierstaat generation `generation` (1 is the kwartierdrager): "ouders",
// "grootouders", ..., "stamouders" for X, counting the generations above the parents in binary
// as the kinship words do; "voorouders" past the last named generation.
std::string GenerationName(int generation);

// The letters of the n-th family of a generation (0 is "a"): "a" ... "z", "aa", "ab", ...
std::string FamilyLetters(int64_t n);

// "eerste", "tweede", ... "tiende", then "11e", "12e", ...
std::string OrdinalWord(int n);

}  // namespace family::forms
