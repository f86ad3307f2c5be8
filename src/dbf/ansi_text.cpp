/*
 * Converts between Windows-1252 and UTF-8 one character at a time, with a Unicode code point as
 * the step between. Only bytes 0x80-0x9F need the table; the others equal their code points.
 * Towards UTF-8, CodePoint looks a byte up and AppendUtf8 encodes the result. On the way back
 * Utf8ToAnsi decodes a sequence and AnsiByte searches the same table in reverse, so both
 * directions agree.
 */
#include "dbf/ansi_text.h"

#include <cstdint>

namespace dbf {
namespace {

// Code points of the bytes 0x80-0x9F.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Three bytes carry 4, 6 and 6 bits: the euro sign 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t CodePoint(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b; }

bool AnsiByteOf(char32_t cp, char& byte) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<char>(cp);
        return true;
    }
    // The index in the table gives the byte: 0x2122 stands at 25, so it yields 0x99. A miss leaves
    // `byte` untouched.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == cp) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

char AnsiByte(char32_t cp) {
    char byte = '?';
    return AnsiByteOf(cp, byte) ? byte : '?';
}

std::string AnsiToUtf8(std::string_view ansi) {
    // Most texts are ASCII: one copy.
    std::size_t ascii = 0;
    while (ascii < ansi.size() && static_cast<unsigned char>(ansi[ascii]) < 0x80) ++ascii;
    if (ascii == ansi.size()) return std::string(ansi);
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 4);
    out.assign(ansi.data(), ascii);
    for (char c : ansi.substr(ascii)) AppendUtf8(out, CodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = b;
        std::size_t len = 1;
        if (b >= 0xF0) {
            len = 4;
        } else if (b >= 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xC0) {
            len = 2;
            cp = b & 0x1F;
        }
        if (len > 1) {
            // A sequence cut off by the end of the text is dropped, which also keeps the loop
            // below from reading past the end.
            if (i + len > utf8.size()) break;
            for (std::size_t k = 1; k < len; ++k) {
                cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            }
            if (len == 4) cp = 0x110000;  // outside Windows-1252 in any case
        }
        out += AnsiByte(cp);
        i += len;
    }
    return out;
}

}  // namespace dbf
