// The Unicode characters of the OEM code pages' bytes 0x80-0xFF (generated, see
// oem_unicode_tables.cpp).
#pragma once

#include <array>

namespace dbf::codepage_tables {

extern const std::array<char16_t, 128> kOem850HighToUnicode;
extern const std::array<char16_t, 128> kOem437HighToUnicode;

}  // namespace dbf::codepage_tables
