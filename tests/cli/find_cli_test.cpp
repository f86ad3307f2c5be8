// stamkijker-cli find: the persons of the "Zoek persoon" list as JSON lines.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "../data/find_family.h"
#include "cli_runner.h"

namespace {

// Searches a generated family with the find command and checks which persons come out, in what
// order and in what form. SetUp writes a new set of tables for each test, so a test may remove one
// without harming another. Search texts are put in single quotes because Run passes the line
// through a shell and the command takes its text as one argument. Finding nobody is a success
// without output, unlike an empty text, which is wrong usage.
class FindCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = FreshFamilyFolder(RunningTestName("cli"));
        korvelgen::WriteFamily(m_dir, "KORVEL", FindFamily());
    }
    CliResult Run(const std::string& args) { return RunCli(args, m_dir); }
    std::string m_dir;
};

TEST_F(FindCliTest, OneObjectPerMatchInListOrder) {
    // The text has neither the capitals nor the diaeresis of "Noëlle", and it runs first name, vv
    // and surname together, yet it finds her.
    const CliResult r = Run("find " + m_dir + " 'noelle van der meulen'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"refno\":4,\"voornaam\":\"Noëlle\",\"vv\":\"van der\",\"naam\":\"Meulen\","
              "\"geboren\":\"05-03-1880\",\"overleden\":\"7.9.1950\"}\n");
    EXPECT_EQ(r.err, "");

    // Every match, in the list's order; the text's UTF-8 letters reach the tables' text.
    const CliResult smit = Run("find " + m_dir + " 'Smit, Jan'");
    EXPECT_EQ(smit.status, 0);
    // Both parts match by their beginning: "Smit" also finds "Smits", and "Jan" also finds "Jan
    // Pieter" and "Janneke".
    EXPECT_EQ(smit.out,
              "{\"refno\":1,\"voornaam\":\"Jan\",\"vv\":\"\",\"naam\":\"Smit\",\"geboren\":"
              "\"01-02-1900\",\"overleden\":\"\"}\n"
              "{\"refno\":2,\"voornaam\":\"Jan Pieter\",\"vv\":\"\",\"naam\":\"Smit\",\"geboren\":"
              "\"ca. 1850\",\"overleden\":\"\"}\n"
              "{\"refno\":3,\"voornaam\":\"Janneke\",\"vv\":\"\",\"naam\":\"Smits\",\"geboren\":"
              "\"01-02-1900\",\"overleden\":\"\"}\n");
    EXPECT_NE(Run("find " + m_dir + " 'Zoë de Boër'").out.find("\"refno\":8,"), std::string::npos);
    // A number finds the person with that refno. The 12 characters compared include the comma, so
    // 130 would not pass for 13.
    EXPECT_EQ(Run("find " + m_dir + " 13").out.substr(0, 12), "{\"refno\":13,");
    EXPECT_EQ(Run("find --prefix KORVEL " + m_dir + " gross").out.substr(0, 12), "{\"refno\":13,");
}

TEST_F(FindCliTest, NoMatchIsNoOutputAndAnEmptyTextIsWrongUsage) {
    const CliResult none = Run("find " + m_dir + " xyz");
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "");
    // Blanks alone count as no text, and the unquoted a b arrives as two arguments where one is
    // expected.
    for (const std::string& args : {"find " + m_dir + " ''", "find " + m_dir + " '  '",
                                    "find " + m_dir, "find " + m_dir + " a b"}) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err.find("  find DIR TEXT [--prefix P]\n"), std::string::npos) << args;
    }
    // The table set opens as at start-up: a missing persons table ends with status 1.
    std::filesystem::remove(m_dir + "/KORVELP.dbf");
    EXPECT_EQ(Run("find " + m_dir + " Smit").status, 1);
}

}  // namespace
