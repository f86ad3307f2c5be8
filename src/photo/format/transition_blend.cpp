// Styles that mix the two pictures' colours.
#include <algorithm>
#include <cmath>

#include "photo/format/transition_families.h"

namespace photo::transition {

void CrossFade(const Ctx& c, int) { Blend(c.out, c.from, c.to, Weight(c.t)); }

void FadeThrough(const Ctx& c, int white) {
    // The old picture fades to a colour in the first half, the new one out of it in the second.
    const uint32_t colour = white ? 0xFFFFFFFFu : 0xFF000000u;
    const bool first = c.t < 0.5;
    const uint32_t f = first ? Weight(2 * c.t) : Weight(2 - 2 * c.t);
    ConstFrame src = first ? c.from : c.to;
    for (int y = 0; y < c.h; ++y) {
        uint32_t* out = c.out.Row(y);
        const uint32_t* s = src.Row(y);
        for (int x = 0; x < c.w; ++x) out[x] = Mix(s[x], colour, f);
    }
}

void SoftWipe(const Ctx& c, int vertical) {
    // A wipe whose edge is a soft band a fifth of the frame wide; only the band is mixed.
    const int length = vertical ? c.h : c.w;
    const double band = std::max(1.0, length / 5.0);
    const double edge = c.t * (length + band) - band;  // where the band starts
    auto weight = [&](int i) { return Weight((edge + band - (i + 0.5)) / band); };
    auto mixRow = [&](int y, int x0, int x1, auto weightOf) {
        uint32_t* out = c.out.Row(y);
        const uint32_t* from = c.from.Row(y);
        const uint32_t* to = c.to.Row(y);
        for (int x = x0; x < x1; ++x) {
            const uint32_t f = weightOf(x);
            out[x] = f == 256 ? to[x] : f == 0 ? from[x] : Mix(from[x], to[x], f);
        }
    };
    if (vertical) {
        for (int y = 0; y < c.h; ++y) {
            const uint32_t f = weight(y);
            if (f == 0 || f == 256) {
                std::copy_n((f ? c.to : c.from).Row(y), c.w, c.out.Row(y));
            } else {
                mixRow(y, 0, c.w, [f](int) { return f; });
            }
        }
        return;
    }
    std::vector<uint32_t> f(static_cast<std::size_t>(c.w));
    for (int x = 0; x < c.w; ++x) f[static_cast<std::size_t>(x)] = weight(x);
    // Columns before `a` are all new, from `b` on all old.
    int a = 0, b = c.w;
    while (a < c.w && f[static_cast<std::size_t>(a)] == 256) ++a;
    while (b > a && f[static_cast<std::size_t>(b) - 1] == 0) --b;
    for (int y = 0; y < c.h; ++y) {
        std::copy_n(c.to.Row(y), a, c.out.Row(y));
        std::copy_n(c.from.Row(y) + b, c.w - b, c.out.Row(y) + b);
        mixRow(y, a, b, [&](int x) { return f[static_cast<std::size_t>(x)]; });
    }
}

void LumaKey(const Ctx& c, int oldBright) {
    // 0: the new picture's dark parts come first; 1: the old picture's bright parts go first.
    const uint32_t limit = static_cast<uint32_t>(std::lround(c.t * 256));
    for (int y = 0; y < c.h; ++y) {
        uint32_t* out = c.out.Row(y);
        const uint32_t* from = c.from.Row(y);
        const uint32_t* to = c.to.Row(y);
        if (oldBright) {
            for (int x = 0; x < c.w; ++x) out[x] = Luma(from[x]) + limit >= 256 ? to[x] : from[x];
        } else {
            for (int x = 0; x < c.w; ++x) out[x] = Luma(to[x]) < limit ? to[x] : from[x];
        }
    }
}

void Pixelate(const Ctx& c, int blend) {
    // Blocks grow to 48 pixels halfway and shrink again; the picture changes halfway (or, with
    // blend, the two pixelated pictures mix throughout).
    const double rise = 1 - std::fabs(2 * c.t - 1);
    const int block = 1 + static_cast<int>(std::lround(rise * 47));
    const uint32_t f = Weight(c.t);
    ConstFrame src = c.t < 0.5 ? c.from : c.to;
    for (int by = 0; by < c.h; by += block) {
        const int sy = std::min(by + block / 2, c.h - 1);
        const uint32_t* rowA = (blend ? c.from : src).Row(sy);
        const uint32_t* rowB = c.to.Row(sy);
        const int rows = std::min(block, c.h - by);
        for (int bx = 0; bx < c.w; bx += block) {
            const int sx = std::min(bx + block / 2, c.w - 1);
            const uint32_t colour = blend ? Mix(rowA[sx], rowB[sx], f) : rowA[sx];
            const int n = std::min(block, c.w - bx);
            for (int y = by; y < by + rows; ++y) std::fill_n(c.out.Row(y) + bx, n, colour);
        }
    }
}

}  // namespace photo::transition
