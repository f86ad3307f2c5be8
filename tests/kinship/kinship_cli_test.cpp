// stamkijker-cli kinship: the answer as one JSON line, read from a family's tables.
#include <string>

#include <gtest/gtest.h>

#include "../cli/cli_runner.h"
#include "../data/hand_family.h"

namespace {

// Gerrit (1) and Aaltje de Vries (2) with sons Hendrik (3) and Willem (4); Hendrik and
// Grietje (5) have Jan (7); Willem and Noëlle (6) have Kees (8) and Zoë (9). KINDEREN has blanks
// beside its commas, and only KINDEREN names Willem's, Kees's and Zoë's parents. Klaas (10) is
// listed as his own child in his marriage with Stien (11).
korvelgen::Family KinshipFamily() {
    // Persons are added before the marriages and relation records that refer to them by number.
    // The numbers are what the expected answers quote, so renumbering a person changes the lines
    // in the tests below.
    korvelgen::Family f;
    AddPerson(f, 1, "Gerrit", "", "Korvel", "M");
    AddPerson(f, 2, "Aaltje", "de", "Vries", "V");
    AddPerson(f, 3, "Hendrik", "", "Korvel", "M");
    AddPerson(f, 4, "Willem", "", "Korvel", "M");
    AddPerson(f, 5, "Grietje", "", "Korvel", "V");
    AddPerson(f, 6, "Noëlle", "", "Korvel", "V");
    AddPerson(f, 7, "Jan", "", "Korvel", "M");
    AddPerson(f, 8, "Kees", "", "Korvel", "M");
    AddPerson(f, 9, "Zoë", "", "Korvel", "V");
    AddPerson(f, 10, "Klaas", "", "Korvel", "M");
    AddPerson(f, 11, "Stien", "", "Korvel", "V");
    // Children are given as the text of the KINDEREN field, not as a list of numbers, so this test
    // can put blanks after a comma here and before one in marriage 3.
    AddMarriage(f, 1, 1, 2, "3, 4");
    AddMarriage(f, 2, 3, 5, "7");
    AddMarriage(f, 3, 4, 6, "8 ,9");
    AddMarriage(f, 4, 10, 11, "10");
    // A record reads person, marriage of the parents, own marriage, with 0 for none: {3, 1, 2} is
    // Hendrik, born from marriage 1 and married in marriage 2. Willem's record {4, 0, 3} leaves
    // his parents out, so the path 7, 3, 1, 4, 8 exists only if marriage 1's child list is read as
    // well.
    f.relations = {{3, 1, 2}, {5, 0, 2}, {7, 2, 0}, {4, 0, 3}, {6, 0, 3}, {10, 0, 4}, {11, 0, 4}};
    return f;
}

class KinshipCliTest : public ::testing::Test {
  protected:
    // Writes the tables anew before each test, under a folder name derived from the running test.
    void SetUp() override {
        m_dir = FreshFamilyFolder(RunningTestName("kinship_cli"));
        korvelgen::WriteFamily(m_dir, "KORVEL", KinshipFamily());
    }
    // The arguments are appended as plain text, so one string such as "7 8" carries both person
    // numbers and "7" leaves one out.
    CliResult Run(const std::string& args) {
        return RunCli("kinship " + m_dir + " " + args, m_dir);
    }
    std::string m_dir;
};

// Compares the whole output byte for byte, so key order, the absence of blanks and the UTF-8 names
// are part of what is fixed. For "7 8" the path 7, 3, 1, 4, 8 has two steps up and two down, hence
// ga 2, gb 2 and graad 4. For "8 2" Aaltje is herself the one common ancestor, hence half true and
// a single entry in voorouders.
TEST_F(KinshipCliTest, PrintsTheAnswerAsOneObject) {
    const struct {
        const char* args;
        const char* line;
    } cases[] = {
        {"7 8",
         R"({"a":7,"b":8,"woord":"neef","relaties":[{"soort":"bloed","woord":"neef","graad":4,)"
         R"("ga":2,"gb":2,"half":false,"voorouders":[1,2],"via":0,"paden":[[7,3,1,4,8]],)"
         R"("zinnen":["Kees Korvel is de zoon van de broer van de vader van Jan Korvel"]}],)"
         R"("opmerkingen":[]})"},
        {"7 9",
         R"({"a":7,"b":9,"woord":"nicht","relaties":[{"soort":"bloed","woord":"nicht","graad":4,)"
         R"("ga":2,"gb":2,"half":false,"voorouders":[1,2],"via":0,"paden":[[7,3,1,4,9]],)"
         R"("zinnen":["Zoë Korvel is de dochter van de broer van de vader van Jan Korvel"]}],)"
         R"("opmerkingen":[]})"},
        {"8 2",
         R"({"a":8,"b":2,"woord":"grootmoeder","relaties":[{"soort":"bloed","woord":)"
         R"("grootmoeder","graad":2,"ga":2,"gb":0,"half":true,"voorouders":[2],"via":0,)"
         R"("paden":[[8,4,2]],"zinnen":["Aaltje de Vries is de moeder van de vader van Kees )"
         R"(Korvel"]}],"opmerkingen":[]})"},
        {"3 6", R"({"a":3,"b":6,"woord":"schoonzus","relaties":[{"soort":"aangetrouwd","woord":)"
                R"("schoonzus","graad":2,"ga":1,"gb":1,"half":false,"voorouders":[1,2],"via":4,)"
                R"("paden":[[3,1,4,6]],"zinnen":["Noëlle Korvel is de echtgenote van de broer van )"
                R"(Hendrik Korvel"]}],"opmerkingen":[]})"},
        {"5 6", R"({"a":5,"b":6,"woord":"Geen verwantschap gevonden","relaties":[],)"
                R"("opmerkingen":[]})"},
        {"9 9",
         R"({"a":9,"b":9,"woord":"dezelfde persoon","relaties":[{"soort":"bloed","woord":)"
         R"("dezelfde persoon","graad":0,"ga":0,"gb":0,"half":true,"voorouders":[9],"via":0,)"
         R"("paden":[[9]],"zinnen":["Zoë Korvel is dezelfde persoon als Zoë Korvel"]}],)"
         R"("opmerkingen":[]})"},
    };
    for (const auto& c : cases) {
        const CliResult r = Run(c.args);
        EXPECT_EQ(r.status, 0) << c.args << r.err;
        // The answer ends with exactly one newline and nothing follows it.
        EXPECT_EQ(r.out, std::string(c.line) + "\n") << c.args;
        EXPECT_EQ(r.err, "") << c.args;
    }
}

// Klaas is a child in his own marriage, so Stien is both his mother and his wife, and both words
// must appear. The loop is reported inside the JSON and the exit status stays 0. The test looks
// for fragments, which leaves the rest of this answer free to change.
TEST_F(KinshipCliTest, ALoopInTheTablesGivesTheAnswerWithANote) {
    const CliResult r = Run("10 11");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(R"("woord":"moeder")"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"("woord":"echtgenote")"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"("opmerkingen":["Let op: volgens de bestanden is Klaas Korvel (10) )"
                         R"(een voorouder van zichzelf; die kring is niet gevolgd."])"),
              std::string::npos)
        << r.out;
}

TEST_F(KinshipCliTest, ANumberThatIsNoPersonEndsWithADutchMessage) {
    // An unknown number may stand in either place: 999 is B, while 0 and 32767 are A.
    for (const char* args : {"7 999", "0 8", "32767 8"}) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(r.out, "") << args;
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(r.err.rfind("Er is iets misgegaan:\nEr is geen persoon met nummer ", 0), 0u)
            << r.err;
    }
    EXPECT_EQ(Run("7 999").err, "Er is iets misgegaan:\nEr is geen persoon met nummer 999\n");
    // Too few, too many or non-integer arguments end with status 2 and the usage line, apart from
    // the status 1 of a well-formed number that names no person.
    for (const char* args : {"7", "7 8 9", "x 8", "7 8.5"}) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("  kinship DIR A B [--prefix P]\n"), std::string::npos) << args;
    }
}

}  // namespace
