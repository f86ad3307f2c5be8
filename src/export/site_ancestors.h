// The kwartierstaat of five generations on a person's page, and the descendants page.
#pragma once

#include <string>

#include "export/site_model.h"

namespace site {

inline constexpr int kAncestorGenerations = 5;

// The person's ancestors by Kekulé number (1 the person, 2n the father and 2n + 1 the mother of
// n), numbers 1 to 31; 0 where no ancestor is known or shown.
std::vector<int> KekuleNumbers(const SiteModel& model, const family::Person& person);

// The section with the kwartierstaat: an ordered list of the known ancestors in Kekulé order
// that the style sheet lays out as five columns on a wide screen.
std::string AncestorChart(const SiteModel& model, const family::Person& person);

// The page nakomelingen/N.html: the person's descendants of five generations, generation under
// generation, each person once, with their spouses; those with further descendants link to
// their own descendants page.
std::string DescendantsPage(const SiteModel& model, const family::Person& person);

}  // namespace site
