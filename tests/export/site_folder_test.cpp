// The site goes only into a new, empty or earlier site folder, and in whole or not at all.
#include "export/site_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class SiteFolderTest : public testing::Test {
  protected:
    // The folder's name holds the process number and the test's name, so tests running side by
    // side do not meet. Leftovers are cleared first. The target itself is not made, so each test
    // chooses what SiteFolder finds there.
    void SetUp() override {
        base = fs::temp_directory_path() /
               ("site_folder_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base);
        target = (base / "site").string();
    }
    void TearDown() override { fs::remove_all(base); }
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Only the target (if any) beside it: no temporary folder left.
    int EntriesBeside() const {
        // Counts what lies directly in base. After a commit that must be 1, the target: a work
        // folder or old copy left behind makes it more.
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(base)) ++n;
        return n;
    }
    fs::path base;
    std::string target;
};

TEST_F(SiteFolderTest, NewFolderGetsTheFilesAndTheMarker) {
    site::SiteFolder folder(target);
    folder.MakeFolder("personen");
    folder.WriteFile("personen/1.html", "een");
    EXPECT_FALSE(fs::exists(target));  // nothing there until the commit
    folder.Commit();
    EXPECT_EQ(Slurp(fs::path(target) / "personen/1.html"), "een");
    // The test writes no marker itself; SiteFolder adds it.
    EXPECT_TRUE(fs::exists(fs::path(target) / site::kSiteMarker));
    EXPECT_EQ(EntriesBeside(), 1);
}

TEST_F(SiteFolderTest, EarlierSiteIsReplacedWhole) {
    // The first pass makes a site and the second replaces it. Each writes a file of its own name,
    // so a merge of the two would leave oud.html standing.
    for (const char* text : {"oud", "nieuw"}) {
        // The trailing slash must mean the same folder; the checks below read it without one.
        site::SiteFolder folder(target + "/");
        folder.WriteFile(std::string(text) + ".html", text);
        folder.Commit();
    }
    EXPECT_FALSE(fs::exists(fs::path(target) / "oud.html"));
    EXPECT_EQ(Slurp(fs::path(target) / "nieuw.html"), "nieuw");
    EXPECT_EQ(EntriesBeside(), 1);
}

TEST_F(SiteFolderTest, EarlierSiteIsReplacedInTwoStepsWithoutAnExchangingRename) {
    for (const char* text : {"oud", "nieuw"}) {
        site::SiteFolder folder(target);
        // Must be set before Commit, where the swap takes place. It forces the path for systems
        // that cannot exchange two folders in one rename, with the same result expected.
        folder.UseTwoStepSwapForTests();
        folder.WriteFile(std::string(text) + ".html", text);
        folder.Commit();
    }
    EXPECT_FALSE(fs::exists(fs::path(target) / "oud.html"));
    EXPECT_EQ(Slurp(fs::path(target) / "nieuw.html"), "nieuw");
    EXPECT_EQ(EntriesBeside(), 1);
}

TEST_F(SiteFolderTest, EmptyFolderIsTaken) {
    // An existing folder is accepted as long as nothing is in it; the next test shows that one
    // file is enough for a refusal.
    fs::create_directory(target);
    site::SiteFolder folder(target);
    folder.WriteFile("index.html", "x");
    folder.Commit();
    EXPECT_EQ(Slurp(fs::path(target) / "index.html"), "x");
}

TEST_F(SiteFolderTest, ForeignFolderOrFileIsRefusedAndLeftAlone) {
    fs::create_directory(target);
    std::ofstream(fs::path(target) / "belangrijk.doc") << "van de gebruiker";
    // The refusal comes from the constructor, before anything can be written. The braces matter:
    // with round brackets the statement would declare a new variable named target instead of
    // making a SiteFolder from it.
    EXPECT_THROW(site::SiteFolder{target}, site::SiteError);
    EXPECT_EQ(Slurp(fs::path(target) / "belangrijk.doc"), "van de gebruiker");

    const std::string file = (base / "bestand").string();
    std::ofstream(file) << "tekst";
    EXPECT_THROW(site::SiteFolder{file}, site::SiteError);
    EXPECT_EQ(Slurp(file), "tekst");
    // The folder and the file made by this test and nothing more, so a refused target leaves no
    // work folder either.
    EXPECT_EQ(EntriesBeside(), 2);
}

// The second site is begun over a finished one and goes out of scope without Commit. Its new
// index.html must then be gone with its work folder, and the old text still in place.
TEST_F(SiteFolderTest, UnfinishedSiteLeavesTheOldOneAsItWas) {
    {
        site::SiteFolder folder(target);
        folder.WriteFile("index.html", "oud");
        folder.Commit();
    }
    {
        site::SiteFolder folder(target);
        folder.WriteFile("index.html", "nieuw");
        // A failed write: a folder that was never made.
        EXPECT_THROW(folder.WriteFile("ontbreekt/1.html", "x"), site::SiteError);
    }  // not committed
    EXPECT_EQ(Slurp(fs::path(target) / "index.html"), "oud");
    EXPECT_EQ(EntriesBeside(), 1);
}

}  // namespace
