// The site's front page with the surname index, the surname pages and the search index.
#pragma once

#include <string>
#include <vector>

#include "export/site_model.h"

namespace site {

struct SurnameGroup {
    std::string label;         // "Wijk, van" (Windows-1252)
    std::vector<int> persons;  // numbers, by given names, birth year and number
};

// The shown persons grouped on their surname without the prefix, then the prefix (letter case
// and diacritics ignored), in that order.
std::vector<SurnameGroup> SurnameGroups(const SiteModel& model);

struct SiteTotals {
    int persons = 0, marriages = 0, photos = 0;
};

std::string IndexPage(const SiteModel& model, const std::vector<SurnameGroup>& groups,
                      const SiteTotals& totals);
// namen/N.html for group N (1-based).
std::string SurnamePage(const SiteModel& model, const SurnameGroup& group);

// zoekindex.js: the shown persons as the search script reads them, in the finder's list order:
// [number, folded given names, folded surname, folded prefix and surname, list text].
std::string SearchIndex(const SiteModel& model, const std::vector<SurnameGroup>& groups);

}  // namespace site
