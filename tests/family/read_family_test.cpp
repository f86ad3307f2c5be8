// The whole family read from small korvelgen families: every record kept, the parents' links
// from both tables with their disagreements named, deletion marks, and one read section per
// table.
#include "family/read_family.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbf/file_access.h"
#include "family/family_cache.h"
#include "opened_family.h"

namespace {

using family::Disagreement;
using V = std::vector<int>;

// Writes small families to real tables, opens them and checks what ReadFamily makes of them. A
// test describes its tables in a korvelgen::Family, Read writes and opens them through dm, and the
// helpers then find persons, marriages and disagreements by number. The parents' links come from
// two tables, the relation records and KINDEREN, and much of the checking is about which of them a
// link came from and where they differ. The last tests count lock and write calls and check when
// the cache reads again.
class ReadFamilyTest : public OpenedFamilyTest {
  protected:
    family::Family Read(const korvelgen::Family& f, const korvelgen::FamilyOptions& options = {}) {
        EXPECT_TRUE(WriteAndOpen(RunningTestName("family"), f, options));
        return family::ReadFamily(*dm);
    }

    static const family::Person& P(const family::Family& f, int n) {
        const family::Person* p = f.PersonByNumber(n);
        EXPECT_NE(p, nullptr) << n;
        return *p;
    }
    static const family::Marriage& M(const family::Family& f, int n) {
        const family::Marriage* m = f.MarriageByNumber(n);
        EXPECT_NE(m, nullptr) << n;
        return *m;
    }
    // Keeps the order of the links, which the tests rely on: the marriage from the relation record
    // comes before those known from KINDEREN only.
    static V Parents(const family::Person& p) {
        V numbers;
        for (const family::ParentLink& l : p.parents) numbers.push_back(l.marriage);
        return numbers;
    }
    // All three must match. An unknown number is reported as itself, so person or marriage may be
    // a number that has no record, and marriage is 0 where none is involved.
    static bool Names(const family::Family& f, Disagreement::Kind kind, int person, int marriage) {
        return std::any_of(
            f.disagreements.begin(), f.disagreements.end(), [&](const Disagreement& d) {
                return d.kind == kind && d.person == person && d.marriage == marriage;
            });
    }
};

// A couple with two children, each with a relation record naming the parents.
korvelgen::Family Couple() {
    // A relation holds the person, the marriage of the parents and the person's own marriage, with
    // 0 for none. KINDEREN is "4,3", not in rising order, so that a reader that sorts the children
    // is caught.
    korvelgen::Family f;
    AddPerson(f, 1, "Jan", "", "Korvel", "M");
    AddPerson(f, 2, "Maria", "van", "Dijk", "V");
    AddPerson(f, 3, "Piet", "", "Korvel", "M");
    AddPerson(f, 4, "Anna", "", "Korvel", "V");
    AddMarriage(f, 1, 1, 2, "4,3");
    f.relations = {{1, 0, 1}, {2, 0, 1}, {3, 1, 0}, {4, 1, 0}};
    return f;
}

TEST_F(ReadFamilyTest, PersonsMarriagesAndLinksOfTablesThatAgree) {
    const family::Family f = Read(Couple());
    ASSERT_EQ(f.persons.size(), 4u);
    ASSERT_EQ(f.marriages.size(), 1u);
    EXPECT_FALSE(f.stopped);
    EXPECT_TRUE(f.prefixColumns);
    const family::Person& maria = P(f, 2);
    EXPECT_EQ(maria.voornaam, "Maria");
    EXPECT_EQ(maria.vv, "van");
    EXPECT_EQ(maria.naam, "Dijk");
    EXPECT_EQ(maria.mv, "V");
    // Couple gives no dates or places, so this value and the places below are the ones the table
    // helpers fill in.
    EXPECT_EQ(maria.gDatum, "01-02-1900");
    EXPECT_EQ(maria.gPlaats, "Zwolle");
    EXPECT_EQ(M(f, 1).hPlaats, "Hasselt");
    EXPECT_EQ(M(f, 1).kinderen, (V{4, 3}));
    EXPECT_EQ(M(f, 1).children, (V{4, 3}));  // KINDEREN's order
    EXPECT_EQ(Parents(P(f, 3)), (V{1}));
    EXPECT_TRUE(P(f, 3).parents[0].Agreed());
    EXPECT_EQ(P(f, 1).marriages, (V{1}));
    // The mother gets the children as well as the father, in the same order.
    EXPECT_EQ(P(f, 2).children, (V{4, 3}));
    EXPECT_TRUE(P(f, 3).children.empty());
    EXPECT_TRUE(f.disagreements.empty());
    EXPECT_EQ(f.relations.size(), 4u);
    EXPECT_EQ(P(f, 4).relations.size(), 1u);
}

TEST_F(ReadFamilyTest, EveryTombstoneRecordIsKept) {
    korvelgen::Family k = Couple();
    k.tombstones = {{1, "Rust zacht", "Zalk", "1970"},
                    {9, "Van niemand", "Kampen", ""},
                    {1, "Tweede steen", "Kampen", "1990"}};
    const family::Family f = Read(k);
    ASSERT_EQ(f.tombstones.size(), 3u);  // the stone of number 9, who is no person, included
    const family::Person& jan = P(f, 1);
    // The person holds positions in f.tombstones, not numbers. Facts, pages and relations are
    // linked in the same way.
    ASSERT_EQ(jan.tombstones.size(), 2u);
    // In the index's REFNO order: Jan's two first, as written.
    const family::Tombstone& first = f.tombstones[static_cast<std::size_t>(jan.tombstones[0])];
    const family::Tombstone& second = f.tombstones[static_cast<std::size_t>(jan.tombstones[1])];
    EXPECT_EQ(first.kerkhof, "Zalk");
    EXPECT_EQ(first.tekst, "Rust zacht");
    EXPECT_EQ(first.datum, "1970");
    EXPECT_EQ(second.kerkhof, "Kampen");
    EXPECT_EQ(second.tekst, "Tweede steen");
    EXPECT_TRUE(P(f, 2).tombstones.empty());
}

TEST_F(ReadFamilyTest, FactsAndPagesBelongToTheirPersons) {
    korvelgen::Family k = Couple();
    k.extras = {{3, 1, "Doop", "02-02-1900", "Zwolle", "A12", "Peter: Kees"},
                {3, 2, "Militie", "", "", "", ""}};
    // The last value marks the record as deleted, so page 2 is written to the table but must not
    // come back from the reading.
    k.photos = {{3, 1, "Jeugd", "Fotos\\a.jpg", "Piet als kind", false},
                {3, 2, "Weg", "Fotos\\b.jpg", "", true}};
    const family::Family f = Read(k);
    const family::Person& piet = P(f, 3);
    ASSERT_EQ(piet.facts.size(), 2u);
    const family::Fact& doop = f.facts[static_cast<std::size_t>(piet.facts[0])];
    EXPECT_EQ(doop.wat, "Doop");
    EXPECT_EQ(doop.akte, "A12");
    EXPECT_EQ(doop.div, "Peter: Kees");
    // The deleted page is left out, as the album leaves it out.
    ASSERT_EQ(piet.pages.size(), 1u);
    const family::PhotoPage& page = f.pages[static_cast<std::size_t>(piet.pages[0])];
    EXPECT_EQ(page.blz, 1);
    EXPECT_EQ(page.album, "Jeugd");
    EXPECT_EQ(page.fotos, (std::vector<std::string>{"Fotos\\a.jpg"}));
    EXPECT_EQ(page.files, (std::vector<std::string>{""}));  // no such picture
}

TEST_F(ReadFamilyTest, APersonListedInTwoMarriagesHasBothAsParents) {
    korvelgen::Family k = Couple();
    AddPerson(k, 5, "Kees", "", "Smit", "M");
    AddPerson(k, 6, "Lies", "", "Bakker", "V");
    AddMarriage(k, 2, 5, 6, "3");
    k.relations.push_back({5, 0, 2});
    k.relations.push_back({6, 0, 2});
    const family::Family f = Read(k);
    const family::Person& piet = P(f, 3);
    ASSERT_EQ(Parents(piet), (V{1, 2}));  // the relation record's first
    EXPECT_EQ(piet.parents[0].sources, family::kFromBoth);
    // Piet's only relation record names marriage 1, so the link to marriage 2 rests on KINDEREN
    // alone. That is the single disagreement, and the link is kept all the same.
    EXPECT_EQ(piet.parents[1].sources, family::kFromKinderen);
    EXPECT_TRUE(Names(f, Disagreement::kKinderenWithoutOuders, 3, 2));
    EXPECT_EQ(f.disagreements.size(), 1u);
    EXPECT_EQ(P(f, 5).children, (V{3}));
    EXPECT_EQ(P(f, 1).children, (V{4, 3}));
}

TEST_F(ReadFamilyTest, ABlankBesideACommaDoesNotLoseOrReorderAChild) {
    korvelgen::Family k = Couple();
    AddPerson(k, 8837, "Kees", "", "Korvel", "M");
    AddPerson(k, 6321, "Lies", "", "Korvel", "V");
    AddPerson(k, 6205, "Truus", "", "Korvel", "V");
    // The blanks stand once after a comma and once before one. Piet, number 3, is left out of the
    // list so that only his relation record ties him to the marriage.
    k.marriages[0].kinderen = "8837, 6321,6205 ,4";
    const family::Family f = Read(k);
    EXPECT_EQ(M(f, 1).kinderen, (V{8837, 6321, 6205, 4}));
    // Piet has only the relation record: after KINDEREN's children.
    EXPECT_EQ(M(f, 1).children, (V{8837, 6321, 6205, 4, 3}));
    EXPECT_EQ(Parents(P(f, 6321)), (V{1}));
    EXPECT_TRUE(Names(f, Disagreement::kOudersNotInKinderen, 3, 1));
}

TEST_F(ReadFamilyTest, RelationRecordAndKinderenDisagreementsAreNamed) {
    korvelgen::Family k = Couple();
    AddPerson(k, 5, "Kees", "", "Smit", "M");
    AddPerson(k, 6, "Lies", "", "Bakker", "V");
    AddMarriage(k, 2, 5, 6, "");
    k.relations[2] = {3, 2, 0};        // Piet's relation names marriage 2, KINDEREN of 1 lists him
    k.relations.push_back({3, 1, 0});  // a second record's OUDERS does not count
    const family::Family f = Read(k);
    const family::Person& piet = P(f, 3);
    ASSERT_EQ(Parents(piet), (V{2, 1}));
    EXPECT_EQ(piet.parents[0].sources, family::kFromRelation);
    // Were the second relation record counted, this link would come from both tables and the
    // disagreement about marriage 1 would vanish.
    EXPECT_EQ(piet.parents[1].sources, family::kFromKinderen);
    EXPECT_TRUE(Names(f, Disagreement::kOudersNotInKinderen, 3, 2));
    EXPECT_TRUE(Names(f, Disagreement::kKinderenWithoutOuders, 3, 1));
    EXPECT_EQ(M(f, 2).children, (V{3}));
    EXPECT_EQ(P(f, 5).children, (V{3}));
    // Piet is a child in both marriages: the relation record adds him to marriage 2 without taking
    // him out of marriage 1.
    EXPECT_EQ(P(f, 1).children, (V{4, 3}));
}

TEST_F(ReadFamilyTest, UnknownNumbersAreNamedAndLinkNoOne) {
    korvelgen::Family k = Couple();
    k.relations[2] = {3, 99, 88};        // no marriage 99 nor 88
    k.relations.push_back({66, 1, 0});   // no person 66
    k.marriages[0].kinderen = "4,3,77";  // no person 77
    AddMarriage(k, 2, 55, 4, "");        // no person 55
    const family::Family f = Read(k);
    EXPECT_EQ(Parents(P(f, 3)), (V{1}));  // what KINDEREN says stays
    EXPECT_TRUE(Names(f, Disagreement::kUnknownOuders, 3, 99));
    EXPECT_TRUE(Names(f, Disagreement::kUnknownGezin, 3, 88));
    EXPECT_TRUE(Names(f, Disagreement::kUnknownChild, 77, 1));
    EXPECT_TRUE(Names(f, Disagreement::kUnknownSpouse, 55, 2));
    EXPECT_TRUE(Names(f, Disagreement::kRelationWithoutPerson, 66, 0));
    // kinderen keeps the numbers as the table has them, 77 included, while children holds only
    // those that are persons.
    EXPECT_EQ(M(f, 1).kinderen, (V{4, 3, 77}));
    EXPECT_EQ(M(f, 1).children, (V{4, 3}));
    // An unknown husband does not cost the wife her marriage.
    EXPECT_EQ(P(f, 4).marriages, (V{2}));
    // The numbers try both sides of the range: zero, a negative, two that records mention without
    // a person behind them, and 32767 and 32768, around the largest signed 16-bit value. All must
    // give a null pointer and not reach outside a lookup.
    for (const int n : {0, -1, 55, 77, 32767, 32768, 100000}) {
        EXPECT_EQ(f.PersonByNumber(n), nullptr) << n;
        EXPECT_EQ(f.MarriageByNumber(n), nullptr) << n;
    }
}

TEST_F(ReadFamilyTest, DeletedRecordsCountAndAreMarked) {
    korvelgen::Family k = Couple();
    // These are positions, not numbers: persons[2] is Piet, number 3, and relations[3] is the
    // record of Anna, number 4. Deleted records stay in the family with their mark, unlike deleted
    // photo pages, so whoever uses them must look at the mark.
    k.persons[2].deleted = true;
    k.marriages[0].deleted = true;
    k.relations[3].deleted = true;
    k.tombstones = {{1, "Weg", "Zalk", "", true}};
    k.extras = {{1, 1, "Doop", "", "", "", "", true}};
    const family::Family f = Read(k);
    EXPECT_TRUE(P(f, 3).deleted);
    EXPECT_FALSE(P(f, 4).deleted);
    EXPECT_TRUE(M(f, 1).deleted);
    EXPECT_EQ(P(f, 1).children, (V{4, 3}));  // a deleted marriage still links
    EXPECT_TRUE(f.relations[static_cast<std::size_t>(P(f, 4).relations[0])].deleted);
    EXPECT_FALSE(f.relations[static_cast<std::size_t>(P(f, 3).relations[0])].deleted);
    ASSERT_EQ(P(f, 1).tombstones.size(), 1u);
    EXPECT_TRUE(f.tombstones[0].deleted);
    ASSERT_EQ(P(f, 1).facts.size(), 1u);
    EXPECT_TRUE(f.facts[0].deleted);
}

TEST_F(ReadFamilyTest, OwnMarriagesFromBothTablesInOrder) {
    korvelgen::Family k = Couple();
    AddPerson(k, 5, "Lies", "", "Bakker", "V");
    AddMarriage(k, 3, 1, 5, "");
    AddMarriage(k, 2, 1, 0, "");
    // Jan's relation records name 3, then 1; marriage 2 names him as PA only.
    k.relations[0] = {1, 0, 3};
    // Inserted directly after Jan's first record, so that his two records stand in the order 3, 1.
    k.relations.insert(k.relations.begin() + 1, {1, 0, 1});
    const family::Family f = Read(k);
    // The marriages from the relation records come first in record order, and then those that only
    // name him as a spouse. The marriage table itself has the order 1, 3, 2, so neither that order
    // nor sorting would give this result.
    EXPECT_EQ(P(f, 1).marriages, (V{3, 1, 2}));
    // Lies has no relation record at all, so her marriage is found through the marriage table
    // alone.
    EXPECT_EQ(P(f, 5).marriages, (V{3}));
}

TEST_F(ReadFamilyTest, TheFirstRecordOfANumberIsThePerson) {
    korvelgen::Family k = Couple();
    AddPerson(k, 2, "Tweede", "", "Record", "V");
    AddPerson(k, 0, "Geen", "", "Nummer", "M");
    const family::Family f = Read(k);
    // Six records were written. The second one with number 2 and the one with number 0 are
    // dropped, which leaves four.
    EXPECT_EQ(f.persons.size(), 4u);
    EXPECT_EQ(P(f, 2).voornaam, "Maria");
}

TEST_F(ReadFamilyTest, OlderTablesWithoutTheLaterColumns) {
    korvelgen::FamilyOptions old;
    old.withOptionalColumns = false;
    const family::Family f = Read(Couple(), old);
    EXPECT_FALSE(f.prefixColumns);  // the readers show no prefix; the column's text stays
    EXPECT_EQ(P(f, 2).vv, "van");
    EXPECT_EQ(P(f, 1).doku, "");
    EXPECT_EQ(P(f, 2).naam, "Dijk");
}

TEST_F(ReadFamilyTest, AStoppedReadingSaysSo) {
    ASSERT_TRUE(WriteAndOpen(RunningTestName("family"), Couple()));
    int last = 0;
    // The callback gets the records done and the total over persons and marriages, and returning
    // false ends the reading.
    const family::Family f = family::ReadFamily(*dm, [&](int done, int total) {
        EXPECT_EQ(total, 5);  // four persons and one marriage
        last = done;
        return done < 2;
    });
    EXPECT_TRUE(f.stopped);
    EXPECT_EQ(last, 2);
    // The refusal comes at count 2 and only one person is kept, so the record being counted at
    // that moment is not added. The caller must look at stopped before using such a partial
    // family.
    EXPECT_EQ(f.persons.size(), 1u);
}

// The lock and write calls of one reading: one read section per table, whatever the number of
// records.
dbf::IoCounters ReadingCalls(data::TDataModule1& dm) {
    // The counters run on for the whole process, so only the difference over the one call says
    // anything.
    const dbf::IoCounters before = dbf::PosixIoCounters();
    family::ReadFamily(dm);
    const dbf::IoCounters after = dbf::PosixIoCounters();
    // The values are assigned by position and must keep the order of the fields in IoCounters.
    return {after.reads - before.reads, after.sizeQueries - before.sizeQueries,
            after.writes - before.writes, after.locks - before.locks};
}

korvelgen::Family Crowd(int couples) {
    korvelgen::Family f;
    for (int i = 0; i < couples; ++i) {
        // Couple i takes three numbers in a row: 1, 2, 3 for the first and 4, 5, 6 for the second.
        // Every table grows with the number of couples, so a lock taken for each record of any of
        // them would show in the counts.
        const int man = 3 * i + 1, woman = man + 1, child = man + 2;
        AddPerson(f, man, "Jan", "", "Korvel", "M");
        AddPerson(f, woman, "Maria", "", "Dijk", "V");
        AddPerson(f, child, "Piet", "", "Korvel", "M");
        AddMarriage(f, i + 1, man, woman, std::to_string(child).c_str());
        f.relations.push_back({man, 0, i + 1});
        f.relations.push_back({woman, 0, i + 1});
        f.relations.push_back({child, i + 1, 0});
        f.tombstones.push_back({man, "", "Zalk", ""});
        f.extras.push_back({child, 1, "Doop", "", "", "", ""});
        f.photos.push_back({child, 1, "", "", "", false});
    }
    return f;
}

TEST_F(ReadFamilyTest, OneReadSectionPerTable) {
    ASSERT_TRUE(WriteAndOpen(RunningTestName("few"), Crowd(2)));
    const dbf::IoCounters few = ReadingCalls(*dm);
    // The first family's module and open tables are let go before the second family is written and
    // opened.
    dm.reset();
    dbf::CloseAllAreas();
    ASSERT_TRUE(WriteAndOpen(RunningTestName("many"), Crowd(60)));
    const dbf::IoCounters many = ReadingCalls(*dm);
    // 60 couples of three persons each, which proves that the large family was really read and the
    // equal counts below are not those of an empty one.
    EXPECT_EQ(family::ReadFamily(*dm).persons.size(), 180u);
    // Each section locks and writes its semaphore file a fixed number of times.
    EXPECT_EQ(many.locks, few.locks);
    EXPECT_EQ(many.writes, few.writes);
    EXPECT_GT(many.locks, 0u);
    // Six tables are read: persons, marriages, relations, tombstones, facts and photo pages. Each
    // may cost at most four lock calls and two writes.
    EXPECT_LE(many.locks, 6u * 4u);
    EXPECT_LE(many.writes, 6u * 2u);
}

TEST_F(ReadFamilyTest, TheCacheReadsOnceUntilItForgets) {
    ASSERT_TRUE(WriteAndOpen(RunningTestName("cache"), Couple()));
    family::FamilyCache cache(*dm);
    EXPECT_FALSE(cache.Kept());
    EXPECT_EQ(cache.Get([](int, int) { return false; }), nullptr);  // stopped: nothing kept
    EXPECT_FALSE(cache.Kept());
    const family::Family* first = cache.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->persons.size(), 4u);
    // The generation lets a user of the cache notice that the family was read anew. It must stay
    // the same while the kept family is handed out and change after a new reading.
    const uint64_t generation = cache.Generation();
    const uint64_t locks = dbf::PosixIoCounters().locks;
    EXPECT_EQ(cache.Get(), first);
    // Any reading takes locks, as the test above shows, so an unchanged count means the tables
    // were not touched.
    EXPECT_EQ(dbf::PosixIoCounters().locks, locks);  // no second reading
    EXPECT_EQ(cache.Generation(), generation);
    cache.Forget();
    EXPECT_EQ(cache.Get()->persons.size(), 4u);
    EXPECT_NE(cache.Generation(), generation);
    // A family read while the persons table is closed is empty and not kept.
    dm->SluitFamilieBestand();
    // Without this the cache would hand out the family it still keeps and never notice the closed
    // table.
    cache.Forget();
    // A closed table gives an empty family and not the null pointer of a stopped reading, so
    // callers must tell the two apart.
    EXPECT_TRUE(cache.Get()->persons.empty());
    EXPECT_FALSE(cache.Kept());
}

}  // namespace
