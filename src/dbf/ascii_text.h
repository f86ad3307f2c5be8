// The small text rules the engine applies to names, commands and stored values.
#pragma once

#include <string>
#include <string_view>

namespace dbf {

// a-z to A-Z; every other byte as it is (field names, aliases, command words).
inline char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

inline std::string UpperAscii(std::string s) {
    for (char& c : s) c = UpperAscii(c);
    return s;
}

// The upper case of Windows-1252 text (tag names, UPPER() in key expressions): a-z, the
// accented small letters 0xE0-0xFE except the division sign 0xF7, and the four small letters
// the code page keeps in 0x80-0x9F and at 0xFF (s, oe, z and y with their marks).
inline char UpperAnsi(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
    if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<char>(b - 16);
    if (b == 0xFF) return static_cast<char>(0x9F);
    return c;
}

inline char LowerAnsi(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    if (b == 0x8A || b == 0x8C || b == 0x8E) return static_cast<char>(b + 16);
    if (b == 0x9F) return static_cast<char>(0xFF);
    return c;
}

// Blanks (' ') only.
inline std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

inline std::string_view TrimRightBlanks(std::string_view s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

// Bytes up to and including the blank (control characters and blanks), as names and numbers
// read from files are trimmed.
inline std::string_view TrimLeftControl(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    return s;
}

inline std::string_view TrimRightControl(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

inline std::string_view TrimControl(std::string_view s) {
    return TrimLeftControl(TrimRightControl(s));
}

// A logical field's stored byte: T, t, Y and y are true, anything else false.
inline bool IsTrueLogical(char c) { return c == 'T' || c == 't' || c == 'Y' || c == 'y'; }

}  // namespace dbf
