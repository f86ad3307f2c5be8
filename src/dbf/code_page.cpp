/*
 * Translates text between the OEM code page, Windows-1252 and Unicode through tables chosen by one
 * program-wide setting. SetOemCodePage switches that setting, and each conversion looks it up when
 * called, so the page has to be set before text is converted; text already converted keeps its old
 * reading. The ANSI conversions replace byte for byte, while OemToUtf8 goes straight to Unicode
 * and keeps characters that Windows-1252 lacks.
 */
#include "dbf/code_page.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "dbf/ansi_text.h"
#include "dbf/code_page_tables.h"
#include "dbf/oem_unicode_tables.h"

namespace dbf {
namespace {

// The three pointers must always name the same page, or the directions would disagree; the
// defaults are 850.
struct Tables {
    const std::array<unsigned char, 256>* toAnsi = &codepage_tables::kOem850ToAnsi;
    const std::array<unsigned char, 256>* toOem = &codepage_tables::kAnsiToOem850;
    const std::array<char16_t, 128>* highToUnicode = &codepage_tables::kOem850HighToUnicode;
};

Tables& Current() {
    static Tables tables;
    return tables;
}

// Bytes below 0x80 are the same in every page: whole words of them are passed over.
void Translate(const std::array<unsigned char, 256>& table, char* text, std::size_t length) {
    std::size_t i = 0;
    while (i < length) {
        if (i + 8 <= length) {
            uint64_t word;
            std::memcpy(&word, text + i, 8);
            // The mask tests the top bit of all eight bytes at once. If one is set, only the byte
            // at i is translated and the test repeats one position further; the last seven bytes
            // or fewer go singly.
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        text[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
        ++i;
    }
}

}  // namespace

void SetOemCodePage(OemCodePage page) {
    Tables& t = Current();
    if (page == OemCodePage::Cp437) {
        t.toAnsi = &codepage_tables::kOem437ToAnsi;
        t.toOem = &codepage_tables::kAnsiToOem437;
        t.highToUnicode = &codepage_tables::kOem437HighToUnicode;
    } else {
        t.toAnsi = &codepage_tables::kOem850ToAnsi;
        t.toOem = &codepage_tables::kAnsiToOem850;
        t.highToUnicode = &codepage_tables::kOem850HighToUnicode;
    }
}

void OemToAnsiInPlace(char* text, std::size_t length) {
    Translate(*Current().toAnsi, text, length);
}

void AnsiToOemInPlace(char* text, std::size_t length) { Translate(*Current().toOem, text, length); }

std::string OemToAnsi(std::string_view oem) {
    std::string out(oem);
    OemToAnsiInPlace(out.data(), out.size());
    return out;
}

std::string AnsiToOem(std::string_view ansi) {
    std::string out(ansi);
    AnsiToOemInPlace(out.data(), out.size());
    return out;
}

char32_t OemCodePoint(unsigned char b) {
    // The table holds only the upper half, so byte 0x80 is at index 0.
    return b < 0x80 ? b : (*Current().highToUnicode)[b - 0x80u];
}

std::string OemToUtf8(std::string_view oem) {
    const std::array<char16_t, 128>& high = *Current().highToUnicode;
    std::string out;
    out.reserve(oem.size() + oem.size() / 4);
    for (const char c : oem) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
            continue;
        }
        AppendUtf8(out, high[b - 0x80u]);  // all within the Basic Multilingual Plane
    }
    return out;
}

}  // namespace dbf
