// The semaphore file when things go wrong: refused locks at every step of a read section, a
// record too short to read, an interrupted wait, and a medium that cannot be written. Lock waits
// run on an injected clock.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>

#include <gtest/gtest.h>

#include "dbf/mdx_index.h"
#include "dbf/semaphore_file.h"
#include "dbf/termination_signals.h"
#include "engine_fixture.h"
#include "mdx_fixture.h"

namespace {

using std::chrono::microseconds;
using namespace std::chrono_literals;

const std::string kTimeout =
    "Error # 1202 (Semaphore file error. Possible solutions: log into "
    "network or load SHARE.EXE before running Windows)\r\n10 second "
    "timeout: Cannot lock index semaphore file: /t/T.@S@ ";
const std::string kTimeoutTail =
    "\r\nPossible cause: Network lock limit exceeded\r\n Lock result code: 33";

class SemaphoreFailureTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_previousWait = dbf::SetLockWait(
            {[this](microseconds d) { Pause(d); },
             [this] {
                 return std::chrono::steady_clock::time_point(
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(elapsed));
             }});
        const std::vector<IndexedRecord> records = MakeIndexedRecords(40, 3);
        korvelgen::DbfWriter table = IndexedTable(records);
        fs.Put("/t/T.DBF", table.Bytes());
        index = korvelgen::BuildMdx(table, IndexedTags(records));
        fs.Put("/t/T.MDX", index);
    }
    void TearDown() override {
        fs.rangeLockResult = nullptr;
        fs.readOnly = false;
        onPause = nullptr;
        EngineTest::TearDown();
        dbf::SetLockWait(m_previousWait);
        dbf::ClearTerminationSignal();
    }

    void Pause(microseconds d) {
        elapsed += d;
        ++pauses;
        if (onPause) onPause();
    }

    std::string OpenIndexed() {
        std::string error = Use("/t/T.DBF");
        if (!error.empty()) return error;
        return ErrorOf([] { dbf::SetIndexTo(""); });
    }

    // Refuses every range-lock try after the first `granted` ones.
    void RefuseLocksAfter(int granted) {
        tries = 0;
        fs.rangeLockResult = [this, granted] { return ++tries <= granted ? 0 : 33; };
    }

    std::vector<uint8_t> Semaphore() {
        const std::vector<uint8_t>* bytes = fs.Find("/t/T.@S@");
        return bytes == nullptr ? std::vector<uint8_t>{} : *bytes;
    }
    // The 4-byte record at the start of the semaphore file.
    std::vector<uint8_t> Record() {
        std::vector<uint8_t> bytes = Semaphore();
        bytes.resize(std::min<std::size_t>(bytes.size(), 4));
        return bytes;
    }

    dbf::WorkArea& Area() { return *dbf::SelectedArea(); }

    std::vector<uint8_t> index;
    microseconds elapsed{0};
    int pauses = 0;
    int tries = 0;
    std::function<void()> onPause;

  private:
    dbf::LockWait m_previousWait;
};

// A section whose end cannot take the lock raises the engine's error like any other step: the
// section ends in an ordinary call, not in a destructor.
TEST_F(SemaphoreFailureTest, RefusedLockWhenASectionEndsIsACatchableError) {
    ASSERT_EQ(OpenIndexed(), "");
    RefuseLocksAfter(1);  // INCREAD of the move gets its lock, DECREAD never does
    EXPECT_EQ(ErrorOf([] { dbf::GoTop(); }), kTimeout + "DECREAD" + kTimeoutTail);
    EXPECT_EQ(tries, 1001);
    EXPECT_GE(elapsed, 9s);  // about ten seconds of waiting on the injected clock
    EXPECT_LE(elapsed, 11s);

    // Still counted as a reader; the next section that ends gets the count down again.
    EXPECT_EQ(Record(), (std::vector<uint8_t>{1, 1, 0, 0}));
    fs.rangeLockResult = nullptr;
    EXPECT_EQ(ErrorOf([] { dbf::GoTop(); }), "");
    EXPECT_EQ(Record(), (std::vector<uint8_t>{1, 0, 0, 0}));
}

// After a section failed to begin, the next one is the outermost again: it counts itself as a
// reader and reads the tree again when another program changed it.
TEST_F(SemaphoreFailureTest, SectionThatFailedToBeginIsNotCounted) {
    ASSERT_EQ(OpenIndexed(), "");
    RefuseLocksAfter(0);
    EXPECT_EQ(ErrorOf([] { dbf::GoTop(); }), kTimeout + "INCREAD" + kTimeoutTail);
    fs.rangeLockResult = nullptr;
    EXPECT_EQ(Record(), (std::vector<uint8_t>{1, 0, 0, 0}));

    int err = 0;
    auto other = fs.OpenReadWrite("/t/T.@S@", false, &err);
    ASSERT_TRUE(other);
    const uint8_t changed = 1;
    ASSERT_EQ(other->WriteAt(2, &changed, 1).bytes, 1u);
    dbf::ReadBracket(true);
    EXPECT_EQ(Semaphore()[1], 1);
    EXPECT_EQ(Area().Semaphore()->lastChangeSeen, 1);
    dbf::ReadBracket(false);
    EXPECT_EQ(Semaphore()[1], 0);
}

TEST_F(SemaphoreFailureTest, FailurePaths) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string error;
        int tries;  // range-lock tries made, -1 when not counted
    };
    const Case cases[] = {
        {"record shorter than 4 bytes",
         [this] {
             fs.Put("/t/T.@S@", {1, 0});
         },
         "Error # 100 (Disk read error)\r\nCannot read: /t/T.@S@ LOGIN", -1},
        {"region lock never granted at log-in", [this] { RefuseLocksAfter(0); },
         kTimeout + "LOGIN" + kTimeoutTail, 1000},
        {"interrupted while waiting",
         [this] {
             dbf::InstallTerminationHandlers();
             RefuseLocksAfter(0);
             onPause = [this] {
                 if (pauses == 3) std::raise(SIGINT);
             };
         },
         kTimeout + "LOGIN" + kTimeoutTail, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tries = pauses = 0;
        c.arrange();
        EXPECT_EQ(OpenIndexed(), c.error);
        if (c.tries >= 0) {
            EXPECT_EQ(tries, c.tries);
        }
        EXPECT_FALSE(Area().Index());  // the table stays without its index
        fs.rangeLockResult = nullptr;
        onPause = nullptr;
        dbf::ClearTerminationSignal();
        dbf::CloseAllAreas();
        fs.Remove("/t/T.@S@");
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGQUIT, SIG_DFL);
    std::signal(SIGPIPE, SIG_DFL);
}

}  // namespace

namespace {

// A family on a read-only medium (a CD, a share the user may not write): no semaphore file can
// be made, so the index goes without one and reads its tree afresh in every read section.
TEST_F(SemaphoreFailureTest, ReadOnlyMediumWithoutSemaphoreFile) {
    fs.readOnly = true;
    ASSERT_EQ(OpenIndexed(), "");
    EXPECT_EQ(fs.Find("/t/T.@S@"), nullptr);
    ASSERT_EQ(ErrorOf([] { dbf::SetOrderToTag("REFNO"); }), "");
    EXPECT_FALSE(dbf::Find("999"));

    // Another program (with write access elsewhere) renumbers a person and rewrites the index:
    // the next section reads the new tree, not nodes kept from before.
    std::vector<IndexedRecord> records = MakeIndexedRecords(40, 3);
    records[0].refno = 999;
    korvelgen::DbfWriter table = IndexedTable(records);
    fs.Overwrite("/t/T.DBF", table.Bytes());
    fs.Overwrite("/t/T.MDX", korvelgen::BuildMdx(table, IndexedTags(records)));
    EXPECT_TRUE(dbf::Find("999"));
    EXPECT_EQ(Area().CurrentRecord(), 1);
    std::vector<int> walked, expected;
    for (dbf::GoTop(); !dbf::dEOF(); dbf::SKIP(1)) walked.push_back(Area().CurrentRecord());
    for (std::size_t i = 1; i <= records.size(); ++i) expected.push_back(static_cast<int>(i));
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        return records[static_cast<std::size_t>(a - 1)].refno <
               records[static_cast<std::size_t>(b - 1)].refno;
    });
    EXPECT_EQ(walked, expected);
    dbf::CloseAllAreas();
    EXPECT_EQ(fs.Find("/t/T.@S@"), nullptr);
}

// A semaphore file already on the read-only medium (a stale one on a CD, or another user's
// session on a share this user may only read) cannot be opened for writing: the index goes
// without it, as when there is none, and the file is left exactly as it was.
TEST_F(SemaphoreFailureTest, ReadOnlyMediumWithAnExistingSemaphoreFile) {
    const std::vector<uint8_t> stale = {1, 0, 7, 0};
    fs.Put("/t/T.@S@", stale);
    fs.readOnly = true;
    ASSERT_EQ(OpenIndexed(), "");
    EXPECT_TRUE(Area().Index());
    EXPECT_FALSE(Area().Semaphore());
    ASSERT_EQ(ErrorOf([] { dbf::SetOrderToTag("REFNO"); }), "");
    const IndexedRecord first = MakeIndexedRecords(40, 3)[0];
    EXPECT_TRUE(dbf::Find(std::to_string(first.refno)));
    std::vector<int> walked;
    for (dbf::GoTop(); !dbf::dEOF(); dbf::SKIP(1)) walked.push_back(Area().CurrentRecord());
    EXPECT_EQ(walked.size(), 40u);
    EXPECT_EQ(ErrorOf([] { dbf::CloseAllAreas(); }), "");
    EXPECT_EQ(Semaphore(), stale);
}

}  // namespace
