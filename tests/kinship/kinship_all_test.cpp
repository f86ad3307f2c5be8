// Everyone's relation to one person agrees with each pair's own answer: the word, the kind and
// the degree of the first relation, for every pair of small families and of families drawn at
// random generation by generation (remarriages, cousins marrying, unknown sexes).
#include "family/kinship_all.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "hand_families.h"
#include "test_family.h"

namespace {

void ExpectSameAsEachPair(TestFamily& f) {
    const family::KinshipGraph graph = f.Graph();
    family::KinshipFinder finder(graph);
    for (int a = 0; a < graph.Size(); ++a) {
        const std::vector<family::NearestKinship> all = family::KinshipToEveryone(graph, a);
        ASSERT_EQ(all.size(), static_cast<std::size_t>(graph.Size()));
        for (int b = 0; b < graph.Size(); ++b) {
            const family::Kinship pair = finder.Find(a, b);
            const family::NearestKinship& k = all[static_cast<std::size_t>(b)];
            const std::string where =
                std::to_string(graph.Refno(a)) + " " + std::to_string(graph.Refno(b));
            ASSERT_EQ(k.woord, pair.woord) << where;
            if (pair.relaties.empty()) {
                EXPECT_EQ(k.graad, -1) << where;
                continue;
            }
            const family::KinshipRelation& first = pair.relaties.front();
            EXPECT_EQ(k.soort, first.soort) << where;
            EXPECT_EQ(k.graad, first.graad) << where;
            EXPECT_EQ(k.ga, first.ga) << where;
            EXPECT_EQ(k.gb, first.gb) << where;
        }
    }
}

// Generations of `width` persons; each person after the first generation is a child of a
// random marriage of the generation before, and marriages join random persons of one
// generation, some of them a second time.
TestFamily RandomFamily(uint32_t seed, int generations, int width) {
    uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    auto next = [&](int n) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return static_cast<int>(x % static_cast<uint64_t>(n));
    };
    TestFamily f;
    int marriage = 0;
    std::vector<std::pair<int, std::vector<int>>> previous;  // marriage number, children
    std::vector<std::tuple<int, int, int, std::vector<int>>> marriages;
    for (int g = 0; g < generations; ++g) {
        const int first = g * width + 1;
        for (int i = 0; i < width; ++i) {
            const int n = first + i;
            const int sex = next(10);
            f.Person(n, "P" + std::to_string(n), sex < 5 ? "M" : sex < 9 ? "V" : "");
            if (!previous.empty() && next(8) != 0) {
                auto& parents =
                    previous[static_cast<std::size_t>(next(static_cast<int>(previous.size())))];
                std::get<3>(marriages[static_cast<std::size_t>(parents.first)]).push_back(n);
            }
        }
        previous.clear();
        const int couples = width / 2 + next(3);
        for (int c = 0; c < couples; ++c) {
            const int pa = first + next(width), ma = first + next(width);
            if (pa == ma) continue;
            previous.push_back({static_cast<int>(marriages.size()), {}});
            marriages.emplace_back(++marriage, pa, next(9) == 0 ? 0 : ma, std::vector<int>{});
        }
    }
    for (auto& [number, pa, ma, children] : marriages) f.Marriage(number, pa, ma, children);
    return f;
}

TEST(KinshipToEveryoneTest, AgreesWithEachPairOnRandomFamilies) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestFamily f = RandomFamily(seed, 6, 7);
        ExpectSameAsEachPair(f);
    }
}

TEST(KinshipToEveryoneTest, AgreesWithEachPairWhenCousinsMarryInEveryGeneration) {
    // Couple j's son marries couple j + 1's daughter, generation after generation.
    TestFamily f;
    constexpr int kCouples = 5, kGenerations = 6;
    int number = 0, marriage = 0;
    auto add = [&](const char* letter, const char* mv) {
        ++number;
        f.Person(number, letter + std::to_string(number), mv);
        return number;
    };
    std::vector<std::pair<int, int>> couples;
    for (int j = 0; j < kCouples; ++j) {
        const int pa = add("M", "M");
        couples.emplace_back(pa, add("V", "V"));
    }
    for (int g = 1; g < kGenerations; ++g) {
        std::vector<int> sons, daughters;
        for (const auto& [pa, ma] : couples) {
            sons.push_back(add("Z", "M"));
            daughters.push_back(add("D", "V"));
            f.Marriage(++marriage, pa, ma, {sons.back(), daughters.back()});
        }
        couples.clear();
        for (int j = 0; j < kCouples; ++j)
            couples.emplace_back(sons[j], daughters[(j + 1) % kCouples]);
    }
    ExpectSameAsEachPair(f);
}

TEST(KinshipToEveryoneTest, AgreesWithEachPairOnTheHandShapedFamilies) {
    for (TestFamily f : {Cousins(), SiblingsDescendant(), AncestorsSibling(), HalfSiblings(),
                         DoubleCousins(), MarriedCousins(false), MarriedCousins(true), InLaws()}) {
        ExpectSameAsEachPair(f);
    }
    // Half siblings, step relations, double cousins and in-laws, in one family.
    TestFamily f;
    f.Person(1, "Gerrit", "M").Person(2, "Aaltje", "V").Person(3, "Hein", "M");
    f.Person(4, "Ida", "V").Person(5, "Jan", "M").Person(6, "Piet", "M");
    f.Person(7, "Anna", "V").Person(8, "Bets", "V").Person(10, "Kees", "M");
    f.Person(11, "Lies", "V").Person(12, "Greet", "V").Person(13, "Henk", "M");
    f.Person(14, "Lotte", "V").Person(15, "Dina", "");
    f.Marriage(1, 1, 2, {5, 6}).Marriage(2, 3, 4, {7, 8});
    f.Marriage(3, 5, 7, {10}).Marriage(4, 6, 8, {11}).Marriage(5, 1, 12, {13});
    f.Marriage(6, 10, 14).Marriage(7, 13, 15);
    ExpectSameAsEachPair(f);
}

}  // namespace
