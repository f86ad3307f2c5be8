/*
 * Judges from free date texts whether a person may still be living, and translates the export
 * choices to and from words. LatestDayOf reads a text as the latest day it can mean, and BornAfter
 * compares that day with a limit which YearsBefore derives from the reference day. PossiblyLiving
 * combines these with the death text, the tombstones and the children, and PossiblyLivingPersons
 * repeats it for the whole family. Only Today looks at the clock; the rest depends on its
 * arguments alone.
 */
#include "family/living.h"

#include <ctime>

namespace family {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    }
    return true;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// The runs of digits of a text, in order.
std::vector<int> DigitRuns(std::string_view text, std::vector<int>& lengths) {
    std::vector<int> runs;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        int value = 0;
        while (j < text.size() && IsDigit(text[j])) {
            // Only the first six digits enter the value, so a long run cannot overflow the int;
            // its full length is still recorded, and LatestDayOf rejects it by that.
            if (j - i < 6) value = value * 10 + (text[j] - '0');
            ++j;
        }
        runs.push_back(value);
        lengths.push_back(static_cast<int>(j - i));
        i = j;
    }
    return runs;
}

// Day years ago: the same calendar day `years` earlier (29 February becomes the 28th).
CivilDay YearsBefore(CivilDay day, int years) {
    CivilDay earlier{day.year - years, day.month, day.day};
    // The month is checked first because DaysInMonth uses it as an array index. 29 February 2024
    // less 75 years falls in 1949, no leap year, and becomes 28 February.
    if (earlier.month >= 1 && earlier.month <= 12 &&
        earlier.day > DaysInMonth(earlier.year, earlier.month)) {
        earlier.day = DaysInMonth(earlier.year, earlier.month);
    }
    return earlier;
}

bool BornAfter(std::string_view dateText, CivilDay limit) {
    const std::optional<CivilDay> born = LatestDayOf(dateText);
    // The comparison is strict: someone born exactly on the limit does not count. A bare year
    // counts as its 31 December, so doubt leans towards living.
    return born && *born > limit;
}

}  // namespace

CivilDay Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<CivilDay> LatestDayOf(std::string_view dateText) {
    std::vector<int> lengths;
    const std::vector<int> runs = DigitRuns(dateText, lengths);
    // The last year in the text, with the day and month just before it when they fit.
    for (std::size_t k = runs.size(); k-- > 0;) {
        if (lengths[k] != 3 && lengths[k] != 4) continue;
        const int year = runs[k];
        // A run such as "0050" has four digits but the value 50, and is not taken as a year.
        if (year < 100) continue;
        CivilDay last{year, 12, 31};
        // In "tussen 1940 en 1950" the run before the last year has four digits, so it is no month
        // and the result is 31 December 1950.
        if (k >= 1 && lengths[k - 1] <= 2 && runs[k - 1] >= 1 && runs[k - 1] <= 12) {
            const int month = runs[k - 1];
            last = {year, month, DaysInMonth(year, month)};
            // A day that does not fit its month is ignored: "31-02-1950" gives 28 February 1950.
            if (k >= 2 && lengths[k - 2] <= 2 && runs[k - 2] >= 1 &&
                runs[k - 2] <= DaysInMonth(year, month)) {
                last.day = runs[k - 2];
            }
        }
        return last;
    }
    return std::nullopt;
}

std::optional<LivingChoice> ParseLivingChoice(std::string_view word) {
    if (word == "volledig") return LivingChoice::kFull;
    if (word == "naam") return LivingChoice::kNameOnly;
    if (word == "weglaten") return LivingChoice::kLeaveOut;
    return std::nullopt;
}

std::string_view LivingChoiceWord(LivingChoice choice) {
    switch (choice) {
        case LivingChoice::kFull:
            return "volledig";
        case LivingChoice::kNameOnly:
            return "naam";
        case LivingChoice::kLeaveOut:
            return "weglaten";
    }
    // Reached only by a value outside the enumerators.
    return "volledig";
}

std::string_view LivingChoiceLabel(LivingChoice choice) {
    switch (choice) {
        case LivingChoice::kFull:
            return "volledig";
        case LivingChoice::kNameOnly:
            return "alleen naam";
        case LivingChoice::kLeaveOut:
            return "weglaten";
    }
    return "volledig";
}

bool PossiblyLiving(const Family& family, const Person& person, CivilDay today) {
    if (!IsBlank(person.sDatum) || !person.tombstones.empty()) return false;
    // A readable birth date decides alone; the children are looked at only without one.
    if (LatestDayOf(person.gDatum)) return BornAfter(person.gDatum, YearsBefore(today, 100));
    const CivilDay childLimit = YearsBefore(today, 75);
    for (int number : person.children) {
        const Person* child = family.PersonByNumber(number);
        // Numbers without a person are skipped, and a child without a readable birth date proves
        // nothing.
        if (child != nullptr && BornAfter(child->gDatum, childLimit)) return true;
    }
    return false;
}

std::vector<bool> PossiblyLivingPersons(const Family& family, CivilDay today) {
    std::vector<bool> living;
    living.reserve(family.persons.size());
    for (const Person& person : family.persons) {
        living.push_back(PossiblyLiving(family, person, today));
    }
    return living;
}

}  // namespace family
