// A hand-shaped family for the sheet: Pieter (3) with parents, seven brothers and sisters with
// long names, three marriages; his first marriage's children are Kees (two marriages), Lies
// (unmarried) and number 8 (no relation record). Opened as the program opens it.
#pragma once

#include <memory>
#include <string>

#include <QApplication>

#include <gtest/gtest.h>

#include "data/family_database.h"
#include "data/subject.h"
#include "hand_family.h"
#include "korvelgen/family_builder.h"
#include "opened_family.h"

inline korvelgen::Family SheetFamily() {
    korvelgen::Family f;
    // Runs for each person added and reads the refno, which must be set by then: the birth akte
    // equals the number, the death akte is 70 more (73 for person 3). The expected texts of the
    // tests contain these numbers.
    const PersonAdder person(f, [](korvelgen::PersonRecord& p) {
        p.gebAkte = p.refno;
        p.sDatum = "03-04-1970";
        p.sPlaats = "Kampen";
        p.overlAkte = 70 + p.refno;
    });
    person(1, "Jan", "", "Korvel", "M");
    korvelgen::PersonRecord& maria = person(2, "Maria", "van", "Dijk", "V");
    // Empties the preset death date and place. The returned reference is used before the next
    // person is added, so it need not stay valid while the family grows.
    maria.sDatum = "";
    maria.sPlaats = "";
    korvelgen::PersonRecord& pieter = person(3, "Pieter", "", "Korvel", "M");
    pieter.div = "Smid.\rWoonde in Zalk.";
    pieter.foto = "Fotos\\pieter.jpg";
    person(4, "Anna", "", "Smit", "V");
    person(5, "Eva", "", "Bakker", "V");
    person(6, "Kees", "", "Korvel", "M");
    person(7, "Lies", "", "Korvel", "V");
    person(8, "Zonder", "", "Relatie", "M");
    person(9, "Truus", "", "Korvel", "V");
    person(13, "Zoë", "", "Visser", "V");
    person(14, "Wil", "", "Jansen", "V");
    person(15, "Els", "", "Mulder", "V");
    const char* const siblings[] = {"Wilhelmina Johanna Geertruida", "Hendrika Cornelia Aaltje",
                                    "Johannes Cornelis Hendrik",     "Geertruida Maria Neeltje",
                                    "Cornelis Johannes Willem",      "Dieuwertje Ariënne Liësbeth"};
    // Numbers 16 to 21, which marriage 1 lists around Pieter (3).
    for (int i = 0; i < 6; ++i) person(16 + i, siblings[i], "", "Korvel", i % 2 ? "V" : "M");

    // The akte number equals the marriage's own number; kinderen holds the children's numbers
    // separated by commas, or nothing.
    auto marriage = [&f](int refno, int pa, int ma, const char* kinderen,
                         const char* div) -> korvelgen::MarriageRecord& {
        korvelgen::MarriageRecord& m = AddMarriage(f, refno, pa, ma, kinderen);
        m.huwAkte = refno;
        m.div = div;
        return m;
    };
    marriage(1, 1, 2, "16,17,3,18,19,20,21", "");
    marriage(10, 3, 4, "6,7,8", "Getrouwd in Zalk.");
    marriage(11, 3, 5, "9", "");
    marriage(12, 3, 13, "", "");
    marriage(13, 6, 14, "", "");
    marriage(14, 6, 15, "", "");

    // Each entry is person, parents' marriage, own marriage, with 0 for none. Someone married more
    // than once has one entry per marriage, as 3 has for 10, 11 and 12. Person 8 is a child in
    // marriage 10 but has no entry.
    f.relations = {{1, 0, 1},  {2, 0, 1},   {3, 1, 10},  {3, 1, 11},  {3, 1, 12},
                   {4, 0, 10}, {5, 0, 11},  {6, 10, 13}, {6, 10, 14}, {7, 10, 0},
                   {9, 11, 0}, {13, 0, 12}, {14, 0, 13}, {15, 0, 14}, {16, 1, 0},
                   {17, 1, 0}, {18, 1, 0},  {19, 1, 0},  {20, 1, 0},  {21, 1, 0}};
    f.tombstones = {{3, "Hier rust\rPieter Korvel", "Begraafplaats Zalk", "05-04-1970"}};
    f.extras = {{3, 1, "Doop", "02-02-1900", "Zwolle", "A1", "Hervormd"},
                {3, 2, "Beroep", "", "Kampen", "", ""}};
    return f;
}

// The family opened from a folder of its own (named after the running test).
class SheetFamilyTest : public OpenedFamilyTest {
  protected:
    // ASSERT_TRUE needs a function returning void, so a failed opening is reported here as a fatal
    // failure and not handed back to the caller.
    void Open(const korvelgen::FamilyOptions& options = {},
              const korvelgen::Family& family = SheetFamily()) {
        ASSERT_TRUE(WriteAndOpen(RunningTestName("sheet"), family, options));
    }
};
