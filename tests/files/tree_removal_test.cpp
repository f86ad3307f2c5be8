// A folder tree is removed whole, on any number of threads, without following links out of it.
#include "files/tree_removal.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "child_process.h"

namespace {

namespace fs = std::filesystem;

class TreeRemovalTest : public testing::Test {
  protected:
    void SetUp() override {
        base = fs::temp_directory_path() /
               ("tree_removal_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base);
    }
    void TearDown() override {
        fs::permissions(base, fs::perms::owner_all, fs::perm_options::add);
        std::error_code ignored;
        for (const auto& e : fs::recursive_directory_iterator(base, ignored)) {
            if (e.is_directory(ignored) && !e.is_symlink(ignored)) {
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
        fs::remove_all(base);
    }
    static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
    fs::path base;
};

// Many files in one folder (split among the threads), nested and empty folders, links.
TEST_F(TreeRemovalTest, RemovesATreeWholeOnAnyNumberOfThreadsAndKeepsWhatLinksPointTo) {
    for (const int threads : {0, 1, 4, 16}) {
        SCOPED_TRACE(threads);
        const fs::path tree = base / "site";
        const fs::path outside = base / "outside";
        fs::create_directories(tree / "personen");
        fs::create_directories(tree / "a" / "b" / "c");
        fs::create_directories(tree / "leeg");
        fs::create_directories(outside);
        Touch(outside / "keep.txt");
        for (int i = 0; i < 500; ++i) Touch(tree / "personen" / (std::to_string(i) + ".html"));
        Touch(tree / "a" / "b" / "c" / "diep.html");
        Touch(tree / ".stamkijker-website");
        fs::create_directory_symlink(outside, tree / "a" / "naar_buiten");
        fs::create_symlink(outside / "keep.txt", tree / "bestand_link");
        fs::create_symlink(base / "missing", tree / "kapotte_link");

        EXPECT_TRUE(files::RemoveTree(tree.string(), threads));
        EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
        EXPECT_TRUE(fs::exists(outside / "keep.txt"));
        fs::remove_all(outside);
    }
}

TEST_F(TreeRemovalTest, MissingPathIsNoErrorAndAFileIsRemoved) {
    EXPECT_TRUE(files::RemoveTree((base / "nothing").string(), 4));
    Touch(base / "file");
    EXPECT_TRUE(files::RemoveTree((base / "file").string(), 4));
    EXPECT_FALSE(fs::exists(base / "file"));
}

// A folder that cannot be emptied: false, and what could be removed is gone. Root may remove
// files from any folder, whatever its permissions: as root the removal runs in a child that has
// become an unprivileged user ("nobody"), who owns the tree.
TEST_F(TreeRemovalTest, WhatCannotBeRemovedIsReportedAndTheRestIsGone) {
    const fs::path tree = base / "site";
    fs::create_directories(tree / "vast");
    fs::create_directories(tree / "los");
    Touch(tree / "vast" / "blijft.html");
    for (int i = 0; i < 200; ++i) Touch(tree / "los" / (std::to_string(i) + ".html"));
    fs::permissions(tree / "vast", fs::perms::owner_read | fs::perms::owner_exec);

    const int status = filestest::RunInChild([&] {
        if (::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            bool owned = ::chown(base.c_str(), kNobody, kNobody) == 0;
            for (const auto& e : fs::recursive_directory_iterator(base)) {
                owned = owned && ::lchown(e.path().c_str(), kNobody, kNobody) == 0;
            }
            if (!owned || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return 90;
        }
        return files::RemoveTree(tree.string(), 4) ? 1 : 0;
    });
    // 0: the removal said it failed; 1: it claimed success; 90: could not become nobody.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(tree / "vast" / "blijft.html"));
    EXPECT_FALSE(fs::exists(tree / "los"));
}

}  // namespace
