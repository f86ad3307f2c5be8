// The links of a family built by hand: KINDEREN's reading, and links made again from the records.
#include "family/family_links.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using V = std::vector<int>;

TEST(KinderenNumbers, PiecesBetweenCommas) {
    const std::pair<std::string, V> cases[] = {
        {"8837, 6321,6205", V{8837, 6321, 6205}},  // blanks around a number do not count
        {" 12 ,  15 ", V{12, 15}},
        {"4,,5,", V{4, 5}},  // several commas count as one
        {",", V{}},
        {"", V{}},
        {"   ", V{}},
        {"5 6,7", V{7}},   // a blank inside is no number
        {"5a,x,8", V{8}},  // nor are letters
        {"+7,-3", V{7, -3}},
        {"40000,65537", V{40000, 65537}},  // not cut to 16 bits: they name no one
        {"99999999999,2", V{0, 2}},        // too large for a number: no one, in its place
        {"\t9\t,10", V{9, 10}},
    };
    for (const auto& [text, numbers] : cases) {
        EXPECT_EQ(family::KinderenNumbers(text), numbers) << '"' << text << '"';
    }
}

family::Person& AddPerson(family::Family& f, int n) {
    family::Person& p = f.persons.emplace_back();
    p.number = n;
    return p;
}

family::Marriage& AddMarriage(family::Family& f, int n, int pa, int ma, V kinderen) {
    family::Marriage& m = f.marriages.emplace_back();
    m.number = n;
    m.pa = pa;
    m.ma = ma;
    m.kinderen = std::move(kinderen);
    return m;
}

TEST(LinkFamily, LinksAgainFromTheRecordsAlone) {
    family::Family f;
    for (int n = 1; n <= 4; ++n) AddPerson(f, n);
    AddMarriage(f, 1, 1, 1, {3, 3, 4});  // one person as both spouses; a child listed twice
    f.relations = {{3, false, 1, 0}, {1, false, 0, 1}, {1, false, 0, 1}};
    family::LinkFamily(f);
    family::LinkFamily(f);  // a second linking replaces what the first made
    const family::Person& one = *f.PersonByNumber(1);
    EXPECT_EQ(one.marriages, (V{1}));
    EXPECT_EQ(one.children, (V{3, 4}));
    EXPECT_EQ(one.relations.size(), 2u);
    EXPECT_EQ(f.MarriageByNumber(1)->children, (V{3, 4}));
    ASSERT_EQ(f.PersonByNumber(3)->parents.size(), 1u);
    EXPECT_TRUE(f.PersonByNumber(3)->parents[0].Agreed());
    EXPECT_EQ(f.PersonByNumber(4)->parents.size(), 1u);
    EXPECT_EQ(f.disagreements.size(), 1u);  // 4 is listed, its relation record is missing
    EXPECT_EQ(f.personIndex.size(), static_cast<std::size_t>(family::kMostNumbers));
}

// Records a reader never keeps: marriages numbered outside 1 to 32767 or after another with the
// same number link no one (once such a marriage made its spouse's marriages name no marriage).
TEST(LinkFamily, MarriagesWithoutTheirOwnNumberLinkNoOne) {
    family::Family f;
    AddPerson(f, 1);
    AddPerson(f, 2);
    AddMarriage(f, 1, 1, 0, {});
    AddMarriage(f, 1, 2, 0, {1});
    AddMarriage(f, -5, 1, 2, {2});
    AddMarriage(f, 40000, 2, 1, {1});
    family::LinkFamily(f);
    EXPECT_EQ(f.PersonByNumber(1)->marriages, (V{1}));
    EXPECT_TRUE(f.PersonByNumber(2)->marriages.empty());
    EXPECT_TRUE(f.PersonByNumber(1)->parents.empty());
    EXPECT_TRUE(f.PersonByNumber(2)->parents.empty());
    EXPECT_EQ(f.MarriageByNumber(1), &f.marriages[0]);
}

}  // namespace
