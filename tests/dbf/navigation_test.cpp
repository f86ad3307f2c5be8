/*
 * Checks movement through a table in record order, with and without deleted records, along with
 * work areas, field information, Locate and the record count of shared tables. Most tests start
 * from one five-record table, move, and then look at the record number, the name and the end and
 * beginning flags. Past the end means record count + 1, which SKIP can reach but GO refuses. The
 * last test does without the fixture and uses a real file, which a child process extends while the
 * parent has it open.
 */
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "dbf/table_file.h"
#include "engine_fixture.h"

namespace {

// The star in a name marks a deleted record, so B (2) and D (4) are hidden once SetIgnoreDel(true)
// is called, which leaves 1, 3 and 5.
class NavigationTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PutNames("/t/T.DBF", {"A", "*B", "C", "*D", "E"});
        ASSERT_EQ(Use("/t/T.DBF"), "");
    }
    // SelectedArea is null when the area has no table, so this may be used only after a successful
    // Use.
    dbf::WorkArea& Area() { return *dbf::SelectedArea(); }
};

TEST_F(NavigationTest, WalkWithAndWithoutHiddenRecords) {
    std::string all, visible;
    for (dbf::GoTop(); !dbf::dEOF(); dbf::SKIP(1)) all += CurrentName();
    dbf::SetIgnoreDel(true);
    for (dbf::GoTop(); !dbf::dEOF(); dbf::SKIP(1)) visible += CurrentName();
    EXPECT_EQ(all, "ABCDE");
    EXPECT_EQ(visible, "ACE");
    std::string backward;
    // A backward walk has to test the beginning flag. SKIP(-1) on the first visible record stays
    // there, so the loop would not end by the record number alone.
    for (dbf::GoBottom(); !dbf::dBOF(); dbf::SKIP(-1)) backward += CurrentName();
    EXPECT_EQ(backward, "ECA");
}

// One step past the last record is allowed and gives record 6 with an empty name; a second step is
// an error. From there SKIP(-1) returns to record 5, not 4.
TEST_F(NavigationTest, SkipOverTheEndAndBack) {
    dbf::SetIgnoreDel(true);
    dbf::GO(5);
    dbf::SKIP(1);
    EXPECT_TRUE(Area().AtEnd());
    EXPECT_EQ(Area().CurrentRecord(), 6);
    EXPECT_EQ(CurrentName(), "");
    EXPECT_TRUE(dbf::dEOF());
    EXPECT_EQ(ErrorOf([] { dbf::SKIP(1); }),
              "Error # 212 (Request beyond range)\r\nDatabase \"/t/T.DBF\" is past EOF. [SKIP]");
    dbf::SKIP(-1);
    EXPECT_EQ(CurrentName(), "E");
    EXPECT_FALSE(dbf::dEOF());
}

// Record 1 is deleted, so the first visible record is 2. A step back finds nothing visible before
// it, sets the beginning flag and stays on 2 without an error; the next step forward clears the
// flag.
TEST_F(NavigationTest, SkipBeforeTheBeginningStaysOnTheFirstVisible) {
    PutNames("/t/H.DBF", {"*A", "B", "C"});
    ASSERT_EQ(Use("/t/H.DBF"), "");
    dbf::SetIgnoreDel(true);
    dbf::GoTop();
    EXPECT_EQ(CurrentName(), "B");
    dbf::SKIP(-1);
    EXPECT_TRUE(dbf::dBOF());
    EXPECT_EQ(CurrentName(), "B");
    dbf::SKIP(-1);  // nothing happens
    EXPECT_TRUE(dbf::dBOF());
    EXPECT_EQ(Area().CurrentRecord(), 2);
    dbf::SKIP(1);
    EXPECT_FALSE(dbf::dBOF());
    EXPECT_EQ(CurrentName(), "C");
}

TEST_F(NavigationTest, SkipCountsOnlyVisibleRecords) {
    dbf::SetIgnoreDel(true);
    dbf::GoTop();
    dbf::SKIP(2);
    EXPECT_EQ(Area().CurrentRecord(), 5);  // three record numbers on from A over B and D
    // Back over D and B in the same way: 5 to 3, then 3 to 1.
    dbf::SKIP(-2);
    EXPECT_EQ(Area().CurrentRecord(), 1);
}

// With nothing visible, GoTop ends at record count + 1, here 3, with both flags set. Showing
// deleted records again makes record 1 reachable at once, without reopening the table.
TEST_F(NavigationTest, AllDeletedLeavesGoTopPastTheEnd) {
    PutNames("/t/X.DBF", {"*A", "*B"});
    ASSERT_EQ(Use("/t/X.DBF"), "");
    dbf::SetIgnoreDel(true);
    dbf::GoTop();
    EXPECT_TRUE(Area().AtEnd());
    EXPECT_TRUE(Area().AtBeginning());
    EXPECT_EQ(Area().CurrentRecord(), 3);
    dbf::SetIgnoreDel(false);
    dbf::GoTop();
    EXPECT_EQ(Area().CurrentRecord(), 1);
    dbf::SetIgnoreDel(true);
    // GoBottom searches backward, yet it too ends past the end when nothing is visible.
    dbf::GoBottom();
    EXPECT_TRUE(dbf::dEOF());
}

// Valid numbers are 1 to 5, so 0 and 6 test both sides. GO raises an error and SafeGo returns
// false without recording one; neither moves the table off record 3.
TEST_F(NavigationTest, GoAndSafeGo) {
    dbf::SetIgnoreDel(true);
    dbf::GO(3);
    for (int n : {0, 6}) {
        EXPECT_EQ(ErrorOf([n] { dbf::GO(n); }),
                  "Error # 212 (Request beyond range)\r\nInvalid record number = " +
                      std::to_string(n) + " Database \"/t/T.DBF\" [GO]");
        EXPECT_EQ(Area().CurrentRecord(), 3);
        EXPECT_FALSE(dbf::SafeGo(n));
        EXPECT_EQ(dbf::LastErrorCode(), 0);
    }
    dbf::GO(2);  // a hidden record is still reached by number
    EXPECT_EQ(CurrentName(), "B");
    EXPECT_TRUE(dbf::SafeGo(4));
    EXPECT_EQ(CurrentName(), "D");
}

// Field names match whatever their case and with trailing blanks ignored, and 0 means no such
// field.
TEST_F(NavigationTest, FieldCommands) {
    EXPECT_EQ(dbf::FieldCount(), 1);
    EXPECT_EQ(dbf::FieldNo("name  "), 1);
    EXPECT_EQ(dbf::FieldNo("NAMES"), 0);
    EXPECT_EQ(dbf::Field(1), "NAME");
    EXPECT_EQ(dbf::FieldType(1), 'C');
    EXPECT_EQ(dbf::FieldLen(1), 10);
    // Byte 0 of a record is the deletion flag, so field number 0 is valid here and the first field
    // starts at 1. FieldType, by contrast, refuses 0.
    EXPECT_EQ(dbf::FieldAddress(0), 0);
    EXPECT_EQ(dbf::FieldAddress(1), 1);
    EXPECT_EQ(ErrorOf([] { dbf::FieldType(0); }),
              "Error # 220 (Invalid parameter)\r\nInvalid field number. [FieldType(0)]");
    EXPECT_EQ(ErrorOf([] { dbf::Field(2); }),
              "Error # 220 (Invalid parameter)\r\nInvalid field number. [Field(2)]");
}

// The alias comes from the file name unless ALIAS gives one, and it must be unique among the open
// areas. The same table can therefore be open many times, but under different aliases.
TEST_F(NavigationTest, WorkAreasAndAliases) {
    EXPECT_EQ(Use("/t/T.DBF"), "");  // reopening in the same area closes the first
    dbf::Select(2);
    EXPECT_EQ(ErrorOf([] { dbf::GoTop(); }),
              "Error # 215 (No database in use)\r\nNo database in use [GoTop]  WorkArea = 2");
    EXPECT_EQ(Use("/t/T.DBF"),
              "Error # 220 (Invalid parameter)\r\nAlias name \"T\" already in use. [USE]");
    // The refused USE leaves area 2 empty, so it can be tried again with an alias.
    EXPECT_EQ(dbf::SelectedArea(), nullptr);
    EXPECT_EQ(Use("/t/T.DBF ALIAS second"), "");
    EXPECT_EQ(dbf::SelectedArea()->Alias(), "SECOND");
    EXPECT_EQ(ErrorOf([] { dbf::Select(34); }),
              "Error # 220 (Invalid parameter)\r\nInvalid workarea selected = [Select(34)]");
    // Areas 1 and 2 already hold T and SECOND; filling 3 to 33 takes the rest, and Select(0),
    // which looks for a free area, must then fail.
    for (int n = 3; n <= 33; ++n) {
        dbf::Select(n);
        ASSERT_EQ(Use("/t/T.DBF ALIAS A" + std::to_string(n)), "");
    }
    EXPECT_EQ(ErrorOf([] { dbf::Select(0); }),
              "Error # 220 (Invalid parameter)\r\nNo free workarea available [Select(0)]");
    dbf::Select(5);
    dbf::USE("");
    // Area 5 is now the only free one, so 0 can select nothing else.
    dbf::Select(0);
    EXPECT_EQ(dbf::SelectedAreaNumber(), 5);
}

// An empty table is at its beginning and its end at the same time. GoTop and GoBottom accept that
// without an error, while GO(1) and SKIP do not.
TEST_F(NavigationTest, EmptyTable) {
    PutNames("/t/E.DBF", {});
    ASSERT_EQ(Use("/t/E.DBF"), "");
    EXPECT_TRUE(dbf::dEOF());
    EXPECT_TRUE(dbf::dBOF());
    dbf::GoTop();
    dbf::GoBottom();
    EXPECT_EQ(ErrorOf([] { dbf::SKIP(1); }),
              "Error # 212 (Request beyond range)\r\nDatabase \"/t/E.DBF\" is past EOF. [SKIP]");
    EXPECT_EQ(ErrorOf([] { dbf::GO(1); }),
              "Error # 212 (Request beyond range)\r\nInvalid record number = 1 Database "
              "\"/t/E.DBF\" [GO]");
    // With the end flag set, SKIP(-1) would count as a step back from the end; clearing it brings
    // out the separate error for an empty table.
    Area().SetAtEnd(false);  // as after a failed move
    EXPECT_EQ(ErrorOf([] { dbf::SKIP(-1); }),
              "Error # 212 (Request beyond range)\r\nDatabase \"/t/E.DBF\" is empty. [SKIP]");
}

TEST_F(NavigationTest, LocateAndContinue) {
    EXPECT_TRUE(dbf::Locate("name", "C"));
    EXPECT_EQ(Area().CurrentRecord(), 3);
    // C occurs once, so continuing from record 3 runs to the end.
    EXPECT_FALSE(dbf::Continue());
    EXPECT_TRUE(dbf::dEOF());
    // The table is past its end at this point, so finding record 5 shows that Locate starts again
    // from the top. NOCASE after the field name lets "e" match "E".
    EXPECT_TRUE(dbf::Locate("NAME NOCASE", "e"));
    EXPECT_EQ(Area().CurrentRecord(), 5);
    dbf::SetIgnoreDel(true);
    EXPECT_FALSE(dbf::Locate("NAME", "B"));  // a hidden match is passed over
    EXPECT_EQ(ErrorOf([] { dbf::Locate("", "x"); }),
              "Error # 220 (Invalid parameter)\r\nNo field name specified [Locate/Count/Sum]");
    EXPECT_EQ(ErrorOf([] { dbf::Locate("NAAM", "x"); }),
              "Error # 220 (Invalid parameter)\r\nUnrecognized field name "
              "[Locate/Count/Sum(NAAM)]");
    // A search belongs to its work area: area 3 has had no Locate, so Continue fails there in
    // spite of those made before in the first area.
    dbf::Select(3);
    ASSERT_EQ(Use("/t/T.DBF ALIAS OTHER"), "");
    EXPECT_EQ(ErrorOf([] { dbf::Continue(); }),
              "Error # 220 (Invalid parameter)\r\nCall to CONTINUE not preceeded by call to "
              "LOCATE. [Continue]");
}

// In shared use the count is (file size - 65) / 11, rounded down. The file starts at 65 + 22 + 1 =
// 88 bytes. Five more give 93, and 28 / 11 is still 2; another five give 98, and 33 / 11 is 3.
TEST_F(NavigationTest, SharedCountFollowsTheFileSize) {
    PutNames("/t/S.DBF", {"A", "B"});  // 65 header bytes, 11-byte records, end-of-file byte
    ASSERT_EQ(Use("/t/S.DBF"), "");
    dbf::GoBottom();
    dbf::SKIP(1);
    EXPECT_TRUE(dbf::dEOF());
    fs.AppendTo("/t/S.DBF", std::vector<uint8_t>(5, ' '));  // less than a record in all
    EXPECT_EQ(dbf::RecCount(), 2);
    dbf::SKIP(-1);
    EXPECT_EQ(CurrentName(), "B");
    fs.AppendTo("/t/S.DBF", std::vector<uint8_t>(5, ' '));
    EXPECT_EQ(dbf::RecCount(), 3);
    ASSERT_EQ(Use("/t/S.DBF EXCLUSIVE"), "");
    // The file is now 109 bytes, which would make 4 records by size, but 2 are reported.
    fs.AppendTo("/t/S.DBF", std::vector<uint8_t>(11, ' '));
    EXPECT_EQ(dbf::RecCount(), 2);  // exclusive: the count since open
}

// Another program appends a record to a table on disk while it is open here.
TEST(SharedTableOnDisk, SecondProcessAppendIsSeenByRecCountAndSkip) {
    // This test has no fixture, so it starts the engine and turns on raising itself, and closes
    // the areas at the end.
    dbf::EngineStartup(dbf::LocaleFromName("C"));
    dbf::SetRaiseOnError(true);
    const std::string dir = ::testing::TempDir() + "/shared_append";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/S.DBF";
    korvelgen::TableSpec spec;
    spec.fields = {{"NAME", 'C', 10, 0}};
    korvelgen::DbfWriter w(spec);
    w.AddRecord({"Jan"});
    w.AddRecord({"Piet"});
    korvelgen::WriteFile(path, w.Bytes());
    // The offset of the end-of-file byte: header plus two records, 65 + 22 = 87.
    const off_t endOfRecords = w.HeaderLength() + 2 * w.RecordLength();

    // The table is opened, counted and positioned before the fork, so the new record can be seen
    // only if the engine looks at the file again.
    dbf::USE(path);
    EXPECT_EQ(dbf::RecCount(), 2);
    dbf::GO(2);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As a dBASE writer appends: the new record over the end-of-file byte, then a new one.
        const int fd = open(path.c_str(), O_WRONLY);
        // One blank for the deletion flag, ten characters of name and the end-of-file byte make
        // 12; the array's closing null is the thirteenth and is not written.
        const char record[] = " Kees      \x1A";
        const bool ok = fd >= 0 && pwrite(fd, record, 12, endOfRecords) == 12;
        // _exit ends the child at once. A return or exit would let it go on with the test
        // program's own work and flush output buffers copied from the parent.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    // Waiting makes the order certain: the record is complete before the parent counts.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The child left the record count in the header alone, so 3 can come only from the file size.
    EXPECT_EQ(dbf::RecCount(), 3);
    dbf::SKIP(1);
    ASSERT_FALSE(dbf::dEOF());
    dbf::WorkArea* a = dbf::SelectedArea();
    // The 1 skips the deletion flag.
    EXPECT_EQ(std::string(a->Record().data() + 1, 4), "Kees");
    dbf::SKIP(1);
    EXPECT_TRUE(dbf::dEOF());
    dbf::CloseAllAreas();
}

}  // namespace
