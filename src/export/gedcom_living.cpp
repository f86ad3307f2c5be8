/*
 * Builds the GEDCOM view of a family and strips it where persons may be living. The flags, which
 * run parallel to family.persons, become a set of person numbers, and the view's refno, pa, ma and
 * kinderen are tested against it.
 */
#include "export/gedcom_living.h"

#include <algorithm>
#include <set>

namespace exporting {
namespace {

// Fills a fresh record and moves it over the old one, so a field not copied here, including one
// added later, falls back to its default instead of reaching the export.
void KeepNameOnly(GedcomPerson& p) {
    GedcomPerson kept;
    kept.refno = p.refno;
    kept.voornaam = std::move(p.voornaam);
    kept.vv = std::move(p.vv);
    kept.naam = std::move(p.naam);
    kept.mv = std::move(p.mv);
    kept.hasRelation = p.hasRelation;
    kept.ouders = p.ouders;
    kept.gezinnen = std::move(p.gezinnen);
    p = std::move(kept);
}

void KeepLinksOnly(GedcomMarriage& m) {
    GedcomMarriage kept;
    kept.refno = m.refno;
    kept.pa = m.pa;
    kept.ma = m.ma;
    kept.kinderen = std::move(m.kinderen);
    m = std::move(kept);
}

}  // namespace

GedcomFamily LivingGedcomView(const family::Family& family, family::LivingChoice choice,
                              family::CivilDay today) {
    GedcomFamily view = GedcomView(family);
    if (choice == family::LivingChoice::kFull) return view;
    const std::vector<bool> living = family::PossiblyLivingPersons(family, today);
    std::set<int> livingNumbers;
    for (std::size_t i = 0; i < living.size() && i < family.persons.size(); ++i) {
        if (living[i]) livingNumbers.insert(family.persons[i].number);
    }
    const auto isLiving = [&](int n) { return livingNumbers.count(n) != 0; };
    for (GedcomMarriage& m : view.marriages) {
        if (isLiving(m.pa) || isLiving(m.ma)) KeepLinksOnly(m);
    }
    if (choice == family::LivingChoice::kNameOnly) {
        for (GedcomPerson& p : view.persons) {
            if (isLiving(p.refno)) KeepNameOnly(p);
        }
        return view;
    }
    std::erase_if(view.persons, [&](const GedcomPerson& p) { return isLiving(p.refno); });
    // Must follow the stripping above: with pa or ma already 0, isLiving would miss the couple and
    // the marriage would keep its events.
    for (GedcomMarriage& m : view.marriages) {
        if (isLiving(m.pa)) m.pa = 0;
        if (isLiving(m.ma)) m.ma = 0;
        std::erase_if(m.kinderen, isLiving);
    }
    return view;
}

}  // namespace exporting
