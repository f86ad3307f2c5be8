/*
 * Turns the text of a decimal number into a key of exponent, sign and packed digits, and orders
 * two such keys without converting them back. The comparison relies on what the builder ensures:
 * leading zeros dropped, unused halves zero, zero never negative.
 */
#include "dbf/numeric_key.h"

#include <algorithm>
#include <cstring>

namespace dbf {

NumericKey MakeNumericKey(std::string_view s, int decimals) {
    NumericKey k{};
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && s[i] == '+') {
        ++i;
    } else if (i < s.size() && s[i] == '-') {
        k[1] |= 0x80;
        ++i;
    }
    while (i < s.size() && (s[i] == ' ' || s[i] == '0')) ++i;
    k[0] = 0x34;
    bool point = false;
    if (i < s.size() && s[i] == '.') {
        point = true;
        ++i;
        int zeros = 0;
        while (i < s.size() && s[i] == '0') {
            ++zeros;
            ++i;
        }
        // 0.05 has one zero after the point, giving 0x33; in 0.00 no digit follows, so 0x34 stays.
        if (i < s.size() && s[i] >= '1' && s[i] <= '9') k[0] = static_cast<uint8_t>(0x34 - zeros);
    }
    int digits = 0;
    int trailingZeros = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            trailingZeros = c == '0' ? trailingZeros + 1 : 0;
            // A 21st digit would land past byte 11, the end of the key.
            if (digits == 20) break;
            const auto d = static_cast<uint8_t>(c - '0');
            k[2 + digits / 2] |= digits % 2 == 0 ? static_cast<uint8_t>(d << 4) : d;
            ++digits;
            if (!point) ++k[0];
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    k[1] |= 0x01;
    int minimum = 10;
    // With 2 decimals, 1.50 keeps its zero and count 3, while 1.00 drops both zeros and its count
    // of 1 is raised to 10.
    if (point && trailingZeros < decimals) {
        minimum = 0;
        trailingZeros = 0;
    }
    int count = digits - trailingZeros;
    if (count != 0 && count < minimum) count = minimum;
    if (count > 20) count = 20;
    if (count == 0) {
        // Minus zero loses its sign here, or it would compare below zero.
        k[1] &= 0x7F;
    } else {
        k[1] |= static_cast<uint8_t>(count << 2);
    }
    return k;
}

int CompareNumericKeys(const uint8_t* a, const uint8_t* b) {
    const int signA = (a[1] & 0x80) ? -1 : 1;
    const int signB = (b[1] & 0x80) ? -1 : 1;
    if (signA != signB) return signA;
    const int countA = (a[1] >> 2) & 0x1F;
    const int countB = (b[1] >> 2) & 0x1F;
    // Exponent 0 puts zero below small positive numbers such as 0.05 (0x33).
    const int expA = countA > 0 ? a[0] : 0;
    const int expB = countB > 0 ? b[0] : 0;
    if (expA == expB) {
        const int bytes = std::min(((countA > countB ? countA : countB) + 1) / 2, 10);
        const int c = std::memcmp(a + 2, b + 2, static_cast<std::size_t>(bytes));
        if (c == 0) return 0;
        // Between two negative numbers, the larger digits belong to the smaller number.
        return (c < 0) == (signA > 0) ? -1 : 1;
    }
    return expA < expB ? -signA : signA;
}

}  // namespace dbf
