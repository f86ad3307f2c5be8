// TRect: a rectangle as the sheet's layout arithmetic uses it: Left and Top inside, Right and
// Bottom just outside, in integer pixels of the target device. Unlike QRect it may be empty or
// inverted (a sheet window narrower than its margins gives boxes of zero or negative width).
#pragma once

namespace sheet {

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const TRect&) const = default;
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int x, int y) const { return Left <= x && x < Right && Top <= y && y < Bottom; }
};

// The middle y of a rectangle: Top + (Bottom - Top) div 2.
inline int Mid(const TRect& r) { return r.Top + (r.Bottom - r.Top) / 2; }

// `r` shrunk by `d` on every side.
inline TRect Shrunk(const TRect& r, int d) {
    return {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

}  // namespace sheet
