// Who may still be living, and what an export that leaves the family folder does with them.
//
// A person is possibly living when the tables give no death date and no tombstone, and they were
// born less than 100 years before the reference day; or, when no birth date reads as a date, a
// child of theirs was born less than 75 years before it. The reference day is passed in, so the
// same family always gives the same answer for the same day.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "family/family.h"

namespace family {

struct CivilDay {
    int year = 0, month = 0, day = 0;  // month 1 to 12, day 1 to 31
    auto operator<=>(const CivilDay&) const = default;
};

// Today on this computer's calendar (local time).
CivilDay Today();

// The last day a table's free date text can mean, when it names a year (3 or 4 digits):
// "20-06-1950" -> 20 June 1950, "06-1950" -> 30 June 1950, "ca. 1950" -> 31 December 1950.
// With more than one date ("tussen 1940 en 1950") the last one counts. Nothing without a year.
std::optional<CivilDay> LatestDayOf(std::string_view dateText);

// What an export does with a possibly living person.
enum class LivingChoice {
    kFull,      // "volledig": as every other person
    kNameOnly,  // "alleen naam": the name and the family links, no dates, places, notes or photos
    kLeaveOut,  // "weglaten": the person is left out, with every link to them
};

// The CLI's words "volledig", "naam" and "weglaten" (exactly, lower case).
std::optional<LivingChoice> ParseLivingChoice(std::string_view word);
std::string_view LivingChoiceWord(LivingChoice choice);
// The user's Dutch text: "volledig", "alleen naam", "weglaten".
std::string_view LivingChoiceLabel(LivingChoice choice);

// A death date is any non-blank death text: the tables say something about the death.
bool PossiblyLiving(const Family& family, const Person& person, CivilDay today);

// For every person of `family.persons`, in its order: possibly living.
std::vector<bool> PossiblyLivingPersons(const Family& family, CivilDay today);

}  // namespace family
