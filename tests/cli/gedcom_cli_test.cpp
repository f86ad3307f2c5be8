// stamkijker-cli gedcom: the whole family as a GEDCOM file, and the command's errors.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "../data/small_family.h"
#include "cli_runner.h"

namespace {

// Runs the gedcom command as a separate process on a small family of 13 persons and 4 families,
// then checks its exit status, its messages and the text of the file it wrote. SetUp writes the
// family to a folder, and Run keeps the command's output in that same folder. Tests that change
// the family or leave out a table call WriteSmallFamily themselves and use the suite GedcomCli, as
// GoogleTest does not allow TEST and TEST_F in one suite. The statuses seen here are 0 for
// success, 1 for a file that cannot be written, 2 for wrong usage and 3 for a missing table.
class GedcomCliTest : public ::testing::Test {
  protected:
    void SetUp() override { m_dir = WriteSmallFamily(RunningTestName("gedcom")); }
    // Each run overwrites cli.out and cli.err of the one before; the result holds their contents,
    // so earlier results stay valid.
    CliResult Run(const std::string& args) { return RunCli(args, m_dir + "/cli"); }
    std::string m_dir;
};

TEST_F(GedcomCliTest, WritesTheFamilyAndCounts) {
    const CliResult r = Run("gedcom " + m_dir + " --out " + m_dir + "/Korvel.ged");
    EXPECT_EQ(r.status, 0);
    // The counts go to standard error, which leaves standard output empty.
    EXPECT_EQ(r.err, "13 persons, 4 families\n");
    EXPECT_EQ(r.out, "");
    std::ifstream in(m_dir + "/Korvel.ged", std::ios::binary);
    std::stringstream ged;
    ged << in.rdbuf();
    // Compared from byte 0, so a byte order mark in front of the header would fail here.
    EXPECT_EQ(ged.str().compare(0, 7, "0 HEAD\n"), 0);
    EXPECT_NE(ged.str().find("1 NAME Zo\xC3\xAB /van den Be Visser/\n"), std::string::npos);
    EXPECT_NE(ged.str().find("0 @F4@ FAM\n"), std::string::npos);
}

TEST_F(GedcomCliTest, UsageErrors) {
    // Tried in turn: no --out, no folder, --out without a value, --out twice, a stray argument,
    // --levenden without a value, with an unknown word and with a capital. The one explicit
    // std::string gives the list a single element type, without which the loop does not compile.
    for (const std::string& args :
         {"gedcom " + m_dir, std::string("gedcom --out x.ged"), "gedcom " + m_dir + " --out",
          "gedcom " + m_dir + " --out a.ged --out b.ged", "gedcom " + m_dir + " x --out a.ged",
          "gedcom " + m_dir + " --out a.ged --levenden",
          "gedcom " + m_dir + " --out a.ged --levenden alleen",
          "gedcom " + m_dir + " --out a.ged --levenden Naam"}) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("gedcom DIR --out FILE.ged"), std::string::npos) << args;
    }
}

// Gives an empty string for a file that cannot be opened, so a search in it finds nothing.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A picture's FILE from where the file goes: relative below the file's folder, else absolute.
TEST_F(GedcomCliTest, PictureFilesFromTheFilesFolder) {
    // A sibling of the family folder, not below it, so the third case has no relative path
    // downwards to the picture.
    const std::string outside = m_dir + "_elders";
    std::filesystem::remove_all(outside);
    std::filesystem::create_directories(outside);
    const struct {
        std::string out, file;
    } cases[] = {
        {m_dir + "/Korvel.ged", "Fotos/jan.jpg"},
        {m_dir + "/Fotos/Korvel.ged", "jan.jpg"},
        {outside + "/Korvel.ged", m_dir + "/Fotos/jan.jpg"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Run("gedcom " + m_dir + " --out " + c.out).status, 0) << c.out;
        EXPECT_NE(Slurp(c.out).find("0 @I1@ INDI\n"), std::string::npos);
        // The line break on both sides makes this the whole line: "jan.jpg" does not match where
        // "Fotos/jan.jpg" was written.
        EXPECT_NE(Slurp(c.out).find("\n2 FILE " + c.file + "\n"), std::string::npos) << c.out;
    }
}

// Who may be living, by the CLI's word: a person born in 2000 without a death.
TEST(GedcomCli, LivingByTheChoice) {
    // The array counts from 0, so index 2 is person 3. The memo text "Geheim" serves as a marker
    // to look for in the record.
    korvelgen::Family f = SmallFamily();
    f.persons[2].gDatum = "12-05-2000";  // person 3, a child of marriage 1
    f.persons[2].div = "Geheim";
    const std::string dir = WriteSmallFamily(RunningTestName("gedcom"), {}, f);
    const std::string out = dir + "/Korvel.ged";
    const struct {
        std::string args;
        bool record, birth, memo, child;
        std::string counts;
    } cases[] = {
        {"", true, true, true, true, "13 persons, 4 families\n"},
        {" --levenden volledig", true, true, true, true, "13 persons, 4 families\n"},
        {" --levenden naam", true, false, false, true, "13 persons, 4 families\n"},
        {" --levenden weglaten", false, false, false, false, "12 persons, 4 families\n"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli("gedcom " + dir + " --out " + out + c.args, dir + "/cli");
        ASSERT_EQ(r.status, 0) << c.args;
        EXPECT_EQ(r.err, c.counts) << c.args;
        const std::string ged = Slurp(out);
        const std::size_t at = ged.find("0 @I3@ INDI\n");
        EXPECT_EQ(at != std::string::npos, c.record) << c.args;
        // Cuts from the person's own line up to the next line of level 0. A record left out gives
        // an empty text, so birth and memo then count as absent too.
        const std::string record =
            at == std::string::npos ? "" : ged.substr(at, ged.find("\n0 ", at) - at);
        EXPECT_EQ(record.find("2 DATE 12 MAY 2000") != std::string::npos, c.birth) << c.args;
        EXPECT_EQ(record.find("Geheim") != std::string::npos, c.memo) << c.args;
        // Searched in the whole text, since the link stands in the family's record: with
        // "weglaten" it must go together with the person.
        EXPECT_EQ(ged.find("1 CHIL @I3@") != std::string::npos, c.child) << c.args;
    }
}

TEST_F(GedcomCliTest, FileThatCannotBeWritten) {
    const std::string out = m_dir + "/geen_map/Korvel.ged";
    const CliResult r = Run("gedcom " + m_dir + " --out " + out);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Er is iets misgegaan:\nKan " + out +
                         " niet schrijven: bestand of map bestaat niet\n");
}

// Status 3 sets a family with a missing table apart from a target that cannot be written, which
// ends with 1.
TEST(GedcomCli, MissingTableEndsWithItsNumber) {
    korvelgen::FamilyOptions options;
    options.omitTable = "R";
    const std::string dir = WriteSmallFamily(RunningTestName("gedcom"), options);
    const CliResult r = RunCli("gedcom " + dir + " --out " + dir + "/Korvel.ged", dir + "/cli");
    EXPECT_EQ(r.status, 3);
}

}  // namespace
