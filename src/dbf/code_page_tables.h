// Byte tables between the OEM code pages and Windows-1252 (generated, see code_page_tables.cpp).
#pragma once

#include <array>

namespace dbf::codepage_tables {

extern const std::array<unsigned char, 256> kOem850ToAnsi;
extern const std::array<unsigned char, 256> kAnsiToOem850;
extern const std::array<unsigned char, 256> kOem437ToAnsi;
extern const std::array<unsigned char, 256> kAnsiToOem437;

}  // namespace dbf::codepage_tables
