// stamkijker-cli gedcom: the whole family as a GEDCOM file, and the command's errors.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "../data/small_family.h"
#include "cli_runner.h"

namespace {

class GedcomCliTest : public ::testing::Test {
  protected:
    void SetUp() override { m_dir = WriteSmallFamily(RunningTestName("gedcom")); }
    CliResult Run(const std::string& args) { return RunCli(args, m_dir + "/cli"); }
    std::string m_dir;
};

TEST_F(GedcomCliTest, WritesTheFamilyAndCounts) {
    const CliResult r = Run("gedcom " + m_dir + " --out " + m_dir + "/Korvel.ged");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "13 persons, 4 families\n");
    EXPECT_EQ(r.out, "");
    std::ifstream in(m_dir + "/Korvel.ged", std::ios::binary);
    std::stringstream ged;
    ged << in.rdbuf();
    EXPECT_EQ(ged.str().compare(0, 7, "0 HEAD\n"), 0);
    EXPECT_NE(ged.str().find("1 NAME Zo\xC3\xAB /van den Be Visser/\n"), std::string::npos);
    EXPECT_NE(ged.str().find("0 @F4@ FAM\n"), std::string::npos);
}

TEST_F(GedcomCliTest, UsageErrors) {
    for (const std::string& args :
         {"gedcom " + m_dir, std::string("gedcom --out x.ged"), "gedcom " + m_dir + " --out",
          "gedcom " + m_dir + " --out a.ged --out b.ged", "gedcom " + m_dir + " x --out a.ged"}) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("gedcom DIR --out FILE.ged"), std::string::npos) << args;
    }
}

TEST_F(GedcomCliTest, FileThatCannotBeWritten) {
    const std::string out = m_dir + "/geen_map/Korvel.ged";
    const CliResult r = Run("gedcom " + m_dir + " --out " + out);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Er is iets misgegaan:\nKan " + out +
                         " niet schrijven: bestand of map bestaat niet\n");
}

TEST(GedcomCli, MissingTableEndsWithItsNumber) {
    korvelgen::FamilyOptions options;
    options.omitTable = "R";
    const std::string dir = WriteSmallFamily(RunningTestName("gedcom"), options);
    const CliResult r = RunCli("gedcom " + dir + " --out " + dir + "/Korvel.ged", dir + "/cli");
    EXPECT_EQ(r.status, 3);
}

}  // namespace
