// Every file the commands write is written whole or not at all: a full disk (a file size limit
// on the child, without root), an engine halt mid-export and a kill -9 mid-export leave the old
// file byte for byte, and a failure says why in Dutch with status 1.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../data/small_family.h"
#include "cli_child.h"
#include "cli_runner.h"
#include "korvelgen/family_builder.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "oude inhoud die er moet blijven";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the folder holds besides the tables, their memos and indexes and the pictures: log-ins,
// temporaries, outputs.
std::vector<std::string> Leftovers(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if (ext == ".dbf" || ext == ".dbt" || ext == ".mdx" || name == "Fotos" ||
            name.rfind("cli.", 0) == 0) {
            continue;
        }
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct WriteCase {
    std::string args;  // after DIR
    std::string file;  // the --out file's name
    std::string head;  // how the finished file begins
};

const WriteCase kWrites[] = {
    {"gedcom DIR --out DIR/Korvel.ged", "Korvel.ged", "0 HEAD\n"},
    {"sheet DIR 1 --out DIR/blad.png", "blad.png", "\x89PNG"},
    {"sheet DIR 1 --out DIR/blad.jpg", "blad.jpg", "\xFF\xD8"},
    {"sheet DIR 1 --out DIR/blad.bmp", "blad.bmp", "BM"},
    {"sheet DIR 1 --print --out DIR/blad.pdf", "blad.pdf", "%PDF"},
};

std::string WithDir(std::string args, const std::string& dir) {
    for (std::size_t at; (at = args.find("DIR")) != std::string::npos;) args.replace(at, 3, dir);
    return args;
}

class WriteCliTest : public ::testing::Test {
  protected:
    void SetUp() override { m_dir = WriteSmallFamily(RunningTestName("writes")); }
    std::string m_dir;
};

// The old file was replaced by a cut one and the command said nothing (status 0).
TEST_F(WriteCliTest, AFullDiskFailsInDutchAndKeepsTheOldFileThenAWriteReplacesIt) {
    for (const WriteCase& c : kWrites) {
        SCOPED_TRACE(c.args);
        const std::string target = m_dir + "/" + c.file;
        std::ofstream(target, std::ios::binary) << kOld;
        // No file of the child may grow past 512 bytes; the limit's signal is ignored, so the
        // write fails with EFBIG as on a full disk.
        const CliResult full =
            RunCli(WithDir(c.args, m_dir), m_dir + "/cli", "ulimit -f 1; trap '' XFSZ; ");
        EXPECT_EQ(full.status, 1);
        const std::string message =
            "Er is iets misgegaan:\nKan " + target + " niet schrijven: het bestand is te groot\n";
        EXPECT_NE(full.err.find(message), std::string::npos) << full.err;
        EXPECT_EQ(Slurp(target), kOld);
        EXPECT_EQ(Leftovers(m_dir), std::vector<std::string>{c.file});

        const CliResult ok = RunCli(WithDir(c.args, m_dir), m_dir + "/cli");
        EXPECT_EQ(ok.status, 0) << ok.err;
        EXPECT_EQ(Slurp(target).rfind(c.head, 0), 0u);
        EXPECT_EQ(Leftovers(m_dir), std::vector<std::string>{c.file});
        fs::remove(target);
    }
}

TEST_F(WriteCliTest, AFolderOrDeviceIsNeverReplaced) {
    fs::create_directory(m_dir + "/map.ged");
    const CliResult folder =
        RunCli("gedcom " + m_dir + " --out " + m_dir + "/map.ged", m_dir + "/cli");
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err,
              "Er is iets misgegaan:\nKan " + m_dir + "/map.ged niet schrijven: het is een map\n");
    EXPECT_TRUE(fs::is_directory(m_dir + "/map.ged"));
    const CliResult device = RunCli("gedcom " + m_dir + " --out /dev/null", m_dir + "/cli");
    EXPECT_EQ(device.status, 1);
    EXPECT_EQ(device.err,
              "Er is iets misgegaan:\nKan /dev/null niet schrijven: geen gewoon bestand\n");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A memo file whose block size reads FF FF halts the engine at the first memo the export reads.
TEST_F(WriteCliTest, AnEngineHaltDuringTheExportKeepsTheOldFile) {
    {
        std::fstream memo(m_dir + "/KORVELP.dbt", std::ios::binary | std::ios::in | std::ios::out);
        memo.seekp(20);
        memo.write("\xFF\xFF", 2);
    }
    const std::string target = m_dir + "/Korvel.ged";
    std::ofstream(target, std::ios::binary) << kOld;
    const CliResult r = RunCli("gedcom " + m_dir + " --out " + target, m_dir + "/cli");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err.rfind("Program halted.\nError # 1003 (Invalid memo address)\n", 0), 0u)
        << r.err;
    EXPECT_EQ(Slurp(target), kOld);
    EXPECT_EQ(Leftovers(m_dir), std::vector<std::string>{"Korvel.ged"});
}

// The disk fills up in the middle of a large export, not at its last write.
TEST(WriteCliLarge, AFullDiskMidExportGivesTheFileAndTheReason) {
    const std::string dir = FreshFamilyFolder("family_" + RunningTestName("full_mid"));
    korvelgen::WriteFamily(dir, "KORVEL", korvelgen::MakeKorvelFamily(3000, 9000));
    const std::string target = dir + "/Korvel.ged";
    std::ofstream(target, std::ios::binary) << kOld;
    const CliResult r =
        RunCli("gedcom " + dir + " --out " + target, dir + "/cli", "ulimit -f 256; trap '' XFSZ; ");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Er is iets misgegaan:\nKan " + target +
                         " niet schrijven: het bestand is te groot\n");
    EXPECT_EQ(Slurp(target), kOld);
    for (const std::string& name : Leftovers(dir)) {
        EXPECT_FALSE(clitest::IsTemporaryOf(name, "Korvel.ged")) << name;
    }
}

// kill -9 while the export runs: the old export stays, and the next export clears the dead
// writer's temporary.
TEST(WriteCliKill, AKilledExportKeepsTheOldFileAndTheNextOneClearsUp) {
    const std::string dir = FreshFamilyFolder("family_" + RunningTestName("killed"));
    korvelgen::WriteFamily(dir, "KORVEL", korvelgen::MakeKorvelFamily(3000, 9000));
    const std::string target = dir + "/Korvel.ged";
    std::ofstream(target, std::ios::binary) << kOld;

    clitest::FolderWatch watch(dir);
    const pid_t pid = clitest::SpawnCli({"gedcom", dir, "--out", target}, dir + "/cli.log");
    ASSERT_TRUE(watch.WaitForCreated(
        [](const std::string& name) { return clitest::IsTemporaryOf(name, "Korvel.ged"); }));
    ::kill(pid, SIGKILL);
    const int status = clitest::WaitFor(pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Slurp(target), kOld);

    const CliResult again = RunCli("gedcom " + dir + " --out " + target, dir + "/cli");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Slurp(target).rfind("0 HEAD\n", 0), 0u);
    for (const std::string& name : Leftovers(dir)) {
        EXPECT_FALSE(clitest::IsTemporaryOf(name, "Korvel.ged")) << name;
    }
}

}  // namespace
