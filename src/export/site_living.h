// Which persons may still be living, and what the site shows of them.
#pragma once

#include <string_view>
#include <vector>

#include "family/family.h"

namespace site {

// What is written of a person who may be living: everything, the name and the family links
// only, or nothing at all.
enum class LivingChoice { Volledig, Naam, Weglaten };

// The year in a date text: the last run of exactly four digits ("ca. 1850", "12-3-1901"), or 0.
int YearOf(std::string_view date);

// By position in `family.persons`: no death date and no tombstone, and born less than 100 years
// before `currentYear`; or without a birth year, a child born less than 75 years before it.
std::vector<bool> PossiblyLiving(const family::Family& family, int currentYear);

}  // namespace site
