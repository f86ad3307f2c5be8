/*
 * Checks what the person, marriage and relation readers hold after Lees has read a number from the
 * tables of a small family. Each test opens the family first, because the readers are built on the
 * opened `dm`. One reader is often used for several numbers in turn, which shows what a new read
 * replaces, empties or keeps. A marriage brings its husband and wife along as persons, and a
 * relation brings the current marriage and the parents; a number that is not found gives Refno 0.
 */
#include <gtest/gtest.h>

#include "data/gezin.h"
#include "data/persoon.h"
#include "data/relatie.h"
#include "family_fixture.h"

namespace {

TEST_F(FamilyTest, PersonWithEverything) {
    ASSERT_TRUE(Open());
    data::TPersoon p(*dm);
    EXPECT_EQ(p.Status, data::TPersoon::kNooitGelezen);
    p.Lees(1);
    EXPECT_EQ(p.Refno, 1);
    EXPECT_EQ(p.RefnoTekst, "1");
    EXPECT_EQ(p.Status, data::TPersoon::kGelezen);
    EXPECT_EQ(p.Voornaam, "Jan");
    // An empty prefix is read as one blank, so that Voornaam + VV + Naam still has a blank between
    // the names.
    EXPECT_EQ(p.VV, " ");
    EXPECT_EQ(p.GebAkte, "10");
    EXPECT_EQ(p.Div, "Landbouwer.\rWoonde in Zalk.");
    EXPECT_EQ(p.Kerkhof, "Begraafplaats Zalk");
    EXPECT_EQ(p.GrafDatum, "05-04-1970");
    EXPECT_EQ(p.GrafTekst, "Hier rust\rJan Korvel");
    EXPECT_EQ(p.Foto, "Fotos\\jan.jpg");  // the picture exists in the program's folder
    EXPECT_TRUE(p.DokuVelden);
    EXPECT_EQ(p.DDatum, "1920");
    EXPECT_EQ(p.Extra->Aantal, 2);
    EXPECT_EQ(p.Extra->WatLijst, (std::vector<std::string>{"Doop", "Emigratie"}));
    EXPECT_EQ(p.Extra->Akte, "A123456789");  // the first 10 characters
    EXPECT_EQ(p.InfoTekst(),
              "1 Jan Korvel (M)\r  * 01-02-1900 te Zwolle  Akte nr: 10\r  \x86 03-04-1970 te "
              "Kampen  Akte nr: 77");
    // Nr takes a zero-based index and loads that fact into the fields: 1 is the second fact of
    // person 1, stored with number 3 because number 2 belongs to person 3.
    EXPECT_EQ(p.Extra->Nr(1), 1);
    EXPECT_EQ(p.Extra->Wat, "Emigratie");
    EXPECT_EQ(p.Extra->NId, 3);
}

TEST_F(FamilyTest, PersonDetails) {
    ASSERT_TRUE(Open());
    data::TPersoon p(*dm);
    p.Lees(2);
    EXPECT_EQ(p.VV, " van ");
    EXPECT_EQ(p.Voornaam + p.VV + p.Naam, "Maria van Dijk");
    EXPECT_EQ(p.Foto, "");  // named picture is not there
    EXPECT_TRUE(p.DokuVelden);
    EXPECT_EQ(p.Status, data::TPersoon::kGelezen | data::TPersoon::kGeenGrafsteen);
    EXPECT_EQ(p.InfoTekst(), "2 Maria van Dijk (V)\r  * 01-02-1900 te Zwolle  Akte nr: 20\r");
    EXPECT_EQ(p.Extra->Aantal, 0);
    EXPECT_TRUE(p.Extra->Gelezen);
    // The limit counts the blank in front: one blank and the nine characters "van den B" make 10.
    p.Lees(8);
    EXPECT_EQ(p.VV, " van den B");  // a long prefix: cut to 10, no blank after it
    p.Lees(99);
    EXPECT_EQ(p.Refno, 0);
    EXPECT_EQ(p.RefnoTekst, "0");
    EXPECT_EQ(p.Voornaam, "");
    EXPECT_EQ(p.VV, " ");
    // The certificate number is held as text, so its empty state is "0" and not an empty text.
    EXPECT_EQ(p.GebAkte, "0");
    // 0x0100 joins the bits of the person read before (person 8: no tombstone).
    EXPECT_EQ(p.Status,
              data::TPersoon::kGelezen | data::TPersoon::kGeenGrafsteen | data::TPersoon::kLeeg);
    EXPECT_EQ(p.InfoTekst(), "");
}

// A number that is not there empties every member of the person read before; the status keeps
// its bits (and the extra facts stay, as no read reaches them).
TEST_F(FamilyTest, AbsentPersonLeavesNoTraceOfThePersonBefore) {
    ASSERT_TRUE(Open());
    data::TPersoon p(*dm);
    p.Lees(1);
    const uint16_t status = p.Status;
    p.Lees(99);
    data::PersoonVelden leeg;
    leeg.Status = status | data::TPersoon::kLeeg;
    // The cast compares only the PersoonVelden part, so the extra facts that stay behind do not
    // count.
    EXPECT_TRUE(static_cast<const data::PersoonVelden&>(p) == leeg);
}

TEST_F(FamilyTest, PersonFromAnOlderTable) {
    korvelgen::FamilyOptions o;
    o.withOptionalColumns = false;
    o.withTombstoneDate = false;
    ASSERT_TRUE(Open(o));
    data::TPersoon p(*dm);
    p.Lees(2);
    EXPECT_EQ(p.VV, " ");  // the prefix goes with the D columns
    EXPECT_FALSE(p.DokuVelden);
    EXPECT_EQ(p.Foto, "");
    p.Lees(1);
    EXPECT_EQ(p.Kerkhof, "Begraafplaats Zalk");
    EXPECT_EQ(p.GrafDatum, "");
}

TEST_F(FamilyTest, DamagedMemosGiveTheirFixedTexts) {
    korvelgen::FamilyOptions o;
    o.damagedPersonMemos = {3};
    o.damagedMarriageMemos = {2};
    ASSERT_TRUE(Open(o));
    data::TPersoon p(*dm);
    p.Lees(3);
    EXPECT_EQ(p.Div, "Persoonlijk Memoveld is Corrupt");
    // Masked, because person 3 has no tombstone and so other bits may be set too.
    EXPECT_EQ(p.Status & data::TPersoon::kMemoCorrupt, data::TPersoon::kMemoCorrupt);
    EXPECT_EQ(p.Voornaam, "Piet");
    data::TGezin g(*dm);
    g.Lees(2);
    EXPECT_EQ(g.Div, " Huwelijk Memoveld is Corrupt");
    EXPECT_EQ(g.Status, data::TGezin::kMemoCorrupt);
    EXPECT_EQ(g.Pa->Refno, 5);
    // Only the memo text is replaced; husband and children still come from the record. The stored
    // list is "9, 15", and the part with the blank is dropped.
    EXPECT_EQ(g.Kinderen.Elements(), (std::vector<std::string>{"9"}));
}

TEST_F(FamilyTest, MissingExtraFactsTable) {
    korvelgen::FamilyOptions o;
    o.damageExtraTable = true;
    ASSERT_TRUE(Open(o));
    data::TPersoon p(*dm);
    p.Lees(1);
    // Gelezen tells an unreadable table from a person without facts: person 2 also has Aantal 0,
    // but with Gelezen true.
    EXPECT_FALSE(p.Extra->Gelezen);
    EXPECT_EQ(p.Extra->Aantal, 0);
    EXPECT_EQ(p.Voornaam, "Jan");
}

TEST_F(FamilyTest, Marriages) {
    ASSERT_TRUE(Open());
    data::TGezin g(*dm);
    EXPECT_EQ(g.Status, data::TGezin::kNooitGelezen);
    g.Lees(1);
    EXPECT_EQ(g.Kinderen.Elements(), (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(g.Div, "Getrouwd in de kerk.");
    EXPECT_EQ(g.KinderNamen(), "Piet , Anna , Kees , ");
    // KinderNamen walks the list itself and leaves it on the last child, index 2 of three.
    EXPECT_EQ(g.Kinderen.Positie, 2);
    EXPECT_EQ(g.InfoTekst(),
              "Gezin: 1:  1  Jan Korvel  MET  2  Maria van Dijk ~ 05-06-1925 te Hasselt");
    g.Lees(3);
    EXPECT_EQ(g.Kinderen.Elements(), (std::vector<std::string>{"+9"}));
    // The sign stays in the stored text, yet the entry still leads to person 9.
    EXPECT_EQ(g.KinderNamen(), "Dani\xEBl , ");  // Windows-1252
    g.Lees(4);
    EXPECT_EQ(g.Kinderen.Count(), 0);
    EXPECT_EQ(g.Ma->VV, " van den B");
    g.Lees(77);
    EXPECT_EQ(g.Refno, 0);
    EXPECT_EQ(g.Status, 0);
    EXPECT_EQ(g.Pa->Refno, 0);
    EXPECT_EQ(g.InfoTekst(), "");
}

TEST_F(FamilyTest, RelationsOfAPersonWithThreeMarriages) {
    ASSERT_TRUE(Open());
    data::TRelatie r(*dm);
    r.Lees(5);
    EXPECT_EQ(r.Refno, 5);
    EXPECT_EQ(r.Huwelijken.Elements(), (std::vector<std::string>{"2", "3", "4"}));
    // Lees loads the first of the three marriages. The others are reached with LeesHuwelijk, which
    // takes a zero-based index and returns the number of the marriage it ends on.
    EXPECT_EQ(r.Gezin->Refno, 2);
    EXPECT_EQ(r.Ouders->Refno, 1);
    EXPECT_EQ(r.LeesHuwelijk(2), 4);
    EXPECT_EQ(r.Gezin->Refno, 4);
    EXPECT_EQ(r.LeesHuwelijk(7), 4);  // out of range: unchanged
    // Person 10 is in the persons table but has no relation record.
    r.Lees(10);
    EXPECT_EQ(r.Refno, 0);
    EXPECT_EQ(r.Status & data::TRelatie::kNietGevonden, data::TRelatie::kNietGevonden);
    EXPECT_EQ(r.Huwelijken.Count(), 0);
    EXPECT_EQ(r.LeesHuwelijk(0), 0);
}

}  // namespace
