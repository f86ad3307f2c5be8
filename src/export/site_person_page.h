// A person's page of the web site: the family group, the events, memos, tombstones, extra facts,
// photos, the kinship to the start person, the kwartierstaat and a link to the descendants.
#pragma once

#include <string>

#include "export/site_model.h"
#include "family/kinship.h"

namespace site {

// The page of `person` (shown at least by name). `kinship` answers the sentence to the start
// person.
std::string PersonPage(const SiteModel& model, const family::Person& person,
                       family::KinshipFinder& kinship);

// Whether `person` has a descendants page (a child that is shown).
bool HasDescendantsPage(const SiteModel& model, const family::Person& person);

}  // namespace site
