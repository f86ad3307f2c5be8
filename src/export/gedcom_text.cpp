#include "export/gedcom_text.h"

#include <array>

namespace exporting {
namespace {

// Bytes that may start a forbidden control character: C0 but TAB, DEL, and 0xC2 (the lead byte
// of the C1 controls).
constexpr std::array<bool, 256> kSuspect = [] {
    std::array<bool, 256> t{};
    for (int b = 0; b < 0x20; ++b) t[b] = b != '\t';
    t[0x7F] = true;
    t[0xC2] = true;
    return t;
}();

bool IsC1(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]) == 0xC2 && i + 1 < s.size() &&
           static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(s[i + 1]) <= 0x9F;
}

}  // namespace

bool MayHoldForbiddenControls(std::string_view utf8) {
    for (const char c : utf8) {
        if (kSuspect[static_cast<unsigned char>(c)]) return true;
    }
    return false;
}

int BlankForbiddenControls(std::string& utf8, bool keepLineBreaks) {
    std::size_t i = 0;
    while (i < utf8.size() && !kSuspect[static_cast<unsigned char>(utf8[i])]) ++i;
    if (i == utf8.size()) return 0;
    int replaced = 0;
    std::size_t w = i;  // blanks replace in place; a two-byte C1 control leaves one byte
    for (; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const bool c1 = IsC1(utf8, i);
        const bool lineBreak = b == '\r' || b == '\n';
        const bool forbidden =
            c1 || b == 0x7F || (b < 0x20 && b != '\t' && !(lineBreak && keepLineBreaks));
        if (!forbidden) {
            utf8[w++] = utf8[i];
            continue;
        }
        utf8[w++] = ' ';
        ++replaced;
        if (c1) ++i;
    }
    utf8.resize(w);
    return replaced;
}

}  // namespace exporting
