// Links of the GEDCOM export where the marriages and the relations tables disagree.
#include "export/gedcom_links.h"

#include <gtest/gtest.h>

namespace {

using exporting::GedcomFamily;

// Adds one row to the persons table and fills it as the linker reads it. In ouders a 0 means the
// relation names no parents. With hasRelation false the person stands in the table but has no
// relation record, which is a different case from a record that names nothing and gets a different
// note.
exporting::GedcomPerson& Person(GedcomFamily& f, int refno, const char* mv, int ouders,
                                std::vector<int> gezinnen, bool hasRelation = true) {
    exporting::GedcomPerson& p = f.persons.emplace_back();
    p.refno = refno;
    p.mv = mv;
    p.hasRelation = hasRelation;
    p.ouders = ouders;
    p.gezinnen = std::move(gezinnen);
    return p;
}

// Adds one marriage with its KINDEREN list in the order given. A 0 for pa or ma leaves that side
// empty, so a relation that names the marriage can still fill it.
exporting::GedcomMarriage& Marriage(GedcomFamily& f, int refno, int pa, int ma,
                                    std::vector<int> kids) {
    exporting::GedcomMarriage& m = f.marriages.emplace_back();
    m.refno = refno;
    m.pa = pa;
    m.ma = ma;
    m.kinderen = std::move(kids);
    return m;
}

TEST(GedcomLinks, TablesThatAgree) {
    GedcomFamily f;
    Person(f, 1, "M", 0, {1});
    Person(f, 2, "V", 0, {1});
    Person(f, 3, "V", 1, {0});
    Person(f, 4, "M", 1, {0});
    // The children are given as 4, 3 on purpose: if the linker sorted by number, the check on chil
    // would see 3, 4 and fail.
    Marriage(f, 1, 1, 2, {4, 3});
    const exporting::GedcomLinks l = exporting::LinkGedcomFamily(f);
    EXPECT_EQ(l.marriages[0].husb, 1);
    EXPECT_EQ(l.marriages[0].wife, 2);
    EXPECT_EQ(l.marriages[0].chil, (std::vector<int>{4, 3}));  // KINDEREN order
    EXPECT_EQ(l.persons[0].fams, (std::vector<int>{1}));
    EXPECT_EQ(l.persons[2].famc, (std::vector<int>{1}));
    for (const auto& p : l.persons) EXPECT_TRUE(p.notes.empty());
    EXPECT_TRUE(l.marriages[0].notes.empty());
}

// Each person from 4 on is one way in which KINDEREN and the relation can disagree. The links are
// the union of both tables, and each disagreement leaves a note on the record it concerns. Results
// are read by position, so persons[3] is refno 4.
TEST(GedcomLinks, ChildrenBothWays) {
    GedcomFamily f;
    Person(f, 1, "M", 0, {1, 2});
    Person(f, 2, "V", 0, {1});
    Person(f, 3, "V", 0, {2});
    Person(f, 4, "M", 2, {0});        // listed in 1, relation names 2
    Person(f, 5, "V", 0, {0});        // listed in 1, relation names no parents
    Person(f, 6, "M", 0, {}, false);  // listed in 1, no relation record
    Person(f, 7, "V", 1, {0});        // relation names 1, KINDEREN does not list it
    Person(f, 8, "M", 9, {0});        // relation names a marriage that is not there
    // 99 has no person and 4 is listed twice. The first gives a note on the marriage and no CHIL,
    // the second must give one CHIL and not two.
    Marriage(f, 1, 1, 2, {4, 5, 6, 99, 4});
    Marriage(f, 2, 1, 3, {});
    const exporting::GedcomLinks l = exporting::LinkGedcomFamily(f);
    // The listed children come first in their own order, then 7, which only its relation places
    // here.
    EXPECT_EQ(l.marriages[0].chil, (std::vector<int>{4, 5, 6, 7}));
    // Marriage 2 lists no children and gets 4 from the relation alone, so that each FAMC of person
    // 4 has a CHIL pointing back.
    EXPECT_EQ(l.marriages[1].chil, (std::vector<int>{4}));
    EXPECT_EQ(l.marriages[0].notes,
              (std::vector<std::string>{"Kind 99 staat niet in de personentabel."}));
    EXPECT_EQ(l.persons[3].famc, (std::vector<int>{2, 1}));  // the relation's parents first
    // Both halves of the conflict are told, first the relation's claim on 2 and then the listing
    // in 1, since both links are kept.
    EXPECT_EQ(l.persons[3].notes,
              (std::vector<std::string>{"De relatietabel noemt gezin 2 als ouders, maar dat gezin "
                                        "noemt deze persoon niet als kind.",
                                        "Staat als kind in gezin 1, maar de relatietabel noemt "
                                        "gezin 2 als ouders."}));
    EXPECT_EQ(l.persons[4].famc, (std::vector<int>{1}));
    EXPECT_EQ(l.persons[4].notes,
              (std::vector<std::string>{
                  "Staat als kind in gezin 1, maar de relatietabel noemt geen ouders."}));
    EXPECT_EQ(l.persons[5].notes,
              (std::vector<std::string>{
                  "Staat als kind in gezin 1, maar heeft geen record in de relatietabel."}));
    EXPECT_EQ(l.persons[6].famc, (std::vector<int>{1}));
    EXPECT_EQ(l.persons[6].notes,
              (std::vector<std::string>{"De relatietabel noemt gezin 1 als ouders, maar dat "
                                        "gezin noemt deze persoon niet als kind."}));
    // There is no family record for 9 to point at, so the claim lives on in the note only.
    EXPECT_TRUE(l.persons[7].famc.empty());
    EXPECT_EQ(l.persons[7].notes,
              (std::vector<std::string>{"De relatietabel noemt gezin 9 als ouders, maar dat "
                                        "gezin staat niet in de huwelijkentabel."}));
}

TEST(GedcomLinks, SpousesBothWays) {
    GedcomFamily f;
    Person(f, 1, "M", 0, {1, 3});  // relation names 3, whose husband is someone else
    Person(f, 2, "V", 0, {});      // wife in 1, no relation names it (no GEZIN)
    Person(f, 3, "V", 0, {2, 7});  // relation names 2 (no wife there) and 7 (not there)
    Person(f, 4, "M", 0, {3});
    Person(f, 5, "", 0, {4});  // sex unknown: the free side
    Marriage(f, 1, 1, 2, {});
    Marriage(f, 2, 4, 0, {});
    Marriage(f, 3, 4, 3, {});
    // The wife's side is taken by 3 and the husband's side is empty, so person 5, whose sex does
    // not decide it, can only become the husband.
    Marriage(f, 4, 0, 3, {});
    Marriage(f, 5, 77, 3, {});
    const exporting::GedcomLinks l = exporting::LinkGedcomFamily(f);
    // The relation named 1 and 3, but a relation never pushes out a spouse the marriage names: 3
    // keeps husband 4 and the link is dropped with a note.
    EXPECT_EQ(l.persons[0].fams, (std::vector<int>{1}));
    EXPECT_EQ(l.persons[0].notes,
              (std::vector<std::string>{"De relatietabel noemt gezin 3, maar dat gezin heeft al "
                                        "een man (4); niet gekoppeld."}));
    EXPECT_EQ(l.persons[1].fams, (std::vector<int>{1}));
    EXPECT_EQ(l.persons[1].notes, (std::vector<std::string>{"Is vrouw in gezin 1, maar de "
                                                            "relatietabel noemt dat gezin niet."}));
    // The side was 0 in the marriage, so the relation of person 3 fills it.
    EXPECT_EQ(l.marriages[1].wife, 3);
    // 2 comes from the relation and 3, 4 and 5 from the marriages that name her as wife; 7 is not
    // in the table and gives no link.
    EXPECT_EQ(l.persons[2].fams, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(l.marriages[3].husb, 5);
    EXPECT_EQ(l.persons[4].fams, (std::vector<int>{4}));
    // A spouse number without a person is cleared to 0, so no HUSB points at a missing record, and
    // the note keeps the number.
    EXPECT_EQ(l.marriages[4].husb, 0);
    EXPECT_EQ(l.marriages[4].notes,
              (std::vector<std::string>{"Man 77 staat niet in de personentabel."}));
}

}  // namespace
