/*
 * Checks that walks, searches and tag choice on an MDX index give the right records, and that
 * damaged or shared index files get the right treatment. A test puts a table and its index into
 * the test file system, opens a tag, and compares the engine's record numbers with a list worked
 * out from the same records, kept in m_records. The engine works on one selected area with one
 * current order and record, so calls depend on their sequence: the table opens before its index,
 * and a tag is chosen before a search. The damage tests patch bytes of the built index before
 * opening it.
 */
#include "dbf/mdx_index.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "dbf/semaphore_file.h"
#include "dbf/table_file.h"
#include "mdx_index_fixture.h"

namespace {

TEST_F(MdxIndexTest, WalksGiveKeysInOrderBothWays) {
    Put(MakeIndexedRecords(400, 7));
    // One row per tag, with the order its walk must follow. NAAMD is a descending tag, so its
    // "less" is a greater-than on the same field as NAAM.
    struct Case {
        const char* tag;
        std::function<bool(const IndexedRecord&, const IndexedRecord&)> less;
        // Null where the tag indexes every record; HOOG has a FOR condition, so records with a
        // refno of 100 or less must be missing from its walk.
        bool (*keep)(const IndexedRecord&);
    } cases[] = {
        {"REFNO", [](auto& a, auto& b) { return a.refno < b.refno; }, nullptr},
        {"NAAM", [](auto& a, auto& b) { return a.naam < b.naam; }, nullptr},
        {"BEDRAG", [](auto& a, auto& b) { return a.bedrag < b.bedrag; }, nullptr},
        {"DATUM", [](auto& a, auto& b) { return a.datum < b.datum; }, nullptr},
        {"NAAMD", [](auto& a, auto& b) { return a.naam > b.naam; }, nullptr},
        {"HOOG", [](auto& a, auto& b) { return a.refno < b.refno; },
         [](const IndexedRecord& r) { return r.refno > 100; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_EQ(Open(c.tag), "");
        const std::vector<int> expected = Expected(c.less, c.keep);
        EXPECT_EQ(WalkForward(), expected);
        // Turned round, the backward walk must equal the same list, so records with equal keys
        // also have to come back in exactly mirrored order.
        std::vector<int> backward = WalkBackward();
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, expected);
    }
    // The loop left HOOG open, so REFNO is opened again. The depth check guards the test data:
    // with too few records the tree would be shallow and the walks above would prove little.
    ASSERT_EQ(Open("REFNO"), "");
    dbf::GoTop();
    EXPECT_GE(Area().Index()->Controlling().path.size(), 4u);  // a tree of several levels
}

// Since emplace ignores a key that is already in the map, going through the records in order keeps
// the lowest record number per refno. The map then runs in ascending key order, which is the order
// the walk must have.
TEST_F(MdxIndexTest, UniqueTagKeepsTheFirstRecordOfEachKey) {
    Put(MakeIndexedRecords(200, 3));
    ASSERT_EQ(Open("UREF"), "");
    std::map<int, int> first;
    for (std::size_t i = 0; i < m_records.size(); ++i)
        first.emplace(m_records[i].refno, static_cast<int>(i + 1));
    std::vector<int> expected;
    for (const auto& [key, recno] : first) expected.push_back(recno);
    EXPECT_EQ(WalkForward(), expected);
}

TEST_F(MdxIndexTest, FindLandsOnTheFirstEntryOfEveryKey) {
    Put(MakeIndexedRecords(300, 11));
    ASSERT_EQ(Open("REFNO"), "");
    // Duplicates are expected to resolve to the lowest record number, because Find has to stop at
    // the first of several equal entries and not at whichever one the descent meets.
    std::map<int, int> first;
    for (std::size_t i = 0; i < m_records.size(); ++i)
        first.emplace(m_records[i].refno, static_cast<int>(i + 1));
    for (const auto& [key, recno] : first) {
        EXPECT_TRUE(dbf::Find(std::to_string(key))) << key;
        EXPECT_EQ(Recno(), recno) << key;
    }
    // A number between stored keys: not found, the table past its end.
    int missing = 1;
    while (first.count(missing) != 0) ++missing;
    EXPECT_FALSE(dbf::Find(std::to_string(missing)));
    // A failed search leaves the record number one past the last record: 300 records, so 301.
    EXPECT_EQ(Recno(), 301);
    EXPECT_TRUE(dbf::dEOF());
    // Then a step back is the last record in key order.
    dbf::SKIP(-1);
    // The last record in key order, which need not be record 300: the step back from the end
    // follows the index and not the record numbers.
    EXPECT_EQ(Recno(), Expected([](auto& a, auto& b) { return a.refno < b.refno; }).back());

    ASSERT_EQ(Open("NAAM"), "");
    std::map<std::string, int> byName;
    for (std::size_t i = 0; i < m_records.size(); ++i)
        byName.emplace(m_records[i].naam, static_cast<int>(i + 1));
    for (const auto& [name, recno] : byName) {
        // The stored names are padded with blanks. The search text is cut after its last non-blank
        // character, so an exact match has to disregard the padding.
        EXPECT_TRUE(dbf::FindExact(name.substr(0, name.find_last_not_of(' ') + 1))) << name;
        EXPECT_EQ(Recno(), recno) << name;
    }
}

TEST_F(MdxIndexTest, CharacterKeysArePrefixesUnlessExact) {
    // Record order differs from key order on purpose. The index order is 2 (Smit), 3 (Smith), 1
    // (Smits), 4 (Visser), because a blank sorts before a letter.
    Put({{1, "Smits     ", 0, "20000101", false},
         {2, "Smit      ", 0, "20000101", false},
         {3, "Smith     ", 0, "20000101", false},
         {4, "Visser    ", 0, "20000101", false}});
    ASSERT_EQ(Open("NAAM"), "");
    EXPECT_TRUE(dbf::Find("Smit"));
    EXPECT_EQ(Recno(), 2);  // "Smit      " sorts before "Smith" and "Smits"
    EXPECT_TRUE(dbf::Find("Smith"));
    EXPECT_EQ(Recno(), 3);
    EXPECT_TRUE(dbf::FindExact("Smit"));
    EXPECT_EQ(Recno(), 2);
    // "Smi" is a prefix of three keys, but an exact search wants the whole key apart from trailing
    // blanks, so it fails and ends past the last record.
    EXPECT_FALSE(dbf::FindExact("Smi"));
    EXPECT_TRUE(dbf::dEOF());
    EXPECT_FALSE(dbf::Find(""));  // an empty text does nothing
    // "Zz" sorts after Visser, the highest key, so the search runs off the end: 4 records, record
    // number 5.
    EXPECT_FALSE(dbf::Find("Zz"));
    EXPECT_EQ(Recno(), 5);
}

TEST_F(MdxIndexTest, NumericKeysMatchByValue) {
    // Refno 7 is in records 2 and 4, and record 1 holds 70, which begins with the same digit. The
    // amounts rise from record 1 to 7, so a correct BEDRAG walk is simply 1 to 7.
    Put({{70, "a", -5, "20000101", false},
         {7, "b", 0, "20000101", false},
         {12, "c", 0.05, "20000101", false},
         {7, "d", 1, "20000101", false},
         {123, "e", 12.5, "20000101", false},
         {1000, "f", 123, "20000101", false},
         {1, "g", 1000, "20000101", false}});
    ASSERT_EQ(Open("REFNO"), "");
    // Leading zeros, a decimal part and leading blanks don't change the value, so each spelling
    // must land on record 2, the first of the two sevens.
    for (const char* text : {"7", "007", "7.0", "  7"}) {
        EXPECT_TRUE(dbf::Find(text)) << text;
        EXPECT_EQ(Recno(), 2) << text;
    }
    EXPECT_TRUE(dbf::Find("70"));
    EXPECT_EQ(Recno(), 1);
    ASSERT_EQ(Open("BEDRAG"), "");
    // Compared as text, 1000 would come before 123 and -5 would be hard to place; the expected
    // list holds only if keys are ordered as signed numbers with fractions.
    EXPECT_EQ(WalkForward(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(dbf::Find("12.5"));
    EXPECT_EQ(Recno(), 5);
}

TEST_F(MdxIndexTest, HiddenMatchesMoveOnToTheNextVisibleRecord) {
    Put({{5, "a", 0, "20000101", true},
         {5, "b", 0, "20000101", false},
         {6, "c", 0, "20000101", true},
         {7, "d", 0, "20000101", false}});
    ASSERT_EQ(Open("REFNO"), "");
    dbf::SetIgnoreDel(true);
    // The first entry with key 5 is record 1, which is deleted and hidden. The search moves on to
    // record 2, and since its key is still 5 this counts as found.
    EXPECT_TRUE(dbf::Find("5"));
    EXPECT_EQ(Recno(), 2);
    EXPECT_FALSE(dbf::Find("6"));  // the next visible record has key 7
    EXPECT_TRUE(dbf::dEOF());
    EXPECT_EQ(WalkForward(), (std::vector<int>{2, 4}));
}

TEST_F(MdxIndexTest, WalkEdges) {
    Put({{1, "a", 0, "20000101", false}, {2, "b", 0, "20000101", false}});
    ASSERT_EQ(Open("REFNO"), "");
    dbf::ReadBracket(true);
    EXPECT_EQ(dbf::_FindLastRec(), 2);
    // Stepping past the last entry does not move: the call returns record 2 again and sets atEnd,
    // and a repeated step gives the same answer.
    EXPECT_EQ(dbf::_FindNextRec(), 2);
    EXPECT_TRUE(Area().Index()->Controlling().atEnd);
    EXPECT_EQ(dbf::_FindNextRec(), 2);
    EXPECT_TRUE(Area().Index()->Controlling().atEnd);
    // The first step back from the end yields the last record itself, not the one before it, so a
    // walk that ran off the end does not skip a record on its return.
    EXPECT_EQ(dbf::_FindPriorRec(), 2);
    EXPECT_EQ(dbf::_FindFirstRec(), 1);
    EXPECT_EQ(dbf::_FindPriorRec(), 1);
    EXPECT_TRUE(Area().Index()->Controlling().atBeginning);
    EXPECT_EQ(dbf::_FindPriorRec(), 1);
    dbf::ReadBracket(false);
    // A FOR tag without keys.
    ASSERT_EQ(Open("HOOG"), "");
    // Both refnos are below 100, so HOOG has no entries. First and last then both give the record
    // count plus one, 3, and the tag is at its beginning and its end at once.
    EXPECT_EQ(dbf::_FindFirstRec(), 3);
    EXPECT_EQ(dbf::_FindLastRec(), 3);
    EXPECT_TRUE(Area().Index()->Controlling().atEnd);
    EXPECT_TRUE(Area().Index()->Controlling().atBeginning);
}

TEST_F(MdxIndexTest, OrderChoice) {
    Put(MakeIndexedRecords(50, 5));
    // Tag names match without regard to case. The order number is the tag's place in the index
    // file, counted from 1, so REFNO is 1 and NAAM is 2.
    ASSERT_EQ(Open("refno"), "");
    EXPECT_EQ(dbf::CurrentOrder(), 1);
    EXPECT_TRUE(dbf::SetOrderToTag("naam"));
    EXPECT_EQ(dbf::CurrentOrder(), 2);
    // The beginning of a tag name is not enough to select it, and a refused choice leaves the
    // earlier order in force.
    EXPECT_EQ(ErrorOf([] { dbf::SetOrderToTag("REF"); }),
              "Error # 220 (Invalid parameter)\r\nInvalid Index Order Specified: SET_ORDER_TO. "
              "[SetOrderToTag(REF)] (DBF=/t/T.DBF)");
    EXPECT_EQ(dbf::CurrentOrder(), 2);
    // Set_Order_To swallows its errors but records them.
    dbf::Set_Order_To(9);
    EXPECT_EQ(dbf::LastErrorCode(), 220);
    EXPECT_EQ(dbf::CurrentOrder(), 2);
    EXPECT_TRUE(dbf::SetOrderToTag(""));
    EXPECT_EQ(dbf::CurrentOrder(), 0);
    // Natural order: every record, in record order.
    std::vector<int> natural(50);
    std::iota(natural.begin(), natural.end(), 1);
    EXPECT_EQ(WalkForward(), natural);
    EXPECT_EQ(ErrorOf([] { dbf::Find("1"); }),
              "Error # 254 (Kalvo internal error)\r\nCannot use Find() with index order 0 "
              "(natural order) [Find]");
    // The order keeps the current record.
    dbf::GO(17);
    // Changing the order does not move the table, but the next SKIP must start from where record
    // 17 stands among the names.
    EXPECT_TRUE(dbf::SetOrderToTag("NAAM"));
    EXPECT_EQ(Recno(), 17);
    dbf::SKIP(1);
    const std::vector<int> byName = Expected([](auto& a, auto& b) { return a.naam < b.naam; });
    const auto at = std::find(byName.begin(), byName.end(), 17);
    // The next check reads the element after record 17, so 17 must not be the last by name. Other
    // test data could break this.
    ASSERT_NE(at + 1, byName.end());
    EXPECT_EQ(Recno(), *(at + 1));
    dbf::USE("");
    EXPECT_EQ(ErrorOf([] { dbf::SetOrderToTag("X"); }),
              "Error # 215 (No database in use)\r\nNo database in use [SetOrderToTag(X)]  "
              "WorkArea = 1");
}

TEST_F(MdxIndexTest, TagListLinesAndMissingIndex) {
    Put(MakeIndexedRecords(10, 1));
    std::vector<std::string> list;
    ASSERT_TRUE(dbf::ReadTagList(list, "/t/T.MDX"));
    // Two strings per tag: first its name, a T for descending, a T for unique and the key
    // expression, then its FOR condition. NAAMD and UREF show the two flags apart.
    EXPECT_EQ(list, (std::vector<std::string>{"REFNO,F,F,REFNO", "", "NAAM,F,F,NAAM", "",
                                              "BEDRAG,F,F,BEDRAG", "", "DATUM,F,F,DATUM", "",
                                              "NAAMD,T,F,NAAM", "", "UREF,F,T,REFNO", "",
                                              "HOOG,F,F,REFNO", "REFNO>100"}));
    ASSERT_EQ(Use("/t/T.DBF"), "");
    EXPECT_EQ(ErrorOf([] { dbf::SetIndexTo("NONE"); }),
              "Error # 2 (File not found)\r\nSetIndexTo(/t/NONE.MDX)");
    // With no index open the error is 221, which differs from the 254 raised when an index is open
    // but the natural order is chosen.
    EXPECT_EQ(ErrorOf([] { dbf::Find("1"); }),
              "Error # 221 (Index file not open)\r\nIndex not open. (DBF=/t/T.DBF) [Find]");
}

struct Damage {
    const char* what;
    // Gets the whole index file with the page numbers of the first tag's header and of its root.
    // Pages count in units of 512 bytes, so page p starts at byte p * 512.
    std::function<void(std::vector<uint8_t>&, uint32_t anchor, uint32_t root)> apply;
    // The full error text, or null where the text contains a page number and just its beginning is
    // compared.
    const char* message;
};

TEST_F(MdxIndexTest, DamagedIndexesGiveTheIndexErrors) {
    const Damage cases[] = {
        {"file of 3071 bytes", [](auto& b, uint32_t, uint32_t) { b.resize(3071); },
         "Error # 222 (Corrupted index file)\r\nUnable to open index: /t/T.MDX "
         "[OpenIndex/Set_Index_To]"},
        {"key length 0", [](auto& b, uint32_t a, uint32_t) { b[a * 512 + 12] = 0; },
         "Error # 266 (Invalid size)\r\nIncorrect key length: Must be 1 to 100. /t/T.MDX "
         "[OpenIndex/Set_Index_To]"},
        {"entry length not the key's", [](auto& b, uint32_t a, uint32_t) { b[a * 512 + 18] = 20; },
         "Error # 222 (Corrupted index file)\r\nInvalid dBASE key expression or corrupted index "
         "file /t/T.MDX [OpenIndex/Set_Index_To]"},
        {"key expression no field", [](auto& b, uint32_t a, uint32_t) { b[a * 512 + 24] = 'X'; },
         "Error # 222 (Corrupted index file)\r\nInvalid dBASE key expression or corrupted index "
         "file /t/T.MDX [OpenIndex/Set_Index_To]"},
        {"entry count past the node", [](auto& b, uint32_t, uint32_t r) { b[r * 512 + 1] = 1; },
         nullptr},
        {"child page 0", [](auto& b, uint32_t, uint32_t r) { std::memset(&b[r * 512 + 8], 0, 4); },
         "Error # 254 (Kalvo internal error)\r\nInvalid Node Number (0) in DBF Area 1, Order 1 "
         "/t/T.MDX [tag: REFNO] [GetNode]"},
        {"child past the end", [](auto& b, uint32_t, uint32_t r) { b[r * 512 + 10] = 0x70; },
         "Error # 222 (Corrupted index file)\r\nError reading index file: /t/T.MDX [tag: REFNO] "
         "[SeekAndRead]"},
        {"child is the root",
         [](auto& b, uint32_t, uint32_t r) {
             // Writes the root's own page number into its first child reference, low byte first,
             // so that the descent comes back to a page it is already on.
             for (int i = 0; i < 4; ++i) b[r * 512 + 8 + i] = static_cast<uint8_t>(r >> (8 * i));
         },
         "Error # 222 (Corrupted index file)\r\nCorrupted index: cycle in the tree in /t/T.MDX "
         "[tag: REFNO] [GetNode]"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        // Each case starts from freshly built files and patches a copy of the index, so that one
        // kind of damage cannot add to another.
        Put(MakeIndexedRecords(60, 2));
        std::vector<uint8_t> bytes = m_index;
        const uint32_t anchor = U32(bytes, 512 + 32);
        const uint32_t root = U32(bytes, anchor * 512);
        d.apply(bytes, anchor, root);
        fs.Put("/t/T.MDX", bytes);
        ASSERT_EQ(Use("/t/T.DBF"), "");
        // Damage inside the tree is also reported here, before any walk or search, because opening
        // the index already goes down from the root.
        const std::string error = ErrorOf([] { dbf::SetIndexTo(""); });
        if (d.message != nullptr) {
            EXPECT_EQ(error, d.message);
        } else {
            EXPECT_EQ(error.rfind("Error # 222 (Corrupted index file)\r\nCorrupted index: entry "
                                  "count of page ",
                                  0),
                      0u)
                << error;
        }
        dbf::CloseAllAreas();
        EXPECT_EQ(fs.Find("/t/T.@S@"), nullptr);  // logged out again
    }
}

// A tree of 32 levels is walked; one of 33 is a damaged tree, not a descent without end. The
// levels above the leaf are branches without entries, each leading on through its rightmost
// child, appended to the file.
TEST_F(MdxIndexTest, TreesOfMoreThan32LevelsAreDamaged) {
    for (int levels : {2, 32, 33}) {
        SCOPED_TRACE(levels);
        Put(MakeIndexedRecords(5, 1), 0);
        std::vector<uint8_t> bytes = m_index;
        // Rounds the file up to whole pages, so that its size divided by 512 is the number of the
        // next page. A file of 3000 bytes becomes 3072, and the next page is 6.
        bytes.resize((bytes.size() + 511) / 512 * 512);
        const uint32_t anchor = U32(bytes, 512 + 32);
        uint32_t below = U32(bytes, anchor * 512);  // the root: a leaf with every key
        // Adds levels - 1 branches above the leaf, from the bottom up. For 33 levels that makes 32
        // branches, each pointing to the page added before it.
        for (int branch = 1; branch < levels; ++branch) {
            const auto page = static_cast<uint32_t>(bytes.size() / 512);
            // A node takes two pages. Its entry count stays 0, so the child reference at byte 8 is
            // the rightmost one and the sole way down.
            std::vector<uint8_t> node(1024, 0);
            for (int i = 0; i < 4; ++i) node[8 + i] = static_cast<uint8_t>(below >> (8 * i));
            bytes.insert(bytes.end(), node.begin(), node.end());
            below = page;
        }
        // The tag's header must point to the topmost branch, or the reader would still start at
        // the old leaf and see a single level.
        for (int i = 0; i < 4; ++i) {
            bytes[anchor * 512 + i] = static_cast<uint8_t>(below >> (8 * i));
        }
        fs.Put("/t/T.MDX", bytes);
        const std::string tooDeep =
            "Error # 222 (Corrupted index file)\r\nCorrupted index: tree deeper than 32 levels "
            "in /t/T.MDX [tag: REFNO] [GetNode]";
        const int key = m_records[2].refno;
        if (levels <= 32) {
            ASSERT_EQ(Open("REFNO"), "");
            const std::vector<int> order =
                Expected([](auto& a, auto& b) { return a.refno < b.refno; });
            EXPECT_EQ(WalkForward(), order);
            EXPECT_EQ(WalkBackward(), std::vector<int>(order.rbegin(), order.rend()));
            EXPECT_TRUE(dbf::Find(std::to_string(key)));
            // Compares the key and not the record number, since another record may have the same
            // refno and come first.
            EXPECT_EQ(m_records[static_cast<std::size_t>(Recno() - 1)].refno, key);
        } else {
            EXPECT_EQ(Open("REFNO"), tooDeep);
            // The failed opening does not turn later calls into a different error: each new
            // descent meets the depth limit again and reports it.
            EXPECT_EQ(ErrorOf([] { dbf::GoTop(); }), tooDeep);
            EXPECT_EQ(ErrorOf([&] { dbf::Find(std::to_string(key)); }), tooDeep);
        }
        dbf::CloseAllAreas();
    }
}

TEST_F(MdxIndexTest, SharedIndexLogsInToItsSemaphoreFile) {
    Put(MakeIndexedRecords(30, 4));
    ASSERT_EQ(Open("REFNO"), "");
    // This points at the file's live bytes, so the checks below see changes as they happen. It
    // must not be used after the table is closed, when the file is gone.
    const std::vector<uint8_t>* sem = fs.Find("/t/T.@S@");
    ASSERT_NE(sem, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(sem->begin(), sem->begin() + 4),
              (std::vector<uint8_t>{1, 0, 0, 0}));
    dbf::ReadBracket(true);
    dbf::ReadBracket(true);
    // Byte 1 is set when the first read section begins and cleared when the outermost one ends.
    // The inner end must leave it set.
    EXPECT_EQ((*sem)[1], 1);  // nested sections count once
    dbf::ReadBracket(false);
    EXPECT_EQ((*sem)[1], 1);
    dbf::ReadBracket(false);
    EXPECT_EQ((*sem)[1], 0);
    EXPECT_EQ(ErrorOf([] { dbf::ReadBracket(false); }),
              "Error # 254 (Kalvo internal error)\r\nNon-symmetrical Lock-Unlock "
              "[SetReadSemaphoreProc]");
    dbf::USE("");
    EXPECT_EQ(fs.Find("/t/T.@S@"), nullptr);

    ASSERT_EQ(Use("/t/T.DBF EXCLUSIVE"), "");
    ASSERT_TRUE(dbf::SetIndexTo(""));
    EXPECT_EQ(fs.Find("/t/T.@S@"), nullptr);  // exclusive use needs no semaphore
}

TEST_F(MdxIndexTest, ChangedIndexIsReadAgain) {
    Put(MakeIndexedRecords(40, 8));
    ASSERT_EQ(Open("REFNO"), "");
    dbf::GoTop();
    dbf::SKIP(3);
    const int before = Recno();
    // Another program rewrote the index and released it: the change counter moves.
    int err = 0;
    auto other = fs.OpenReadWrite("/t/T.@S@", false, &err);
    ASSERT_TRUE(other);
    const uint8_t counter = 1;
    other->WriteAt(2, &counter, 1);
    dbf::WorkArea& a = Area();
    // With its nodes forgotten, the engine has to read the index again and find its place from the
    // current record. The index bytes themselves are unchanged, so one step forward and one back
    // must return to the same record.
    a.Index()->ForgetNodes();
    dbf::SKIP(1);
    dbf::SKIP(-1);
    EXPECT_EQ(Recno(), before);
    EXPECT_EQ(a.Semaphore()->lastChangeSeen, 1);
}

}  // namespace

namespace {

TEST_F(MdxIndexTest, FortySevenTags) {
    // Put is not used because the tags differ from the fixture's own. m_records still has to be
    // filled, since Expected works from it.
    m_records = MakeIndexedRecords(30, 6);
    korvelgen::DbfWriter table = IndexedTable(m_records);
    std::vector<korvelgen::TagSpec> tags;
    for (int i = 1; i <= 47; ++i) {
        // Odd numbers index REFNO and even ones NAAM, so T47 and T46 must give different walks. A
        // wrong tag taken at the end of the list would show.
        tags.push_back(korvelgen::FieldTag("T" + std::to_string(i), i % 2 ? "REFNO" : "NAAM"));
    }
    fs.Put("/t/T.DBF", table.Bytes());
    fs.Put("/t/T.MDX", korvelgen::BuildMdx(table, tags));
    ASSERT_EQ(Use("/t/T.DBF"), "");
    ASSERT_TRUE(dbf::SetIndexTo(""));
    EXPECT_EQ(Area().Index()->tagCount, 47);
    EXPECT_TRUE(dbf::SetOrderToTag("t47"));
    EXPECT_EQ(dbf::CurrentOrder(), 47);
    EXPECT_EQ(WalkForward(), Expected([](auto& a, auto& b) { return a.refno < b.refno; }));
    EXPECT_TRUE(dbf::SetOrderToTag("T46"));
    EXPECT_EQ(WalkForward(), Expected([](auto& a, auto& b) { return a.naam < b.naam; }));
}

}  // namespace
