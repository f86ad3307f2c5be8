// The building blocks of the transition styles: row spans, shapes sampled at pixel centres,
// shifted and scaled copies, blending and fixed pseudo-random orders. Everything works on whole
// rows so a 1920 x 1080 frame costs a few memory passes.
#pragma once

#include <cstdint>
#include <vector>

#include "photo/format/transition_frame.h"

namespace photo::transition {

// One frame's work: from (old picture) and to (new picture) have out's size; t runs 0 to 1.
struct Ctx {
    ConstFrame from;
    ConstFrame to;
    Frame out;
    int w;
    int h;
    double t;
};

// Pixels [x0, x1) of one row.
struct Span {
    int x0;
    int x1;
};
using Spans = std::vector<Span>;

// Adds [x0, x1) clipped to [0, w); spans must be added left to right and may touch.
void AddSpan(Spans& spans, int w, int x0, int x1);
// Adds the pixels whose centres lie in [a, b) (real coordinates).
void AddRealSpan(Spans& spans, int w, double a, double b);

// Row y of out: `inside` within the spans, `outside` elsewhere.
void WriteRow(const Ctx& c, int y, const Spans& spans, ConstFrame inside, ConstFrame outside);

// Builds every row from the spans where the new picture shows (`spansOf(y, spans)` fills an
// empty list).
template <typename SpansOf>
void ComposeBySpans(const Ctx& c, SpansOf spansOf) {
    Spans spans;
    spans.reserve(64);
    for (int y = 0; y < c.h; ++y) {
        spans.clear();
        spansOf(y, spans);
        WriteRow(c, y, spans, c.to, c.from);
    }
}

// Every row: the new picture where mask[x] is all ones, the old where it is 0.
void ComposeByMask(const Ctx& c, const std::vector<uint32_t>& mask);

struct Pt {
    double x;
    double y;
};

// Closed polygons, filled by the even-odd rule at pixel centres.
class Polygons {
  public:
    void Add(const std::vector<Pt>& polygon);
    // The spans of row y (centre y + 0.5), sorted.
    void SpansAt(int y, int w, Spans& spans) const;

  private:
    struct Edge {
        double x0, y0, x1, y1;
    };
    std::vector<Edge> m_edges;
    mutable std::vector<double> m_xs;
};

// A circular sector at `centre` from angle a0 over `sweep` (radians, y pointing down), radius r.
std::vector<Pt> Sector(Pt centre, double a0, double sweep, double r);

// Copies src whole into out.
void Copy(Frame out, ConstFrame src);
// Copies src with its top left at (dx, dy), clipped; the rest of out is unchanged.
void Place(Frame out, ConstFrame src, int dx, int dy);
// Copies src scaled (nearest pixel) into the rectangle (x, y, dw, dh), clipped; the rest of out
// is unchanged.
void PlaceScaled(Frame out, ConstFrame src, double x, double y, double dw, double dh);

// a and b mixed: weight f of b, 0 to 256.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}
// out := a mixed with b, weight f (0 to 256) of b. out may be a.
void Blend(Frame out, ConstFrame a, ConstFrame b, uint32_t f);
// Weight 0 to 256 for t in [0, 1].
uint32_t Weight(double t);

// Brightness 0 to 255.
inline uint32_t Luma(uint32_t p) {
    return (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + (p & 0xFF) * 29) >> 8;
}

// 0 .. n-1 in a fixed pseudo-random order (the same for the same n and seed).
std::vector<int> Shuffled(int n, uint32_t seed);
// A 64 x 64 table holding 0 .. 4095 once each in a fixed scattered order.
const std::vector<uint16_t>& DissolvePattern();

// A grid of rows x cols tiles over the frame (edges at i * size / count); tile i shows the new
// picture when rank[i] < shown. Ranks are row-major.
void ComposeTiles(const Ctx& c, int rows, int cols, const std::vector<int>& rank, int shown);
// Number of tiles shown at t out of n.
int ShownOf(double t, int n);

// Fills out with one colour.
void Fill(Frame out, uint32_t colour);

}  // namespace photo::transition
