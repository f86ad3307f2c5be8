// Kinship of two persons on small families built in code: the words, degrees, common
// ancestors, paths and sentences of blood relations and relations by marriage, and the answers
// for damaged tables.
#include "family/kinship.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hand_families.h"
#include "test_family.h"

namespace {

using family::Kinship;
using family::KinshipKind;
using family::KinshipRelation;
using Path = std::vector<int>;

// ---------------------------------------------------------------------------------------------
// Two lines down from the couple Adam (1) and Eva (2): A is `ga` generations below them (100+k
// on A's line), B `gb` generations (200+k on B's line); each line's men marry a wife of their
// own. With ga == 0 A is Adam; with gb == 0 B is Adam, or Eva for a woman.

struct LineRow {
    // Generations from the common ancestor down to A and to B. The word tells what B is to A, so
    // {2, 1} gives "oom" and {1, 2} gives "nicht".
    int ga, gb;
    const char* mv;  // B's sex
    const char* word;
};

// Builds the tables for one row and, separately from the code under test, the path that the answer
// must show. For {2, 1, "M"} the persons are 101, 102 with 101's wife 152, and 201; the path is
// 102, 101, 1, 201.
struct LineFamily {
    TestFamily f;
    int a = 1, b = 1;
    Path path;  // the expected path: A up to Adam and down to B

    explicit LineFamily(const LineRow& row) {
        f.Person(1, "Adam", "M").Person(2, "Eva", "V");
        // Collects the first person of each line. Both belong in the child list of marriage 1,
        // which is therefore added after the lines are built.
        std::vector<int> topChildren;
        // Number 1 is kept for Adam and Eva; the increment before use gives the marriages further
        // down 2 and up.
        int marriage = 1;
        // Adds one line of descent and returns the number of its last person. Wives are numbered
        // base + 50 + k, so a line must stay below 50 generations to keep its own persons, its
        // wives and the other line apart.
        auto line = [&](int base, int generations, const char* lastSex) {
            int parent = 0;
            for (int k = 1; k <= generations; ++k) {
                // Just the last person gets the sex under test. Those in between must be men,
                // because the next round marries them to a wife, and because a word such as "broer
                // van een oudvader" depends on the sex of someone on the line.
                f.Person(base + k, "P" + std::to_string(base + k),
                         k == generations ? lastSex : "M");
                // The first generation are children of the top couple; from the second on, the
                // previous man and a new wife get a marriage with this one child.
                if (k == 1) {
                    topChildren.push_back(base + k);
                } else {
                    f.Person(base + 50 + k, "W" + std::to_string(base + 50 + k), "V");
                    f.Marriage(++marriage, parent, base + 50 + k, {base + k});
                }
                parent = base + k;
            }
            return generations == 0 ? 0 : base + generations;
        };
        a = row.ga == 0 ? 1 : line(100, row.ga, "M");
        // A woman at the top has to be Eva (2), any other B there is Adam (1). No line is built in
        // that case.
        b = row.gb == 0 ? (std::string(row.mv) == "V" ? 2 : 1) : line(200, row.gb, row.mv);
        f.Marriage(1, 1, 2, topChildren);
        // Counts down because the path starts at A, the lowest person on this line.
        for (int k = row.ga; k >= 1; --k) path.push_back(100 + k);
        // When B is at the top the path ends in B, which may be Eva. Otherwise it passes through
        // Adam, although Eva is a common ancestor too: a couple gives one path, by the partner
        // with the lower number.
        path.push_back(row.gb == 0 ? b : 1);
        for (int k = 1; k <= row.gb; ++k) path.push_back(200 + k);
    }
};

class LineFamilyTest : public testing::TestWithParam<LineRow> {};

// Checks every field of the answer against values worked out from the row, so a new row needs no
// more than the generations, the sex and the word.
TEST_P(LineFamilyTest, FindsTheOneRelationWithItsWordDegreeAndPath) {
    const LineRow& row = GetParam();
    LineFamily lines(row);
    const Kinship k = lines.f.Ask(lines.a, lines.b);
    // An assertion that stops the test, since the next line reads the first element.
    ASSERT_EQ(k.relaties.size(), 1u);
    const KinshipRelation& r = k.relaties[0];
    EXPECT_EQ(k.woord, row.word);
    EXPECT_EQ(r.woord, row.word);
    EXPECT_EQ(r.soort, KinshipKind::Bloed);
    EXPECT_EQ(r.graad, row.ga + row.gb);
    EXPECT_EQ(r.ga, row.ga);
    EXPECT_EQ(r.gb, row.gb);
    // If both lines have at least one generation, A and B descend from Adam and Eva together,
    // giving ancestors {1, 2} and half false. If one of them is at the top, that person alone is
    // the common ancestor and half is true: {1, 0, "V"} gives {2}, and {0, 1, "M"} gives {1}.
    const bool couple = row.ga > 0 && row.gb > 0;
    EXPECT_EQ(r.half, !couple);
    EXPECT_EQ(r.voorouders, (couple ? Path{1, 2} : Path{row.ga == 0 ? 1 : lines.b}));
    EXPECT_EQ(r.via, 0);
    ASSERT_EQ(r.paden.size(), 1u);
    EXPECT_EQ(r.paden[0], lines.path);
    EXPECT_TRUE(k.opmerkingen.empty());
}

// An empty sex gives the neutral word, such as "broer of zus". The rows include the places where
// the wording changes form: {0, 5} counts generations, while {6, 1} and {1, 4} describe B by way
// of someone else on the line.
const LineRow kLineRows[] = {
    {0, 1, "M", "zoon"},
    {0, 2, "V", "kleindochter"},
    {0, 3, "M", "achterkleinzoon"},
    {0, 4, "", "achterachterkleinkind"},
    {0, 5, "M", "afstammeling in de 5de generatie"},
    {1, 0, "M", "vader"},
    {1, 0, "V", "moeder"},
    {2, 0, "M", "grootvader"},
    {5, 0, "V", "oudmoeder"},
    {9, 0, "M", "stamvader"},
    {17, 0, "V", "edelmoeder"},
    {1, 1, "M", "broer"},
    {1, 1, "V", "zus"},
    {1, 1, "", "broer of zus"},
    {2, 1, "M", "oom"},
    {3, 1, "V", "oudtante"},
    {4, 1, "M", "overoudoom"},
    {5, 1, "V", "betoveroudtante"},
    {6, 1, "M", "broer van een oudvader"},
    {1, 2, "V", "nicht"},
    {1, 3, "M", "achterneef"},
    {1, 4, "V", "achterkleindochter van een broer"},
    {2, 2, "M", "neef"},
    {2, 3, "V", "achternicht"},
    {3, 2, "M", "achterneef"},
    {3, 3, "", "achterneef of achternicht"},
    {2, 4, "M", "verre neef"},
    {4, 4, "V", "verre nicht"},
};

// The index makes the names unique, as googletest requires: the three rows with ga 1 and gb 1
// become ga1_gb1_11, ga1_gb1_12 and ga1_gb1_13.
INSTANTIATE_TEST_SUITE_P(Lines, LineFamilyTest, testing::ValuesIn(kLineRows),
                         [](const testing::TestParamInfo<LineRow>& info) {
                             return "ga" + std::to_string(info.param.ga) + "_gb" +
                                    std::to_string(info.param.gb) + "_" +
                                    std::to_string(info.index);
                         });

// The sentence runs from B to A, against the direction of the path, and takes the step over a
// common couple as one sibling word. So the four steps between 7 and 8 are told with three words:
// zoon, broer, vader. Asking 7 about 4 and 4 about 7 shows that word and sentence change with the
// direction.
TEST(KinshipSentenceTest, SaysEachStepFromBBackToA) {
    const struct {
        int a, b;
        const char* word;
        const char* sentence;
    } cases[] = {
        {7, 8, "neef", "Kees Korvel is de zoon van de broer van de vader van Jan Korvel"},
        {7, 4, "oom", "Willem Korvel is de broer van de vader van Jan Korvel"},
        {4, 7, "neef", "Jan Korvel is de zoon van de broer van Willem Korvel"},
        {8, 1, "grootvader", "Gerrit Korvel is de vader van de vader van Kees Korvel"},
        {8, 2, "grootmoeder", "Aaltje Korvel is de moeder van de vader van Kees Korvel"},
        {1, 8, "kleinzoon", "Kees Korvel is de zoon van de zoon van Gerrit Korvel"},
        {3, 4, "broer", "Willem Korvel is de broer van Hendrik Korvel"},
        {7, 7, "dezelfde persoon", "Jan Korvel is dezelfde persoon als Jan Korvel"},
    };
    TestFamily f = Cousins();
    // One graph serves all the questions, as finding a kinship leaves it usable for the next.
    const family::KinshipGraph graph = f.Graph();
    for (const auto& c : cases) {
        const Kinship k = family::FindKinship(graph, c.a, c.b);
        EXPECT_EQ(k.a, c.a);
        EXPECT_EQ(k.b, c.b);
        EXPECT_EQ(k.woord, c.word) << c.a << " " << c.b;
        ASSERT_EQ(k.relaties.size(), 1u) << c.a << " " << c.b;
        EXPECT_EQ(k.relaties[0].zinnen, (std::vector<std::string>{c.sentence}));
    }
}

TEST(KinshipTest, PersonsWithoutACommonAncestorAreNotRelated) {
    TestFamily f = Cousins();
    // Dirk is in no marriage and has no parents, so nothing connects him to the cousins.
    f.Person(9, "Dirk", "M", "Smit");
    const Kinship k = f.Ask(7, 9);
    EXPECT_EQ(k.woord, "Geen verwantschap gevonden");
    EXPECT_TRUE(k.relaties.empty());
    // Through two marriages is no relation: Jan's mother and Kees's mother.
    EXPECT_EQ(f.Ask(5, 6).woord, "Geen verwantschap gevonden");
}

// Both places are tried, B in the first pair and A in the others, with a number too high, zero and
// a negative one.
TEST(KinshipTest, AnUnknownNumberIsRefusedInDutch) {
    TestFamily f = Cousins();
    const family::KinshipGraph graph = f.Graph();
    for (const auto& [a, b] : {std::pair{7, 999}, std::pair{0, 7}, std::pair{-3, 7}}) {
        try {
            family::FindKinship(graph, a, b);
            // Without this the loop would pass silently when no exception is thrown.
            ADD_FAILURE() << "no error for " << a << " " << b;
        } catch (const std::invalid_argument& e) {
            // Picks the unknown number of the pair: 999 for {7, 999}, 0 for {0, 7} and -3 for {-3,
            // 7}.
            EXPECT_EQ(std::string(e.what()),
                      "Er is geen persoon met nummer " + std::to_string(a == 7 ? b : a));
        }
    }
}

// Two equally long paths make one relation, but its word can mention just one person beside B.
// Going down, the first path runs by way of 4, so the word says "zus" with B four generations
// below her. Going up, the first path puts 3 five generations above 80, and 3 is the "oudmoeder"
// whose brother is meant. Path order therefore decides the word.
TEST(KinshipTest, TheWordsThatNameAPersonBesideBTakeTheFirstPath) {
    TestFamily down = SiblingsDescendant();
    const Kinship k = down.Ask(3, 30);
    ASSERT_EQ(k.relaties.size(), 1u);
    EXPECT_EQ(k.woord, "achterachterkleinzoon van een zus");
    EXPECT_EQ(k.relaties[0].paden,
              (std::vector<Path>{{3, 1, 4, 10, 11, 12, 30}, {3, 1, 5, 20, 21, 22, 30}}));

    TestFamily up = AncestorsSibling();
    const Kinship u = up.Ask(80, 5);
    ASSERT_EQ(u.relaties.size(), 1u);
    EXPECT_EQ(u.woord, "broer van een oudmoeder");
    EXPECT_EQ(u.relaties[0].paden,
              (std::vector<Path>{{80, 63, 62, 61, 60, 3, 1, 5}, {80, 73, 72, 71, 70, 4, 1, 5}}));
    // Five parent steps follow "broer", for 3, 60, 61, 62 and 63, which agrees with the oudmoeder
    // of the word.
    EXPECT_EQ(u.relaties[0].zinnen[0],
              "Klaas Korvel is de broer van de moeder van de moeder van de vader van de vader van "
              "de moeder van Jan Korvel");
}

// Persons 10 and 11 share only parent 1, while 11 and 12 share both 1 and 3. The number of shared
// parents decides between "halfbroer" and a full "zus"; graad is 2 for the half brothers, as one
// step up and one down still count in full.
TEST(KinshipTest, ChildrenWithOneSharedParentAreHalfSiblings) {
    TestFamily f = HalfSiblings();
    const Kinship half = f.Ask(10, 11);
    ASSERT_EQ(half.relaties.size(), 1u);
    EXPECT_EQ(half.woord, "halfbroer");
    EXPECT_TRUE(half.relaties[0].half);
    EXPECT_EQ(half.relaties[0].voorouders, (Path{1}));
    EXPECT_EQ(half.relaties[0].graad, 2);
    EXPECT_EQ(half.relaties[0].paden, (std::vector<Path>{{10, 1, 11}}));
    EXPECT_EQ(half.relaties[0].zinnen[0], "Henk Korvel is de halfbroer van Jan Korvel");
    // Asked the other way round, the word follows the sex of the new B.
    EXPECT_EQ(f.Ask(12, 10).relaties[0].zinnen[0], "Jan Korvel is de halfbroer van Els Korvel");

    const Kinship full = f.Ask(11, 12);
    ASSERT_EQ(full.relaties.size(), 1u);
    EXPECT_EQ(full.woord, "zus");
    EXPECT_FALSE(full.relaties[0].half);
    EXPECT_EQ(full.relaties[0].voorouders, (Path{1, 3}));
    EXPECT_EQ(full.relaties[0].zinnen[0], "Els Korvel is de zus van Henk Korvel");
}

TEST(KinshipTest, AHalfSiblingStepInsideALongerSentence) {
    TestFamily f = HalfSiblings();
    // Makes Rik a son of Henk (11), the half brother of Jan (10).
    f.Person(20, "Rik", "M").Person(21, "Saar", "V").Marriage(3, 11, 21, {20});
    const Kinship k = f.Ask(10, 20);
    // The word for a nephew has no half form, so the sentence is where the half relation can be
    // seen.
    EXPECT_EQ(k.woord, "neef");
    EXPECT_EQ(k.relaties[0].zinnen[0], "Rik Korvel is de zoon van de halfbroer van Jan Korvel");
}

// A marriage step adds nothing to graad: the path 10, 1, 3 is one step to the father and then his
// marriage, so graad is 1. The field via names the partner who links the marriage to the blood
// line, here father 1, and remains 1 when the question is turned round.
TEST(KinshipTest, AParentsSpouseAndASpousesChildAreStepRelations) {
    TestFamily f = HalfSiblings();
    const Kinship mother = f.Ask(10, 3);
    ASSERT_EQ(mother.relaties.size(), 1u);
    const KinshipRelation& r = mother.relaties[0];
    EXPECT_EQ(r.soort, KinshipKind::Aangetrouwd);
    EXPECT_EQ(r.woord, "stiefmoeder");
    EXPECT_EQ(r.graad, 1);
    EXPECT_EQ(r.via, 1);
    EXPECT_EQ(r.paden, (std::vector<Path>{{10, 1, 3}}));
    EXPECT_EQ(r.zinnen[0], "Greet Korvel is de echtgenote van de vader van Jan Korvel");

    const Kinship son = f.Ask(3, 10);
    ASSERT_EQ(son.relaties.size(), 1u);
    EXPECT_EQ(son.woord, "stiefzoon");
    EXPECT_EQ(son.relaties[0].graad, 1);
    EXPECT_EQ(son.relaties[0].via, 1);
    EXPECT_EQ(son.relaties[0].paden, (std::vector<Path>{{3, 1, 10}}));
    EXPECT_EQ(son.relaties[0].zinnen[0],
              "Jan Korvel is de zoon van de echtgenoot van Greet Korvel");

    // Greet's own children are her children, not step children.
    const Kinship own = f.Ask(3, 11);
    ASSERT_EQ(own.relaties.size(), 1u);
    EXPECT_EQ(own.woord, "zoon");
}

// Persons 5 and 6 descend from couple 1 and 2, and persons 7 and 8 from couple 3 and 4. The
// cousins are related equally closely through both. Different ancestors keep the relations apart,
// where several paths to the same ancestors would be joined in one; the couple with the lower
// numbers comes first.
TEST(KinshipTest, DoubleCousinsAreRelatedThroughBothCouples) {
    TestFamily f = DoubleCousins();
    const Kinship k = f.Ask(10, 11);
    ASSERT_EQ(k.relaties.size(), 2u);
    EXPECT_EQ(k.woord, "nicht");
    EXPECT_EQ(k.relaties[0].voorouders, (Path{1, 2}));
    EXPECT_EQ(k.relaties[1].voorouders, (Path{3, 4}));
    for (const KinshipRelation& r : k.relaties) {
        EXPECT_EQ(r.woord, "nicht");
        EXPECT_EQ(r.graad, 4);
        EXPECT_FALSE(r.half);
    }
    EXPECT_EQ(k.relaties[0].paden, (std::vector<Path>{{10, 5, 1, 6, 11}}));
    EXPECT_EQ(k.relaties[1].paden, (std::vector<Path>{{10, 7, 3, 8, 11}}));
    EXPECT_EQ(k.relaties[0].zinnen[0],
              "Lies Korvel is de dochter van de broer van de vader van Kees Korvel");
    EXPECT_EQ(k.relaties[1].zinnen[0],
              "Lies Korvel is de dochter van de zus van de moeder van Kees Korvel");
}

TEST(KinshipTest, ASistersHusbandsBrotherIsBrotherInLawTwoWays) {
    // Bets is the wife of Jan's brother and the sister of Jan's wife.
    TestFamily f = DoubleCousins();
    const Kinship k = f.Ask(5, 8);
    ASSERT_EQ(k.relaties.size(), 2u);
    EXPECT_EQ(k.woord, "schoonzus");
    // Here the marriage is the last step, 6 to 8, and via is B's husband. In the second relation
    // it is the first step, 5 to 7, and via is A's wife.
    EXPECT_EQ(k.relaties[0].via, 6);
    EXPECT_EQ(k.relaties[0].voorouders, (Path{1, 2}));
    EXPECT_EQ(k.relaties[0].paden, (std::vector<Path>{{5, 1, 6, 8}}));
    EXPECT_EQ(k.relaties[0].zinnen[0], "Bets Korvel is de echtgenote van de broer van Jan Korvel");
    EXPECT_EQ(k.relaties[1].via, 7);
    EXPECT_EQ(k.relaties[1].voorouders, (Path{3, 4}));
    EXPECT_EQ(k.relaties[1].paden, (std::vector<Path>{{5, 7, 3, 8}}));
    EXPECT_EQ(k.relaties[1].zinnen[0], "Bets Korvel is de zus van de echtgenote van Jan Korvel");
    for (const KinshipRelation& r : k.relaties) {
        EXPECT_EQ(r.soort, KinshipKind::Aangetrouwd);
        EXPECT_EQ(r.woord, "schoonzus");
        EXPECT_EQ(r.graad, 2);
        // Although the marriage stands at opposite ends of the two paths, ga and gb count the
        // blood steps alone, one up and one down in both.
        EXPECT_EQ(r.ga, 1);
        EXPECT_EQ(r.gb, 1);
    }
}

// Blood comes before marriage even when the marriage is nearer: graad 4 precedes graad 0, and the
// main word is taken from the first relation.
TEST(KinshipTest, MarriedCousinsAreCousinsFirstAndSpousesAfter) {
    TestFamily f = MarriedCousins(false);
    const Kinship k = f.Ask(7, 8);
    ASSERT_EQ(k.relaties.size(), 2u);
    EXPECT_EQ(k.woord, "nicht");
    EXPECT_EQ(k.relaties[0].soort, KinshipKind::Bloed);
    EXPECT_EQ(k.relaties[0].graad, 4);
    const KinshipRelation& spouse = k.relaties[1];
    EXPECT_EQ(spouse.soort, KinshipKind::Aangetrouwd);
    EXPECT_EQ(spouse.woord, "echtgenote");
    EXPECT_EQ(spouse.graad, 0);
    EXPECT_EQ(spouse.ga, 0);
    EXPECT_EQ(spouse.gb, 0);
    // Spouses need no common ancestor, so the list is empty, ga, gb and graad are 0, and via is B.
    EXPECT_TRUE(spouse.voorouders.empty());
    EXPECT_EQ(spouse.via, 8);
    EXPECT_EQ(spouse.paden, (std::vector<Path>{{7, 8}}));
    EXPECT_EQ(spouse.zinnen[0], "Mia Korvel is de echtgenote van Jan Korvel");
}

// Both lines from Kees to Gerrit are three generations long, so they form one relation with two
// paths. The sentences stand in the same order as the paths.
TEST(KinshipTest, TheChildOfMarriedCousinsDescendsThroughBothParents) {
    TestFamily f = MarriedCousins(false);
    const Kinship k = f.Ask(9, 1);
    ASSERT_EQ(k.relaties.size(), 1u);
    EXPECT_EQ(k.woord, "overgrootvader");
    EXPECT_EQ(k.relaties[0].paden, (std::vector<Path>{{9, 7, 3, 1}, {9, 8, 4, 1}}));
    EXPECT_EQ(k.relaties[0].zinnen,
              (std::vector<std::string>{
                  "Gerrit Korvel is de vader van de vader van de vader van Kees Korvel",
                  "Gerrit Korvel is de vader van de moeder van de moeder van Kees Korvel"}));
    // Kees is his father's son; his mother's line does not make him a cousin as well, since
    // his father stands on it below the common ancestors.
    const Kinship father = f.Ask(7, 9);
    ASSERT_EQ(father.relaties.size(), 1u);
    EXPECT_EQ(father.woord, "zoon");
}

// With true there is an extra person 10 between 4 and 8, so the line by way of the mother is one
// generation longer. Lines to one ancestor are joined only when their lengths agree: 9, 7, 3, 2
// has three steps and 9, 8, 10, 4, 2 has four, which gives two relations, nearest first.
TEST(KinshipTest, LinesOfDifferentLengthsToOneCoupleAreTwoRelations) {
    TestFamily f = MarriedCousins(true);
    const Kinship k = f.Ask(9, 2);
    ASSERT_EQ(k.relaties.size(), 2u);
    EXPECT_EQ(k.woord, "overgrootmoeder");
    EXPECT_EQ(k.relaties[0].graad, 3);
    EXPECT_EQ(k.relaties[0].paden, (std::vector<Path>{{9, 7, 3, 2}}));
    EXPECT_EQ(k.relaties[1].woord, "betovergrootmoeder");
    EXPECT_EQ(k.relaties[1].graad, 4);
    EXPECT_EQ(k.relaties[1].paden, (std::vector<Path>{{9, 8, 10, 4, 2}}));
    // Jan and Mia: achterneef and achternicht, then spouses.
    const Kinship cousins = f.Ask(7, 8);
    EXPECT_EQ(cousins.woord, "achternicht");
    // Jan goes up 7, 3, 1 in two steps, and Mia descends from 1 by way of 4 and 10 in three.
    EXPECT_EQ(cousins.relaties[0].ga, 2);
    EXPECT_EQ(cousins.relaties[0].gb, 3);
}

// One question with the complete expected relation. As the marriage step is not counted, graad
// equals ga + gb in these rows: the path 3, 5, 10, 12, 14 has four steps, one of them a marriage,
// so it has ga 1, gb 2 and graad 3.
struct InLawRow {
    int a, b;
    const char* word;
    int graad, ga, gb, via;
    Path path;
    const char* sentence;
};

// Several rows ask the same pair in both directions, since the word may take another form: 3 about
// 14 gives "nicht van de echtgenote", 14 about 3 gives "aangetrouwde oom". The marriage may be the
// first or the last step of a path.
TEST(KinshipInLawTest, GivesEachInLawRowWithItsDegreeAndPath) {
    const InLawRow rows[] = {
        {3, 5, "echtgenote", 0, 0, 0, 5, {3, 5}, "Marie Korvel is de echtgenote van Jan Korvel"},
        {5, 3, "echtgenoot", 0, 0, 0, 3, {5, 3}, "Jan Korvel is de echtgenoot van Marie Korvel"},
        {3,
         10,
         "schoonvader",
         1,
         1,
         0,
         5,
         {3, 5, 10},
         "Hendrik Korvel is de vader van de echtgenote van Jan Korvel"},
        {3,
         11,
         "schoonmoeder",
         1,
         1,
         0,
         5,
         {3, 5, 11},
         "Grietje Korvel is de moeder van de echtgenote van Jan Korvel"},
        {3,
         8,
         "schoondochter",
         1,
         0,
         1,
         7,
         {3, 7, 8},
         "Lotte Korvel is de echtgenote van de zoon van Jan Korvel"},
        {10,
         3,
         "schoonzoon",
         1,
         0,
         1,
         5,
         {10, 5, 3},
         "Jan Korvel is de echtgenoot van de dochter van Hendrik Korvel"},
        {3,
         12,
         "schoonzus",
         2,
         1,
         1,
         5,
         {3, 5, 10, 12},
         "Truus Korvel is de zus van de echtgenote van Jan Korvel"},
        {5,
         4,
         "zwager",
         2,
         1,
         1,
         3,
         {5, 3, 1, 4},
         "Piet Korvel is de broer van de echtgenoot van Marie Korvel"},
        {3,
         9,
         "schoonzus",
         2,
         1,
         1,
         4,
         {3, 1, 4, 9},
         "Dina Korvel is de echtgenote van de broer van Jan Korvel"},
        {9,
         3,
         "zwager",
         2,
         1,
         1,
         4,
         {9, 4, 1, 3},
         "Jan Korvel is de broer van de echtgenoot van Dina Korvel"},
        {7,
         9,
         "aangetrouwde tante",
         3,
         2,
         1,
         4,
         {7, 3, 1, 4, 9},
         "Dina Korvel is de echtgenote van de broer van de vader van Kees Korvel"},
        {3,
         14,
         "nicht van de echtgenote",
         3,
         1,
         2,
         5,
         {3, 5, 10, 12, 14},
         "Fien Korvel is de dochter van de zus van de echtgenote van Jan Korvel"},
        {14,
         3,
         "aangetrouwde oom",
         3,
         2,
         1,
         5,
         {14, 12, 10, 5, 3},
         "Jan Korvel is de echtgenoot van de zus van de moeder van Fien Korvel"},
    };
    TestFamily f = InLaws();
    const family::KinshipGraph graph = f.Graph();
    for (const InLawRow& row : rows) {
        const Kinship k = family::FindKinship(graph, row.a, row.b);
        // Exactly one relation is expected, so a pair that is also related in a second way cannot
        // be added as a row.
        ASSERT_EQ(k.relaties.size(), 1u) << row.word;
        const KinshipRelation& r = k.relaties[0];
        EXPECT_EQ(k.woord, row.word);
        EXPECT_EQ(r.soort, KinshipKind::Aangetrouwd) << row.word;
        EXPECT_EQ(r.graad, row.graad) << row.word;
        EXPECT_EQ(r.ga, row.ga) << row.word;
        EXPECT_EQ(r.gb, row.gb) << row.word;
        EXPECT_EQ(r.via, row.via) << row.word;
        EXPECT_EQ(r.paden, (std::vector<Path>{row.path})) << row.word;
        EXPECT_EQ(r.zinnen, (std::vector<std::string>{row.sentence})) << row.word;
    }
    // Through two marriages is no relation: Dina and Marie, Lotte and Bram.
    EXPECT_EQ(family::FindKinship(graph, 5, 9).woord, "Geen verwantschap gevonden");
    EXPECT_EQ(family::FindKinship(graph, 13, 8).woord, "Geen verwantschap gevonden");
    // The spouse of a grandchild.
    EXPECT_EQ(family::FindKinship(graph, 10, 8).woord, "aangetrouwde kleindochter");
}

TEST(KinshipTest, APersonInTwoMarriagesKinderenIsAChildOfBoth) {
    TestFamily f;
    f.Person(1, "Gerrit", "M").Person(2, "Aaltje", "V").Person(3, "Hein", "M");
    f.Person(4, "Ida", "V").Person(5, "Jan", "M").Person(6, "Piet", "M").Person(7, "Anna", "V");
    // Jan (5) is listed in both marriages and so has two fathers, 1 and 3. Each sibling must find
    // him through their own couple. Piet (6) and Anna (7) both call him brother and yet have no
    // common ancestor, so they stay unrelated.
    f.Marriage(1, 1, 2, {5, 6}).Marriage(2, 3, 4, {7, 5});
    const family::KinshipGraph graph = f.Graph();
    EXPECT_EQ(family::FindKinship(graph, 6, 5).relaties[0].voorouders, (Path{1, 2}));
    EXPECT_EQ(family::FindKinship(graph, 6, 5).woord, "broer");
    EXPECT_EQ(family::FindKinship(graph, 7, 5).relaties[0].voorouders, (Path{3, 4}));
    EXPECT_EQ(family::FindKinship(graph, 7, 5).woord, "broer");
    EXPECT_EQ(family::FindKinship(graph, 5, 3).woord, "vader");
    EXPECT_EQ(family::FindKinship(graph, 5, 1).woord, "vader");
    EXPECT_EQ(family::FindKinship(graph, 6, 7).woord, "Geen verwantschap gevonden");
}

TEST(KinshipTest, TheRelationRecordsParentsCountAsKinderenDo) {
    // Jan's parents are named only by his relation record, Piet's only by KINDEREN.
    TestFamily f;
    f.Person(1, "Gerrit", "M").Person(2, "Aaltje", "V").Person(5, "Jan", "M");
    f.Person(6, "Piet", "M");
    // Marriage 1 lists just Piet; Jan is tied to it by the parents' marriage in his own record.
    // Ancestors {1, 2} show that both sources lead to the same couple, making them full brothers.
    f.Marriage(1, 1, 2, {6}).Ouders(5, 1);
    const Kinship k = f.Ask(5, 6);
    EXPECT_EQ(k.woord, "broer");
    EXPECT_EQ(k.relaties[0].voorouders, (Path{1, 2}));
}

TEST(KinshipLoopTest, APersonWhoIsTheirOwnAncestorGivesAnAnswerAndANote) {
    // Jan (1) is a child of Piet (2) and Mien (3), and Piet a child of Jan and Stien (4).
    TestFamily f;
    f.Person(1, "Jan", "M").Person(2, "Piet", "M").Person(3, "Mien", "V").Person(4, "Stien", "V");
    f.Person(5, "Kees", "M").Person(6, "Saar", "V");
    // Two loops are built: Jan and Piet are each other's father, and Kees stands in the child list
    // of his own marriage. A walk up that did not stop at a repeated person would never end.
    f.Marriage(1, 2, 3, {1}).Marriage(2, 1, 4, {2, 5}).Marriage(3, 5, 6, {5});
    const family::KinshipGraph graph = f.Graph();
    const Kinship mother = family::FindKinship(graph, 1, 3);
    EXPECT_EQ(mother.woord, "moeder");
    ASSERT_FALSE(mother.opmerkingen.empty());
    // The note must say what is wrong and give the person's number, so that the record can be
    // found.
    EXPECT_NE(mother.opmerkingen[0].find("een voorouder van zichzelf"), std::string::npos);
    EXPECT_NE(mother.opmerkingen[0].find("(1)"), std::string::npos) << mother.opmerkingen[0];

    // Kees is listed as his own child: asked about his wife and his brother, the answer comes.
    const Kinship self = family::FindKinship(graph, 5, 6);
    EXPECT_FALSE(self.relaties.empty());
    EXPECT_FALSE(self.opmerkingen.empty());
    // Asks all 36 pairs, including each person about themselves, to show that the search ends and
    // gives a word wherever it enters a loop.
    for (int a = 1; a <= 6; ++a) {
        for (int b = 1; b <= 6; ++b) {
            const Kinship k = family::FindKinship(graph, a, b);
            EXPECT_FALSE(k.woord.empty());
        }
    }
}

// Mien is Jan's wife directly and also the wife of his son. The relations differ in graad, 0 and
// 1, so both stay, in that order.
TEST(KinshipLoopTest, APersonMarriedToTheirOwnChildKeepsEachRelation) {
    // Damaged tables: Kees (2), son of Jan (1) and Mien (27), is also Mien's husband.
    TestFamily f;
    f.Person(1, "Jan", "M").Person(2, "Kees", "M").Person(27, "Mien", "V");
    f.Marriage(1, 1, 27, {2}).Marriage(2, 2, 27);
    const Kinship k = f.Ask(1, 27);
    ASSERT_EQ(k.relaties.size(), 2u);
    EXPECT_EQ(k.relaties[0].woord, "echtgenote");
    EXPECT_EQ(k.relaties[1].woord, "schoondochter");
    EXPECT_EQ(k.relaties[1].paden, (std::vector<Path>{{1, 2, 27}}));
    const Kinship son = f.Ask(2, 27);
    // For Kees she is mother and wife at once, and the blood relation supplies the main word.
    EXPECT_EQ(son.woord, "moeder");
}

// A chain this long fails if the search or the wording has a fixed limit on generations.
TEST(KinshipDepthTest, ThereIsNoDepthLimit) {
    // 3000 generations, father to son.
    TestFamily f;
    constexpr int kGenerations = 3000;
    for (int n = 1; n <= kGenerations; ++n) {
        f.Person(n, "P" + std::to_string(n), "M");
        // Person n - 1 is the father in marriage n - 1, and 0 leaves the mother empty. From 3000
        // up to 1 is 2999 steps, and the path names both ends, so it holds 3000 persons.
        if (n > 1) f.Marriage(n - 1, n - 1, 0, {n});
    }
    const family::KinshipGraph graph = f.Graph();
    const Kinship up = family::FindKinship(graph, kGenerations, 1);
    EXPECT_EQ(up.woord, "voorvader in de 2999ste generatie");
    EXPECT_EQ(up.relaties[0].graad, kGenerations - 1);
    EXPECT_EQ(up.relaties[0].paden[0].size(), static_cast<std::size_t>(kGenerations));
    const Kinship down = family::FindKinship(graph, 1, kGenerations);
    EXPECT_EQ(down.woord, "afstammeling in de 2999ste generatie");
    // Ending one person lower gives 2998, so the count follows the question and not the length of
    // the chain.
    const Kinship far = family::FindKinship(graph, kGenerations, 2);
    EXPECT_EQ(far.relaties[0].ga, kGenerations - 2);
}

// Guards against listing every path one by one. The number of lines doubles with each generation,
// so the total has to be exact while the list stops at kListedPaths.
TEST(KinshipCapTest, AFamilyWovenTightlyCountsEveryPathAndListsTheFirst) {
    // Above Jan, 24 generations of a brother and a sister married to each other, from Gerrit's
    // children 10 and 11: 2^23 lines up to Gerrit. Kees (2) is Gerrit's son by another wife.
    TestFamily f;
    f.Person(1, "Gerrit", "M").Person(3, "Mien", "V").Person(4, "Greet", "V");
    f.Person(2, "Kees", "M").Marriage(1, 1, 4, {2});
    constexpr int kGenerations = 24;
    int marriage = 2;
    // Gerrit has children 10 and 11 with Mien, and Kees with Greet, so Gerrit is the only ancestor
    // Kees shares with them.
    f.Marriage(marriage, 1, 3, {10, 11});
    for (int g = 0; g < kGenerations; ++g) {
        // A generation takes two numbers, the man even and the woman odd: generation 0 is 10 and
        // 11, generation 23 is 56 and 57.
        const int man = 10 + 2 * g, woman = 11 + 2 * g;
        f.Person(man, "M" + std::to_string(g), "M").Person(woman, "V" + std::to_string(g), "V");
        // The last pair has no children, so it gets no marriage.
        if (g + 1 < kGenerations) f.Marriage(++marriage, man, woman, {man + 2, woman + 2});
    }
    // The man of the last generation, 10 + 2 * 23 = 56.
    const int jan = 10 + 2 * (kGenerations - 1);
    const Kinship k = f.Ask(jan, 2);
    ASSERT_FALSE(k.relaties.empty());
    EXPECT_EQ(k.relaties[0].ga, kGenerations);
    EXPECT_EQ(k.relaties[0].gb, 1);
    EXPECT_EQ(k.relaties[0].paden.size(),
              static_cast<std::size_t>(family::KinshipFinder::kListedPaths));
    // From Jan up to 10 or 11 there are 23 choices between father and mother, then one step to
    // Gerrit, which makes ga 24 and 2^23 = 8388608 paths. The 1 is widened before the shift so
    // that the result is a 64-bit value.
    EXPECT_EQ(k.relaties[0].aantalPaden, uint64_t{1} << (kGenerations - 1));
    // The first paths in number order: up through the men's line first.
    EXPECT_EQ(k.relaties[0].paden[0][1], jan - 2);
    ASSERT_FALSE(k.opmerkingen.empty());
    // The sibling of Kees on the path is one generation below Gerrit and 23 above Jan, hence
    // kGenerations - 1 for the ancestor word. This note is expected last in the list.
    EXPECT_EQ(k.opmerkingen.back(), "Let op: de verwantschap \"broer van een " +
                                        family::AncestorWord(kGenerations - 1, family::Sex::Man) +
                                        "\" loopt langs 8388608 paden; alleen de eerste 100 "
                                        "staan hier.");
}

// One finder answers all pairs in turn, so anything left over from an earlier question would show
// as a difference from a fresh search.
TEST(KinshipTest, TheFinderAnswersManyQuestionsAsFreshOnesDo) {
    TestFamily f = InLaws();
    const family::KinshipGraph graph = f.Graph();
    family::KinshipFinder finder(graph);
    for (int a = 1; a <= 14; ++a) {
        for (int b = 1; b <= 14; ++b) {
            // FindKinship takes person numbers, but the finder takes positions in the graph. A
            // number without a person has a negative position, and must be skipped before either
            // is called.
            if (graph.IndexOf(a) < 0 || graph.IndexOf(b) < 0) continue;
            const Kinship fresh = family::FindKinship(graph, a, b);
            const Kinship reused = finder.Find(graph.IndexOf(a), graph.IndexOf(b));
            EXPECT_EQ(reused.woord, fresh.woord) << a << " " << b;
            EXPECT_EQ(reused.relaties.size(), fresh.relaties.size()) << a << " " << b;
            // The call for the word alone has to agree with the main word of the full answer.
            EXPECT_EQ(finder.Word(graph.IndexOf(a), graph.IndexOf(b)), fresh.woord);
        }
    }
}

}  // namespace
