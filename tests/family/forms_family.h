// Small families built in code for the publication forms' tests.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "family/family.h"
#include "family/family_links.h"

// Adds persons, marriages and relation records to a family and links it.
class FormsFamily {
  public:
    FormsFamily() { m_family.prefixColumns = true; }

    // A person with birth place and date ("" leaves them out).
    FormsFamily& Person(int number, const std::string& voornaam, const std::string& vv,
                        const std::string& naam, const std::string& mv,
                        const std::string& gPlaats = "", const std::string& gDatum = "") {
        family::Person p;
        p.number = number;
        p.voornaam = voornaam;
        p.vv = vv;
        p.naam = naam;
        p.mv = mv;
        p.gPlaats = gPlaats;
        p.gDatum = gDatum;
        m_family.persons.push_back(p);
        return *this;
    }
    // The last person added died at `place` on `date`.
    FormsFamily& Died(const std::string& place, const std::string& date) {
        m_family.persons.back().sPlaats = place;
        m_family.persons.back().sDatum = date;
        return *this;
    }
    FormsFamily& Marriage(int number, int pa, int ma, std::vector<int> kinderen,
                          const std::string& hPlaats = "", const std::string& hDatum = "") {
        family::Marriage m;
        m.number = number;
        m.pa = pa;
        m.ma = ma;
        m.kinderen = std::move(kinderen);
        m.hPlaats = hPlaats;
        m.hDatum = hDatum;
        m_family.marriages.push_back(m);
        return *this;
    }
    FormsFamily& Relation(int person, int ouders, int gezin) {
        m_family.relations.push_back({person, false, ouders, gezin});
        return *this;
    }
    FormsFamily& WithoutPrefixColumns() {
        m_family.prefixColumns = false;
        return *this;
    }

    // The family linked (persons and marriages sorted by number, as read).
    family::Family Linked() const {
        family::Family f = m_family;
        std::sort(f.persons.begin(), f.persons.end(),
                  [](const auto& a, const auto& b) { return a.number < b.number; });
        std::sort(f.marriages.begin(), f.marriages.end(),
                  [](const auto& a, const auto& b) { return a.number < b.number; });
        std::stable_sort(f.relations.begin(), f.relations.end(),
                         [](const auto& a, const auto& b) { return a.number < b.number; });
        family::LinkFamily(f);
        return f;
    }

  private:
    family::Family m_family;
};
