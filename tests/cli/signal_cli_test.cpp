// stamkijker-cli ends cleanly when its output pipe closes or it is told to stop: its tables are
// closed, so it leaves no log-in in the semaphore file, and its status is the signal's.
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "korvelgen/persons_table.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The CLI with its stdout on a pipe that the test reads.
struct RunningCli {
    pid_t pid = -1;
    int out = -1;

    explicit RunningCli(const std::vector<std::string>& args) {
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::string program = STAMKIJKER_CLI;
        std::vector<std::string> copy = args;
        std::vector<char*> argv{program.data()};
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        out = pipeFds[0];
    }

    std::string ReadLine() {
        std::string line;
        char c;
        while (::read(out, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    // The raw wait status.
    int Wait() {
        if (out >= 0) ::close(out);
        out = -1;
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
};

class SignalCliTest : public ::testing::Test {
  protected:
    // ctest runs each case as its own process, side by side: every case has its own folder, so
    // one case never sees the other's log-in.
    void SetUp() override {
        m_dir = fs::path(::testing::TempDir() + "/cli_signals_" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name())
                    .lexically_normal()
                    .string();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // Far more output than a pipe holds.
        korvelgen::WritePersonsTable(m_dir, korvelgen::MakePersonsTable(3000, 5));
    }

    std::vector<std::string> Dump() const {
        return {"dbf", "dump", m_dir + "/KORVELP.dbf", "--tag", "NAAM"};
    }

    bool LoggedInSomewhere() const { return fs::exists(m_dir + "/KORVELP.@S@"); }

    std::string m_dir;
};

// `stamkijker-cli dbf dump ... | head -1`: the reader goes away after one line.
TEST_F(SignalCliTest, ClosedOutputPipeEndsTheWalkAndLogsOut) {
    RunningCli cli(Dump());
    EXPECT_EQ(cli.ReadLine().rfind("{\"recno\":", 0), 0u);
    const int status = cli.Wait();  // closes the reading end first
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGPIPE);
    EXPECT_FALSE(LoggedInSomewhere());
}

// Ctrl-C, a polite kill, the user logging out (hang-up) or Ctrl-\ during a walk.
TEST_F(SignalCliTest, InterruptOrTerminateDuringAWalkLogsOut) {
    // SIGQUIT's default action writes a core file: none for this test.
    rlimit core{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &core), 0);
    core.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &core), 0);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(signal);
        RunningCli cli(Dump());
        // The first line is out: the table and its index are open, the walk is under way (or
        // waits for the reader).
        EXPECT_EQ(cli.ReadLine().rfind("{\"recno\":", 0), 0u);
        ASSERT_EQ(::kill(cli.pid, signal), 0);
        int status = 0;
        ::waitpid(cli.pid, &status, 0);
        ::close(cli.out);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_FALSE(LoggedInSomewhere());
    }
}

}  // namespace
