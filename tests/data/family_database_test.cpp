#include <gtest/gtest.h>

#include "family_fixture.h"

namespace {

TEST_F(FamilyTest, OpensTheWholeSetInRefnoOrder) {
    ASSERT_TRUE(Open());
    for (dbf::TTzDbf* ds : {&dm->DBPersoon, &dm->DBGezin, &dm->DBRelatie, &dm->DBGrafTekst,
                            &dm->DBSubject, &dm->DBExtra, &dm->DbFoto}) {
        EXPECT_TRUE(ds->Active()) << ds->Name();
    }
    // The relations table walks in REFNO order: person 5's three records follow each other.
    std::vector<int> order;
    for (dm->DBRelatie.First(); !dm->DBRelatie.Eof(); dm->DBRelatie.Next()) {
        order.push_back(dm->DBRelatie.FieldByName("refno").AsInteger());
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 5, 5, 6, 7, 8, 9, 11, 12, 13}));
    EXPECT_EQ(dm->Directory(), dir + "/");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(FamilyTest, MissingTablesEndTheProgramWithTheirCode) {
    const std::pair<const char*, int> cases[] = {{"P", 1}, {"G", 2}, {"R", 3},
                                                 {"T", 4}, {"E", 6}, {"F", 7}};
    for (const auto& [letter, code] : cases) {
        korvelgen::FamilyOptions o;
        o.omitTable = letter;
        try {
            Open(o);
            ADD_FAILURE() << letter << " did not end the program";
        } catch (const ProgramEnded& e) {
            EXPECT_EQ(e.code, code) << letter;
            EXPECT_EQ(e.file, dir + "/KORVEL" + letter + ".dbf");
        }
        if (std::string(letter) == "R") {
            EXPECT_TRUE(dm->DBPersoon.Active());
            EXPECT_TRUE(dm->DBGezin.Active());
            EXPECT_FALSE(dm->DBRelatie.Active());
        }
        dm.reset();
        dbf::CloseAllAreas();
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(FamilyTest, DamagedTables) {
    korvelgen::FamilyOptions extra;
    extra.damageExtraTable = true;
    EXPECT_TRUE(Open(extra));  // the program runs on without extra facts
    EXPECT_FALSE(dm->DBExtra.Active());
    dm.reset();
    dbf::CloseAllAreas();

    korvelgen::FamilyOptions photos;
    photos.damagePhotoTable = true;
    EXPECT_FALSE(Open(photos));
    EXPECT_EQ(warnings, (std::vector<std::string>{"Kan " + dir + "/KORVELF.dbf niet openen"}));
}

TEST_F(FamilyTest, OlderTablesWithoutOptionalColumnsOpen) {
    korvelgen::FamilyOptions o;
    o.withOptionalColumns = false;
    o.withTombstoneDate = false;
    EXPECT_TRUE(Open(o));
}

TEST_F(FamilyTest, ZoekSubjectPositionsTheSecondCursor) {
    ASSERT_TRUE(Open());
    dm->ZoekSubject(9);
    EXPECT_EQ(dm->DBSubject.FieldByName("REFNO").AsInteger(), 9);
    dm->ZoekSubject(99);  // not there: no report, the cursor wherever the search left it
    EXPECT_EQ(dbf::LastErrorCode(), 0);
    EXPECT_EQ(dm->DBPersoon.RecNo(), 1);  // the other persons cursor did not move
}

TEST(VoegBackslashToe, OneSeparatorAlsoAtTheRoot) {
    EXPECT_EQ(data::VoegBackslashToe("/opt/stamkijker"), "/opt/stamkijker/");
    EXPECT_EQ(data::VoegBackslashToe("/opt/stamkijker/"), "/opt/stamkijker/");
    EXPECT_EQ(data::VoegBackslashToe("/"), "/");
    EXPECT_EQ(data::VoegBackslashToe(""), "");
}

}  // namespace
