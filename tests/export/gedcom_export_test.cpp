// The GEDCOM export over the hand-shaped family and a generated family whose tables disagree.
#include "export/gedcom_export.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "family_fixture.h"
#include "gedcom_check.h"
#include "korvelgen/disagreeing_links.h"

namespace {

// Exports small table sets written to disk and compares the GEDCOM text, whole records where order
// and nesting matter and fragments elsewhere. Each test opens a family through the fixture, which
// leaves it readable through dm, and lets ExportGedcom write to a string stream. The records are
// then cut out by cross-reference, and the links are checked in both directions. Slurp reads a
// file's raw bytes, so that the tables can be compared before and after an export.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The small family with a divorce, the O and D columns, a husband that is not there and a
// relation that names a marriage without a wife.
korvelgen::Family RichFamily() {
    // Index 0 is marriage 1 and index 2 is marriage 3: the changes below come out in F1 and F3.
    korvelgen::Family f = SmallFamily();
    f.marriages[0].oDatum = "1924";
    f.marriages[0].oPlaats = "Zalk";
    f.marriages[0].oMemo = "Ondertrouw";
    f.marriages[2].ontbonden = "Gescheiden 1950";
    // Neither partner column gives a person: 99 has no record and 0 means no wife is named.
    AddMarriage(f, 5, 99, 0, "").hDatum = "ca. 1960";
    // Person 12 names marriage 5 from its own side, and this alone makes it the WIFE of F5.
    f.relations.push_back({12, 0, 5});
    return f;
}

// Opens a family and exports it in one call, so that most tests need only look at the text.
class GedcomExportTest : public FamilyTest {
  protected:
    std::string Export(const korvelgen::FamilyOptions& options = {},
                       const korvelgen::Family& family = RichFamily()) {
        EXPECT_TRUE(Open(options, family));
        // The picture must exist before the export, which writes OBJE for a file it finds and a
        // note for one it does not. The temporary stream closes at the end of the statement, so
        // the file is complete by then.
        std::ofstream(dir + "/Fotos/a.jpg") << "picture";
        std::ostringstream out;
        counts = exporting::ExportGedcom(*dm, out);
        return out.str();
    }
    // Filled by Export alone; a test that calls ExportGedcom itself must use the value returned
    // there.
    exporting::GedcomCounts counts;
};

TEST_F(GedcomExportTest, PersonWithEverything) {
    const std::string ged = Export();
    EXPECT_EQ(counts.persons, 13);  // the deleted person 11 included
    EXPECT_EQ(counts.families, 5);
    // The whole record is compared, so the order of events and the level of each line count too.
    // The stone's date, 05-04-1970, differs from the death on 3 April, yet it is a note under BURI
    // and not its DATE, since the stone's text does not call it the burial.
    EXPECT_EQ(GedcomRecordText(ged, "I1"),
              "0 @I1@ INDI\n"
              "1 NAME Jan /Korvel/\n"
              "2 GIVN Jan\n"
              "2 SURN Korvel\n"
              "1 SEX M\n"
              "1 BIRT\n"
              "2 DATE 1 FEB 1900\n"
              "2 PLAC Zwolle\n"
              "2 SOUR @S1@\n"
              "3 PAGE 10\n"
              "1 BAPM\n"
              "2 DATE 1920\n"
              "2 NOTE Gebeurtenis D uit de personentabel (D_DATUM, D_PLAATS, D_MEMO), als doop "
              "gelezen.\n"
              "1 DEAT\n"
              "2 DATE 3 APR 1970\n"
              "2 PLAC Kampen\n"
              "2 SOUR @S2@\n"
              "3 PAGE 77\n"
              "1 BURI\n"
              "2 PLAC Begraafplaats Zalk\n"
              "2 NOTE Hier rust\n"
              "3 CONT Jan Korvel\n"
              "2 NOTE Datum op de grafsteen: 05-04-1970\n"
              "1 EVEN\n"
              "2 TYPE Doop\n"
              "2 DATE 2 FEB 1900\n"
              "2 PLAC Zwolle\n"
              "2 SOUR @S4@\n"
              "3 PAGE A1234567890XYZ\n"
              "2 NOTE Hervormd\n"
              "1 EVEN\n"
              "2 TYPE Emigratie\n"
              "2 DATE 1950\n"
              "2 PLAC Amerika\n"
              "1 OBJE\n"
              "2 FILE Fotos/jan.jpg\n"
              "3 FORM jpg\n"
              "1 OBJE\n"
              "2 FILE Fotos/a.jpg\n"
              "3 FORM jpg\n"
              "2 TITL Jan\n"
              "1 NOTE Landbouwer.\n"
              "2 CONT Woonde in Zalk.\n"
              "1 NOTE Documenten: Akte\n"
              "1 NOTE Fotoalbum, blz 1: Album Jan\n"
              "2 CONT Foto niet gevonden: Fotos\\b.jpg (Maria)\n"
              "1 NOTE Fotoalbum, blz 3: Album Jan\n"
              "2 CONT Bruiloft\n"
              "1 NOTE Fotoalbum, blz 4: Album Jan\n"
              "2 CONT Foto niet gevonden: Fotos\\d.jpg\n"
              "1 FAMS @F1@\n");
}

TEST_F(GedcomExportTest, NamesSexAndMissingPicture) {
    const std::string ged = Export();
    // The prefix stands inside the slashes of NAME together with the surname, but GIVN, SPFX and
    // SURN hold the parts separately.
    EXPECT_EQ(GedcomRecordText(ged, "I2"),
              "0 @I2@ INDI\n"
              "1 NAME Maria /van Dijk/\n"
              "2 GIVN Maria\n"
              "2 SPFX van\n"
              "2 SURN Dijk\n"
              "1 SEX F\n"
              "1 BIRT\n"
              "2 DATE 1 FEB 1900\n"
              "2 PLAC Zwolle\n"
              "2 SOUR @S1@\n"
              "3 PAGE 20\n"
              "1 NOTE Foto niet gevonden: Fotos\\bestaat_niet.jpg\n"
              "1 NOTE Fotoalbum, blz 1: Maria\n"
              "1 FAMS @F1@\n");
    // The whole prefix column, not the sheet's cut form; UTF-8 text.
    EXPECT_NE(ged.find("1 NAME Zo\xC3\xAB /van den Be Visser/\n2 GIVN Zo\xC3\xAB\n2 SPFX van den "
                       "Be\n2 SURN Visser\n"),
              std::string::npos);
    // Person 11 is marked deleted, but its record is still written with its name.
    EXPECT_NE(GedcomRecordText(ged, "I11").find("1 NAME Weg /Gewist/"), std::string::npos);
}

TEST_F(GedcomExportTest, MarriagesAndDisagreements) {
    const std::string ged = Export();
    // I13 follows the three other children: marriage 1 does not list it, and only its relation
    // makes it a CHIL here.
    EXPECT_EQ(GedcomRecordText(ged, "F1"),
              "0 @F1@ FAM\n"
              "1 HUSB @I1@\n"
              "1 WIFE @I2@\n"
              "1 CHIL @I3@\n"
              "1 CHIL @I4@\n"
              "1 CHIL @I5@\n"
              "1 CHIL @I13@\n"
              "1 MARR\n"
              "2 DATE 5 JUN 1925\n"
              "2 PLAC Hasselt\n"
              "1 MARB\n"
              "2 DATE 1924\n"
              "2 PLAC Zalk\n"
              "2 NOTE Ondertrouw\n"
              "2 NOTE Gebeurtenis O uit de huwelijkentabel (O_DATUM, O_PLAATS, O_MEMO), als "
              "ondertrouw gelezen.\n"
              "1 NOTE Getrouwd in de kerk.\n");
    // The text of the divorce column is no bare date, so it goes out whole as a note.
    EXPECT_NE(GedcomRecordText(ged, "F3").find("1 DIV\n2 NOTE Gescheiden 1950\n"),
              std::string::npos);
    // A HUSB line for 99 would point at a record that does not exist, so the number survives only
    // in the note. The wife comes from the relation of person 12, and Hasselt from AddMarriage,
    // since RichFamily sets no place.
    EXPECT_EQ(GedcomRecordText(ged, "F5"),
              "0 @F5@ FAM\n"
              "1 WIFE @I12@\n"
              "1 MARR\n"
              "2 DATE ABT 1960\n"
              "2 PLAC Hasselt\n"
              "1 NOTE Man 99 staat niet in de personentabel.\n");
    // Person 9: child in 2 (its relation) and in 3 ("+9"); person 13 only by its relation.
    EXPECT_NE(GedcomRecordText(ged, "I9").find("1 NOTE Staat als kind in gezin 3, maar de "
                                               "relatietabel noemt gezin 2 als ouders.\n1 FAMC "
                                               "@F2@\n1 FAMC @F3@\n"),
              std::string::npos);
    // The opposite disagreement to person 9: the relation names the family, but the family does
    // not name the child. The link is written all the same, with a note on the child's side.
    EXPECT_NE(GedcomRecordText(ged, "I13")
                  .find("1 NOTE De relatietabel noemt gezin 1 als ouders, "
                        "maar dat gezin noemt deze persoon niet als "
                        "kind.\n1 FAMC @F1@\n"),
              std::string::npos);
    // Counts distinct person and family pairs, FAMC and FAMS together; person 9 adds two FAMC
    // links, one for each family. A change to the links in SmallFamily or RichFamily changes this
    // number.
    EXPECT_EQ(ExpectLinksPointBack(ged), 15);
    EXPECT_EQ(ged.compare(0, 7, "0 HEAD\n"), 0);
    EXPECT_NE(ged.find("1 CHAR UTF-8\n"), std::string::npos);
    // The trailer must be the very last line: "0 TRLR" with its line break is seven characters.
    EXPECT_EQ(ged.substr(ged.size() - 7), "0 TRLR\n");
}

TEST_F(GedcomExportTest, OlderTablesAndDamagedMemos) {
    korvelgen::FamilyOptions options;
    options.withOptionalColumns = false;
    options.withTombstoneDate = false;
    // These are person and marriage numbers, not positions: the damage shows in I3 and F1.
    options.damagedPersonMemos = {3};
    options.damagedMarriageMemos = {1};
    const std::string ged = Export(options);
    EXPECT_EQ(counts.persons, 13);
    EXPECT_NE(GedcomRecordText(ged, "I3").find("1 NOTE Persoonlijk Memoveld is Corrupt\n"),
              std::string::npos);
    // The text itself begins with a blank, hence two blanks after NOTE.
    EXPECT_NE(GedcomRecordText(ged, "F1").find("1 NOTE  Huwelijk Memoveld is Corrupt\n"),
              std::string::npos);
    // The prefix column is there even where the D columns are not; without DATUM the burial has
    // no date.
    EXPECT_NE(ged.find("1 NAME Maria /van Dijk/\n"), std::string::npos);
    EXPECT_NE(GedcomRecordText(ged, "I1").find("1 BURI\n2 PLAC Begraafplaats Zalk\n"),
              std::string::npos);
    ExpectLinksPointBack(ged);
}

TEST_F(GedcomExportTest, DamagedExtraTableGivesNoFacts) {
    korvelgen::FamilyOptions options;
    options.damageExtraTable = true;
    const std::string ged = Export(options);
    // PersonWithEverything finds this fact in the same person's record when the table is whole;
    // the count below shows that the persons are still exported without it.
    EXPECT_EQ(GedcomRecordText(ged, "I1").find("2 TYPE Doop"), std::string::npos);
    EXPECT_EQ(counts.persons, 13);
}

TEST_F(GedcomExportTest, TablesStayUnchanged) {
    // A failed opening must end the test here, because dm is used below.
    ASSERT_TRUE(Open({}, RichFamily()));
    std::map<std::string, std::string> before;
    // The iterator does not descend into subfolders, so the pictures in Fotos are not compared.
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.is_regular_file()) before[e.path().string()] = Slurp(e.path().string());
    }
    std::ostringstream out;
    exporting::ExportGedcom(*dm, out);
    // Only files that were there before the export are compared; a file it added would not be
    // noticed.
    for (const auto& [path, bytes] : before) {
        if (path.find(".@S@") == std::string::npos) {
            EXPECT_EQ(Slurp(path), bytes) << path;
        }
    }
}

TEST_F(GedcomExportTest, ProgressAndStop) {
    ASSERT_TRUE(Open({}, RichFamily()));
    std::vector<std::pair<int, int>> calls;
    std::ostringstream out;
    // Returning true lets the export go on; the calls are kept to check their order and their end.
    const exporting::GedcomCounts all = exporting::ExportGedcom(*dm, out, [&](int done, int total) {
        calls.emplace_back(done, total);
        return true;
    });
    EXPECT_FALSE(all.stopped);
    // Asserted, because back() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), std::make_pair(18, 18));  // 13 persons and 5 marriages records
    // The count may stay the same between two calls, but it must not go back.
    for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_GE(calls[i].first, calls[i - 1].first);

    std::ostringstream stopped;
    // The callback refuses as soon as done reaches 3. The stream must then be empty, without even
    // a HEAD, so a stopped export leaves no half file behind.
    const exporting::GedcomCounts none =
        exporting::ExportGedcom(*dm, stopped, [](int done, int) { return done < 3; });
    EXPECT_TRUE(none.stopped);
    EXPECT_EQ(stopped.str(), "");
}

TEST_F(GedcomExportTest, GeneratedFamilyWithDisagreeingTablesLinksBothWays) {
    korvelgen::Family f = korvelgen::MakeKorvelFamily(600, 1650);
    // The twelve notes expected below rest on this number, so the test ends here if fewer links
    // could be changed.
    ASSERT_EQ(korvelgen::LetChildLinksDisagree(f, 12), 12);
    const std::string ged = Export({}, f);
    EXPECT_EQ(counts.persons, 600);
    EXPECT_GT(ExpectLinksPointBack(ged), 800);
    std::size_t notes = 0;
    // Moving one byte on after each match keeps the search from finding the same note again.
    for (std::size_t at = 0; (at = ged.find("Staat als kind in gezin", at)) != std::string::npos;
         ++at) {
        ++notes;
    }
    EXPECT_EQ(notes, 12u);
    // No line longer than GEDCOM allows.
    std::istringstream in(ged);
    // size() counts bytes, which is at least as strict as counting characters, as one UTF-8 letter
    // can take several. getline drops the line break, so 254 bytes is the longest line that
    // passes, 255 with its break.
    for (std::string line; std::getline(in, line);) ASSERT_LT(line.size(), 255u) << line;
}

}  // namespace
