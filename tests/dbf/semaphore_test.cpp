// The semaphore file between real programs: log-in counts, concurrent opening and closing, and
// a program that dies while it has the index open.
#include <filesystem>
#include <fstream>
#include <functional>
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

    // The 4-byte record at the start of the semaphore file.
    std::vector<uint8_t> Record() {
        std::vector<uint8_t> bytes = FileBytes();
        bytes.resize(std::min<std::size_t>(bytes.size(), 4));
        return bytes;
    }
    std::vector<uint8_t> FileBytes() {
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

// The log-in of a killed program is dropped by the next log-in or log-out, whoever makes it:
// the living are counted, and the last of them out deletes the file.
TEST_F(SemaphoreFileTest, LogInsOfKilledProgramsAreDropped) {
    OpenHere();
    Peer peer = Peer::Start({m_table, "hold"});
    ASSERT_EQ(peer.ReadLine(), "open");
    kill(peer.pid, SIGKILL);
    peer.Wait();
    EXPECT_EQ(Record(), (std::vector<uint8_t>{2, 0, 0, 0}));  // nobody has looked yet
    dbf::USE("");
    EXPECT_FALSE(fs::exists(m_semaphore));

    // Killed ones among living ones: only the dead are dropped, whether this program logs in
    // after the kill or was in before it.
    Peer living = Peer::Start({m_table, "hold"});
    ASSERT_EQ(living.ReadLine(), "open");
    std::vector<Peer> killed;
    for (int i = 0; i < 3; ++i) {
        killed.push_back(Peer::Start({m_table, "hold"}));
        ASSERT_EQ(killed.back().ReadLine(), "open");
    }
    EXPECT_EQ(Record(), (std::vector<uint8_t>{4, 0, 0, 0}));
    kill(killed[0].pid, SIGKILL);
    killed[0].Wait();
    OpenHere();
    EXPECT_EQ(Record(), (std::vector<uint8_t>{4, 0, 0, 0}));  // living, two peers, this one
    for (std::size_t i = 1; i < killed.size(); ++i) {
        kill(killed[i].pid, SIGKILL);
        killed[i].Wait();
    }
    living.Send("close\n");
    EXPECT_EQ(living.Wait(), 0);
    EXPECT_EQ(Record(), (std::vector<uint8_t>{1, 0, 0, 0}));
    dbf::USE("");
    EXPECT_FALSE(fs::exists(m_semaphore));
}

// A program killed inside a read section is no longer counted as a reader either (a writer
// would wait for it in vain); a living reader stays counted.
TEST_F(SemaphoreFileTest, AKilledReaderIsNoLongerCounted) {
    OpenHere();
    Peer killed = Peer::Start({m_table, "read"});
    ASSERT_EQ(killed.ReadLine(), "open");
    Peer living = Peer::Start({m_table, "read"});
    ASSERT_EQ(living.ReadLine(), "open");
    EXPECT_EQ(Record(), (std::vector<uint8_t>{3, 2, 0, 0}));
    kill(killed.pid, SIGKILL);
    killed.Wait();
    dbf::Select(2);
    dbf::USE(m_table + " ALIAS SECOND");
    ASSERT_TRUE(dbf::SetIndexTo(""));
    EXPECT_EQ(Record(), (std::vector<uint8_t>{3, 1, 0, 0}));
    // Sections of this program still count once each.
    dbf::ReadBracket(true);
    EXPECT_EQ(Record(), (std::vector<uint8_t>{3, 2, 0, 0}));
    dbf::ReadBracket(false);
    living.Send("close\n");
    EXPECT_EQ(living.Wait(), 0);
    EXPECT_EQ(Record(), (std::vector<uint8_t>{2, 0, 0, 0}));
    dbf::CloseAllAreas();
    EXPECT_FALSE(fs::exists(m_semaphore));
}

// A dBASE program's log-in has no slot: dropping the dead never drops it.
TEST_F(SemaphoreFileTest, ADbaseProgramsLogInStaysCounted) {
    korvelgen::WriteFile(m_semaphore, {1, 0, 3, 0});
    Peer peer = Peer::Start({m_table, "hold"});
    ASSERT_EQ(peer.ReadLine(), "open");
    kill(peer.pid, SIGKILL);
    peer.Wait();
    OpenHere();
    EXPECT_EQ(Record(), (std::vector<uint8_t>{2, 0, 3, 0}));
    dbf::USE("");
    EXPECT_EQ(Record(), (std::vector<uint8_t>{1, 0, 3, 0}));  // the dBASE program is still in
}

// The 8-bit user count stays at 255 instead of wrapping to 0, and only a log-out that reads 1
// deletes the file.
TEST_F(SemaphoreFileTest, UserCountNeverWraps) {
    korvelgen::WriteFile(m_semaphore, {254, 0, 0, 0});
    OpenHere();
    EXPECT_EQ(Record(), (std::vector<uint8_t>{255, 0, 0, 0}));
    dbf::Select(2);
    dbf::USE(m_table + " ALIAS SECOND");
    ASSERT_TRUE(dbf::SetIndexTo(""));
    EXPECT_EQ(Record(), (std::vector<uint8_t>{255, 0, 0, 0}));
    dbf::USE("");
    EXPECT_EQ(Record(), (std::vector<uint8_t>{254, 0, 0, 0}));
    dbf::Select(1);
    dbf::USE("");
    EXPECT_EQ(Record(), (std::vector<uint8_t>{253, 0, 0, 0}));

    // A count of 0 read at a log-out (a file emptied by hand) leaves the file.
    OpenHere();
    std::vector<uint8_t> bytes = FileBytes();
    bytes[0] = 0;
    korvelgen::WriteFile(m_semaphore, bytes);
    dbf::USE("");
    EXPECT_EQ(Record(), (std::vector<uint8_t>{0, 0, 0, 0}));
}

// A semaphore file that is a symbolic link, or no regular file, is never opened for writing:
// the index goes without it, and what the link names stays as it was.
TEST_F(SemaphoreFileTest, LinksAndOtherFilesAreNeverWritten) {
    const std::string outside = m_dir + "/outside";
    const std::vector<uint8_t> users = {7, 7, 7, 7, 7};
    korvelgen::WriteFile(outside, users);
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"link to a file", [&] { fs::create_symlink(outside, m_semaphore); }},
        {"dangling link", [&] { fs::create_symlink(m_dir + "/nowhere", m_semaphore); }},
        {"link to a folder", [&] { fs::create_directory_symlink(m_dir, m_semaphore); }},
        {"folder", [&] { fs::create_directory(m_semaphore); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        OpenHere();
        EXPECT_TRUE(dbf::SelectedArea()->IndexUnguarded());
        EXPECT_FALSE(dbf::SelectedArea()->Semaphore());
        for (dbf::GoTop(); !dbf::dEOF(); dbf::SKIP(1)) {
        }
        dbf::USE("");
        std::ifstream in(outside, std::ios::binary);
        EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), users);
        EXPECT_FALSE(fs::exists(m_dir + "/nowhere"));
        EXPECT_TRUE(fs::symlink_status(m_semaphore).type() != fs::file_type::not_found);
        fs::remove(m_semaphore);
    }
}

}  // namespace
