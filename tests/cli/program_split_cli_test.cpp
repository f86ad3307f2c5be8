// stamkijker-cli loads no Qt for the engine and family commands, and hands the drawing commands
// to its companion stamkijker-cli-draw, which answers in its place.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "../data/small_family.h"
#include "cli_runner.h"
#include "korvelgen/family_builder.h"

namespace {

namespace fs = std::filesystem;

// Checks which libraries each command loads by running it under the dynamic loader's trace and
// searching that trace for library names. Engine and family commands must show no Qt library at
// all; drawing commands must show Qt Gui, which the companion process brings in, but neither
// Widgets nor PrintSupport. Further tests follow exit statuses and messages from the companion
// back to the caller, and the error given when the companion is absent. Each test works in a
// folder named after itself, with a subfolder for sample pictures.
class ProgramSplitCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = WriteSmallFamily(std::string("split_") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir + "/pics");
    }

    // The command with the dynamic loader's library trace (LD_DEBUG=libs) on stderr.
    CliResult RunTracingLibraries(const std::string& args) {
        // The variable is inherited by a process the command starts, so the companion's libraries
        // show up in the same trace. The trailing space separates it from the program's name,
        // since RunCli simply joins the texts.
        return RunCli(args, m_dir + "/traced", "LD_DEBUG=libs ");
    }

    std::string m_dir;
};

TEST_F(ProgramSplitCliTest, EngineAndFamilyCommandsLoadNoQt) {
    const std::string table = m_dir + "/KORVELP.DBF";
    const std::vector<std::string> pictures = korvelgen::WriteSamplePictures(m_dir + "/pics", 1);
    // The report goes to a .txt here, which must do without Qt; the same report as .pdf is among
    // the drawing commands below.
    for (const std::string& args :
         {"dbf info " + table, "dbf dump " + table + " --limit 1",
          "dbf find " + table + " --tag REFNO 1", "mdx tags " + m_dir + "/KORVELP.MDX",
          "person " + m_dir + " 1", "marriage " + m_dir + " 1", "subject " + m_dir + " 1 Vader",
          "album " + m_dir + " 1", "find " + m_dir + " Korvel",
          "gedcom " + m_dir + " --out " + m_dir + "/family.ged",
          "report parenteel " + m_dir + " 1 --out " + m_dir + "/parenteel.txt",
          "jpeg-comment get " + m_dir + "/pics/" + pictures.at(0), std::string("--version")}) {
        SCOPED_TRACE(args);
        const CliResult r = RunTracingLibraries(args);
        // A command that stopped early might not have reached the point of loading Qt, so success
        // is required first.
        EXPECT_EQ(r.status, 0) << r.err;
        // The trace is there (so its silence about Qt means something) and names no Qt library.
        EXPECT_NE(r.err.find("libc.so"), std::string::npos);
        // The bare prefix covers every Qt module and version.
        EXPECT_EQ(r.err.find("libQt"), std::string::npos);
    }
}

TEST_F(ProgramSplitCliTest, DrawingCommandsAnswerThroughTheCompanion) {
    const std::vector<std::string> pictures = korvelgen::WriteSamplePictures(m_dir + "/pics", 2);
    const std::string from = m_dir + "/pics/" + pictures.at(0);
    const std::string to = m_dir + "/pics/" + pictures.at(1);

    // The frame is drawn by the companion, which loads Qt Gui; the code page option goes along.
    const std::string frame = m_dir + "/frame.png";
    // The same picture arguments must survive the hand-over to the companion, with --oem standing
    // before the command's name.
    CliResult r = RunTracingLibraries("--oem 437 transition 5 50 " + from + " " + to +
                                      " --size 8x6 --out " + frame);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("libQt6Gui"), std::string::npos);
    EXPECT_TRUE(fs::exists(frame));

    // Its exit status and messages are the command's.
    r = RunCli("sheet " + m_dir + " 1", m_dir + "/run");
    EXPECT_EQ(r.status, 2);
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the message.
    EXPECT_EQ(r.err.rfind("sheet: --out FILE is required\nusage: stamkijker-cli", 0), 0u) << r.err;
    r = RunCli("sheet " + m_dir + "/geen 1 --out " + m_dir + "/x.png", m_dir + "/run");
    EXPECT_EQ(r.status, 1);
    // The refused number 200 brings up a usage text that starts at jpeg-comment, unlike the
    // general one expected for the wrong code page below.
    r = RunCli("transition 200 0 " + from + " " + to + " --size 8x6 --out " + frame,
               m_dir + "/run");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("usage: stamkijker-cli jpeg-comment", 0), 0u) << r.err;
    // A wrong code page is the general usage, as for every command.
    r = RunCli("--oem 852 sheet " + m_dir + " 1 --out " + m_dir + "/x.png", m_dir + "/run");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("usage: stamkijker-cli [--oem 850|437] COMMAND", 0), 0u) << r.err;
}

TEST_F(ProgramSplitCliTest, DrawingCommandsLoadQtGuiButNoWidgetsOrPrintSupport) {
    const std::vector<std::string> pictures = korvelgen::WriteSamplePictures(m_dir + "/pics", 2);
    const std::string from = m_dir + "/pics/" + pictures.at(0);
    const std::string to = m_dir + "/pics/" + pictures.at(1);
    // Each case ends its arguments with "--out " and has an output name of its own, so the
    // existence check cannot be met by the file of an earlier case. The site command makes a
    // folder, which fs::exists accepts as well.
    const struct {
        std::string args;
        std::string out;
    } cases[] = {
        {"sheet " + m_dir + " 1 --print --out ", m_dir + "/sheet.pdf"},
        {"sheet " + m_dir + " 1 --out ", m_dir + "/sheet.jpg"},
        {"sheet " + m_dir + " 1 --out ", m_dir + "/sheet.png"},
        {"report parenteel " + m_dir + " 1 --out ", m_dir + "/parenteel.pdf"},
        {"transition 5 50 " + from + " " + to + " --size 8x6 --out ", m_dir + "/frame.png"},
        {"site " + m_dir + " --out ", m_dir + "/web"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args + c.out);
        const CliResult r = RunTracingLibraries(c.args + c.out);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::exists(c.out));
        // Finding Qt Gui also proves that the trace reaches into the companion, so the two
        // absences below mean something.
        EXPECT_NE(r.err.find("libQt6Gui"), std::string::npos);
        EXPECT_EQ(r.err.find("libQt6Widgets"), std::string::npos);
        EXPECT_EQ(r.err.find("libQt6PrintSupport"), std::string::npos);
    }
}

TEST_F(ProgramSplitCliTest, MissingCompanionIsAFailureNamingIt) {
    // stamkijker-cli alone in a folder: the companion is looked for beside the program itself.
    const std::string alone = m_dir + "/alone";
    fs::create_directories(alone);
    // copy_file without options throws if the target exists, so the folder must not hold a copy
    // yet. It takes over the file's permissions, which keeps the copy executable.
    fs::copy_file(STAMKIJKER_CLI, alone + "/stamkijker-cli");
    // Written out here because RunCli starts the program at STAMKIJKER_CLI, which is not the lone
    // copy.
    const std::string cmd = alone + "/stamkijker-cli sheet " + m_dir + " 1 --out " + m_dir +
                            "/x.png >" + m_dir + "/alone.out 2>" + m_dir + "/alone.err";
    const int raw = std::system(cmd.c_str());
    // std::system returns a wait status; the exit code has to be taken out of it.
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    std::ifstream err(m_dir + "/alone.err");
    const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    // The whole output is compared, so the message must name the full path that was tried and
    // nothing may follow it.
    EXPECT_EQ(text, "Er is iets misgegaan:\nKan " + alone +
                        "/stamkijker-cli-draw niet starten: bestand of map bestaat niet\n");
    EXPECT_FALSE(fs::exists(m_dir + "/x.png"));
}

}  // namespace
