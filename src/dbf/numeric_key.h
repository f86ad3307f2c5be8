// The 12-byte numeric keys of MDX index files.
//
//   byte 0      exponent: 0x34 + digits before the decimal point (leading zeros not counted);
//               below 1, 0x34 - zeros between the point and the first non-zero digit;
//               0x34 for zero
//   byte 1      bit 7 sign (negative; never for zero), bits 6-2 digit count (0-20), bit 0 set
//   bytes 2-11  significant digits, two per byte, high half first, unused halves 0
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace dbf {

using NumericKey = std::array<uint8_t, 12>;

// The key of the number written in `text`, for a field of `decimals` decimals.
NumericKey MakeNumericKey(std::string_view text, int decimals);

// <0, 0 or >0 as the numbers a and b (12 bytes each) compare.
int CompareNumericKeys(const uint8_t* a, const uint8_t* b);

}  // namespace dbf
