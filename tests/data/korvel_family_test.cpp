// The generated Korvel family stays within what the tables can number: REFNO is N 4.0.
#include <stdexcept>

#include <gtest/gtest.h>

#include "korvelgen/family_builder.h"

namespace {

TEST(KorvelFamily, HoldsAtMost9999PersonsNumberedOneByOne) {
    const korvelgen::Family family = korvelgen::MakeKorvelFamily(korvelgen::kMostPersons, 9000);
    ASSERT_EQ(family.persons.size(), 9999u);
    for (std::size_t i = 0; i < family.persons.size(); ++i) {
        ASSERT_EQ(family.persons[i].refno, static_cast<int>(i) + 1);
    }
    for (const int count : {10000, 90000}) {
        SCOPED_TRACE(count);
        EXPECT_THROW(korvelgen::MakeKorvelFamily(count, 9000), std::invalid_argument);
    }
}

}  // namespace
