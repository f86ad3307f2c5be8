// The GEDCOM view of a family with the possibly living treated as the user chose: "alleen naam"
// keeps a person's name, sex and family links and nothing else (no dates, places, notes, facts,
// tombstone or pictures; their marriages lose their events too); "weglaten" leaves the person
// out, with every link to them.
#pragma once

#include "export/gedcom_family.h"
#include "family/family.h"
#include "family/living.h"

namespace exporting {

GedcomFamily LivingGedcomView(const family::Family& family, family::LivingChoice choice,
                              family::CivilDay today);

}  // namespace exporting
