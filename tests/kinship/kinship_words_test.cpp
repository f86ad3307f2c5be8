// The Dutch words of kinship, row by row, for a man, a woman and a person of unknown sex.
#include "family/kinship_words.h"

#include <gtest/gtest.h>

namespace {

using family::BloodWord;
using family::BloodWordContext;
using family::Sex;

// One distance between A and B, with the expected word for each sex of B. The default for the
// person beside B is a man, so rows spell that field out only when the word needs a woman or an
// unknown.
struct WordRow {
    int ga, gb;
    bool half;
    const char *man, *vrouw, *neutral;
    Sex beside = Sex::Man;  // the ancestor or sibling the word names beside B
};

// Ancestor words are built from prefixes: above 16 generations take off 16 for "edel", then above
// 8 take off 8 for "stam", then above 4 take off 4 for "oud"; the 1 to 4 left over gives vader,
// grootvader, overgrootvader or betovergrootvader. So 13 is 8 + 4 + 1, "stamoudvader", and 32 is
// 16 + 8 + 4 + 4. From 33 on the generation is written as a number. Among these rows half changes
// the word for siblings only: {2, 2} reads "neef" either way.
const WordRow kWordRows[] = {
    {0, 0, false, "dezelfde persoon", "dezelfde persoon", "dezelfde persoon"},
    {1, 0, true, "vader", "moeder", "ouder"},
    {2, 0, true, "grootvader", "grootmoeder", "grootouder"},
    {3, 0, true, "overgrootvader", "overgrootmoeder", "overgrootouder"},
    {4, 0, true, "betovergrootvader", "betovergrootmoeder", "betovergrootouder"},
    {5, 0, true, "oudvader", "oudmoeder", "oudouder"},
    {6, 0, true, "oudgrootvader", "oudgrootmoeder", "oudgrootouder"},
    {7, 0, true, "oudovergrootvader", "oudovergrootmoeder", "oudovergrootouder"},
    {8, 0, true, "oudbetovergrootvader", "oudbetovergrootmoeder", "oudbetovergrootouder"},
    {9, 0, true, "stamvader", "stammoeder", "stamouder"},
    {10, 0, true, "stamgrootvader", "stamgrootmoeder", "stamgrootouder"},
    {13, 0, true, "stamoudvader", "stamoudmoeder", "stamoudouder"},
    {16, 0, true, "stamoudbetovergrootvader", "stamoudbetovergrootmoeder",
     "stamoudbetovergrootouder"},
    {17, 0, true, "edelvader", "edelmoeder", "edelouder"},
    {18, 0, true, "edelgrootvader", "edelgrootmoeder", "edelgrootouder"},
    {21, 0, true, "edeloudvader", "edeloudmoeder", "edeloudouder"},
    {25, 0, true, "edelstamvader", "edelstammoeder", "edelstamouder"},
    {32, 0, true, "edelstamoudbetovergrootvader", "edelstamoudbetovergrootmoeder",
     "edelstamoudbetovergrootouder"},
    {33, 0, true, "voorvader in de 33ste generatie", "voormoeder in de 33ste generatie",
     "voorouder in de 33ste generatie"},
    {0, 1, true, "zoon", "dochter", "kind"},
    {0, 2, true, "kleinzoon", "kleindochter", "kleinkind"},
    {0, 3, true, "achterkleinzoon", "achterkleindochter", "achterkleinkind"},
    {0, 4, true, "achterachterkleinzoon", "achterachterkleindochter", "achterachterkleinkind"},
    {0, 5, true, "afstammeling in de 5de generatie", "afstammeling in de 5de generatie",
     "afstammeling in de 5de generatie"},
    {0, 8, true, "afstammeling in de 8ste generatie", "afstammeling in de 8ste generatie",
     "afstammeling in de 8ste generatie"},
    {1, 1, false, "broer", "zus", "broer of zus"},
    {1, 1, true, "halfbroer", "halfzus", "halfbroer of halfzus"},
    {2, 1, false, "oom", "tante", "oom of tante"},
    {3, 1, false, "oudoom", "oudtante", "oudoom of oudtante"},
    {4, 1, false, "overoudoom", "overoudtante", "overoudoom of overoudtante"},
    {5, 1, true, "betoveroudoom", "betoveroudtante", "betoveroudoom of betoveroudtante"},
    {6, 1, false, "broer van een oudvader", "zus van een oudvader",
     "broer of zus van een oudvader"},
    {7, 1, false, "broer van een oudgrootmoeder", "zus van een oudgrootmoeder",
     "broer of zus van een oudgrootmoeder", Sex::Vrouw},
    {1, 2, false, "neef", "nicht", "neef of nicht"},
    {1, 3, false, "achterneef", "achternicht", "achterneef of achternicht"},
    {1, 4, false, "achterkleinzoon van een broer", "achterkleindochter van een broer",
     "achterkleinkind van een broer"},
    {1, 5, false, "achterachterkleinzoon van een zus", "achterachterkleindochter van een zus",
     "achterachterkleinkind van een zus", Sex::Vrouw},
    {1, 6, true, "afstammeling in de 5de generatie van een broer of zus",
     "afstammeling in de 5de generatie van een broer of zus",
     "afstammeling in de 5de generatie van een broer of zus", Sex::Onbekend},
    {2, 2, false, "neef", "nicht", "neef of nicht"},
    {2, 2, true, "neef", "nicht", "neef of nicht"},
    {2, 3, false, "achterneef", "achternicht", "achterneef of achternicht"},
    {3, 2, false, "achterneef", "achternicht", "achterneef of achternicht"},
    {3, 3, false, "achterneef", "achternicht", "achterneef of achternicht"},
    {2, 4, false, "verre neef", "verre nicht", "verre neef of verre nicht"},
    {4, 2, false, "verre neef", "verre nicht", "verre neef of verre nicht"},
    {3, 4, false, "verre neef", "verre nicht", "verre neef of verre nicht"},
    {7, 9, true, "verre neef", "verre nicht", "verre neef of verre nicht"},
};

class BloodWordTest : public testing::TestWithParam<WordRow> {};

// Runs a row three times, changing B's sex and keeping the person beside B the same.
TEST_P(BloodWordTest, GivesTheWordForEachSex) {
    const WordRow& row = GetParam();
    const struct {
        Sex sex;
        const char* word;
    } bySex[] = {{Sex::Man, row.man}, {Sex::Vrouw, row.vrouw}, {Sex::Onbekend, row.neutral}};
    for (const auto& [sex, word] : bySex) {
        BloodWordContext context;
        context.b = sex;
        // The row's one value goes into both fields, as a word names at most one of them. An uncle
        // or aunt too distant for a word of their own is told by the ancestor: {7, 1} is the
        // sister of someone 6 generations up, "oudgrootmoeder". A distant descendant is told by
        // the sibling: {1, 6} is 5 generations below a brother or sister.
        context.ancestor = row.beside;
        context.sibling = row.beside;
        EXPECT_EQ(BloodWord(row.ga, row.gb, row.half, context), word)
            << "ga " << row.ga << " gb " << row.gb << " half " << row.half;
    }
}

INSTANTIATE_TEST_SUITE_P(WordTable, BloodWordTest, testing::ValuesIn(kWordRows),
                         [](const testing::TestParamInfo<WordRow>& info) {
                             // Parameter names may hold only letters, digits and underscores and
                             // must be unique. Pairs such as {1, 1} occur both with and without
                             // half, and the index settles any remaining repeats.
                             return "ga" + std::to_string(info.param.ga) + "_gb" +
                                    std::to_string(info.param.gb) +
                                    (info.param.half ? "_half" : "") + "_" +
                                    std::to_string(info.index);
                         });

// The last two digits decide: 0, 1, 8 and 20 or more take "ste", the others here take "de". So 101
// ends like 1, 102 like 2 and 119 like 19, while 100 and 1000 end in 00 and take "ste".
TEST(OrdinalDigitsTest, EndsAsTheSpokenOrdinal) {
    const std::pair<int, const char*> cases[] = {
        {1, "1ste"},    {2, "2de"},        {5, "5de"},        {7, "7de"},     {8, "8ste"},
        {9, "9de"},     {12, "12de"},      {19, "19de"},      {20, "20ste"},  {21, "21ste"},
        {38, "38ste"},  {100, "100ste"},   {101, "101ste"},   {102, "102de"}, {108, "108ste"},
        {119, "119de"}, {1000, "1000ste"}, {4999, "4999ste"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(family::OrdinalDigits(n), text) << n;
}

// Small letters and a leading blank are accepted as they may stand in a table field. An empty,
// blank or unfamiliar value gives the unknown sex, which leads to the neutral words, and is not an
// error.
TEST(SexFromMVTest, ReadsManWomanOrUnknown) {
    const std::pair<const char*, Sex> cases[] = {
        {"M", Sex::Man},     {"V", Sex::Vrouw},    {"m", Sex::Man},      {" V", Sex::Vrouw},
        {"", Sex::Onbekend}, {"X", Sex::Onbekend}, {"?", Sex::Onbekend}, {"   ", Sex::Onbekend},
    };
    // The quotes in the message make an empty or blank input visible when a case fails.
    for (const auto& [mv, sex] : cases) EXPECT_EQ(family::SexFromMV(mv), sex) << '"' << mv << '"';
}

TEST(InLawWordsTest, GiveEachRowForEachSex) {
    using F = std::string (*)(Sex);
    // The six functions share one signature, so a table of function pointers can test them with
    // the same three calls. For an unknown sex some have a noun of their own, such as
    // "schoonouder", while siblings-in-law join both words and the spouse word carries both
    // endings in brackets.
    const struct {
        F word;
        const char *man, *vrouw, *neutral;
    } rows[] = {
        {family::SpouseWord, "echtgenoot", "echtgenote", "echtgeno(o)t(e)"},
        {family::ParentInLawWord, "schoonvader", "schoonmoeder", "schoonouder"},
        {family::ChildInLawWord, "schoonzoon", "schoondochter", "schoonkind"},
        {family::SiblingInLawWord, "zwager", "schoonzus", "zwager of schoonzus"},
        {family::StepParentWord, "stiefvader", "stiefmoeder", "stiefouder"},
        {family::StepChildWord, "stiefzoon", "stiefdochter", "stiefkind"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.word(Sex::Man), row.man);
        EXPECT_EQ(row.word(Sex::Vrouw), row.vrouw);
        EXPECT_EQ(row.word(Sex::Onbekend), row.neutral);
    }
}

}  // namespace
