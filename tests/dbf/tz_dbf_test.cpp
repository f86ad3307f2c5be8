/*
 * Exercises the dataset layer over the table engine: naming and opening, field values as text,
 * walking and searching in index order, bookmarks, Locate and the hiding of deleted records. The
 * fixture writes one table with its memo file and index, and a test opens it through OpenAs. By
 * REFNO the records run 4 (blank, read as 0), 2 and 3 (both 12, 3 being deleted), then 1 (20).
 * Most expected record numbers follow from that order.
 */
#include "dbf/tz_dbf.h"

#include <gtest/gtest.h>

#include "dbf/date_format.h"
#include "engine_fixture.h"
#include "korvelgen/mdx_writer.h"

namespace {

class TzDbfTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        korvelgen::TableSpec spec;
        spec.version = 0x8B;
        spec.fields = {{"REFNO", 'N', 4, 0},
                       {"NAAM", 'C', 10, 0},
                       {"BEDRAG", 'N', 8, 2},
                       {"DATUM", 'D', 8, 0},
                       {"DIV", 'M', 10, 0}};
        spec.productionIndex = true;
        korvelgen::DbfWriter w(spec);
        korvelgen::MemoWriter memo(korvelgen::MemoLayout::Dbase4);
        // The memo text is added first, because the record stores the number of the block it went
        // into.
        const std::string block = std::to_string(memo.Add("tekst"));
        w.AddRecord({"20", "Jan", "2.555", "20010305", block});
        w.AddRecord({"12", "Piet", "", "", ""});
        w.AddRecord({"12", "Kees", "1", "", ""}, true);
        w.AddRecord({"", "", "", "", ""});
        fs.Put("/t/T.DBF", w.Bytes());
        fs.Put("/t/T.DBT", memo.Bytes());
        // The index is built from the writer's records, so it must come after the last AddRecord.
        // It shares the table's base name, as the memo file does.
        fs.Put("/t/T.MDX", korvelgen::BuildMdx(w, {korvelgen::FieldTag("REFNO", "REFNO")}));
    }

    void OpenAs(dbf::TTzDbf& ds, const std::string& name = "/t/T") {
        ds.SetDbfFileName(name);
        ds.ReadOnly = true;
        ds.Open();
    }
};

TEST_F(TzDbfTest, FileNameRulesAndOpenErrors) {
    dbf::TTzDbf ds("DS");
    try {
        ds.Open();
        // Reached only if Open did not throw; the test then fails at once.
        FAIL();
    } catch (const dbf::EDatasetError& e) {
        EXPECT_STREQ(e.what(), "Missing DbfFilename property");
    }
    ds.SetDbfFileName("  /t/T ");
    // Blanks around the name are dropped and .DBF is added. A name that ends in a dot counts as
    // having an extension and stays as it is.
    EXPECT_EQ(ds.DbfFileName(), "/t/T.DBF");
    ds.SetDbfFileName("/t/T.");
    EXPECT_EQ(ds.DbfFileName(), "/t/T.");
    // Without a name of its own a dataset takes the file's base name T as its alias, so the second
    // one clashes with the first, which is still open.
    dbf::TTzDbf a(""), b("");
    OpenAs(a);
    EXPECT_EQ(ErrorOf([&] { OpenAs(b); }),
              "Error # 220 (Invalid parameter)\r\nAlias name \"T\" already in use. [USE]");
    dbf::TTzDbf named1("DBPersoon"), named2("DBSubject");
    OpenAs(named1);
    OpenAs(named2);  // different names: side by side on one file
    EXPECT_TRUE(named2.Active());
}

TEST_F(TzDbfTest, FieldsAsTheReadersSeeThem) {
    dbf::SetDateFormatFromShortDate("dd-MM-yyyy", '-');
    dbf::TTzDbf ds("DS");
    OpenAs(ds);
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 4);  // REFNO order: the blank record (0) first
    EXPECT_EQ(ds.FieldByName("REFNO").AsString(), "0");
    ds.Next();
    EXPECT_FALSE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ds.FieldByName("naam").AsString(), "Piet");
    EXPECT_EQ(ds.FieldByName("BEDRAG").AsString(), "0");
    EXPECT_EQ(ds.FieldByName("BEDRAG").AsInteger(), 0);
    // A blank date is null, whereas the blank amount above reads as 0.
    EXPECT_TRUE(ds.FieldByName("DATUM").IsNull());
    EXPECT_EQ(ds.FieldByName("DIV").AsString(), "");
    // A text that is no number raises an error instead of turning into 0.
    EXPECT_THROW(ds.FieldByName("NAAM").AsInteger(), dbf::EDatasetError);
    try {
        ds.FieldByName("DOKU");
        FAIL();
    } catch (const dbf::EDatasetError& e) {
        EXPECT_STREQ(e.what(), "DS: Field 'DOKU' not found");
    }
    ASSERT_TRUE(ds.Find("20"));
    EXPECT_EQ(ds.RecNo(), 1);
    // The record holds "2.555"; the field has two decimals, so the text is rounded.
    EXPECT_EQ(ds.FieldByName("BEDRAG").AsString(), "2,56");  // the Dutch decimal comma
    EXPECT_EQ(ds.FieldByName("DATUM").AsString(), "05-03-2001");
    EXPECT_FALSE(ds.FieldByName("DATUM").IsNull());
    EXPECT_EQ(ds.FieldByName("DIV").AsString(), "tekst");
    // The deleted record 3 is counted too.
    EXPECT_EQ(ds.RecordCount(), 4);
}

TEST_F(TzDbfTest, FindAndWalkInIndexOrder) {
    dbf::TTzDbf ds("DS");
    OpenAs(ds);
    // With equal keys the search stops at the first in index order, record 2. Next then gives 3,
    // which is deleted but not hidden yet.
    EXPECT_TRUE(ds.Find("12"));
    EXPECT_EQ(ds.RecNo(), 2);
    ds.Next();
    EXPECT_EQ(ds.RecNo(), 3);
    ds.Next();
    EXPECT_EQ(ds.RecNo(), 1);
    ds.Next();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 1);  // the last record stays the active one
    ds.First();
    ds.Next();  // past the blank record (key 0) to 12
    ds.First();
    EXPECT_EQ(ds.RecNo(), 4);  // blank REFNO sorts first
    // Already on the first record, so Prior stays there and only sets Bof.
    ds.Prior();
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Find("99"));
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 1);  // on the last record in key order
    ds.SetHideDeletedRecs(true);
    EXPECT_TRUE(ds.Find("12"));
    ds.Next();
    EXPECT_EQ(ds.RecNo(), 1);  // the deleted record 3 is passed over
    // An empty tag name switches to record order, where record 1 comes first instead of 4.
    EXPECT_TRUE(ds.SetOrderToTag(""));
    ds.First();
    EXPECT_EQ(ds.RecNo(), 1);
    // The first 31 characters are exactly the error number and its name; the rest of the message
    // is left open.
    EXPECT_EQ(ErrorOf([&] { ds.SetOrderToTag("NAAM"); }).substr(0, 31),
              "Error # 220 (Invalid parameter)");
}

TEST_F(TzDbfTest, RecordNumbersAndBookmarks) {
    dbf::TTzDbf ds("DS");
    OpenAs(ds);
    ds.SetRecNo(3);
    EXPECT_EQ(ds.FieldByName("NAAM").AsString(), "Kees");
    const std::string mark = ds.Bookmark();
    // The table has 4 records, so 9 ends at Eof. A bookmark taken earlier stays usable from there.
    ds.SetRecNo(9);
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.BookmarkValid(mark));
    ds.GotoBookmark(mark);
    EXPECT_EQ(ds.RecNo(), 3);
    // A bookmark is the record number as four raw bytes. This one is made by hand for record 5,
    // one past the end.
    int32_t beyond = 5;
    EXPECT_FALSE(ds.BookmarkValid(std::string(reinterpret_cast<const char*>(&beyond), 4)));
}

TEST_F(TzDbfTest, Locate) {
    dbf::TTzDbf ds("DS");
    OpenAs(ds);
    EXPECT_TRUE(ds.Locate("REFNO", "20", false, false));  // with an index: a key search
    EXPECT_EQ(ds.RecNo(), 1);
    PutNames("/t/N.DBF", {"Jan", "Piet", "Kees"});  // no index: a sequential search
    dbf::TTzDbf names("N");
    OpenAs(names, "/t/N.DBF");
    EXPECT_TRUE(names.Locate("NAME", "pi", true, true));
    EXPECT_EQ(names.RecNo(), 2);
    // Unlike Find, which moves to the last record when the key lies beyond them all, a failed
    // Locate does not move.
    EXPECT_FALSE(names.Locate("NAME", "Pi", false, false));  // whole field: "Pi" is not "Piet"
    EXPECT_EQ(names.RecNo(), 2);                             // the position is kept
}

TEST_F(TzDbfTest, AllDeletedAndHidden) {
    PutNames("/t/D.DBF", {"*A", "*B"});
    dbf::TTzDbf ds("D");
    // Hiding is set before the open, so the open itself finds no visible record and both ends are
    // true. RecordCount still gives the 2 stored records.
    ds.SetHideDeletedRecs(true);
    OpenAs(ds, "/t/D.DBF");
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecordCount(), 2);
}

// Hiding deleted records while the dataset stands on one moves it to the next visible record,
// or, when there is none after it, to the visible one before; in record and in index order.
TEST_F(TzDbfTest, HidingTheRecordTheDatasetStandsOn) {
    // Names are in record order, with a star for a deleted record; standOn and expected are record
    // numbers counted from 1.
    struct Case {
        std::vector<std::string> names;
        int standOn;
        bool indexOrder;
        int expected;
    } cases[] = {
        {{"A", "*B", "C"}, 2, false, 3},
        {{"A", "*B", "*C"}, 2, false, 1},
        {{"A", "*B", "C"}, 2, true, 3},
        {{"A", "C", "*B"}, 3, true, 2},  // in key order B comes before C
    };
    // In the second case record 3 is deleted as well, so from 2 the dataset goes back to 1. In the
    // last, the keys run A, B, C, and the record after B is C, number 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standOn);
        korvelgen::TableSpec spec;
        spec.fields = {{"NAME", 'C', 10, 0}};
        spec.productionIndex = c.indexOrder;
        korvelgen::DbfWriter w(spec);
        for (const std::string& n : c.names) {
            const bool deleted = n[0] == '*';
            w.AddRecord({deleted ? n.substr(1) : n}, deleted);
        }
        fs.Put("/t/H.DBF", w.Bytes());
        if (c.indexOrder) {
            fs.Put("/t/H.MDX", korvelgen::BuildMdx(w, {korvelgen::FieldTag("NAME", "NAME")}));
        }
        dbf::TTzDbf ds("H");
        OpenAs(ds, "/t/H.DBF");
        // Hiding is still off here, otherwise the dataset could not stand on a deleted record.
        ds.SetRecNo(c.standOn);
        ASSERT_EQ(ds.RecNo(), c.standOn);
        ds.SetHideDeletedRecs(true);
        EXPECT_EQ(ds.RecNo(), c.expected);
        EXPECT_FALSE(ds.Eof());
        // The expected record is a visible one, so its name in the list has no star and can be
        // compared directly.
        EXPECT_EQ(ds.FieldByName("NAME").AsString(),
                  c.names[static_cast<std::size_t>(c.expected - 1)]);
        ds.Close();
    }
}

}  // namespace
