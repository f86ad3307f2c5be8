// Any bytes as a failure's text on standard error: the text shown is valid UTF-8 without a
// control character, and has a line end for each CR LF of the bytes and for nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/stderr_text.h"

namespace {

// The length of the valid UTF-8 sequence at `i` and its code point, or 0.
std::size_t Sequence(const std::string& s, std::size_t i, char32_t* cp) {
    const auto b = [&](std::size_t k) { return static_cast<uint8_t>(s[i + k]); };
    std::size_t n = b(0) < 0x80                    ? 1
                    : b(0) >= 0xC2 && b(0) <= 0xDF ? 2
                    : b(0) >= 0xE0 && b(0) <= 0xEF ? 3
                    : b(0) >= 0xF0 && b(0) <= 0xF4 ? 4
                                                   : 0;
    if (n == 0 || s.size() - i < n) return 0;
    char32_t v = n == 1 ? b(0) : b(0) & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        v = (v << 6) | (b(k) & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < kLeast[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    *cp = v;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string out = cli::TextForStderr(in);
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < out.size();) {
        char32_t cp = 0;
        const std::size_t n = Sequence(out, i, &cp);
        if (n == 0) std::abort();  // not UTF-8
        if (cp == '\n') {
            ++lineEnds;
        } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
            std::abort();  // a control character shown raw
        }
        i += n;
    }
    std::size_t crlf = 0;
    for (std::size_t i = 0; i + 1 < in.size(); ++i) {
        if (in[i] == '\r' && in[i + 1] == '\n') ++crlf;
    }
    if (lineEnds != crlf) std::abort();
    return 0;
}
