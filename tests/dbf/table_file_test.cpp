/*
 * Checks how a table file is opened and decoded, including the exact error text when it is
 * refused. Tables are built in memory with a writer, sometimes altered byte by byte, put in the
 * fixture's file system and opened through Use, which returns an empty string on success and the
 * engine's message otherwise. After a good open the tests read the selected work area and its
 * current record. Date format, OEM switch and code page are set apart from any table, so a test
 * sets them before it reads.
 */
#include "dbf/table_file.h"

#include <cstring>

#include <gtest/gtest.h>

#include "dbf/code_page.h"
#include "dbf/date_format.h"
#include "engine_fixture.h"

namespace {

using korvelgen::DbfWriter;
using korvelgen::TableSpec;

// NAME C 10, N N 5: header 97 bytes, records of 16 bytes.
std::vector<uint8_t> TwoFieldTable(uint8_t version = 0x03) {
    TableSpec spec;
    spec.version = version;
    spec.fields = {{"NAME", 'C', 10, 0}, {"N", 'N', 5, 0}};
    DbfWriter w(spec);
    w.AddRecord({"Jan", "12"});
    w.AddRecord({"Piet", "-3"});
    // The image is 130 bytes: 97 of header, 2 * 16 of records and one closing byte. The damage
    // cases rely on these positions and sizes.
    return w.Bytes();
}

class TableFileTest : public EngineTest {};

// One way to damage the two-field table, with the full message the open must then give.
struct Mutation {
    const char* what;
    std::size_t offset;  // byte to change; SIZE_MAX: truncate to `value` bytes
    int value;
    const char* message;
};

TEST_F(TableFileTest, DamagedHeadersAreRefusedWithTheEngineError) {
    // Bytes 8-9 hold the header length and 10-11 the record length, low byte first. Descriptors of
    // 32 bytes start at 32 and 64 with the type at +11, hence 43 and 75. Length 40 leaves 8 bytes
    // after the 32-byte prologue, too few for a slot, and 16 is shorter than the prologue itself.
    // Record length 10 cannot hold 1 + 10 + 5 bytes. Setting byte 9 to 0x10 turns 0x0061 into
    // 0x1061, or 4193 bytes, in a file of 130.
    const Mutation cases[] = {
        {"31-byte file", SIZE_MAX, 31,
         "Error # 210 (Not a dBASE data file)\r\n/t/T.DBF is not a dBASE database. (Prolog is "
         "less than 32 bytes) [USE/OpenDBF]"},
        {"version 0x30", 0, 0x30,
         "Error # 210 (Not a dBASE data file)\r\n/t/T.DBF is not a dBASE database.(Invalid "
         "version byte)+ [USE/OpenDBF]"},
        {"header length 40: no slot", 8, 40,
         "Error # 210 (Not a dBASE data file)\r\nT.DBF is not a dBASE database. (Number of "
         "fields is out of range) [Use/OpenDbf]"},
        {"header length 16 wraps", 8, 16,
         "Error # 210 (Not a dBASE data file)\r\nT.DBF is not a dBASE database. (Number of "
         "fields is out of range) [Use/OpenDbf]"},
        {"first slot is the terminator", 32, 0x0D,
         "Error # 222 (Corrupted index file)\r\nError reading /t/T.DBF [Use/OpenDbf]"},
        {"type X", 43, 'X',
         "Error # 211 (Invalid database field type encountered)\r\nField: NAME [X] in "
         "/t/T.DBF is not a valid field type"},
        {"type n", 75, 'n',
         "Error # 211 (Invalid database field type encountered)\r\nField: N [n] in /t/T.DBF is "
         "not a valid field type"},
        {"record length shorter than the fields", 10, 10,
         "Error # 210 (Not a dBASE data file)\r\nT.DBF is not a dBASE database. (Field list "
         "runs past the record length) [Use/OpenDbf]"},
        {"header longer than the file", 9, 0x10,
         "Error # 100 (Disk read error)\r\nError reading /t/T.DBF [Use/OpenDbf]"},
    };
    for (const Mutation& m : cases) {
        // A fresh copy each round keeps the damage of one case out of the next.
        std::vector<uint8_t> bytes = TwoFieldTable();
        if (m.offset == SIZE_MAX) {
            bytes.resize(static_cast<std::size_t>(m.value));
        } else {
            bytes[m.offset] = static_cast<uint8_t>(m.value);
        }
        fs.Put("/t/T.DBF", bytes);
        EXPECT_EQ(Use("/t/T.DBF"), m.message) << m.what;
        // A refused open must leave no half-opened area selected.
        EXPECT_EQ(dbf::SelectedArea(), nullptr) << m.what;
    }
}

TEST_F(TableFileTest, TooManySlotsAndMissingFilesAreRefused) {
    std::vector<uint8_t> bytes = TwoFieldTable();
    // The file is far shorter than 8224 bytes, yet the message is about the number of fields and
    // not a read error, so the slot count has to be judged before the descriptors are read.
    bytes[8] = 0x20;  // 32 + 256 * 32 = 8224 = 0x2020
    bytes[9] = 0x20;
    fs.Put("/t/T.DBF", bytes);
    EXPECT_EQ(Use("/t/T.DBF"),
              "Error # 210 (Not a dBASE data file)\r\nT.DBF is not a dBASE database. (Number of "
              "fields is out of range) [Use/OpenDbf]");
    // The name has no extension; the message shows that .DBF was added before the open was tried.
    EXPECT_EQ(Use("/t/NONE"),
              "Error # 2 (File not found)\r\nFailure to open /t/NONE.DBF [USE/OpenDbf]");
}

TEST_F(TableFileTest, DbaseTwoLayout) {
    TableSpec spec;
    spec.version = 0x02;
    spec.fields = {{"name", 'C', 8, 0}, {"AGE", 'N', 3, 0}};
    DbfWriter w(spec);
    w.AddRecord({"Anna", "41"});
    fs.Put("/t/D2.DBF", w.Bytes());
    ASSERT_EQ(Use("/t/D2.DBF"), "");
    dbf::WorkArea* a = dbf::SelectedArea();
    // This layout has a fixed header: 8 bytes, 32 slots of 16 bytes and one last byte, 8 + 512 + 1
    // = 521, however few fields are used.
    EXPECT_EQ(a->HeaderLength(), 521);
    EXPECT_EQ(a->FieldCount(), 2);
    // The descriptor holds "name" in lower case; names come out in upper case.
    EXPECT_EQ(a->Fields()[0].name, "NAME");
    EXPECT_EQ(a->LastUpdate(), "20261215");
    EXPECT_EQ(dbf::FieldValueInteger(*a, 2), 41);

    std::vector<uint8_t> shortFile = w.Bytes();
    // One byte short of the fixed header, the smallest cut that must be refused.
    shortFile.resize(520);
    fs.Put("/t/D2.DBF", shortFile);
    EXPECT_EQ(Use("/t/D2.DBF"),
              "Error # 210 (Not a dBASE data file)\r\n/t/D2.DBF is not a dBASE database.(Header "
              "is less than 521 bytes) [Use/OpenDBF]");

    std::vector<uint8_t> noEnd = w.Bytes();
    // Slots 0 and 1 are in use, so the filling starts at 8 + 32 = 40, over the end of the field
    // list, and the last slot starts at 504.
    for (std::size_t at = 8 + 2 * 16; at + 16 <= 520; at += 16) {
        noEnd[at] = 'X';  // 30 more fields of type C and width 0: 32 slots, no terminator
        noEnd[at + 11] = 'C';
    }
    fs.Put("/t/D2.DBF", noEnd);
    EXPECT_EQ(Use("/t/D2.DBF"),
              "Error # 210 (Not a dBASE data file)\r\nD2.DBF is not a dBASE database.(Number of "
              "fields is out of range) [Use/OpenDbf]");
}

TEST_F(TableFileTest, DescriptorsAreReadAsStored) {
    TableSpec spec;
    spec.version = 0x8C;  // level-7 layout, 48-byte descriptors
    spec.fields = {{"refno", 'N', 4, 0}, {"ABCDEFGHIJ", 'C', 5, 0}, {"PIC", 'G', 10, 0}};
    // 100 bytes hold two 48-byte slots, so a field count taken from the header length alone would
    // be 5. The expected 3 shows that the terminator ends the list.
    spec.headerPadding = 100;  // room for two more slots after the terminator
    DbfWriter w(spec);
    w.AddRecord({"7", "x", ""});
    fs.Put("/t/L7.DBF", w.Bytes());
    korvelgen::MemoWriter memo(korvelgen::MemoLayout::Dbase4);
    fs.Put("/t/L7.DBT", memo.Bytes());
    ASSERT_EQ(Use("/t/L7.DBF"), "");
    dbf::WorkArea* a = dbf::SelectedArea();
    ASSERT_EQ(a->FieldCount(), 3);
    EXPECT_EQ(a->Fields()[0].name, "REFNO");
    EXPECT_EQ(a->Fields()[1].name, "ABCDEFGHIJ");
    // The descriptor says G; the work area treats the field as a memo.
    EXPECT_EQ(a->Fields()[2].type, 'M');
    // Offsets count from the start of the record, whose first byte is the deletion flag: REFNO
    // takes 1-4, the next field 5-9, and PIC starts at 10.
    EXPECT_EQ(a->Fields()[1].offset, 5);
    EXPECT_EQ(a->Fields()[2].offset, 10);
    EXPECT_TRUE(a->HasMemo());
    EXPECT_EQ(dbf::FieldValueInteger(*a, 1), 7);
}

TEST_F(TableFileTest, DecodesEachType) {
    dbf::SetDateFormat(2, true);
    TableSpec spec;
    spec.fields = {{"C", 'C', 6, 0}, {"N", 'N', 5, 0}, {"F", 'F', 8, 2},
                   {"D", 'D', 8, 0}, {"L", 'L', 1, 0}, {"M", 'M', 10, 0}};
    DbfWriter w(spec);
    w.AddRecord({"Jan", "  12", "-1.25", "20010305", "y", "33"});
    w.AddRecord({"", "", "", "", "", ""});
    std::vector<uint8_t> bytes = w.Bytes(false);
    // "12  " left-aligned in the second record's N field
    const std::size_t rec2 = static_cast<std::size_t>(w.HeaderLength() + w.RecordLength());
    std::memcpy(&bytes[rec2 + 7], "12   ", 5);
    fs.Put("/t/T.DBF", bytes);
    ASSERT_EQ(Use("/t/T.DBF"), "");
    dbf::WorkArea* a = dbf::SelectedArea();
    EXPECT_EQ(dbf::FieldValueText(*a, 1), "Jan   ");
    EXPECT_EQ(dbf::FieldValueInteger(*a, 2), 12);
    EXPECT_DOUBLE_EQ(dbf::FieldValueDouble(*a, 3), -1.25);
    EXPECT_EQ(dbf::FieldValueText(*a, 4), "05/03/2001");
    EXPECT_TRUE(dbf::FieldValueLogical(*a, 5));
    // Read as an integer, a memo field gives the block number stored in the record, so no memo
    // file is needed for this.
    EXPECT_EQ(dbf::FieldValueInteger(*a, 6), 33);
    dbf::SKIP(1);
    EXPECT_EQ(dbf::FieldValueInteger(*a, 2), 12);
    EXPECT_DOUBLE_EQ(dbf::FieldValueDouble(*a, 3), 0.0);
    // A blank date keeps its separators and full width, so columns stay aligned.
    EXPECT_EQ(dbf::FieldValueText(*a, 4), "  /  /    ");
    EXPECT_FALSE(dbf::FieldValueLogical(*a, 5));
    EXPECT_EQ(dbf::FieldValueInteger(*a, 6), 0);
    // The length of a date field is that of its displayed text, not the 8 stored bytes: 10 with
    // the century, 8 without it.
    EXPECT_EQ(dbf::FieldLen(4), 10);
    dbf::SetDateFormat(3, false);
    dbf::SKIP(-1);
    // The table was not reopened: the new format applies to dates read from here on.
    EXPECT_EQ(dbf::FieldValueText(*a, 4), "05-03-01");
    EXPECT_EQ(dbf::FieldLen(4), 8);
}

TEST_F(TableFileTest, OemTextIsConvertedWhenTheTableIsOem) {
    for (dbf::OemCodePage page : {dbf::OemCodePage::Cp850, dbf::OemCodePage::Cp437}) {
        dbf::SetOemCodePage(page);
        TableSpec spec;
        spec.fields = {{"NAME", 'C', 5, 0}};
        DbfWriter w(spec);
        // The escape ends at the l, which is no hex digit. A letter from a to f there would be
        // taken into the number.
        w.AddRecord({"No\x89l"});  // 0x89 is ë in both OEM pages
        fs.Put("/t/T.DBF", w.Bytes(false));
        dbf::SetOemSwitch(true);
        ASSERT_EQ(Use("/t/T.DBF"), "");
        // Four characters in a field of five, so one blank of padding stays. 0xEB is ë in the
        // Windows code page.
        EXPECT_EQ(dbf::FieldValueText(*dbf::SelectedArea(), 1), "No\xEBl ");
        dbf::SetOemSwitch(false);
        // The table is opened again after the switch changes, so both the open and the read happen
        // with it off, and the stored byte comes back as it is.
        ASSERT_EQ(Use("/t/T.DBF"), "");
        EXPECT_EQ(dbf::FieldValueText(*dbf::SelectedArea(), 1), "No\x89l ");
    }
    // The loop ends on Cp437; without this line that page would stay set for later tests.
    dbf::SetOemCodePage(dbf::OemCodePage::Cp850);
}

TEST_F(TableFileTest, RecordCountFromTheFileSize) {
    TableSpec spec;
    spec.fields = {{"A", 'C', 5, 0}, {"B", 'C', 5, 0}, {"C", 'C', 5, 0}, {"D", 'N', 4, 0}};
    // The header claims 10 records while 12 are written, so the result tells which source was
    // used.
    spec.headerCount = 10;
    DbfWriter w(spec);
    for (int i = 0; i < 12; ++i) w.AddRecord({"a", "b", "c", std::to_string(i)});
    ASSERT_EQ(w.HeaderLength(), 161);
    ASSERT_EQ(w.RecordLength(), 20);
    fs.Put("/t/T.DBF", w.Bytes());  // 161 + 12 * 20 + 1 bytes
    // With the switch on, the count comes from the size: (402 - 161) / 20 = 12, the odd closing
    // byte being dropped.
    dbf::SetAutoFixRecCountForNextOpen(true);
    ASSERT_EQ(Use("/t/T.DBF EXCLUSIVE"), "");
    dbf::SetAutoFixRecCountForNextOpen(false);
    EXPECT_EQ(dbf::RecCount(), 12);
    ASSERT_EQ(Use("/t/T.DBF EXCLUSIVE"), "");
    EXPECT_EQ(dbf::RecCount(), 10);  // exclusive: the header's count is kept
}

TEST_F(TableFileTest, HeaderCountZeroOpensEmptyAndFindsRecordsThroughTheSize) {
    TableSpec spec;
    spec.fields = {{"NAME", 'C', 10, 0}};
    spec.headerCount = 0;
    DbfWriter w(spec);
    w.AddRecord({"Jan"});
    w.AddRecord({"Piet"});
    fs.Put("/t/T.DBF", w.Bytes());
    ASSERT_EQ(Use("/t/T.DBF"), "");
    dbf::WorkArea* a = dbf::SelectedArea();
    // The header's zero decides the position on opening: no current record, and both ends true at
    // once.
    EXPECT_EQ(a->CurrentRecord(), 0);
    EXPECT_TRUE(a->AtEnd());
    EXPECT_TRUE(a->AtBeginning());
    EXPECT_TRUE(dbf::dEOF());
    // Opened without EXCLUSIVE, the count follows the file size: (88 - 65) / 11 = 2. GoTop can
    // then reach the first record.
    EXPECT_EQ(dbf::RecCount(), 2);
    dbf::GoTop();
    EXPECT_EQ(CurrentName(), "Jan");
}

TEST_F(TableFileTest, RecordNumbersOutOfRangeAndShortReads) {
    TableSpec spec;
    spec.fields = {{"NAME", 'C', 10, 0}};
    spec.headerCount = 5;  // more than the file holds
    DbfWriter w(spec);
    for (const char* n : {"Jan", "Piet", "Kees"}) w.AddRecord({n});
    fs.Put("/t/T.DBF", w.Bytes());
    // Exclusive use keeps the header's 5 as the upper limit. Record 6 is therefore out of range,
    // while 4 passes that check and fails only in the read.
    ASSERT_EQ(Use("/t/T.DBF EXCLUSIVE"), "");
    dbf::WorkArea* a = dbf::SelectedArea();
    dbf::GO(2);
    EXPECT_EQ(ErrorOf([&] { dbf::Report(dbf::GetDbfRecord(*a, 0)); }),
              "Error # 212 (Request beyond range)\r\nInvalid record number = 0 (/t/T.DBF)  "
              "[GetDbfRecord]");
    EXPECT_EQ(ErrorOf([&] { dbf::Report(dbf::GetDbfRecord(*a, 6)); }),
              "Error # 212 (Request beyond range)\r\nInvalid record number = 6 (/t/T.DBF)  "
              "[GetDbfRecord]");
    // Record 4 would start at 65 + 3 * 11 = 98, where just the closing byte is left of the 99.
    EXPECT_EQ(ErrorOf([] { dbf::GO(4); }),
              "Error # 213 (End of file found unexpectedly)\r\nFile:  /t/T.DBF  [GetDbfRecord]");
    // The failed reads must leave both the record number and the record's contents as GO(2) set
    // them.
    EXPECT_EQ(a->CurrentRecord(), 2);
    EXPECT_EQ(CurrentName(), "Piet");
}

}  // namespace
