// Small whole families for the web site's tests, built as values.
#pragma once

#include <string>

#include "family/family.h"
#include "family/family_links.h"

namespace sitetest {

inline family::Person& AddPerson(family::Family& f, int number, std::string given,
                                 std::string surname, std::string sex = "M") {
    family::Person p;
    p.number = number;
    p.voornaam = std::move(given);
    p.naam = std::move(surname);
    p.mv = std::move(sex);
    f.persons.push_back(std::move(p));
    return f.persons.back();
}

// A marriage of pa and ma with children; each child gets a relation record naming it.
inline family::Marriage& AddMarriage(family::Family& f, int number, int pa, int ma,
                                     std::vector<int> children = {}) {
    family::Marriage m;
    m.number = number;
    m.pa = pa;
    m.ma = ma;
    m.kinderen = children;
    for (const int child : children) f.relations.push_back({child, false, number, 0});
    f.relations.push_back({pa, false, 0, number});
    f.relations.push_back({ma, false, 0, number});
    f.marriages.push_back(std::move(m));
    return f.marriages.back();
}

// Grandparents 1 and 2 with son 3; 3 married 4 with children 5 and 6; 6 born recently (living).
inline family::Family ThreeGenerations() {
    family::Family f;
    f.prefixColumns = true;
    AddPerson(f, 1, "Jan", "Korvel").gDatum = "12-03-1850";
    f.persons.back().sDatum = "1920";
    AddPerson(f, 2, "Geertruida", "Wijk", "V").vv = "van";
    f.persons.back().sDatum = "1925";
    AddPerson(f, 3, "Pieter", "Korvel").gDatum = "1880";
    f.persons.back().sDatum = "1950";
    f.persons.back().gPlaats = "Zalk";
    f.persons.back().gebAkte = "17";
    AddPerson(f, 4, "Anna", "Smit", "V").gDatum = "1882";
    f.persons.back().sDatum = "1960";
    AddPerson(f, 5, "Kees", "Korvel").gDatum = "1910";
    f.persons.back().sDatum = "1990";
    AddPerson(f, 6, "Marieke", "Korvel", "V").gDatum = "1990";
    f.persons.back().gPlaats = "Kampen";
    AddMarriage(f, 1, 1, 2, {3});
    AddMarriage(f, 2, 3, 4, {5, 6}).hDatum = "1905";
    f.marriages.back().hPlaats = "Zwolle";
    family::LinkFamily(f);
    return f;
}

}  // namespace sitetest
