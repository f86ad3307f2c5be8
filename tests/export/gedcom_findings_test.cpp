// What the GEDCOM export writes of the cases where a family's tables are easily misread: one
// table of small families in code for the writing, korvelgen tables for the reading.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/gedcom_export.h"
#include "family/family_links.h"
#include "family/read_family.h"
#include "gedcom_check.h"
#include "opened_family.h"

namespace {

using family::Person;

// Jan (1) and Maria (2), married in 1925 with one child (3); Jan died on 03-04-1970.
family::Family Couple() {
    // The tables agree here, so whatever a case finds in the output comes from its own change.
    family::Family f;
    // The columns are voornaam, naam and mv; the sex is in Dutch letters, V for a woman.
    const char* names[][3] = {
        {"Jan", "Korvel", "M"}, {"Maria", "Dijk", "V"}, {"Kees", "Korvel", "M"}};
    // Person n stands at index n - 1, which the cases rely on: persons[2] is Kees, number 3.
    for (int n = 1; n <= 3; ++n) {
        Person& p = f.persons.emplace_back();
        p.number = n;
        p.voornaam = names[n - 1][0];
        p.naam = names[n - 1][1];
        p.mv = names[n - 1][2];
        p.gDatum = "1900";
    }
    f.persons[0].sDatum = "03-04-1970";
    family::Marriage& m = f.marriages.emplace_back();
    m.number = 1;
    m.pa = 1;
    m.ma = 2;
    m.hDatum = "05-06-1925";
    m.kinderen = {3};
    // The relations repeat what the marriage says: person 3 is a child of marriage 1, and persons
    // 1 and 2 are its partners. A case that takes a partner out of the marriage must clear that
    // person's relation too.
    f.relations = {{3, false, 1, 0}, {1, false, 0, 1}, {2, false, 0, 1}};
    return f;
}

// Adds a stone after those already there, so one person can have several and they keep the order
// of the calls.
void AddStone(family::Family& f, int person, const char* kerkhof, const char* datum,
              const char* tekst, bool deleted = false) {
    family::Tombstone& t = f.tombstones.emplace_back();
    // This is the number of the person buried, not of the stone.
    t.number = person;
    t.kerkhof = kerkhof;
    t.datum = datum;
    t.tekst = tekst;
    t.deleted = deleted;
}

// Takes the family by value and links this copy, so the caller's stays as it was. Linking comes
// after the case's change and before the writing, so the links follow the changed tables.
std::string Written(family::Family f) {
    family::LinkFamily(f);
    std::ostringstream out;
    exporting::WriteGedcom(f, out);
    return out.str();
}

// One change to the couple, and what one record must and must not hold afterwards.
struct Case {
    const char* what;
    // Gets a fresh Couple each time, so no case sees the change of another.
    std::function<void(family::Family&)> change;
    // The cross-reference without its @ signs, "I1" for a person or "F1" for a marriage.
    const char* record;
    // Both lists are searched in that record only, not in the rest of the output.
    std::vector<std::string> present, absent;
};

TEST(GedcomFindings, WrittenAsTheTablesHoldIt) {
    // Has no level number, because the note stands at 1 under a person or family and at 2 under an
    // event; each case puts the level in front.
    const std::string deletedNote = "NOTE In de tabel als verwijderd gemarkeerd\n";
    const Case cases[] = {
        {"every tombstone record, the stone's date as what it is",
         [](family::Family& f) {
             // The stone bears the day of death, so it must not become the burial's DATE. The
             // first absent text would catch this, as DATE is written before PLAC.
             AddStone(f, 1, "Zalk", "03-04-1970", "Hier rust");
             AddStone(f, 1, "Kampen", "", "", true);
         },
         "I1",
         {"1 BURI\n2 PLAC Zalk\n2 NOTE Hier rust\n2 NOTE Datum op de grafsteen: 03-04-1970\n",
          "1 BURI\n2 PLAC Kampen\n2 " + deletedNote},
         {"2 DATE 3 APR 1970\n2 PLAC Zalk", "BURI Y"}},
        {"a stone's other date that its text calls the burial",
         [](family::Family& f) { AddStone(f, 1, "Zalk", "07-04-1970", "Begraven 7 april"); },
         "I1",
         {"1 BURI\n2 DATE 7 APR 1970\n2 PLAC Zalk\n2 NOTE Begraven 7 april\n1"},
         {"Datum op de grafsteen"}},
        {"a stone without anything on it is still a burial, without Y",
         [](family::Family& f) { AddStone(f, 1, "", "", ""); },
         "I1",
         {"1 BURI\n1 FAMS"},
         {"BURI Y"}},
        {"a divorce is DIV with its text, without Y",
         [](family::Family& f) { f.marriages[0].ontbonden = "Gescheiden 1950"; },
         "F1",
         {"1 DIV\n2 NOTE Gescheiden 1950\n"},
         {"DIV Y"}},
        {"a record that only groups children with one parent is no marriage",
         [](family::Family& f) {
             // With the mother and the date gone, only Jan and the child are left, and nothing
             // speaks of a marriage.
             f.marriages[0].ma = 0;
             f.marriages[0].hDatum = "";
             // Without this, Maria's relation would still name marriage 1 and could bring her back
             // as WIFE.
             f.relations[2].gezin = 0;
         },
         "F1",
         {"1 HUSB @I1@\n1 CHIL @I3@\n"},
         {"MARR"}},
        {"both partners without date or place: married",
         [](family::Family& f) { f.marriages[0].hDatum = ""; },
         "F1",
         {"1 MARR Y\n"},
         {}},
        {"one partner and a certificate: married",
         [](family::Family& f) {
             f.marriages[0].ma = 0;
             f.marriages[0].hDatum = "";
             // The certificate alone makes the difference with the case that only groups children.
             // MARR gets a Y because no date or place stands below it, only the source.
             f.marriages[0].huwAkte = "12";
             f.relations[2].gezin = 0;
         },
         "F1",
         {"1 MARR Y\n2 SOUR @S3@\n3 PAGE 12\n"},
         {}},
        {"a deleted person",
         [](family::Family& f) { f.persons[2].deleted = true; },
         "I3",
         {"1 " + deletedNote},
         {}},
        {"a deleted marriage",
         [](family::Family& f) { f.marriages[0].deleted = true; },
         "F1",
         {"1 " + deletedNote},
         {}},
        {"a deleted extra fact",
         [](family::Family& f) {
             family::Fact& e = f.facts.emplace_back();
             e.number = 3;
             e.wat = "Beroep";
             e.deleted = true;
         },
         "I3",
         {"1 EVEN\n2 TYPE Beroep\n2 " + deletedNote},
         {}},
        {"a '/' in a name part reads back from GIVN and SURN",
         [](family::Family& f) {
             // In NAME the slashes mark off the surname, so one inside a name is written there as
             // the fraction slash U+2044. GIVN and SURN have no such marks and keep the plain
             // slash.
             f.persons[0].voornaam = "Jan/Piet";
             f.persons[0].naam = "Korvel/Smit";
         },
         "I1",
         {"1 NAME Jan\xE2\x81\x84Piet /Korvel\xE2\x81\x84Smit/\n2 GIVN Jan/Piet\n2 SURN "
          "Korvel/Smit\n"},
         {}},
        {"control bytes in a name: one line, blanks, a note",
         [](family::Family& f) { f.persons[0].voornaam = "Jan\x01Piet\r\nKees"; },
         "I1",
         {"1 NAME Jan Piet  Kees /Korvel/\n2 GIVN Jan Piet  Kees\n",
          "1 NOTE In VOORNAAM zijn 3 stuurtekens die GEDCOM niet toestaat als spatie "
          "geschreven.\n"},
         {"CONT"}},
        {"a DEL byte never reaches the file; a TAB stays",
         [](family::Family& f) {
             // The literal is split because a hex escape takes every hex digit after it, and the b
             // would become part of it. The expected note counts one character: the DEL is
             // replaced, the TAB is not.
             f.persons[0].div =
                 "a\x7F"
                 "b\tc";
         },
         "I1",
         {"1 NOTE a b\tc\n",
          "1 NOTE In DIV is 1 stuurteken dat GEDCOM niet toestaat als spatie geschreven.\n"},
         {"\x7F"}},
        {"characters Windows-1252 lacks, and a form feed memo, as the table holds them",
         [](family::Family& f) {
             // The column's plain text has a question mark for the letter that Windows-1252 lacks;
             // the entry in exact holds the real text in UTF-8.
             f.persons[0].naam = "K?rvel";
             // The pointer to member says which column the exact text belongs to, so one list
             // serves them all.
             f.persons[0].exact.push_back({&Person::naam, "K\xC4\xB1rvel \xE2\x94\x80"});
             // The bytes \x82 and \x81 stand for the letters that exact gives as e acute and u
             // diaeresis. The export must write those, with a blank for the form feed.
             f.persons[0].div = "caf\x82\fre\x81nie";
             f.persons[0].exact.push_back({&Person::div, "caf\xC3\xA9\fre\xC3\xBCnie"});
         },
         "I1",
         {"1 NAME Jan /K\xC4\xB1rvel \xE2\x94\x80/\n", "1 NOTE caf\xC3\xA9 re\xC3\xBCnie\n"},
         {"?"}},
        {"a long line after a memo's line break continues beside its CONT",
         [](family::Family& f) { f.persons[0].div = "kort\r" + std::string(300, 'b'); },
         "I1",
         {"1 NOTE kort\n2 CONT b", "\n2 CONC b"},
         {"3 CONC"}},
        {"the D columns as a baptism, named",
         [](family::Family& f) {
             f.persons[0].dDatum = "2-1-1900";
             f.persons[0].dPlaats = "Zalk";
         },
         "I1",
         {"1 BAPM\n2 DATE 2 JAN 1900\n2 PLAC Zalk\n2 NOTE Gebeurtenis D uit de personentabel "
          "(D_DATUM, D_PLAATS, D_MEMO), als doop gelezen.\n"},
         {"Gebeurtenis D\n"}},
        {"the O columns as the banns, named",
         [](family::Family& f) { f.marriages[0].oDatum = "1925"; },
         "F1",
         {"1 MARB\n2 DATE 1925\n2 NOTE Gebeurtenis O uit de huwelijkentabel (O_DATUM, O_PLAATS, "
          "O_MEMO), als ondertrouw gelezen.\n"},
         {"Gebeurtenis O\n"}},
    };
    // The expectations do not end the test, so one run reports all failing cases, each with its
    // description and the record as written.
    for (const Case& c : cases) {
        family::Family f = Couple();
        c.change(f);
        const std::string ged = Written(f);
        const std::string record = GedcomRecordText(ged, c.record);
        for (const std::string& s : c.present) {
            EXPECT_NE(record.find(s), std::string::npos) << c.what << "\n" << s << "\n" << record;
        }
        for (const std::string& s : c.absent) {
            EXPECT_EQ(record.find(s), std::string::npos) << c.what << "\n" << s << "\n" << record;
        }
        // Checks the whole output and not just the record of the case, so a change to one side of
        // a link must not leave the other side behind.
        ExpectLinksPointBack(ged);
    }
}

// Takes the longer way: the family is written as tables, opened again and exported from there,
// while Written starts from a family in memory and skips the reading.
class GedcomFindingsReadTest : public OpenedFamilyTest {
  protected:
    std::string Export(const korvelgen::Family& f) {
        EXPECT_TRUE(WriteAndOpen(RunningTestName("findings"), f));
        std::ostringstream out;
        exporting::ExportGedcom(*dm, out);
        return out.str();
    }
};

// A blank beside a comma in KINDEREN: the child keeps its place and no note claims the tables
// disagree; every tombstone record of a person; a deleted person record is marked.
TEST_F(GedcomFindingsReadTest, KinderenTombstonesAndDeletionMarksFromTheTables) {
    korvelgen::Family f;
    AddPerson(f, 1, "Jan", "", "Korvel", "M");
    AddPerson(f, 2, "Maria", "", "Dijk", "V");
    for (int n = 3; n <= 5; ++n) AddPerson(f, n, "Kind", "", "Korvel", "M");
    // Index 3 is person 4, which stays a child of the marriage although it is marked deleted.
    f.persons[3].deleted = true;
    // The children are out of number order on purpose: 4, 5, 3 must come out as I4, I5, I3, so
    // sorting them, or moving 5 to the end, would show.
    AddMarriage(f, 1, 1, 2, "4, 5,3");
    // Persons 3 to 5 each name marriage 1 as their parents, just as KINDEREN does, so no note on a
    // disagreement is due.
    f.relations = {
        {1, 0, 1, false}, {2, 0, 1, false}, {3, 1, 0, false}, {4, 1, 0, false}, {5, 1, 0, false}};
    // Both stones belong to person 1 and neither has a date.
    f.tombstones = {{1, "Hier rust Jan", "Zalk", "", false}, {1, "", "Kampen", "", false}};
    const std::string ged = Export(f);
    EXPECT_NE(GedcomRecordText(ged, "F1").find("1 CHIL @I4@\n1 CHIL @I5@\n1 CHIL @I3@\n"),
              std::string::npos)
        << GedcomRecordText(ged, "F1");
    EXPECT_EQ(ged.find("Staat als kind"), std::string::npos);
    // Both notes on disagreeing child links contain this word, so this also covers a child that
    // the marriage seems not to name.
    EXPECT_EQ(ged.find("relatietabel"), std::string::npos);
    const std::string jan = GedcomRecordText(ged, "I1");
    // One unbroken text, so the second burial must follow the first directly, in table order and
    // without a DATE in either.
    EXPECT_NE(jan.find("1 BURI\n2 PLAC Zalk\n2 NOTE Hier rust Jan\n1 BURI\n2 PLAC Kampen\n"),
              std::string::npos)
        << jan;
    EXPECT_NE(GedcomRecordText(ged, "I4").find("1 NOTE In de tabel als verwijderd gemarkeerd\n"),
              std::string::npos);
    // The mark belongs to person 4 alone and must not spill over to the next child.
    EXPECT_EQ(GedcomRecordText(ged, "I5").find("verwijderd"), std::string::npos);
    ExpectLinksPointBack(ged);
}

}  // namespace
