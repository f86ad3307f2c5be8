// A file replaced whole or not at all: a full disk (a file size limit), a kill -9 mid-write, a
// failure at each step of the commit, and the ends that skip destructors all leave the old file
// byte for byte and, except for the killed writer, no temporary.
#include "files/replacing_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "files/replacing_stream.h"

namespace {

namespace fs = std::filesystem;
using files::FileWriteError;
using files::ReplacingFile;
using files::ReplacingStream;
using filestest::RunInChild;

// Gives each test an empty folder of its own, named after the test. Names() lists everything in
// it, so a temporary that a writer leaves behind shows up as an extra name.
class ReplacingFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = fs::path(::testing::TempDir()) /
                ("replacing_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed may have left this folder behind; its old files would upset the
        // exact lists and counts taken from Names().
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        // A folder without owner write permission cannot be emptied, so the rights are added back
        // first. The error code keeps a failed cleanup from throwing.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_dir, ignored);
    }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    // Replaces any earlier content. The stream is a temporary object, so the bytes are flushed and
    // the file is closed when the statement ends.
    void Spit(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, so a lost file fails the comparison
    // with its expected text.
    std::string Slurp(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Directory order is unspecified, hence the sort. Links and temporaries are listed too, but
    // subfolders are not entered.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
};

const std::string kOld = "[HoofdForm]\nFormVersion=1\nNormPos=10,10,800,600\n";

TEST_F(ReplacingFileTest, CommitReplacesTheFileAndKeepsItsPermissions) {
    Spit("a.ini", kOld);
    // 0640 differs from the 0600 that mkstemp gives and from the 0644 of a new file under umask
    // 022, so under that umask the mode must come from the old file.
    fs::permissions(Path("a.ini"), fs::perms(0640));
    {
        ReplacingFile out(Path("a.ini"));
        out.Write("nieuw\n");
        // Until the commit the old file is all there is under its name.
        EXPECT_EQ(Slurp("a.ini"), kOld);
        // A rename is atomic only within one file system, so the temporary has to sit in the
        // folder of its target.
        EXPECT_EQ(fs::path(out.TemporaryPath()).parent_path(), m_dir);
        out.Commit();
    }
    EXPECT_EQ(Slurp("a.ini"), "nieuw\n");
    EXPECT_EQ(static_cast<unsigned>(fs::status(Path("a.ini")).permissions()), 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"a.ini"});
}

TEST_F(ReplacingFileTest, ANewFileGetsThePermissionsTheUmaskAllows) {
    // A new file asks for 0666, and 0666 without the bits of 027 is 0640. The umask belongs to the
    // whole process, so the old one is put back before the checks.
    const mode_t old = ::umask(027);
    {
        ReplacingFile out(Path("nieuw.ged"));
        out.Write("0 HEAD\n");
        out.Commit();
    }
    ::umask(old);
    EXPECT_EQ(Slurp("nieuw.ged"), "0 HEAD\n");
    EXPECT_EQ(static_cast<unsigned>(fs::status(Path("nieuw.ged")).permissions()), 0640u);
}

TEST_F(ReplacingFileTest, ASymbolicLinkStaysALinkToTheReplacedFile) {
    Spit("echt.ini", kOld);
    // The link's target is relative and is resolved from the folder of the link, not from the
    // working directory.
    fs::create_symlink("echt.ini", m_dir / "link.ini");
    ReplacingFile out(Path("link.ini"));
    out.Write("via link");
    out.Commit();
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.ini"));
    EXPECT_EQ(Slurp("echt.ini"), "via link");
    // The outer parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(Names(), (std::vector<std::string>{"echt.ini", "link.ini"}));
}

TEST_F(ReplacingFileTest, WithoutCommitNothingChangesAndNoTemporaryStays) {
    Spit("a.ini", kOld);
    {
        ReplacingFile dropped(Path("a.ini"));
        dropped.Write("half");
    }
    {
        // The first writer is ended by its destructor alone; this one is discarded explicitly, and
        // its destructor still runs afterwards.
        ReplacingFile discarded(Path("a.ini"));
        discarded.Write("half");
        discarded.Discard();
    }
    EXPECT_EQ(Slurp("a.ini"), kOld);
    EXPECT_EQ(Names(), std::vector<std::string>{"a.ini"});
}

TEST_F(ReplacingFileTest, AFailureAtAnyStepOfTheCommitKeepsTheOldFile) {
    using Step = ReplacingFile::Step;
    for (const Step failing : {Step::Synced, Step::BeforeRename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        Spit("a.ini", kOld);
        ReplacingFile out(Path("a.ini"));
        out.Write("nieuw");
        // The throw stands in for a system call that fails at this step.
        out.SetStepHookForTests([failing](Step step) {
            if (step == failing) throw FileWriteError("schijf weg", EIO);
        });
        EXPECT_THROW(out.Commit(), FileWriteError);
        EXPECT_EQ(Slurp("a.ini"), kOld);
        // `out` is still alive here, so the failed Commit itself must have removed the temporary;
        // the destructor has not run yet.
        EXPECT_EQ(Names(), std::vector<std::string>{"a.ini"});
    }
}

// A full disk, without root: the child's files cannot grow past 100 bytes.
TEST_F(ReplacingFileTest, AFullDiskIsSeenAndTheOldFileStaysWhole) {
    Spit("a.ini", kOld);
    const std::string big(4096, 'x');
    const int status = RunInChild(
        [&] {
            // Checks made in the child would not reach the parent's test result, so the outcome
            // travels as an exit status: 0 for the expected error, 2 for another error or text, 1
            // for none. `out` is destroyed when the lambda returns, before the child ends.
            ReplacingFile out(Path("a.ini"));
            try {
                out.Write(big);
                out.Commit();
            } catch (const FileWriteError& e) {
                const std::string expected =
                    "Kan " + Path("a.ini") + " niet schrijven: het bestand is te groot";
                return e.Error() == EFBIG && e.what() == expected ? 0 : 2;
            }
            return 1;  // written as if nothing had happened
        },
        100);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Slurp("a.ini"), kOld);
    EXPECT_EQ(Names(), std::vector<std::string>{"a.ini"});
}

TEST_F(ReplacingFileTest, AStreamOnAFullDiskFailsAtCommit) {
    Spit("a.ged", kOld);
    const int status = RunInChild(
        [&] {
            ReplacingStream out(Path("a.ged"));
            // About 2,000,000 bytes (100000 lines of 20) against a limit of 1000. The loop is
            // outside the try, so an exception from << would end the child with 97: the stream has
            // to hold the error until Commit.
            for (int i = 0; i < 100000; ++i) out << "1 NAME Jan /Korvel/\n";
            try {
                out.Commit();
            } catch (const FileWriteError& e) {
                return e.Error() == EFBIG ? 0 : 2;
            }
            return 1;
        },
        1000);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Slurp("a.ged"), kOld);
    EXPECT_EQ(Names(), std::vector<std::string>{"a.ged"});
}

TEST_F(ReplacingFileTest, AStreamWritesWholeAndCallsBackBetweenPieces) {
    int pieces = 0;
    ReplacingStream out(Path("a.ged"), [&pieces] { ++pieces; });
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        out << "0 @I" << i << "@ INDI\n";
        expected += "0 @I" + std::to_string(i) + "@ INDI\n";
    }
    EXPECT_FALSE(fs::exists(Path("a.ged")));
    out.Commit();
    EXPECT_EQ(Slurp("a.ged"), expected);
    // The text is 308890 bytes, which holds four whole pieces of 64 KiB, so at least four calls
    // are expected.
    EXPECT_GE(pieces, static_cast<int>(expected.size() / (64 * 1024)));
    EXPECT_EQ(Names(), std::vector<std::string>{"a.ged"});
}

// kill -9 in the middle of a write: the old file stays; the dead writer's temporary is removed
// by the next writer in the folder, but a running writer's is not.
TEST_F(ReplacingFileTest, AKilledWriterLeavesTheOldFileAndItsTemporaryIsClearedLater) {
    Spit("a.ini", kOld);
    // The pipe tells the parent when the half-written temporary exists. RunInChild will not do
    // here, because it waits for the child to end and this test must act while the child lives.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        ReplacingFile out(Path("a.ini"));
        out.Write("half geschreven");
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte;
    // Blocks until the child has written. The parent has closed its own write end, so a child that
    // dies early gives 0 here instead of a hang.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(Names().size(), 2u) << "the writer's temporary";
    // While the writer lives its temporary is locked: another writer leaves it.
    {
        ReplacingFile other(Path("a.ini"));
        // The old file, the child's temporary and the one of `other`, which is gone again when
        // this block ends.
        EXPECT_EQ(Names().size(), 3u);
    }
    ::kill(pid, SIGKILL);
    // Waiting makes sure the child has really ended, and with it its lock, before the next writer
    // looks at the folder.
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(Slurp("a.ini"), kOld);
    ASSERT_EQ(Names().size(), 2u);

    ReplacingFile next(Path("a.ini"));
    next.Write("heel");
    next.Commit();
    EXPECT_EQ(Slurp("a.ini"), "heel");
    EXPECT_EQ(Names(), std::vector<std::string>{"a.ini"});
}

// A termination signal and exit() skip the destructors of the writer on the stack.
TEST_F(ReplacingFileTest, EndsThatSkipDestructorsRemoveTheTemporaries) {
    Spit("a.ini", kOld);
    const int exitStatus = RunInChild([&] {
        ReplacingFile onTheStack(Path("a.ini"));
        onTheStack.Write("half");
        // exit() runs the atexit handlers and static destructors but not those of objects on the
        // stack, so `onTheStack` cannot clean up after itself.
        std::exit(3);
        // Never reached; it gives the lambda the int result that RunInChild needs.
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(exitStatus));
    EXPECT_EQ(WEXITSTATUS(exitStatus), 3);
    EXPECT_EQ(Names(), std::vector<std::string>{"a.ini"});

    ReplacingFile a(Path("a.ini")), b(Path("b.ini"));
    // a.ini and two temporaries; b.ini itself would appear only at a commit.
    EXPECT_EQ(Names().size(), 3u);
    // Called while both writers are alive, so their destructors later find their temporaries
    // already gone.
    files::RemoveUnfinishedTemporaries();
    EXPECT_EQ(Names(), std::vector<std::string>{"a.ini"});
    EXPECT_EQ(Slurp("a.ini"), kOld);
}

// The program's safe point runs before every write, so a signal can end a long write.
TEST_F(ReplacingFileTest, EveryWritePassesTheSafePointFirst) {
    // Static, because only a lambda without captures converts to a plain function pointer. It is
    // reset below since a repeated run of the tests keeps the old count.
    static int passed = 0;
    passed = 0;
    // The safe point is shared by the whole process, so the previous one is kept and put back for
    // the tests that follow.
    const files::WriteSafePoint before = files::SetWriteSafePoint(+[] { ++passed; });
    {
        ReplacingFile out(Path("a.ini"));
        out.Write("een");
        out.Write("twee");
        EXPECT_EQ(passed, 2);
        out.Commit();
    }
    files::SetWriteSafePoint(before);
    EXPECT_EQ(Slurp("a.ini"), "eentwee");
    // Still two: Commit does not pass the safe point.
    EXPECT_EQ(passed, 2);
}

TEST_F(ReplacingFileTest, RefusalsNameTheFileInDutch) {
    fs::create_directory(m_dir / "map.ged");
    const std::string missing = Path("geen/map/a.ged");
    // A folder, a device and a path whose parent folder does not exist, each with the full text
    // expected.
    const struct {
        std::string target;
        std::string message;
    } cases[] = {
        {Path("map.ged"), "Kan " + Path("map.ged") + " niet schrijven: het is een map"},
        {"/dev/null", "Kan /dev/null niet schrijven: geen gewoon bestand"},
        {missing, "Kan " + missing + " niet schrijven: bestand of map bestaat niet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        try {
            ReplacingFile out(c.target);
            // Reached only when the constructor accepts the target: the refusal has to come before
            // any Write.
            ADD_FAILURE() << "not refused";
        } catch (const FileWriteError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"map.ged"});
}

}  // namespace
