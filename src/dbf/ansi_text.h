// Windows-1252 text (the engine's) to and from UTF-8, for the CLI and Qt boundaries.
// The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the code
// points of the same value, so every byte has one character and nothing is lost.
#pragma once

#include <string>
#include <string_view>

namespace dbf {

std::string AnsiToUtf8(std::string_view ansi);
// Appends the UTF-8 bytes of `cp`, a code point of the Basic Multilingual Plane (every code
// page's characters are).
void AppendUtf8(std::string& out, char32_t cp);
// The code point of one Windows-1252 byte.
char32_t CodePoint(unsigned char b);
// The Windows-1252 byte of a code point; false when the code page has none.
bool AnsiByteOf(char32_t cp, char& byte);
// The byte of a code point, '?' when the code page has none.
char AnsiByte(char32_t cp);
// Characters outside Windows-1252 become '?'.
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace dbf
