// Styles where a picture moves, grows or turns.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "photo/format/transition_families.h"

namespace photo::transition {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Offset {
    int dx, dy;
};

// The frame moved a fraction f of its size in direction `dir`.
Offset Moved(const Ctx& c, int dir, double f) {
    static const int dirs[kDirections][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                             {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    return {static_cast<int>(std::lround(dirs[dir & 7][0] * f * c.w)),
            static_cast<int>(std::lround(dirs[dir & 7][1] * f * c.h))};
}

void CopyPixels(uint32_t* dst, const uint32_t* src, int n) {
    if (n > 0) std::memcpy(dst, src, sizeof(uint32_t) * static_cast<std::size_t>(n));
}

// Row y: pixels [x0, x1) of src row sy placed at x0 + shift, clipped to [0, w).
void ShiftedRow(uint32_t* out, const uint32_t* src, int w, int x0, int x1, int shift) {
    const int a = std::max(0, x0 + shift), b = std::min(w, x1 + shift);
    CopyPixels(out + a, src + (a - shift), b - a);
}

}  // namespace

void SlideIn(const Ctx& c, int dir) {
    const Offset o = Moved(c, dir, c.t - 1);
    Copy(c.out, c.from);
    Place(c.out, c.to, o.dx, o.dy);
}

void SlideOut(const Ctx& c, int dir) {
    const Offset o = Moved(c, dir, c.t);
    Copy(c.out, c.to);
    Place(c.out, c.from, o.dx, o.dy);
}

void Push(const Ctx& c, int dir) {
    const Offset in = Moved(c, dir, c.t - 1);
    const Offset out = Moved(c, dir, c.t);
    // Straight pushes cover the frame; diagonal ones leave corners that show the new picture.
    if (dir >= 4) Copy(c.out, c.to);
    Place(c.out, c.from, out.dx, out.dy);
    Place(c.out, c.to, in.dx, in.dy);
}

void Doors(const Ctx& c, int kind) {
    // The frame cut in two halves that move apart (open: the old picture's halves leave) or
    // together (close: the new picture's halves arrive).
    const bool vertical = kind < 2, open = kind % 2 == 0;
    const double f = open ? c.t : 1 - c.t;
    ConstFrame moving = open ? c.from : c.to;
    Copy(c.out, open ? c.to : c.from);
    if (vertical) {
        const int cx = c.w / 2;
        const int left = -static_cast<int>(std::lround(f * cx));
        const int right = static_cast<int>(std::lround(f * (c.w - cx)));
        for (int y = 0; y < c.h; ++y) {
            ShiftedRow(c.out.Row(y), moving.Row(y), c.w, 0, cx, left);
            ShiftedRow(c.out.Row(y), moving.Row(y), c.w, cx, c.w, right);
        }
        return;
    }
    const int cy = c.h / 2;
    const int up = static_cast<int>(std::lround(f * cy));
    const int down = static_cast<int>(std::lround(f * (c.h - cy)));
    for (int y = 0; y < c.h; ++y) {
        const int top = y + up, bottom = y - down;  // source rows of each half
        if (top < cy) CopyPixels(c.out.Row(y), moving.Row(top), c.w);
        if (bottom >= cy && bottom < c.h) CopyPixels(c.out.Row(y), moving.Row(bottom), c.w);
    }
}

void Zoom(const Ctx& c, int kind) {
    // kind: 0 the new picture grows from the centre, 1 the old one shrinks into it,
    // 2 grows from the top left, 3 grows from the bottom right.
    const double s = kind == 1 ? 1 - c.t : c.t;
    const double dw = s * c.w, dh = s * c.h;
    Copy(c.out, kind == 1 ? c.to : c.from);
    ConstFrame src = kind == 1 ? c.from : c.to;
    switch (kind) {
        case 0:
        case 1:
            PlaceScaled(c.out, src, (c.w - dw) / 2, (c.h - dh) / 2, dw, dh);
            break;
        case 2:
            PlaceScaled(c.out, src, 0, 0, dw, dh);
            break;
        default:
            PlaceScaled(c.out, src, c.w - dw, c.h - dh, dw, dh);
            break;
    }
}

void Stretch(const Ctx& c, int kind) {
    // kind: 0 from the left, 1 from the top, 2 from the vertical centre line, 3 from the
    // horizontal centre line; the whole new picture squeezed into the growing part.
    Copy(c.out, c.from);
    const double dw = c.t * c.w, dh = c.t * c.h;
    switch (kind) {
        case 0:
            PlaceScaled(c.out, c.to, 0, 0, dw, c.h);
            break;
        case 1:
            PlaceScaled(c.out, c.to, 0, 0, c.w, dh);
            break;
        case 2:
            PlaceScaled(c.out, c.to, (c.w - dw) / 2, 0, dw, c.h);
            break;
        default:
            PlaceScaled(c.out, c.to, 0, (c.h - dh) / 2, c.w, dh);
            break;
    }
}

void Comb(const Ctx& c, int vertical) {
    // Teeth of 16 pixels; alternate teeth slide in from opposite sides.
    const int tooth = 16;
    if (!vertical) {
        const int shift = static_cast<int>(std::lround((1 - c.t) * c.w));
        for (int y = 0; y < c.h; ++y) {
            uint32_t* out = c.out.Row(y);
            const bool fromLeft = (y / tooth) % 2 == 0;
            CopyPixels(out, c.from.Row(y), c.w);
            ShiftedRow(out, c.to.Row(y), c.w, 0, c.w, fromLeft ? -shift : shift);
        }
        return;
    }
    const int shift = static_cast<int>(std::lround((1 - c.t) * c.h));
    for (int y = 0; y < c.h; ++y) {
        uint32_t* out = c.out.Row(y);
        for (int x0 = 0, i = 0; x0 < c.w; x0 += tooth, ++i) {
            const int n = std::min(tooth, c.w - x0);
            const int sy = i % 2 == 0 ? y + shift : y - shift;  // down from the top, or up
            const bool inside = sy >= 0 && sy < c.h;
            CopyPixels(out + x0, (inside ? c.to.Row(sy) : c.from.Row(y)) + x0, n);
        }
    }
}

void RotateIn(const Ctx& c, int) {
    // The new picture turns a quarter and grows from the centre over the old one.
    const double angle = (1 - c.t) * kPi / 2, scale = std::max(c.t, 1e-3);
    const double cs = std::cos(angle) / scale, sn = std::sin(angle) / scale;
    const double cx = c.w * 0.5, cy = c.h * 0.5;
    constexpr double kOne = 65536.0;  // source positions in 16.16 fixed point
    for (int y = 0; y < c.h; ++y) {
        uint32_t* out = c.out.Row(y);
        const double dy = y + 0.5 - cy, dx0 = 0.5 - cx;
        // Source position of pixel x, by the inverse turn: (u0 + x * du, v0 + x * dv).
        const double u0 = cs * dx0 + sn * dy + cx, v0 = -sn * dx0 + cs * dy + cy;
        const double du = cs, dv = -sn;
        // The pixels whose source lies inside the picture: 0 <= u < w and 0 <= v < h.
        double lo = 0, hi = c.w;
        auto clip = [&](double p0, double dp, double size) {
            if (std::fabs(dp) < 1e-12) {
                if (p0 < 0 || p0 >= size) hi = lo;
                return;
            }
            double a = (0 - p0) / dp, b = (size - p0) / dp;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a), hi = std::min(hi, b);
        };
        clip(u0, du, c.w);
        clip(v0, dv, c.h);
        const int x0 = std::clamp(static_cast<int>(std::ceil(lo)), 0, c.w);
        const int x1 = std::clamp(static_cast<int>(std::ceil(hi)), x0, c.w);
        CopyPixels(out, c.from.Row(y), x0);
        CopyPixels(out + x1, c.from.Row(y) + x1, c.w - x1);
        int64_t u = static_cast<int64_t>((u0 + x0 * du) * kOne);
        int64_t v = static_cast<int64_t>((v0 + x0 * dv) * kOne);
        const int64_t stepU = static_cast<int64_t>(du * kOne),
                      stepV = static_cast<int64_t>(dv * kOne);
        const int64_t maxU = c.w - 1, maxV = c.h - 1;
        for (int x = x0; x < x1; ++x, u += stepU, v += stepV) {
            // Rounding at the clip edges may step a hair outside: clamp.
            const int64_t su = std::clamp<int64_t>(u >> 16, 0, maxU);
            const int64_t sv = std::clamp<int64_t>(v >> 16, 0, maxV);
            out[x] = c.to.pixels[sv * c.to.stride + su];
        }
    }
}

void ZoomFade(const Ctx& c, int) {
    // The old picture grows to twice its size while the new one fades in.
    const double s = 1 + c.t;
    PlaceScaled(c.out, c.from, c.w * (1 - s) / 2, c.h * (1 - s) / 2, c.w * s, c.h * s);
    Blend(c.out, c.out, c.to, Weight(c.t));
}

void SlideFade(const Ctx& c, int) {
    // The new picture slides in from the right and fades in as it comes.
    const int dx = static_cast<int>(std::lround((1 - c.t) * c.w));
    const uint32_t f = Weight(c.t);
    for (int y = 0; y < c.h; ++y) {
        uint32_t* out = c.out.Row(y);
        const uint32_t* from = c.from.Row(y);
        const uint32_t* to = c.to.Row(y);
        CopyPixels(out, from, std::min(dx, c.w));
        for (int x = std::max(dx, 0); x < c.w; ++x) out[x] = Mix(from[x], to[x - dx], f);
    }
}

}  // namespace photo::transition
