/*
 * Checks which texts count as whole numbers, how the comma-separated children text becomes a list,
 * and how a TPLyst keeps its place in one. The list stores texts; its moves and look-ups share one
 * position.
 */
#include "data/number_list.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "data/gezin.h"

namespace {

TEST(IsGeheelGetal, WholeNumbersOnly) {
    for (const char* yes : {"0", "12", "+12", "-3", "007"})
        EXPECT_TRUE(data::IsGeheelGetal(yes)) << yes;
    for (const char* no : {"", "-", "+", "12a", " 12", "12 ", "1.5", "+-1"}) {
        EXPECT_FALSE(data::IsGeheelGetal(no)) << no;
    }
}

TEST(KinderenUitTekst, SplitsAtCommas) {
    using V = std::vector<std::string>;
    EXPECT_EQ(data::KinderenUitTekst("12,,15,"), (V{"12", "15"}));
    // The part after the comma is " 15"; its leading blank makes it no whole number, so it is
    // dropped.
    EXPECT_EQ(data::KinderenUitTekst("12, 15"), (V{"12"}));
    EXPECT_EQ(data::KinderenUitTekst("+7"), (V{"+7"}));
    EXPECT_EQ(data::KinderenUitTekst(",3,x,4"), (V{"3", "4"}));
    EXPECT_EQ(data::KinderenUitTekst(""), V{});
}

TEST(TPLyst, MovesStayInsideTheList) {
    data::TPLyst l;
    for (auto move :
         {&data::TPLyst::First, &data::TPLyst::Last, &data::TPLyst::Next, &data::TPLyst::Prior}) {
        (l.*move)();
        EXPECT_EQ(l.Positie, 0);
        EXPECT_EQ(l.Nr, 0);
        EXPECT_EQ(l.NrTekst, "0");
    }
    for (const char* t : {"3", "5", "9"}) l.Add(t);
    EXPECT_EQ(l.Aantal, 3);
    EXPECT_EQ(l.Nr, 0);  // Add moves nothing
    l.GaNaar(2);
    l.Next();
    EXPECT_EQ(l.Positie, 2);
    EXPECT_EQ(l.Nr, 9);
    l.GaNaar(7);
    EXPECT_EQ(l.Positie, 2);
    // Getnr also moves: index 1 becomes the position. Index 9 is outside the list, so the later
    // call stays put and returns 5 again.
    EXPECT_EQ(l.Getnr(1), 5);
    EXPECT_EQ(l.Positie, 1);
    EXPECT_EQ(l.Getnr(9), 5);
    l.First();
    l.Prior();
    EXPECT_EQ(l.Positie, 0);
    EXPECT_EQ(l.IndexOf("9"), 2);
    // The search compares texts, not values.
    EXPECT_EQ(l.IndexOf("09"), -1);
}

TEST(TPLyst, HuidigKeepsTheTextAsWritten) {
    data::TPLyst l;
    l.Add("+7");
    EXPECT_EQ(l.Huidig(), 7);
    EXPECT_EQ(l.NrTekst, "+7");
    l.Bijwerken();
    EXPECT_EQ(l.Nr, 7);
    EXPECT_EQ(l.NrTekst, "7");
    l.Add("x");
    // Positie is set directly, without the bounds the moves keep: 1 reaches the text "x", and 5
    // lies beyond the two entries.
    l.Positie = 1;
    EXPECT_THROW(l.Huidig(), std::invalid_argument);
    l.Positie = 5;
    EXPECT_THROW(l.Huidig(), std::out_of_range);
}

}  // namespace
