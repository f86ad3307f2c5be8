// Index operations where the tree and the table disagree, where another program changed the
// tree under a walk, where a node is damaged in the middle of a walk; a descending character
// tag; and a real index written by another program.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "dbf/semaphore_file.h"
#include "mdx_index_fixture.h"
#include "real_tables_dir.h"

namespace {

IndexedRecord Named(int refno, const std::string& naam) {
    std::string padded = naam;
    padded.resize(10, ' ');
    return {refno, padded, 0, "20000101", false};
}

// Puts a table whose records differ from those the index was built from.
class IndexMismatchTest : public MdxIndexTest {
  protected:
    void PutMismatched(const std::vector<IndexedRecord>& indexed,
                       const std::vector<IndexedRecord>& stored) {
        Put(indexed);
        fs.Put("/t/T.DBF", IndexedTable(stored).Bytes());
        m_records = stored;
    }
};

TEST_F(IndexMismatchTest, RecordWhoseKeyIsNotWhereTheTagSays) {
    const std::vector<IndexedRecord> indexed = {Named(1, "Bakker"), Named(2, "Dekker"),
                                                Named(3, "Smit"), Named(4, "Visser")};
    struct Case {
        const char* what;
        std::string storedName;  // record 3's name in the table
        std::string error;
    };
    const Case cases[] = {
        {"key not in the tag", "Zoet",
         "Error # 212 (Request beyond range)\r\nKey: \"Zoet      \" not in index: /t/T.MDX "
         "[tag: NAAM]. [SyncIndex-1] Record: 3"},
        {"key there, but for other records", "Bakker",
         "Error # 212 (Request beyond range)\r\nRecord with key: \"Bakker    \" not in index: "
         "/t/T.MDX [tag: NAAM]. [SyncIndex-2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<IndexedRecord> stored = indexed;
        stored[2] = Named(3, c.storedName);
        PutMismatched(indexed, stored);
        ASSERT_EQ(Open("NAAM"), "");
        // GO puts the index on the record the table stands on.
        EXPECT_EQ(ErrorOf([] { dbf::GO(3); }), c.error);
        EXPECT_EQ(ErrorOf([] { dbf::SyncIndex(false); }), c.error);
        dbf::CloseAllAreas();
    }
}

// A walk step after another program changed the tree finds its place again by its key and
// record; when that entry is gone, the step fails with the engine's internal error.
TEST_F(IndexMismatchTest, StepAfterTheTreeChangedUnderneath) {
    const std::vector<IndexedRecord> records = {Named(1, "Bakker"), Named(2, "Dekker"),
                                                Named(3, "Smit")};
    for (const char* step : {"next", "prior"}) {
        SCOPED_TRACE(step);
        Put(records);
        ASSERT_EQ(Open("NAAM"), "");
        dbf::GoBottom();
        ASSERT_EQ(Recno(), 3);
        // Another program renames person 3 and rewrites the index (same pages), then releases
        // it: the change counter moves.
        std::vector<IndexedRecord> renamed = records;
        renamed[2] = Named(3, "Aalders");
        korvelgen::MdxOptions options;
        options.nodeFill = 3;
        fs.Overwrite("/t/T.MDX",
                     korvelgen::BuildMdx(IndexedTable(renamed), IndexedTags(renamed), options));
        int err = 0;
        auto other = fs.OpenReadWrite("/t/T.@S@", false, &err);
        ASSERT_TRUE(other);
        const uint8_t changed = 1;
        ASSERT_EQ(other->WriteAt(2, &changed, 1).bytes, 1u);
        const std::string operation =
            std::string(step) == "next" ? "_FindNextRec" : "_FindPriorRec";
        EXPECT_EQ(ErrorOf([&] { dbf::SKIP(operation == "_FindNextRec" ? 1 : -1); }),
                  "Error # 254 (Kalvo internal error)\r\n [" + operation + "]");
        dbf::CloseAllAreas();
    }
}

// A damaged node met in the middle of a walk is the walk's error, not a read of record 0.
TEST_F(MdxIndexTest, DamagedNodeInTheMiddleOfAWalk) {
    Put(MakeIndexedRecords(60, 2));
    std::vector<uint8_t> bytes = m_index;
    const uint32_t anchor = U32(bytes, 512 + 32);
    const uint32_t root = U32(bytes, anchor * 512);
    // The root's last child page: the walk reaches it only after the leaves before it.
    const int count = bytes[root * 512] | (bytes[root * 512 + 1] << 8);
    const std::size_t last = root * 512 + 8 + static_cast<std::size_t>(count) * 8;
    std::memset(&bytes[last], 0, 4);
    fs.Put("/t/T.MDX", bytes);
    ASSERT_EQ(Open("REFNO"), "");
    std::string error;
    int steps = 0;
    for (dbf::GoTop(); error.empty() && !dbf::dEOF() && steps < 100; ++steps) {
        error = ErrorOf([] { dbf::SKIP(1); });
    }
    EXPECT_GT(steps, 1);
    EXPECT_EQ(error,
              "Error # 254 (Kalvo internal error)\r\nInvalid Node Number (0) in DBF Area 1, "
              "Order 1 /t/T.MDX [tag: REFNO] [GetNode]");
}

// In a descending tag a shorter search text still finds the first key that begins with it, in
// the tag's order.
TEST_F(MdxIndexTest, FindOnADescendingCharacterTag) {
    Put({Named(1, "Smits"), Named(2, "Smit"), Named(3, "Smith"), Named(4, "Visser"),
         Named(5, "Bakker")});
    ASSERT_EQ(Open("NAAMD"), "");
    struct Case {
        const char* text;
        bool exact;
        bool found;
        int record;  // 6: past the end
    } cases[] = {
        {"Smit", false, true, 1},    // Smits, Smith, Smit in this order
        {"Smith", false, true, 3},   //
        {"Smit", true, true, 2},     // only the whole key
        {"Vis", false, true, 4},     //
        {"Smitz", false, false, 6},  // between Smits and Visser
        {"Aa", false, false, 6},     // below every key
        {"Zz", false, false, 6},     // above every key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const bool found = c.exact ? dbf::FindExact(c.text) : dbf::Find(c.text);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(Recno(), c.record);
    }
    EXPECT_EQ(WalkForward(), (std::vector<int>{4, 1, 3, 2, 5}));
}

// TEST.DBF and TEST.MDX as another program wrote them: the tag list and both walk orders.
TEST_F(EngineTest, RealIndexOfAnotherProgram) {
    REQUIRE_REAL_TABLES(STAMKIJKER_REAL_DBF_DIR);
    const std::string dir = std::string(STAMKIJKER_REAL_DBF_DIR) + "/idataconnect-jdbfdriver";
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << "no real tables at " << dir;
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    // In memory: the fixtures' folder is not written.
    fs.Put("/r/TEST.DBF", bytes(dir + "/TEST.DBF"));
    fs.Put("/r/TEST.MDX", bytes(dir + "/TEST.MDX"));
    std::vector<std::string> list;
    ASSERT_TRUE(dbf::ReadTagList(list, "/r/TEST.MDX"));
    EXPECT_EQ(list, (std::vector<std::string>{"TEST1,F,F,TEST1", "", "TEST2,F,F,test2", ""}));

    ASSERT_EQ(Use("/r/TEST.DBF"), "");
    ASSERT_TRUE(dbf::SetIndexTo(""));
    struct Case {
        const char* tag;
        std::vector<int> order;
    } cases[] = {{"TEST1", {3, 1, 2}}, {"TEST2", {1, 3, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(dbf::SetOrderToTag(c.tag));
        std::vector<int> forward, backward;
        for (dbf::GoTop(); !dbf::dEOF(); dbf::SKIP(1)) forward.push_back(dbf::RecNo());
        for (dbf::GoBottom(); !dbf::dBOF(); dbf::SKIP(-1))
            backward.insert(backward.begin(), dbf::RecNo());
        EXPECT_EQ(forward, c.order);
        EXPECT_EQ(backward, c.order);
    }
    EXPECT_TRUE(dbf::Find("15"));  // TEST2: 10, 15, 20
    EXPECT_EQ(dbf::RecNo(), 3);
    ASSERT_TRUE(dbf::SetOrderToTag("TEST1"));
    EXPECT_TRUE(dbf::Find("test"));
    EXPECT_EQ(dbf::RecNo(), 1);
    EXPECT_TRUE(dbf::FindExact("test2"));
    EXPECT_EQ(dbf::RecNo(), 2);
    EXPECT_FALSE(dbf::FindExact("test"));
}

}  // namespace
