// The possibly living in the GEDCOM export, on a fixed day: written in full, by name and links
// only, or left out with every link to them.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/gedcom_export.h"
#include "family/family_links.h"
#include "gedcom_check.h"

namespace {

using family::LivingChoice;

// Jan (1, dead) and Maria (2, dead) with their son Kees (3, born 1960, living); Kees and Ria
// (4, born 1962, living) married in 1985 with a daughter Sanne (5, born 1990, living).
family::Family Generations() {
    // Builds the tables by hand so that every person has the same kinds of detail: dates, a place,
    // a memo and a picture. Whatever a choice drops was therefore there to be dropped.
    family::Family f;
    const struct {
        const char *voornaam, *mv, *born, *died;
    } people[] = {{"Jan", "M", "1900", "1970"},
                  {"Maria", "V", "1902", "1980"},
                  {"Kees", "M", "03-03-1960", ""},
                  {"Ria", "V", "1962", ""},
                  {"Sanne", "V", "1990", ""}};
    // Numbers follow the order of the list, from 1, and the marriages and relations below count on
    // that order.
    int n = 0;
    for (const auto& p : people) {
        family::Person& q = f.persons.emplace_back();
        q.number = ++n;
        q.voornaam = p.voornaam;
        q.naam = "Korvel";
        q.mv = p.mv;
        q.gDatum = p.born;
        q.gPlaats = "Zwolle";
        q.sDatum = p.died;
        q.div = "Memo van " + std::string(p.voornaam);
        q.foto = "Fotos\\x.jpg";
        q.fotoFile = "Fotos/x.jpg";
    }
    family::Marriage& a = f.marriages.emplace_back();
    a.number = 1;
    a.pa = 1;
    a.ma = 2;
    a.hDatum = "1925";
    a.kinderen = {3};
    family::Marriage& b = f.marriages.emplace_back();
    b.number = 2;
    b.pa = 3;
    b.ma = 4;
    b.hDatum = "1985";
    b.hPlaats = "Kampen";
    b.div = "Feest";
    b.kinderen = {5};
    // Each record holds the person, a flag, the marriage of the parents and the person's own
    // marriage. Kees is {3, false, 1, 2}: child in 1, husband in 2. They agree with pa, ma and
    // kinderen above, so no note about a mismatch gets into the records compared below.
    f.relations = {
        {1, false, 0, 1}, {2, false, 0, 1}, {3, false, 1, 2}, {4, false, 0, 2}, {5, false, 2, 0}};
    // Comes last, when persons, marriages and relations are all filled in, because it works on the
    // tables as they stand.
    family::LinkFamily(f);
    return f;
}

// Runs one export into a string. The day is fixed at 2 January 2027, so that who counts as
// possibly living does not change with the clock of the machine.
std::string Written(LivingChoice choice, exporting::GedcomCounts* counts) {
    exporting::GedcomOptions options;
    options.living = {choice, {2027, 1, 2}};
    std::ostringstream out;
    *counts = exporting::WriteGedcom(Generations(), out, options);
    return out.str();
}

TEST(GedcomLiving, TheChoiceDecidesWhatIsWritten) {
    // One choice with the counts it must give. The pairs name a record, such as I3 or F2, and a
    // text that must or must not be found inside that record, so a match elsewhere in the output
    // does not count.
    struct Case {
        LivingChoice choice;
        int persons, families;
        std::vector<std::pair<std::string, std::string>> present, absent;  // record, text
    };
    // For the name only, the I3 text runs from the record's first line through NAME to the links
    // without a gap, which leaves no room for SEX or BIRT between them. F1 keeps its MARR because
    // both its spouses are dead, while F2 loses date, place and memo. Leaving out removes 3, 4 and
    // 5, so 2 of 5 persons remain, and with them only family 1.
    const Case cases[] = {
        {LivingChoice::kFull,
         5,
         2,
         {{"I3", "1 BIRT\n2 DATE 3 MAR 1960\n"},
          {"I3", "1 NOTE Memo van Kees"},
          {"I3", "1 OBJE"},
          {"F2", "1 MARR\n2 DATE 1985\n2 PLAC Kampen\n"}},
         {}},
        {LivingChoice::kNameOnly,
         5,
         2,
         {{"I3",
           "0 @I3@ INDI\n1 NAME Kees /Korvel/\n2 GIVN Kees\n2 SURN Korvel\n1 FAMC @F1@\n"
           "1 FAMS @F2@\n"},
          {"I1", "1 BIRT\n2 DATE 1900\n"},  // the dead as they are
          {"F2", "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I4@\n1 CHIL @I5@\n"},
          {"F1", "1 CHIL @I3@\n1 MARR\n2 DATE 1925\n"}},
         {{"I3", "BIRT"},
          {"I3", "SEX"},
          {"I3", "NOTE"},
          {"I3", "OBJE"},
          {"I3", "PLAC"},
          {"I5", "BIRT"},
          {"F2", "MARR"},
          {"F2", "Feest"}}},
        {LivingChoice::kLeaveOut,
         2,
         1,
         {{"I1", "1 FAMS @F1@\n"}, {"F1", "1 HUSB @I1@\n1 WIFE @I2@\n1 MARR"}},
         {{"I3", "INDI"}, {"I4", "INDI"}, {"I5", "INDI"}, {"F1", "CHIL"}, {"F2", "FAM"}}},
    };
    for (const Case& c : cases) {
        exporting::GedcomCounts counts;
        const std::string ged = Written(c.choice, &counts);
        const std::string what(family::LivingChoiceWord(c.choice));
        EXPECT_EQ(counts.persons, c.persons) << what;
        EXPECT_EQ(counts.families, c.families) << what;
        for (const auto& [record, text] : c.present) {
            EXPECT_NE(GedcomRecordText(ged, record).find(text), std::string::npos)
                << what << " " << record << ": " << text << "\n"
                << GedcomRecordText(ged, record);
        }
        for (const auto& [record, text] : c.absent) {
            // For someone left out the text looked for is INDI itself, so this checks that the
            // whole record is gone and not just its details.
            EXPECT_EQ(GedcomRecordText(ged, record).find(text), std::string::npos)
                << what << " " << record << ": " << text;
        }
        // No pointer names a person or family left out.
        ExpectLinksPointBack(ged);
        // Compares two truths, so it fails both when Kees is still named after leaving him out and
        // when he is missing under another choice.
        EXPECT_EQ(ged.find("@I3@") == std::string::npos, c.choice == LivingChoice::kLeaveOut);
    }
}

}  // namespace
