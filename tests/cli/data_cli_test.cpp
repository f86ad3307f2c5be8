// stamkijker-cli's genealogy commands over the hand-shaped test family.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "../data/small_family.h"
#include "cli_runner.h"

namespace {

using Result = CliResult;

// Runs the person, marriage, album and subject commands over a generated family and checks their
// JSON lines, their start-up errors and their handling of bad numbers. A test calls Write before
// Run, because Write creates the tables and sets m_dir, which the arguments and the output files
// both depend on. Write takes options that leave out or damage tables, and a test may call it
// again to go on with another family. A failed start-up prints nothing on stdout and explains
// itself on stderr.
class DataCliTest : public ::testing::Test {
  protected:
    // The folder's own path is the base name, so the output lands in m_dir.out and m_dir.err
    // beside the folder and not among the tables.
    Result Run(const std::string& args) { return RunCli(args, m_dir); }

    void Write(const korvelgen::FamilyOptions& options = {}) {
        m_dir = WriteSmallFamily(
            std::string("cli_") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
            options);
    }

    std::string m_dir;
};

TEST_F(DataCliTest, PersonMarriageAlbum) {
    Write();
    Result person = Run("person " + m_dir + " 2");
    EXPECT_EQ(person.status, 0);
    // VV keeps its surrounding blanks, so Voornaam, VV and Naam can be joined as they are: "Maria"
    // + " van " + "Dijk" gives the name in InfoTekst. The birth record number 20 appears in that
    // text, while the 0 in OverlAkte does not.
    EXPECT_EQ(
        person.out,
        "{\"Refno\":2,\"Status\":17,\"RefnoTekst\":\"2\",\"Voornaam\":\"Maria\",\"Naam\":\"Dijk\","
        "\"MV\":\"V\",\"GDatum\":\"01-02-1900\",\"GPlaats\":\"Zwolle\",\"GebAkte\":\"20\","
        "\"SDatum\":\"\",\"SPlaats\":\"\",\"OverlAkte\":\"0\",\"Div\":\"\",\"Kerkhof\":\"\","
        "\"GrafDatum\":\"\",\"GrafTekst\":\"\",\"Doku\":\"\",\"Foto\":\"\",\"DokuVelden\":true,"
        "\"VV\":\" van \",\"DDatum\":\"\",\"DPlaats\":\"\",\"DMemo\":\"\",\"Extra\":{\"Aantal\":0,"
        "\"Gelezen\":true,\"WatLijst\":[],\"Feiten\":[]},\"InfoTekst\":\"2 Maria van Dijk (V)\\r  "
        "* 01-02-1900 te Zwolle  Akte nr: 20\\r\"}\n");
    Result jan = Run("person " + m_dir + " 1");
    EXPECT_NE(jan.out.find("\"Feiten\":[{\"Wat\":\"Doop\",\"BDatum\":\"02-02-1900\",\"BPlaats\":"
                           "\"Zwolle\",\"Akte\":\"A123456789\",\"NId\":1,\"Div\":\"Hervormd\"},"
                           "{\"Wat\":\"Emigratie\""),
              std::string::npos)
        << jan.out;
    EXPECT_NE(jan.out.find("\\r  † 03-04-1970 te Kampen"), std::string::npos);

    // KinderNamen puts " , " after each name, the last one included, so the text ends in a
    // separator.
    EXPECT_EQ(
        Run("marriage " + m_dir + " 1").out,
        "{\"Refno\":1,\"Status\":0,\"RefnoTekst\":\"1\",\"Pa\":1,\"Ma\":2,\"HDatum\":\"05-06-"
        "1925\","
        "\"HPlaats\":\"Hasselt\",\"HuwAkte\":\"0\",\"Ontbonden\":\"\",\"Kinderen\":[\"3\",\"4\","
        "\"5\"],\"Div\":\"Getrouwd in de kerk.\",\"ODatum\":\"\",\"OPlaats\":\"\",\"OMemo\":\"\","
        "\"InfoTekst\":\"Gezin: 1:  1  Jan Korvel  MET  2  Maria van Dijk ~ 05-06-1925 te "
        "Hasselt\",\"KinderNamen\":\"Piet , Anna , Kees , \"}\n");
    // The page is listed although it has no photos or texts, because it still carries the portrait
    // name in PasFoto.
    EXPECT_EQ(Run("album " + m_dir + " 2").out,
              "{\"Refno\":2,\"AantalBlz\":1,\"Paginas\":[{\"Refno\":2,\"Blz\":1,\"Fotos\":[],"
              "\"Teksten\":[],\"PasFoto\":\"Maria\"}]}\n");
}

TEST_F(DataCliTest, SubjectSteps) {
    Write();
    // Each step starts from where the one before it ended. The choosing steps count from 0:
    // kiesbroerzus:2 takes the third of 3, 4, 5, which is person 5, and huwnr:2 takes the third of
    // marriages 2, 3, 4, which is marriage 4 with partner 8. kiesechtgenoot:0 then goes back to
    // marriage 2 and partner 6.
    Result r =
        Run("subject " + m_dir + " 5 Vader 3 kiesbroerzus:2 huwnr:2 kiesechtgenoot:0 lees:10");
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    // One line for the starting person and one for each of the six steps. This is an ASSERT
    // because the checks below index into the list.
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(
        got[0],
        "{\"step\":\"\",\"Refno\":5,\"RefnoTekst\":\"5\",\"Status\":4096,\"Persoon\":5,"
        "\"Partner\":6,\"Huwelijk\":2,\"Ouders\":1,\"Vader\":1,\"Moeder\":2,\"Huwelijken\":[\"2\","
        "\"3\",\"4\"],\"HuwPos\":0,\"Kinderen\":[\"9\"],\"BroersZusters\":[\"3\",\"4\",\"5\"],"
        "\"AantalBlz\":0}");
    auto has = [&](std::size_t i, const std::string& part) {
        EXPECT_NE(got[i].find(part), std::string::npos) << got[i];
    };
    has(1, "\"step\":\"Vader\",\"Refno\":1,");
    has(2, "\"step\":\"3\",\"Refno\":3,");
    has(3, "\"step\":\"kiesbroerzus:2\",\"Refno\":5,");
    has(4,
        "\"step\":\"huwnr:2\",\"Refno\":5,\"RefnoTekst\":\"5\",\"Status\":4096,\"Persoon\":5,"
        "\"Partner\":8,\"Huwelijk\":4,");
    has(5,
        "\"step\":\"kiesechtgenoot:0\",\"Refno\":5,\"RefnoTekst\":\"5\",\"Status\":4096,"
        "\"Persoon\":5,\"Partner\":6,\"Huwelijk\":2,");
    // lees:10 is a valid step that ends on no person: Refno is 0 and the run still succeeds. The
    // status differs from the earlier 4096 by 32.
    has(6, "\"step\":\"lees:10\",\"Refno\":0,\"RefnoTekst\":\"0\",\"Status\":4128,");
    // Neither a bare 17 nor "Opa" is accepted as a step, so both end as wrong usage.
    EXPECT_EQ(Run("subject " + m_dir + " 1 17").status, 2);
    EXPECT_EQ(Run("subject " + m_dir + " 1 Opa").status, 2);
}

TEST_F(DataCliTest, StartUpEndings) {
    korvelgen::FamilyOptions missing;
    missing.omitTable = "T";
    Write(missing);
    Result r = Run("person " + m_dir + " 1");
    // The status tells which table is absent: 4 for T here, while the find and gedcom tests expect
    // 1 for P and 3 for R.
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Bestand ontbreekt: " + m_dir + "/KORVELT.dbf\n");

    korvelgen::FamilyOptions damaged;
    damaged.damagePhotoTable = true;
    Write(damaged);
    r = Run("subject " + m_dir + " 1");
    EXPECT_EQ(r.status, 210);  // the engine halts on the damaged table before the dataset can
    // The first two lines are 16 + 36 = 52 characters. The context line after them is left out of
    // the comparison.
    EXPECT_EQ(r.err.substr(0, 52), "Program halted.\nError # 210 (Not a dBASE data file)\n");
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/KORVELP.@S@"));  // tables closed on the way out
}

// A memo file shorter than its header is no engine error: in the CLI's halt mode the table
// fails to open as the start-up says (the extra facts are done without).
TEST_F(DataCliTest, MemoFilesShorterThanTheirHeader) {
    struct Case {
        const char* letter;
        int status;
        const char* warning;  // printed before the start-up's message, or null
    };
    // A short memo file is fatal for P and F, and only F also gets a line naming its table. For E
    // the person is still printed.
    for (const Case& c : {Case{"P", 100, nullptr}, Case{"E", 0, nullptr}, Case{"F", 100, "F"}}) {
        SCOPED_TRACE(c.letter);
        korvelgen::FamilyOptions o;
        o.shortMemoTables = c.letter;
        Write(o);
        Result r = Run("person " + m_dir + " 1");
        EXPECT_EQ(r.status, c.status);
        if (c.status == 0) {
            EXPECT_NE(r.out.find("\"Voornaam\":\"Jan\""), std::string::npos) << r.out;
            // Gelezen tells apart two cases that both have Aantal 0: false here because the facts
            // could not be read, true for person 2 above, who simply has none.
            EXPECT_NE(r.out.find("\"Extra\":{\"Aantal\":0,\"Gelezen\":false"), std::string::npos);
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err,
                      std::string(c.warning ? "Kan " + m_dir + "/KORVELF.dbf niet openen\n" : "") +
                          "Kan Korvel bestanden niet openen\n");
        }
        EXPECT_FALSE(std::filesystem::exists(m_dir + "/KORVELP.@S@"));
    }
}

// The datasets list their tags: a table whose header does not mark its production index still
// has it opened.
TEST_F(DataCliTest, TablesWhoseHeaderMarksNoIndex) {
    korvelgen::FamilyOptions o;
    o.noIndexFlagTables = "PGTEF";
    Write(o);
    Result r = Run("person " + m_dir + " 1");
    EXPECT_EQ(r.status, 0) << r.err;
    // rfind with position 0 can match only at the start, so this tests how the output begins
    // without searching the rest.
    EXPECT_EQ(r.out.rfind("{\"Refno\":1,", 0), 0u) << r.out;
}

// Record numbers are 16-bit: anything outside 1 to 32767, or no number, is wrong usage before
// any output, also after steps that would have printed.
TEST_F(DataCliTest, NumbersOutsideTheRecordRangeAreUsageErrors) {
    Write();
    for (const std::string args :
         {"person D 70000", "person D 0", "person D -1", "person D x", "person D 1x",
          "marriage D 32768", "album D 0", "subject D 70000", "subject D 1 lees:x",
          "subject D 1 lees:0", "subject D 1 Vader lees:40000", "subject D 1 kieskind:-1",
          "subject D 1 huwnr:", "subject D 1 kiesoma:1"}) {
        std::string line = args;
        // D stands for the family folder. The first " D" comes right after the command word in
        // each of these lines, so replacing that one puts the real path in place.
        line.replace(line.find(" D"), 2, " " + m_dir);
        Result r = Run(line);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err.find("usage: stamkijker-cli"), std::string::npos) << args;
    }
    // The highest number allowed passes the range check but belongs to no person here. That is not
    // an error: the result is an empty person with Refno 0 and status 0.
    Result highest = Run("person " + m_dir + " 32767");
    EXPECT_EQ(highest.status, 0);
    EXPECT_EQ(highest.out.rfind("{\"Refno\":0,", 0), 0u);
}

}  // namespace
