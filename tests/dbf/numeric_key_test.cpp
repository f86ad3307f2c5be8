/*
 * Checks the byte form and the ordering of numeric index keys. One test turns decimal texts into
 * keys and compares their bytes, printed as hex, with fixed strings. The other compares keys
 * pairwise, so that byte layout and comparison are tested apart from each other.
 */
#include "dbf/numeric_key.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string Hex(const dbf::NumericKey& k) {
    std::string s;
    char buf[4];
    for (uint8_t b : k) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        s += buf;
    }
    // Each byte adds a trailing space; the last one must go, or no key would equal its expected
    // string.
    s.pop_back();
    return s;
}

// The first byte follows the decimal point: "1" gives 35, "123" gives 37 and "0.05" gives 33. A
// minus sets the top bit of the second byte, 29 becoming A9, but "-0" encodes exactly as "0".
TEST(NumericKey, EncodesAsStored) {
    struct Case {
        const char* text;
        int decimals;
        const char* hex;
    } cases[] = {
        {"1", 0, "35 29 10 00 00 00 00 00 00 00 00 00"},
        {"123", 0, "37 29 12 30 00 00 00 00 00 00 00 00"},
        {"0", 0, "34 01 00 00 00 00 00 00 00 00 00 00"},
        {"-12.5", 0, "36 A9 12 50 00 00 00 00 00 00 00 00"},
        {"0.05", 0, "33 29 50 00 00 00 00 00 00 00 00 00"},
        {"12.50", 2, "36 11 12 50 00 00 00 00 00 00 00 00"},
        {"   42", 0, "36 29 42 00 00 00 00 00 00 00 00 00"},
        {"007", 0, "35 29 70 00 00 00 00 00 00 00 00 00"},
        {"-0", 0, "34 01 00 00 00 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(dbf::MakeNumericKey(c.text, c.decimals)), c.hex) << c.text;
}

TEST(NumericKey, OrdersAsNumbers) {
    const char* const ordered[] = {"-1000", "-12.5", "-5",   "-0.05", "0",   "0.05",
                                   "1",     "7",     "12.5", "70",    "123", "1000"};
    std::vector<dbf::NumericKey> keys;
    for (const char* t : ordered) keys.push_back(dbf::MakeNumericKey(t, 0));
    // Comparing each pair both ways, and each key with itself, also catches a comparison that is
    // not antisymmetric.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (std::size_t j = 0; j < keys.size(); ++j) {
            const int c = dbf::CompareNumericKeys(keys[i].data(), keys[j].data());
            EXPECT_EQ(c < 0, i < j) << ordered[i] << " vs " << ordered[j];
            EXPECT_EQ(c == 0, i == j) << ordered[i] << " vs " << ordered[j];
        }
    }
    // The same value with other digit counts is equal.
    EXPECT_EQ(dbf::CompareNumericKeys(dbf::MakeNumericKey("12.5", 0).data(),
                                      dbf::MakeNumericKey("12.50", 2).data()),
              0);
    EXPECT_EQ(dbf::CompareNumericKeys(dbf::MakeNumericKey("7", 0).data(),
                                      dbf::MakeNumericKey("7.0", 0).data()),
              0);
}

}  // namespace
