// The semaphore file between real programs: log-in counts, concurrent opening and closing, and
// a program that dies while it has the index open.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "dbf/engine_error.h"
#include "dbf/mdx_index.h"
#include "dbf/platform_locale.h"
#include "dbf/work_areas.h"
#include "mdx_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A peer program with pipes to its stdin and from its stdout.
struct Peer {
    pid_t pid = -1;
    int in = -1;   // we write here
    int out = -1;  // we read here

    static Peer Start(const std::vector<std::string>& args) {
        int toChild[2], fromChild[2];
        EXPECT_EQ(pipe(toChild), 0);
        EXPECT_EQ(pipe(fromChild), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        std::vector<char*> argv;
        std::string program = STAMKIJKER_SEMAPHORE_PEER;
        argv.push_back(program.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        Peer p;
        EXPECT_EQ(posix_spawn(&p.pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        p.in = toChild[1];
        p.out = fromChild[0];
        return p;
    }

    std::string ReadLine() {
        std::string line;
        char c;
        while (read(out, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    void Send(const char* text) { EXPECT_GT(write(in, text, strlen(text)), 0); }

    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        close(in);
        close(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

class SemaphoreFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dbf::EngineStartup(dbf::LocaleFromName("C"));
        dbf::SetRaiseOnError(true);
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_dir = fs::path(::testing::TempDir() + "/semaphore_" + name).lexically_normal().string();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        const std::vector<IndexedRecord> records = MakeIndexedRecords(50, 9);
        korvelgen::DbfWriter table = IndexedTable(records);
        korvelgen::WriteFile(m_dir + "/T.DBF", table.Bytes());
        korvelgen::WriteFile(m_dir + "/T.MDX", korvelgen::BuildMdx(table, IndexedTags(records)));
        m_table = m_dir + "/T.DBF";
        m_semaphore = m_dir + "/T.@S@";
    }
    void TearDown() override { dbf::CloseAllAreas(); }

    std::vector<uint8_t> Record() {
        std::ifstream in(m_semaphore, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    void OpenHere() {
        dbf::Select(1);
        dbf::USE(m_table);
        ASSERT_TRUE(dbf::SetIndexTo(""));
    }

    std::string m_dir, m_table, m_semaphore;
};

TEST_F(SemaphoreFileTest, CreatedAtFirstLoginDeletedAtLastLogout) {
    OpenHere();
    EXPECT_EQ(Record(), (std::vector<uint8_t>{1, 0, 0, 0}));
    Peer peer = Peer::Start({m_table, "hold"});
    ASSERT_EQ(peer.ReadLine(), "open");
    EXPECT_EQ(Record(), (std::vector<uint8_t>{2, 0, 0, 0}));
    peer.Send("close\n");
    EXPECT_EQ(peer.Wait(), 0);
    EXPECT_EQ(Record(), (std::vector<uint8_t>{1, 0, 0, 0}));
    dbf::USE("");
    EXPECT_FALSE(fs::exists(m_semaphore));
}

// Two programs (here two work areas) naming the table in another letter case share the one
// semaphore file named after the table as it is on disk.
TEST_F(SemaphoreFileTest, OneSemaphoreFileWhateverTheCaseOfTheTableName) {
    dbf::Select(1);
    dbf::USE(m_dir + "/t.dbf ALIAS LOWER");
    ASSERT_TRUE(dbf::SetIndexTo(""));
    dbf::Select(2);
    dbf::USE(m_dir + "/T.dbf ALIAS UPPER");
    ASSERT_TRUE(dbf::SetIndexTo(""));
    EXPECT_EQ(Record(), (std::vector<uint8_t>{2, 0, 0, 0}));
    EXPECT_FALSE(fs::exists(m_dir + "/t.@S@"));
    dbf::CloseAllAreas();
    EXPECT_FALSE(fs::exists(m_semaphore));
}

// A program that ends through exit() from somewhere else (Qt does when the display connection
// breaks) still logs out: the last one out deletes the file, another one's count stays.
TEST_F(SemaphoreFileTest, AnExitFromAnywhereLogsOut) {
    Peer alone = Peer::Start({m_table, "exit"});
    EXPECT_EQ(alone.Wait(), 1);
    EXPECT_FALSE(fs::exists(m_semaphore));

    OpenHere();
    Peer beside = Peer::Start({m_table, "exit"});
    EXPECT_EQ(beside.Wait(), 1);
    EXPECT_EQ(Record(), (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST_F(SemaphoreFileTest, ExclusiveUseMakesNoSemaphoreFile) {
    dbf::USE(m_table + " EXCLUSIVE");
    ASSERT_TRUE(dbf::SetIndexTo(""));
    EXPECT_FALSE(fs::exists(m_semaphore));
}

TEST_F(SemaphoreFileTest, ConcurrentOpeningAndClosingLosesNoCount) {
    OpenHere();
    Peer a = Peer::Start({m_table, "cycle", "1000"});
    Peer b = Peer::Start({m_table, "cycle", "1000"});
    // Meanwhile this program walks the index in read sections of its own.
    for (int i = 0; i < 200; ++i) {
        for (dbf::GoTop(); !dbf::dEOF(); dbf::SKIP(1)) {
        }
    }
    EXPECT_EQ(a.Wait(), 0);
    EXPECT_EQ(b.Wait(), 0);
    EXPECT_EQ(Record(), (std::vector<uint8_t>{1, 0, 0, 0}));
    dbf::USE("");
    EXPECT_FALSE(fs::exists(m_semaphore));

    // Without this program holding it, the file comes and goes and is gone at the end.
    Peer c = Peer::Start({m_table, "cycle", "1000"});
    Peer d = Peer::Start({m_table, "cycle", "1000"});
    EXPECT_EQ(c.Wait(), 0);
    EXPECT_EQ(d.Wait(), 0);
    EXPECT_FALSE(fs::exists(m_semaphore));
}

TEST_F(SemaphoreFileTest, AKilledProgramLeavesItsCount) {
    OpenHere();
    Peer peer = Peer::Start({m_table, "hold"});
    ASSERT_EQ(peer.ReadLine(), "open");
    kill(peer.pid, SIGKILL);
    peer.Wait();
    EXPECT_EQ(Record(), (std::vector<uint8_t>{2, 0, 0, 0}));
    dbf::USE("");
    EXPECT_EQ(Record(), (std::vector<uint8_t>{1, 0, 0, 0}));
}

}  // namespace
