// A family whose names the person finder must tell apart: prefixes, accents, a letter case
// of their own, equal names with and without a birth date, a deleted person.
#pragma once

#include "hand_family.h"
#include "korvelgen/family_builder.h"

// Texts are UTF-8 here (the writer stores them in code page 850); the tables give them back as
// Windows-1252. Everyone has a relation record, so each can become the subject.
inline korvelgen::Family FindFamily() {
    korvelgen::Family f;
    AddPerson(f, 1, "Jan", "", "Smit", "M");
    AddPerson(f, 2, "Jan Pieter", "", "Smit", "M").gDatum = "ca. 1850";
    AddPerson(f, 3, "Janneke", "", "Smits", "V");
    korvelgen::PersonRecord& noelle = AddPerson(f, 4, "Noëlle", "van der", "Meulen", "V");
    noelle.gDatum = "05-03-1880";
    noelle.sDatum = "7.9.1950";
    AddPerson(f, 5, "Pieter", "van der", "Meulen", "M");
    AddPerson(f, 6, "Kees", "", "Meulenbelt", "M");
    AddPerson(f, 7, "Lies", "", "Vandenberg", "V");
    AddPerson(f, 8, "Zoë", "de", "Boër", "V");
    AddPerson(f, 9, "Anna", "", "Smit", "V").gDatum = "";
    AddPerson(f, 10, "Anna", "", "Smit", "V").gDatum = "31-12-1899";
    AddPerson(f, 11, "ÉMILE", "", "ÆBERG", "M").sDatum = "onbekend";
    AddPerson(f, 12, "Weg", "", "Gewist", "M").deleted = true;
    AddPerson(f, 13, "Hans", "", "Groß", "M");
    AddPerson(f, 14, "Pieter", "", "Jansen", "M");
    for (int refno = 1; refno <= 14; ++refno) f.relations.push_back({refno, 0, 0});
    return f;
}
