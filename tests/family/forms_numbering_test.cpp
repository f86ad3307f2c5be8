// The numerals and words of the forms' numbering.
#include <gtest/gtest.h>

#include "family/forms/numbering.h"

namespace {

using namespace family::forms;

// Compares the numbering helpers with tables of expected Dutch terms, numerals and letters. Each
// function is called on its own and shares no state with the others, so a failing row, reported
// with its number, points at one rule. Zero is valid input for Roman and gives empty text.
TEST(FormsNumbering, RomanNumerals) {
    const std::pair<int, const char*> cases[] = {{0, ""},      {1, "I"},     {4, "IV"},
                                                 {9, "IX"},    {14, "XIV"},  {40, "XL"},
                                                 {64, "LXIV"}, {99, "XCIX"}, {1990, "MCMXC"}};
    for (const auto& [n, roman] : cases) EXPECT_EQ(Roman(n), roman) << n;
}

// Generations I to X as genealogists name them, and past X by the same binary rule.
TEST(FormsNumbering, GenerationNames) {
    // The name follows from the generation less two, split into powers of two: 26 gives 24 = 16 +
    // 8, so "edel" and "stam" before "ouders", and 33 gives 31 = 16 + 8 + 4 + 3, the 3 being
    // "betovergroot".
    const std::pair<int, const char*> cases[] = {
        {1, "kwartierdrager"},
        {2, "ouders"},
        {3, "grootouders"},
        {4, "overgrootouders"},
        {5, "betovergrootouders"},
        {6, "oudouders"},
        {7, "oudgrootouders"},
        {8, "oudovergrootouders"},
        {9, "oudbetovergrootouders"},
        {10, "stamouders"},
        {11, "stamgrootouders"},
        {14, "stamoudouders"},
        {17, "stamoudbetovergrootouders"},
        {18, "edelouders"},
        {26, "edelstamouders"},
        {33, "edelstamoudbetovergrootouders"},
        {34, "voorouders"},
    };
    for (const auto& [g, name] : cases) EXPECT_EQ(GenerationName(g), name) << g;
}

TEST(FormsNumbering, FamilyLettersAfterZGoOnWithTwoLetters) {
    // Counting starts at 0 and no letter stands for zero: 26 single letters, then 26 * 26 = 676
    // pairs, so the last pair is 26 + 676 - 1 = 701.
    const std::pair<int64_t, const char*> cases[] = {{0, "a"},   {1, "b"},    {25, "z"},
                                                     {26, "aa"}, {27, "ab"},  {51, "az"},
                                                     {52, "ba"}, {701, "zz"}, {702, "aaa"}};
    for (const auto& [n, letters] : cases) EXPECT_EQ(FamilyLetters(n), letters) << n;
}

TEST(FormsNumbering, OrdinalWords) {
    EXPECT_EQ(OrdinalWord(1), "eerste");
    EXPECT_EQ(OrdinalWord(3), "derde");
    EXPECT_EQ(OrdinalWord(10), "tiende");
    // Past the words the number itself is written with "e".
    EXPECT_EQ(OrdinalWord(11), "11e");
}

}  // namespace
