#include "data/family_database.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/persoon.h"
#include "dbf/semaphore_file.h"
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

// The start-up's look at a folder before anything opens: the first missing table in the
// opening's order, with its exit status and file name.
TEST(FirstMissingTableTest, NamesTheFirstMissingTableInOpeningOrder) {
    const std::pair<const char*, int> cases[] = {{"", 0},  {"P", 1}, {"G", 2}, {"R", 3},
                                                 {"T", 4}, {"E", 6}, {"F", 7}};
    for (const auto& [letter, code] : cases) {
        SCOPED_TRACE(letter);
        const std::string dir = FreshFamilyFolder(std::string("first_missing_") + letter);
        korvelgen::FamilyOptions o;
        o.omitTable = letter;
        korvelgen::WriteFamily(dir, "KORVEL", SmallFamily(), o);
        const auto missing = data::FirstMissingTable(dir, "KORVEL");
        if (code == 0) {
            EXPECT_FALSE(missing.has_value());
        } else {
            ASSERT_TRUE(missing.has_value());
            EXPECT_EQ(missing->exitCode, code);
            EXPECT_EQ(missing->fileName, std::string("KORVEL") + letter + ".dbf");
        }
    }
    // Only the memo and index files of the persons are there: the table itself is missing.
    const std::string other = FreshFamilyFolder("first_missing_other");
    std::ofstream(other + "/KORVELP.dbt") << "memo";
    EXPECT_EQ(data::FirstMissingTable(other, "KORVEL")->fileName, "KORVELP.dbf");
    // A folder that is not there misses its first table.
    EXPECT_EQ(data::FirstMissingTable(other + "/weg", "KORVEL")->exitCode, 1);
    // A name in another letter case counts, as the opening takes it.
    const std::string lower = FreshFamilyFolder("first_missing_lower");
    korvelgen::WriteFamily(lower, "korvel", SmallFamily());
    EXPECT_FALSE(data::FirstMissingTable(lower, "KORVEL").has_value());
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

namespace {

// Every dataset lists the tags of its table's production index, so the index opens even when
// the table's header does not mark it (only the relations table relies on its header).
TEST_F(FamilyTest, DatasetsListTheirTagsAndOpenTheIndexWithoutTheHeaderFlag) {
    korvelgen::FamilyOptions o;
    o.noIndexFlagTables = "PGTEF";
    ASSERT_TRUE(Open(o));
    auto list = [](std::vector<std::pair<std::string, std::string>> tags) {
        std::vector<std::string> lines;
        for (const auto& [name, expression] : tags) {
            lines.push_back(name + ",F,F," + expression);
            lines.emplace_back();
        }
        return lines;
    };
    const auto persons = list(
        {{"REFNO", "REFNO"}, {"VOORNAAM", "VOORNAAM"}, {"NAAM", "NAAM"}, {"G_DATUM", "G_DATUM"}});
    EXPECT_EQ(dm->DBPersoon.IndexList, persons);
    EXPECT_EQ(dm->DBSubject.IndexList, persons);
    EXPECT_EQ(dm->DBGezin.IndexList, list({{"MA", "MA"}, {"PA", "PA"}, {"REFNO", "REFNO"}}));
    EXPECT_TRUE(dm->DBRelatie.IndexList.empty());
    EXPECT_EQ(dm->DBGrafTekst.IndexList, list({{"REFNO", "refno"}, {"KERKHOF", "kerkhof"}}));
    EXPECT_EQ(dm->DBExtra.IndexList, list({{"WAT", "WAT"}, {"REFNO", "REFNO"}, {"ID", "N_ID"}}));
    EXPECT_EQ(dm->DbFoto.IndexList, list({{"REFNO", "refno"}, {"BLZ", "Blz"}}));

    data::TPersoon p(*dm);
    p.Lees(5);
    EXPECT_EQ(p.Refno, 5);
    EXPECT_TRUE(dm->DBGezin.Find("2"));
    EXPECT_TRUE(dm->DbFoto.FindExact("1"));
}

struct Halted {
    int number;
};

// A memo file shorter than its header is the platform's input-output error, not an engine
// error: in the program's halt mode too the table simply fails to open. Persons, marriages and
// tombstones end the opening, the extra facts are done without, the photo table warns first.
TEST_F(FamilyTest, MemoFileShorterThanItsHeader) {
    struct HaltMode {
        HaltMode() {
            dbf::SetRaiseOnError(false);
            dbf::SetHaltHandler([](int number, const std::string&) { throw Halted{number}; });
        }
        ~HaltMode() {
            dbf::SetHaltHandler(nullptr);
            dbf::SetRaiseOnError(true);
        }
    } haltMode;
    struct Case {
        const char* letter;
        bool opens;
        bool warned;
    };
    for (const Case& c : {Case{"P", false, false}, Case{"G", false, false}, Case{"T", false, false},
                          Case{"E", true, false}, Case{"F", false, true}}) {
        SCOPED_TRACE(c.letter);
        korvelgen::FamilyOptions o;
        o.shortMemoTables = c.letter;
        warnings.clear();
        try {
            EXPECT_EQ(Open(o), c.opens);
        } catch (const Halted& h) {
            ADD_FAILURE() << "halted with " << h.number;
        }
        EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (std::string(c.letter) == "E") {
            EXPECT_FALSE(dm->DBExtra.Active());
            data::TPersoon p(*dm);
            p.Lees(1);
            EXPECT_EQ(p.Voornaam, "Jan");
            EXPECT_FALSE(p.Extra->Gelezen);
        }
        dm.reset();
        dbf::CloseAllAreas();
    }
}

}  // namespace

namespace {

// Picture names written on Windows find their file whatever the letter case, folder by folder.
TEST_F(FamilyTest, PictureNamesIgnoreLetterCase) {
    korvelgen::Family family = SmallFamily();
    family.persons[0].foto = "FOTOS\\Jan.JPG";
    ASSERT_TRUE(Open({}, family));
    const std::string real = dir + "/Fotos/jan.jpg";
    const std::pair<std::string, std::string> cases[] = {
        {"Fotos\\jan.jpg", real},
        {"fotos\\JAN.JPG", real},
        {"FOTOS/Jan.Jpg", real},
        {dir + "/FOTOS/JAN.jpg", real},
        {"Fotos\\bestaat_niet.jpg", ""},
        {"Fotos", ""},  // a folder is no picture
        {"", ""},
    };
    for (const auto& [name, path] : cases) {
        EXPECT_EQ(dm->PicturePath(name), path) << name;
        EXPECT_EQ(dm->PictureExists(name), !path.empty()) << name;
    }
    data::TPersoon p(*dm);
    p.Lees(1);
    EXPECT_EQ(p.Foto, "FOTOS\\Jan.JPG");  // kept as the table has it
}

}  // namespace

namespace {

// Another program holds the persons table's lock, so logging out of its index fails. The
// explicit close reports that (in the program: the halt box, then the end); the destructor
// reports nothing, so it never ends the program from inside itself.
TEST_F(FamilyTest, OnlyTheExplicitCloseReportsAFailedLogout) {
    const dbf::LockWait previousWait = dbf::SetLockWait({[](std::chrono::microseconds) {}, {}});
    struct Case {
        const char* what;
        bool explicitClose;
        int halts;
    };
    for (const Case c : {Case{"explicit close", true, 1}, Case{"destructor", false, 0}}) {
        SCOPED_TRACE(c.what);
        dbf::EngineStartup(dbf::LocaleFromName("C"));
        ASSERT_TRUE(Open());
        std::vector<int> halts;
        dbf::SetRaiseOnError(false);
        dbf::SetHaltHandler([&halts](int number, const std::string&) { halts.push_back(number); });
        const int other = ::open((dir + "/KORVELP.dbf").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        if (c.explicitClose) dm->SluitFamilieBestand();
        dm.reset();
        ::close(other);
        dbf::SetHaltHandler(nullptr);
        EXPECT_EQ(halts, std::vector<int>(static_cast<std::size_t>(c.halts), 1202));
    }
    dbf::SetLockWait(previousWait);
}

}  // namespace
