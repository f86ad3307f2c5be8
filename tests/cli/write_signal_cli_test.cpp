// A termination signal ends a command that writes a file, not only one that prints: the status
// is the signal's, the tables are closed (no log-in left), the old file stays and no temporary
// is left behind.
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include <gtest/gtest.h>

#include "../data/small_family.h"
#include "cli_child.h"
#include "korvelgen/family_builder.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "oude inhoud";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool EndsWith(const std::string& name, const std::string& end) { return name.ends_with(end); }

class WriteSignalCliTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // SIGQUIT's default action writes a core file: none for these tests.
        rlimit core{};
        ASSERT_EQ(::getrlimit(RLIMIT_CORE, &core), 0);
        core.rlim_cur = 0;
        ASSERT_EQ(::setrlimit(RLIMIT_CORE, &core), 0);
    }
    void SetUp() override {
        m_dir = FreshFamilyFolder("family_" + RunningTestName("write_signals"));
        // Large enough that reading the family for an export takes a while.
        korvelgen::WriteFamily(m_dir, "KORVEL", korvelgen::MakeKorvelFamily(3000, 9000));
    }

    // Runs `args` (writing `file` in the family's folder) and sends `signal` once a file that
    // `reached` accepts is created; checks how the command ended.
    void SignalWhen(const std::vector<std::string>& args, const std::string& file, int signal,
                    const std::function<bool(const std::string&)>& reached) {
        const std::string target = m_dir + "/" + file;
        std::ofstream(target, std::ios::binary) << kOld;
        clitest::FolderWatch watch(m_dir);
        const pid_t pid = clitest::SpawnCli(args, m_dir + "/cli.log");
        ASSERT_TRUE(watch.WaitForCreated(reached)) << Slurp(m_dir + "/cli.log");
        ASSERT_EQ(::kill(pid, signal), 0);
        const int status = clitest::WaitFor(pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << status << "\n" << Slurp(m_dir + "/cli.log");
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(Slurp(target), kOld);
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(clitest::IsTemporaryOf(name, file)) << name;
            EXPECT_FALSE(EndsWith(name, ".@S@")) << name << " (a log-in left)";
        }
    }

    std::string m_dir;
};

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The export is under way once its temporary exists; it reads the family before it writes.
TEST_F(WriteSignalCliTest, ASignalEndsTheExportMidWay) {
    for (const int signal : kSignals) {
        SCOPED_TRACE(signal);
        SignalWhen(
            {"gedcom", m_dir, "--out", m_dir + "/Korvel.ged"}, "Korvel.ged", signal,
            [](const std::string& name) { return clitest::IsTemporaryOf(name, "Korvel.ged"); });
    }
}

// The sheet commands are under way once the tables are open (their first log-in); the signal
// then comes during the build, the layout or the writing, and each ends the command.
TEST_F(WriteSignalCliTest, ASignalEndsTheSheetPicturesAndPdf) {
    const struct {
        std::vector<std::string> tail;
        std::string file;
    } commands[] = {
        {{"--out", "blad.png", "--width", "16384"}, "blad.png"},
        {{"--out", "blad.jpg"}, "blad.jpg"},
        {{"--print", "--out", "blad.pdf"}, "blad.pdf"},
    };
    for (const auto& c : commands) {
        for (const int signal : kSignals) {
            SCOPED_TRACE(c.file + " " + std::to_string(signal));
            std::vector<std::string> args = {"sheet", m_dir, "1"};
            for (const std::string& a : c.tail) args.push_back(a == c.file ? m_dir + "/" + a : a);
            SignalWhen(args, c.file, signal,
                       [](const std::string& name) { return EndsWith(name, ".@S@"); });
        }
    }
}

}  // namespace
