// Conversion between the tables' OEM (DOS) code page and the ANSI code page Windows-1252.
//
// Every byte has an image: characters the other page lacks become a look-alike (a plain
// letter for an accented or Greek one, ASCII lines for box drawing, ASCII quotes and dashes
// for typographic ones) or '?' where there is none. Bytes 0x00-0x7F are unchanged both ways.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dbf {

enum class OemCodePage { Cp850, Cp437 };

// The OEM code page of the tables: 850 unless the user chose 437. Program-wide.
void SetOemCodePage(OemCodePage page);

void OemToAnsiInPlace(char* text, std::size_t length);
void AnsiToOemInPlace(char* text, std::size_t length);

std::string OemToAnsi(std::string_view oem);
std::string AnsiToOem(std::string_view ansi);

// The tables' OEM text straight to UTF-8, every byte its own character in the OEM code page
// (box drawing, Greek letters and the dotless i included); control bytes stay as they are.
std::string OemToUtf8(std::string_view oem);
// The Unicode character of one OEM byte in the current code page.
char32_t OemCodePoint(unsigned char b);

}  // namespace dbf
