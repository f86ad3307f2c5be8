// Who may still be living, on a fixed reference day, and the choice's words.
#include "family/living.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "family/family_links.h"

namespace {

using family::CivilDay;
using family::LivingChoice;

// Checks how a date text becomes the last day it can mean, and how that day, together with a
// death, a tombstone or a child, decides whether someone may still be living. The rule takes its
// reference day as an argument, so the outcomes do not shift with the calendar. The families are
// built in memory and linked before they are judged. The words for the choice about living persons
// are checked separately.
constexpr CivilDay kToday{2027, 1, 2};

TEST(LatestDayOf, LastDayTheTextCanMean) {
    struct Case {
        std::string text;
        // Empty when the text holds no usable year.
        std::optional<CivilDay> day;
    };
    // A missing or impossible part widens the date to the next larger unit: day 31 of February
    // falls back to the month, month 13 to the year. Of two years the later counts. Three digits
    // can be a year, as in 850, but "12-06" has only two-digit groups and gives nothing.
    const Case cases[] = {
        {"20-06-1950", CivilDay{1950, 6, 20}},
        {"2/3/1927", CivilDay{1927, 3, 2}},
        {"06-1950", CivilDay{1950, 6, 30}},
        {"02-1928", CivilDay{1928, 2, 29}},  // a leap year's February
        {"1950", CivilDay{1950, 12, 31}},
        {"ca. 1950", CivilDay{1950, 12, 31}},
        {"tussen 1940 en 1950", CivilDay{1950, 12, 31}},
        {"31-02-1950", CivilDay{1950, 2, 28}},  // no such day: the month counts
        {"13-1950", CivilDay{1950, 12, 31}},    // no such month: the year counts
        {"850", CivilDay{850, 12, 31}},
        {"onbekend", std::nullopt},
        {"12-06", std::nullopt},
        {"", std::nullopt},
        {"1234567", std::nullopt},  // no year
    };
    for (const Case& c : cases) {
        EXPECT_EQ(family::LatestDayOf(c.text), c.day) << '"' << c.text << '"';
    }
}

TEST(LivingChoice, WordsReadBackAndNothingElseReads) {
    for (LivingChoice choice :
         {LivingChoice::kFull, LivingChoice::kNameOnly, LivingChoice::kLeaveOut}) {
        EXPECT_EQ(family::ParseLivingChoice(family::LivingChoiceWord(choice)), choice);
    }
    EXPECT_EQ(family::LivingChoiceWord(LivingChoice::kNameOnly), "naam");
    EXPECT_EQ(family::LivingChoiceLabel(LivingChoice::kNameOnly), "alleen naam");
    // Reading is exact: a label, a capital or a trailing blank is refused, and empty text gives no
    // choice instead of a default.
    for (const char* word : {"", "Volledig", "alleen naam", "weglaten ", "x"}) {
        EXPECT_EQ(family::ParseLivingChoice(word), std::nullopt) << '"' << word << '"';
    }
}

struct LivingCase {
    const char* what;
    // Birth and death as typed in the tables; empty means nothing was entered.
    std::string gDatum, sDatum;
    bool tombstone;
    std::string childBorn;  // "" for no child
    bool living;
};

TEST(PossiblyLiving, TheRuleOnAFixedDay) {
    // The limits are 100 years from the person's birth and 75 from a child's, and reaching either
    // exactly already means not living. "1927" counts as 31-12-1927, later than 02-01-1927, so
    // that person may live. A child is looked at only when the person's own birth gives no year.
    // With no birth date and no dated child the answer is no.
    const LivingCase cases[] = {
        {"born 99 years ago", "01-06-1927", "", false, "", true},
        {"born exactly 100 years ago", "02-01-1927", "", false, "", false},
        {"born the day after", "03-01-1927", "", false, "", true},
        {"only the year, part of it within 100 years", "1927", "", false, "", true},
        {"born long ago", "1900", "", false, "", false},
        {"a death date", "01-06-1990", "2020", false, "", false},
        {"a death text without a date", "01-06-1990", "jong overleden", false, "", false},
        {"a blank death text", "01-06-1990", "  ", false, "", true},
        {"a tombstone", "01-06-1990", "", true, "", false},
        {"an old birth date, a young child", "1900", "", false, "1960", false},
        {"no birth date, a child born 74 years ago", "", "", false, "1952", true},
        {"no birth date, a child born exactly 75 years ago", "", "", false, "02-01-1952", false},
        {"no birth date, a child born long ago", "", "", false, "1900", false},
        {"a birth text without a year, a young child", "onbekend", "", false, "1990", true},
        {"no birth date, a child without one", "", "", false, "?", false},
        {"no birth date, no child", "", "", false, "", false},
        {"no birth date, a child, but a death", "", "1999", false, "1990", false},
    };
    for (const LivingCase& c : cases) {
        family::Family f;
        family::Person& parent = f.persons.emplace_back();
        parent.number = 1;
        parent.gDatum = c.gDatum;
        parent.sDatum = c.sDatum;
        // The child is tied to person 1 through a marriage without a mother, by numbers only.
        if (!c.childBorn.empty()) {
            family::Person& child = f.persons.emplace_back();
            child.number = 2;
            child.gDatum = c.childBorn;
            family::Marriage& m = f.marriages.emplace_back();
            m.number = 1;
            m.pa = 1;
            m.kinderen = {2};
        }
        if (c.tombstone) {
            family::Tombstone& stone = f.tombstones.emplace_back();
            stone.number = 1;
            stone.kerkhof = "Oude kerkhof";
        }
        // Must come after the last record is added, since it turns these numbers into the links
        // the rule follows.
        family::LinkFamily(f);
        const family::Person& person = *f.PersonByNumber(1);
        EXPECT_EQ(family::PossiblyLiving(f, person, kToday), c.living) << c.what;
        // The result has one entry for each person in the order of f.persons, so the parent is
        // entry 0.
        EXPECT_EQ(family::PossiblyLivingPersons(f, kToday).at(0), c.living) << c.what;
    }
}

TEST(PossiblyLiving, LeapDayReference) {
    // 29 February 2000 less 100 years is 28 February 1900: 1900 has no 29th.
    const std::pair<const char*, bool> cases[] = {{"28-02-1900", false}, {"01-03-1900", true}};
    // The first date is exactly 100 years back and the second is one day inside the limit.
    for (const auto& [born, living] : cases) {
        family::Family f;
        family::Person& p = f.persons.emplace_back();
        p.number = 1;
        p.gDatum = born;
        family::LinkFamily(f);
        EXPECT_EQ(family::PossiblyLiving(f, *f.PersonByNumber(1), CivilDay{2000, 2, 29}), living)
            << born;
    }
}

}  // namespace
