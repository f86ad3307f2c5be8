// A small hand-shaped family with one person or record for each tricky case, written into a
// folder of its own.
#pragma once

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "hand_family.h"
#include "korvelgen/family_builder.h"

inline korvelgen::Family SmallFamily() {
    korvelgen::Family f;
    const PersonAdder person(f, [](korvelgen::PersonRecord& p) { p.gebAkte = p.refno * 10; });
    // `jan` must be filled completely before the next person is added, as adding may move the
    // records and leave the reference dangling.
    korvelgen::PersonRecord& jan = person(1, "Jan", "", "Korvel", "M");
    jan.sDatum = "03-04-1970";
    jan.sPlaats = "Kampen";
    jan.overlAkte = 77;
    jan.div = "Landbouwer.\rWoonde in Zalk.";
    jan.foto = "Fotos\\jan.jpg";
    jan.doku = "Akte";
    jan.dDatum = "1920";
    // WriteSmallFamily creates only jan.jpg, so this name leads to no file.
    person(2, "Maria", "van", "Dijk", "V").foto = "Fotos\\bestaat_niet.jpg";
    person(3, "Piet", "", "Korvel", "M");
    person(4, "Anna", "", "Korvel", "V");
    person(5, "Kees", "van der", "Korvel", "M");
    person(6, "Lies", "", "Smit", "V");
    person(7, "Truus", "", "Bakker", "V");
    person(8, "Zoë", "van den Berghe", "Visser", "V");
    person(9, "Daniël", "", "Korvel", "M");
    person(10, "Zonder", "", "Relatie", "M");
    person(11, "Weg", "", "Gewist", "M").deleted = true;
    person(12, "Chloë", "", "Alleen", "V");
    person(13, "Noël", "", "Korvel", "M");

    // The empty parts from the double and the last comma are skipped, which gives children 3, 4
    // and 5. Person 13 is left out although his relation names this marriage as his parents'.
    AddMarriage(f, 1, 1, 2, "3,,4,5,").div = "Getrouwd in de kerk.";
    // The blank before 15 drops that part, so 9 is the only child read.
    AddMarriage(f, 2, 5, 6, "9, 15");
    AddMarriage(f, 3, 5, 7, "+9");
    AddMarriage(f, 4, 5, 8, "");

    // Each row holds the person, the parents' marriage and an own marriage, 0 for none. Person 5
    // has a row for each of his marriages 2, 3 and 4; person 10 has no row.
    f.relations = {{1, 0, 1}, {2, 0, 1}, {3, 1, 0},  {4, 1, 0},  {5, 1, 2},  {6, 0, 2}, {7, 0, 3},
                   {8, 0, 4}, {9, 2, 0}, {11, 0, 0}, {12, 0, 0}, {13, 1, 0}, {5, 1, 3}, {5, 1, 4}};
    f.tombstones = {{1, "Hier rust\rJan Korvel", "Begraafplaats Zalk", "05-04-1970"}};
    f.extras = {{1, 1, "Doop", "02-02-1900", "Zwolle", "A1234567890XYZ", "Hervormd"},
                {3, 2, "Beroep: smid", "", "Kampen", "", ""},
                {1, 3, "Emigratie", "1950", "Amerika", "", ""}};
    // The last field marks a deleted page, so person 1 keeps pages 1, 3 and 4.
    f.photos = {{1, 1, "Album Jan", "Fotos\\a.jpg\r\nFotos\\b.jpg", "Jan\r\nMaria", false},
                {1, 2, "Album Jan", "Fotos\\c.jpg", "", true},
                {1, 3, "Album Jan", "", "Bruiloft", false},
                {1, 4, "Album Jan", "Fotos\\d.jpg", "", false},
                {2, 1, "Maria", "", "", false}};
    return f;
}

// Writes the family into a new folder named after the running test, with the picture of Jan.
inline std::string WriteSmallFamily(const std::string& name,
                                    const korvelgen::FamilyOptions& options = {},
                                    const korvelgen::Family& family = SmallFamily()) {
    const std::string dir = FreshFamilyFolder("family_" + name);
    // FreshFamilyFolder has made Fotos, which the stream could not create itself; the temporary
    // stream closes the file at the end of this statement.
    std::ofstream(dir + "/Fotos/jan.jpg") << "picture";
    korvelgen::WriteFamily(dir, "KORVEL", family, options);
    return dir;
}
