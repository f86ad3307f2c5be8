/*
 * Takes years from free date texts and derives from them who may still be living, one flag per
 * person.
 */
#include "export/site_living.h"

namespace site {

int YearOf(std::string_view date) {
    int found = 0, run = 0, value = 0;
    // Runs one step past the end, so that a year closing the text is counted too.
    for (std::size_t i = 0; i <= date.size(); ++i) {
        if (i < date.size() && date[i] >= '0' && date[i] <= '9') {
            value = value * 10 + (date[i] - '0');
            // Clearing the value of a longer run keeps it from overflowing.
            if (++run > 4) value = 0;
            continue;
        }
        if (run == 4) found = value;
        run = 0;
        value = 0;
    }
    return found;
}

std::vector<bool> PossiblyLiving(const family::Family& family, int currentYear) {
    std::vector<bool> living(family.persons.size(), false);
    for (std::size_t i = 0; i < family.persons.size(); ++i) {
        const family::Person& p = family.persons[i];
        if (!p.sDatum.empty() || !p.tombstones.empty()) continue;
        if (const int born = YearOf(p.gDatum); born > 0) {
            // With currentYear 2000, born 1901 gives 99 and counts as living; 1900 gives 100 and
            // does not.
            living[i] = currentYear - born < 100;
            continue;
        }
        for (const int child : p.children) {
            const family::Person* c = family.PersonByNumber(child);
            const int year = c != nullptr ? YearOf(c->gDatum) : 0;
            if (year > 0 && currentYear - year < 75) {
                living[i] = true;
                break;
            }
        }
    }
    return living;
}

}  // namespace site
