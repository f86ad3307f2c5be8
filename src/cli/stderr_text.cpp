/*
 * Makes a message fit for stderr: UTF-8, with its control characters written out. TextForStderr
 * takes the text one character at a time: SequenceLength tries it as UTF-8, and a byte that starts
 * no valid sequence is read as Windows-1252 instead, so a message may mix both.
 */
#include "cli/stderr_text.h"

#include <cstdint>

#include "dbf/ansi_text.h"

namespace cli {
namespace {

void AppendHex(std::string& out, unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    // Two digits suffice: IsControl accepts nothing above 0x9F.
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

// The length of the valid UTF-8 sequence at `at` (shortest form, no surrogates, at most
// U+10FFFF), or 0.
std::size_t SequenceLength(std::string_view s, std::size_t at, char32_t* cp) {
    const auto b = [&](std::size_t i) { return static_cast<uint8_t>(s[at + i]); };
    const uint8_t lead = b(0);
    std::size_t n = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        *cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // C0 and C1 are no valid leads, as they could only encode values below 0x80. For C3 A9 the
        // value is 3 * 64 + 0x29 = 0xE9.
        n = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // Must precede the loop, which reads up to n bytes from `at`.
    if (s.size() - at < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (b(i) & 0x3F);
    }
    // E0 80 80 gives 0, below its least of 0x800; ED A0 80 gives the surrogate 0xD800.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *cp = value;
    return n;
}

// Appends the UTF-8 text `s` (valid) with its line breaks and controls shown.
void AppendShown(std::string& out, std::string_view s, std::size_t at, std::size_t length,
                 char32_t cp) {
    // Only a CR LF pair makes a line break: "a\r\nb\nc" comes out as two lines, the second reading
    // b\x0Ac.
    if (cp == '\r' && at + 1 < s.size() && s[at + 1] == '\n') return;  // the LF ends the line
    if (cp == '\n' && at > 0 && s[at - 1] == '\r') {
        out += '\n';
    } else if (IsControl(cp)) {
        AppendHex(out, static_cast<unsigned>(cp));
    } else {
        out.append(s.substr(at, length));
    }
}

}  // namespace

std::string TextForStderr(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t cp = 0;
        std::size_t n = SequenceLength(text, at, &cp);
        if (n == 0) {
            // Not UTF-8: the engine's Windows-1252 character.
            const char32_t ansi = dbf::CodePoint(static_cast<uint8_t>(text[at]));
            if (IsControl(ansi)) {
                AppendHex(out, static_cast<unsigned>(ansi));
            } else {
                out += dbf::AnsiToUtf8(text.substr(at, 1));
            }
            // Only the one byte is used up, so the next is tried as UTF-8 again.
            ++at;
            continue;
        }
        AppendShown(out, text, at, n, cp);
        at += n;
    }
    return out;
}

}  // namespace cli
