// Tables written by other programs: each opens and reads every record and memo, or is refused
// with the engine's error for it.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "dbf/memo_file.h"
#include "dbf/table_file.h"
#include "engine_fixture.h"
#include "real_tables_dir.h"

namespace {

namespace fs = std::filesystem;

// What one table must do. A refused table leaves `records` at -1, which is never compared because
// the count is checked only after a successful open.
struct Expected {
    int error;             // 0: opens and reads
    std::string text;      // the context text, with DIR for the folder
    int32_t records = -1;  // for tables that open
};

// Keys are paths relative to the tables folder, with forward slashes. The map is built once, so
// iterators from separate calls belong to the same container and may be compared.
const std::map<std::string, Expected>& Expectations() {
    static const std::map<std::string, Expected> table = [] {
        std::map<std::string, Expected> m;
        for (const char* name :
             {"infused-dbf/calls.dbf", "infused-dbf/contacts.dbf", "infused-dbf/cp1251.dbf",
              "infused-dbf/dbase_30.dbf", "infused-dbf/dbase_31.dbf", "infused-dbf/dbase_32.dbf",
              "infused-dbf/mazovia.dbf", "infused-dbf/setup.dbf", "infused-dbf/types.dbf",
              "luads-php-xbase/currency.dbf", "luads-php-xbase/issue115.dbf",
              "luads-php-xbase/vfp.dbf", "luads-php-xbase/visual_fox_pro6.dbf"}) {
            m[name] = {210, "DIR/" + std::string(name) +
                                " is not a dBASE database.(Invalid version byte)+ [USE/OpenDBF]"};
        }
        // This text names the bare file without DIR, so Replace leaves it unchanged. Its wording
        // also differs from the other 210 message, and the comparison is exact.
        m["infused-dbf/polygon.dbf"] = {
            210,
            "polygon.dbf is not a dBASE database. (Number of fields is out of range) "
            "[Use/OpenDbf]"};
        const std::pair<const char*, const char*> badTypes[] = {
            {"infused-dbf/dbase_8c.dbf", "ID [+]"},
            {"luads-php-xbase/dBaseVII.dbf", "AUTO_INC [+]"},
            {"luads-php-xbase/dBaseVII_double.dbf", "DOUBLE [O]"},
            {"luads-php-xbase/dBaseVII_int.dbf", "INT [I]"},
            {"luads-php-xbase/dBaseVII_ts.dbf", "TS [@]"}};
        for (const auto& [name, field] : badTypes) {
            m[name] = {211, "Field: " + std::string(field) + " in DIR/" + name +
                                " is not a valid field type"};
        }
        // The missing memo is reported under the table's own base name, with DBT for this table
        // and FPT for the next.
        m["infused-dbf/dbase_83_missing_memo.dbf"] = {
            2, "Memo file not found: DIR/infused-dbf/dbase_83_missing_memo.DBT [USE]"};
        m["luads-php-xbase/1.dbf"] = {2, "Memo file not found: DIR/luads-php-xbase/1.FPT [USE]"};
        // A FoxPro character field of 300 characters keeps its high width byte in the
        // decimal count; read with one-byte widths the memo column that follows it holds
        // text, so its first memo address lies outside the memo file.
        m["luads-php-xbase/pr90.dbf"] = {
            1003, "111 DIR/luads-php-xbase/pr90.DBT Record # 2 [CreateBlobDescriptor]", 5};
        // dbase_02.dbf says 9 records in its header but its file holds 12 whole records'
        // worth of bytes; a shared table's count follows the file size.
        const std::pair<const char*, int32_t> good[] = {{"infused-dbf/dbase_02.dbf", 12},
                                                        {"infused-dbf/dbase_03.dbf", 14},
                                                        {"infused-dbf/dbase_03_cyrillic.dbf", 2},
                                                        {"infused-dbf/dbase_83.dbf", 67},
                                                        {"infused-dbf/dbase_8b.dbf", 10},
                                                        {"infused-dbf/dbase_f5.dbf", 975},
                                                        {"luads-php-xbase/91.dbf", 0},
                                                        {"luads-php-xbase/Foxpro2.dbf", 3},
                                                        {"luads-php-xbase/cbrf_122019N1.dbf", 442},
                                                        {"luads-php-xbase/dBaseIII.dbf", 3},
                                                        {"luads-php-xbase/dBaseIII_nomemo.dbf", 10},
                                                        {"luads-php-xbase/dBaseIV.dbf", 3},
                                                        {"luads-php-xbase/socios.dbf", 3},
                                                        {"idataconnect-jdbfdriver/TEST.DBF", 3}};
        for (const auto& [name, records] : good) m[name] = {0, "", records};
        return m;
    }();
    return table;
}

std::string Replace(std::string s, const std::string& dir) {
    for (std::size_t p = s.find("DIR"); p != std::string::npos; p = s.find("DIR", p)) {
        s.replace(p, 3, dir);
    }
    return s;
}

class RealTables : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes after the base SetUp so that this call has the last word on the file system: the
        // test finds its tables on disk, and the engine must open those same files.
        dbf::InstallFileSystem(nullptr);
    }
};

// Walks the folder and holds each table against its entry in Expectations. An error from opening
// and one from reading end up in the same string, so a table that opens but fails on a memo is
// judged like one refused at once.
TEST_F(RealTables, EachOpensAndReadsOrIsRefused) {
    REQUIRE_REAL_TABLES(STAMKIJKER_REAL_DBF_DIR);
    // The same absolute folder name serves for the walk, the relative keys and the DIR in expected
    // errors, so the paths in the engine's messages can match literally.
    const std::string dir = fs::weakly_canonical(STAMKIJKER_REAL_DBF_DIR).string();
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        std::string ext = entry.path().extension().string();
        // Lower-casing lets TEST.DBF through the filter as well. The cast to unsigned char matters
        // because tolower is undefined for negative values other than EOF.
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext != ".dbf") continue;
        const std::string rel = fs::relative(entry.path(), dir).string();
        SCOPED_TRACE(rel);
        auto it = Expectations().find(rel);
        // A table without an entry ends the whole test here, so adding a file to the folder means
        // adding its expectation too.
        ASSERT_NE(it, Expectations().end()) << "no expectation for " << rel;
        const Expected& want = it->second;
        ++seen;

        std::string error = Use(entry.path().string());
        std::string memo;
        int32_t walked = 0;
        if (error.empty()) {
            dbf::WorkArea* a = dbf::SelectedArea();
            // Also runs for pr90.dbf, which opens with 5 records and only fails later, while its
            // memos are read.
            EXPECT_EQ(dbf::RecCount(), want.records);
            // The first error ends the walk and becomes the result; `walked` then keeps the number
            // of records reached, including the failing one.
            error = ErrorOf([&] {
                for (dbf::GoTop(); !dbf::dEOF(); dbf::SKIP(1)) {
                    ++walked;
                    for (int i = 1; i <= a->FieldCount(); ++i) {
                        // Field numbers start at 1 for FieldValueInteger, while the Fields() array
                        // starts at 0. The memo text itself is not compared; reading it serves to
                        // bring out errors.
                        if (a->Fields()[i - 1].type == 'M') {
                            dbf::ReadMemoText(dbf::FieldValueInteger(*a, i), true, &memo);
                        }
                    }
                }
            });
        }
        if (want.error == 0) {
            EXPECT_EQ(error, "");
            // Equal counts show that stepping through the table meets as many records as RecCount
            // reports; for 91.dbf both are 0.
            EXPECT_EQ(walked, want.records);
        } else {
            // A full error is the general text for the code, a line break, then the context with
            // the real folder in place of DIR.
            EXPECT_EQ(error, dbf::ErrorText(want.error) + "\r\n" + Replace(want.text, dir));
        }
        dbf::CloseAllAreas();
    }
    // Each table seen had its own entry, so equal totals mean that no listed table is absent from
    // the folder.
    EXPECT_EQ(seen, static_cast<int>(Expectations().size()));
}

}  // namespace
