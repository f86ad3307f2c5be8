// stamkijker-cli site: the family web site written by the drawing program, its count line, its
// pictures, its refusals and its usage.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "../data/small_family.h"
#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;

// Gives each test the small family on disk, with the site written inside the same folder. Read
// returns an empty string for a file that cannot be opened, so a missing page shows up as a failed
// text check.
class SiteCliTest : public ::testing::Test {
  protected:
    void SetUp() override { m_dir = WriteSmallFamily(RunningTestName("site")); }
    CliResult Run(const std::string& args) { return RunCli(args, m_dir + "/cli"); }
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string m_dir;
};

TEST_F(SiteCliTest, WritesEveryPersonAndCounts) {
    const std::string out = m_dir + "/web";
    const CliResult r = Run("site " + m_dir + " --out " + out + " --levenden volledig");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("13 personen, 0 foto's\n"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(out + "/index.html"));
    int pages = 0;
    // Only the number of entries matters: with one page for each person it has to equal the 13 on
    // stderr.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(out + "/personen")) ++pages;
    EXPECT_EQ(pages, 13);
    EXPECT_NE(Read(out + "/index.html").find("Genealogie van de Familie Korvel"),
              std::string::npos);
    // Written again over its own earlier site.
    EXPECT_EQ(Run("site " + m_dir + " --out " + out + " --startpersoon 2").status, 0);
    // The second run changed only the start person and the privacy option, so this link shows that
    // the index was really rewritten and not left from the first run.
    EXPECT_NE(Read(out + "/index.html").find("href=\"personen/2.html\""), std::string::npos);
}

TEST_F(SiteCliTest, PhotosBecomeThumbnailsAndABrokenOneIsNamed) {
    // The small family's album names Fotos/a.jpg; a JPEG that is no picture is left out.
    fs::create_directories(m_dir + "/Fotos");
    // FF D8 is the marker that opens a JPEG, so the file looks right by name and first bytes and
    // fails only when it is decoded.
    std::ofstream(m_dir + "/Fotos/a.jpg") << "\xFF\xD8 geen foto";
    const std::string out = m_dir + "/web";
    const CliResult r = Run("site " + m_dir + " --out " + out);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("a.jpg"), std::string::npos) << r.err;
    // A picture that cannot be read costs only itself: the site is still written with status 0,
    // and the picture is not counted.
    EXPECT_NE(r.err.find(" personen, 0 foto's\n"), std::string::npos) << r.err;
}

// A folder holding somebody else's file is refused, whereas the first test may write over its own
// earlier site. Being non-empty is therefore not the whole reason for a refusal.
TEST_F(SiteCliTest, ForeignFolderIsRefusedUntouched) {
    const std::string out = m_dir + "/eigen";
    fs::create_directories(out);
    std::ofstream(out + "/brief.txt") << "van mij";
    const CliResult r = Run("site " + m_dir + " --out " + out);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Er is iets misgegaan:\nDe map " + out + " is niet leeg", 0), 0u)
        << r.err;
    EXPECT_EQ(Read(out + "/brief.txt"), "van mij");
}

TEST_F(SiteCliTest, UsageErrors) {
    // The explicit std::string matters: a bare literal beside the concatenated strings would keep
    // the list from deducing one element type. The last case shows that a repeated --out is an
    // error and does not let the later one win.
    for (const std::string& args :
         {"site " + m_dir, std::string("site --out x"), "site " + m_dir + " --out",
          "site " + m_dir + " --out a --levenden soms", "site " + m_dir + " --out a --fotos 2",
          "site " + m_dir + " --out a --startpersoon 0", "site " + m_dir + " --out a --out b"}) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("site DIR --out FOLDER"), std::string::npos) << args;
    }
}

TEST_F(SiteCliTest, UnknownStartPersonFails) {
    const CliResult r = Run("site " + m_dir + " --out " + m_dir + "/web --startpersoon 999");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Er is iets misgegaan:\nPersoon 999 bestaat niet\n");
    // The person has to be looked up before the output folder is created, or a failed run would
    // leave an empty site behind.
    EXPECT_FALSE(fs::exists(m_dir + "/web"));
}

}  // namespace
