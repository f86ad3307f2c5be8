#include "family/find_person.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/persoon.h"
#include "dbf/ansi_text.h"
#include "family/family_cache.h"
#include "family/fold_text.h"
#include "family_fixture.h"
#include "find_family.h"

namespace {

TEST(FoldText, CaseDiacriticsAndSeparators) {
    const std::pair<std::string, std::string> cases[] = {
        {"No\xEBlle", "noelle"},             // ë
        {"\xC9MILE", "emile"},               // É
        {"Gro\xDF", "gross"},                // ß
        {"\xC6ra \x9Cuvre", "aera oeuvre"},  // Æ, œ
        {"\x8Akoda \xDEor", "skoda thor"},   // Š, Þ
        {"  Van-der  MEULEN ", "van der meulen"},
        {"'t Hart", "t hart"},
        {"Jan\x86 1850", "jan 1850"},  // the dagger separates
        {"\x81\x8D\xA0", ""},          // undefined bytes and the no-break space
        {"", ""},
    };
    for (const auto& [text, folded] : cases) EXPECT_EQ(family::FoldText(text), folded) << text;
}

class FindPersonTest : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        ASSERT_TRUE(Open({}, FindFamily()));
    }

    std::vector<int> Refnos(const std::string& text) {
        std::vector<int> refnos;
        for (const family::FoundPerson& p : finder().Find(text).Personen) refnos.push_back(p.Refno);
        return refnos;
    }

    family::PersonFinder& finder() {
        if (!m_finder) {
            m_cache = std::make_unique<family::FamilyCache>(*dm);
            m_finder = std::make_unique<family::PersonFinder>(*m_cache);
        }
        return *m_finder;
    }

    void TearDown() override {
        m_finder.reset();
        m_cache.reset();
        FamilyTest::TearDown();
    }

  private:
    std::unique_ptr<family::FamilyCache> m_cache;
    std::unique_ptr<family::PersonFinder> m_finder;
};

using V = std::vector<int>;

TEST_F(FindPersonTest, NamesInListOrder) {
    const std::pair<const char*, V> cases[] = {
        // Surname order, then given names, then birth date with the undated last.
        {"Smit", V{10, 9, 1, 2, 3}},
        {"sm", V{10, 9, 1, 2, 3}},
        // Given names and surname, either way round, each word a beginning.
        {"Jan Smit", V{1, 2, 3}},
        {"Smit, Jan", V{1, 2, 3}},
        {"Smit,Jan Pieter", V{2}},
        {"J P Smit", V{2}},
        {"Jan Smits", V{3}},
        {"Smit,", V{10, 9, 1, 2, 3}},
        {", Anna", V{10, 9}},
        // With or without the prefix; a prefix alone finds its persons and the surnames
        // that begin like it.
        {"van der Meulen", V{4, 5}},
        {"Meulen", V{4, 5, 6}},
        {"Pieter van der Meulen", V{5}},
        {"van", V{4, 5, 7}},
        {"van d", V{4, 5}},
        {"der Meulen", V{}},
        // Given names alone, and given names that are also a surname's beginning.
        {"Pieter", V{14, 5, 2}},
        {"Jan", V{14, 1, 2, 3}},
        // Case and diacritics do not count, in the text nor in the table.
        {"noelle", V{4}},
        {"NOËLLE VAN DER MEULEN", V{4}},
        {"boer", V{8}},
        {"de Boer", V{8}},
        {"Zoe de Boër", V{8}},
        {"aeberg", V{11}},
        {"emile", V{11}},
        {"gross", V{13}},
        {"Groß", V{13}},
        // A deleted person is still a person of the table.
        {"Gewist", V{12}},
        {"xyz", V{}},
        {"Smit Jan", V{}},
    };
    for (const auto& [text, refnos] : cases) {
        // The typed text reaches the finder as Windows-1252, as the dialog and the CLI give it.
        EXPECT_EQ(Refnos(dbf::Utf8ToAnsi(text)), refnos) << text;
    }
}

TEST_F(FindPersonTest, NumbersAndTextsWithoutLetters) {
    const std::pair<const char*, V> cases[] = {
        {"4", V{4}}, {" 12 ", V{12}}, {"99", V{}},  {"0", V{}}, {"40000", V{}},
        {"", V{}},   {"   ", V{}},    {"-,-", V{}}, {",", V{}}, {"4a", V{}},
    };
    for (const auto& [text, refnos] : cases) EXPECT_EQ(Refnos(text), refnos) << '"' << text << '"';
}

TEST_F(FindPersonTest, ListLinesShowNameAndYears) {
    // The lines as Windows-1252, with the en dash 0x96.
    const std::pair<int, std::string> cases[] = {
        {4, dbf::Utf8ToAnsi("4  Noëlle van der Meulen  (1880 – 1950)")},
        {2, dbf::Utf8ToAnsi("2  Jan Pieter Smit  (ca. 1850 – )")},
        {9, "9  Anna Smit"},
        {11, dbf::Utf8ToAnsi("11  ÉMILE ÆBERG  (1900 – onbekend)")},
    };
    for (const auto& [refno, line] : cases) {
        const family::FindResult r = finder().Find(std::to_string(refno));
        ASSERT_EQ(r.Personen.size(), 1u) << refno;
        EXPECT_EQ(r.Personen[0].Regel(), line);
    }
    const family::FoundPerson noelle = finder().Find("4").Personen[0];
    EXPECT_EQ(noelle.Voornaam, "No\xEBlle");
    EXPECT_EQ(noelle.VV, "van der");
    EXPECT_EQ(noelle.Naam, "Meulen");
    EXPECT_EQ(noelle.GDatum, "05-03-1880");
    EXPECT_EQ(noelle.SDatum, "7.9.1950");
}

TEST_F(FindPersonTest, AtMostTheLimitWithTheCountOfAll) {
    const family::FindResult r = finder().Find("smit", 2);
    ASSERT_EQ(r.Personen.size(), 2u);
    EXPECT_EQ(r.Personen[0].Refno, 10);
    EXPECT_EQ(r.Personen[1].Refno, 9);
    EXPECT_EQ(r.Aantal, 5u);
    EXPECT_EQ(finder().Find("xyz").Aantal, 0u);
    EXPECT_EQ(family::PersonFinder::kMostRows, 200u);
}

TEST_F(FindPersonTest, LeavesTheSubjectCursorAndTheReadersAlone) {
    dm->ZoekSubject(5);
    EXPECT_EQ(Refnos("Smit"), (V{10, 9, 1, 2, 3}));
    EXPECT_EQ(dm->DBSubject.FieldByName("REFNO").AsInteger(), 5);
    // The readers still search the persons table by number.
    data::TPersoon p(*dm);
    p.Lees(13);
    EXPECT_EQ(p.Naam, "Gro\xDF");
}

TEST_F(FindPersonTest, ReloadReadsTheTablesAgain) {
    EXPECT_EQ(Refnos("Jansen"), (V{14}));
    dm->SluitFamilieBestand();
    EXPECT_EQ(Refnos("Jansen"), (V{14}));  // what was read stays
    finder().Reload();
    EXPECT_EQ(Refnos("Jansen"), (V{}));  // the table is closed now
    korvelgen::Family f = FindFamily();
    f.persons[13].naam = "Janssen";
    korvelgen::WriteFamily(dir, "KORVEL", f);
    ASSERT_TRUE(dm->OpenFamilieBestand("KORVEL"));
    EXPECT_EQ(Refnos("Jansen"), (V{}));
    finder().Reload();
    EXPECT_EQ(Refnos("Jansse"), (V{14}));
}

TEST_F(FindPersonTest, NoPrefixWithoutThePrefixColumns) {
    // The person reader shows no prefix for a table without the later columns; neither does
    // the list, and the prefix finds no one.
    dm.reset();
    dbf::CloseAllAreas();
    korvelgen::FamilyOptions old;
    old.withOptionalColumns = false;
    ASSERT_TRUE(Open(old, FindFamily()));
    EXPECT_EQ(Refnos("van der Meulen"), (V{}));
    EXPECT_EQ(Refnos("Meulen"), (V{4, 5, 6}));
    EXPECT_EQ(finder().Find("4").Personen.at(0).Regel(), "4  No\xEBlle Meulen  (1880 \x96 1950)");
}

// Given names each typed name may begin, in their order; several of them and a surname.
korvelgen::Family GivenNamesFamily() {
    korvelgen::Family f;
    AddPerson(f, 1, "Wilhelmina Noëlle", "", "Korvel", "V");
    AddPerson(f, 2, "Jan Pieter", "", "Smit", "M");
    AddPerson(f, 3, "Pieter Jan", "", "Smit", "M");
    AddPerson(f, 4, "Jan Willem Pieter", "", "Smit", "M");
    AddPerson(f, 5, "Johanna", "", "Pieters", "V");
    for (int refno = 1; refno <= 5; ++refno) f.relations.push_back({refno, 0, 0});
    return f;
}

TEST_F(FindPersonTest, ATypedGivenNameMatchesAnyGivenNameAndOrderCounts) {
    dm.reset();
    dbf::CloseAllAreas();
    ASSERT_TRUE(Open({}, GivenNamesFamily()));
    const std::pair<const char*, V> cases[] = {
        {"noelle", V{1}},
        {"Noëlle Korvel", V{1}},
        {"Wilhelmina Noëlle", V{1}},
        {"Noëlle Wilhelmina", V{}},  // several given names in their order
        {"Korvel, noe", V{1}},
        {"J P Smit", V{2, 4}},  // a name between them may be skipped
        {"P J Smit", V{3}},
        {"Pieter Smit", V{2, 4, 3}},
        {"Smit, Pieter", V{2, 4, 3}},
        {"w p", V{4}},
        {"Pieter", V{5, 2, 4, 3}},  // the surname Pieters, then the given name
        {"Jan Jan", V{}},           // each given name matches one typed name
        {"Willem Jan Smit", V{}},
    };
    for (const auto& [text, refnos] : cases) {
        EXPECT_EQ(Refnos(dbf::Utf8ToAnsi(text)), refnos) << text;
    }
}

// Texts far longer than any name: the readings stay few (a text of many words once took
// seconds and gigabytes), and a long run of separators still folds to the name after it.
TEST_F(FindPersonTest, TextsLongerThanAnyName) {
    std::string words;
    for (int i = 0; i < 60000; ++i) words += "jan ";
    EXPECT_EQ(finder().Find(words).Aantal, 0u);
    EXPECT_EQ(finder().Find(std::string(32766, 'a')).Aantal, 0u);
    EXPECT_EQ(Refnos(std::string(32760, ' ') + "Jansen"), (V{14}));
    EXPECT_EQ(Refnos(std::string(20000, '-') + "Smit," + std::string(20000, ' ') + "Jan Pieter"),
              (V{2}));
    EXPECT_EQ(Refnos("Jan Pieter Smit" + std::string(5, ' ')), (V{2}));
}

}  // namespace
