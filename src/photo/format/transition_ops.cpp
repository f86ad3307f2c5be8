/*
 * Builds picture frames one row at a time, by copying runs of pixels or mixing two pixels into
 * one. For shapes, Polygons turns edges into sorted crossings per row, AddRealSpan and AddSpan
 * turn those into whole-pixel spans, and WriteRow fills the row from two pictures. Spans and
 * scaled copies round real coordinates by the same pixel-centre rule, so shapes that share an edge
 * neither overlap nor leave a gap. Tile and dissolve orders come from a seeded shuffle, so
 * successive frames of a transition agree on what is already shown.
 */
#include "photo/format/transition_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace photo::transition {
namespace {

void CopyPixels(uint32_t* dst, const uint32_t* src, int n) {
    if (n > 0) std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(uint32_t));
}

// Pixel index for a real coordinate: the pixel whose centre is the first at or after v.
int FirstAtOrAfter(double v) {
    // Pixel p has its centre at p + 0.5: v = 2.5 gives pixel 2, v = 2.6 gives 3. The limits below
    // come before the cast because converting an out-of-range double to int is undefined.
    const double p = std::ceil(v - 0.5);
    if (p < -1e9) return -1000000000;
    if (p > 1e9) return 1000000000;
    return static_cast<int>(p);
}

// The state must not be 0, since shifts and xors would keep it 0 for ever; Shuffled sees to that.
uint32_t NextRandom(uint32_t& state) {
    // xorshift32: fixed, fast, good enough for scattering tiles.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

void AddSpan(Spans& spans, int w, int x0, int x1) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, w);
    if (x0 >= x1) return;
    // Touching or overlapping spans merge: [0, 5) then [5, 9) becomes [0, 9). Only the last span
    // is looked at, hence the left-to-right rule.
    if (!spans.empty() && spans.back().x1 >= x0) {
        spans.back().x1 = std::max(spans.back().x1, x1);
        return;
    }
    spans.push_back({x0, x1});
}

void AddRealSpan(Spans& spans, int w, double a, double b) {
    // Written as a negation so that a NaN bound is rejected too.
    if (!(a < b)) return;
    AddSpan(spans, w, FirstAtOrAfter(a), FirstAtOrAfter(b));
}

void WriteRow(const Ctx& c, int y, const Spans& spans, ConstFrame inside, ConstFrame outside) {
    uint32_t* out = c.out.Row(y);
    const uint32_t* in = inside.Row(y);
    const uint32_t* rest = outside.Row(y);
    // x is the first pixel not yet written. With no spans the whole row comes from `outside`.
    int x = 0;
    for (const Span& s : spans) {
        CopyPixels(out + x, rest + x, s.x0 - x);
        CopyPixels(out + s.x0, in + s.x0, s.x1 - s.x0);
        x = s.x1;
    }
    CopyPixels(out + x, rest + x, c.w - x);
}

void ComposeByMask(const Ctx& c, const std::vector<uint32_t>& mask) {
    const uint32_t* m = mask.data();
    for (int y = 0; y < c.h; ++y) {
        uint32_t* out = c.out.Row(y);
        const uint32_t* from = c.from.Row(y);
        const uint32_t* to = c.to.Row(y);
        // A bitwise choice without a branch. One mask of at least w entries serves every row, so
        // the pattern is made of full-height columns.
        for (int x = 0; x < c.w; ++x) out[x] = (to[x] & m[x]) | (from[x] & ~m[x]);
    }
}

void Polygons::Add(const std::vector<Pt>& polygon) {
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Pt& a = polygon[i];
        const Pt& b = polygon[(i + 1) % n];
        // A horizontal edge cannot cross a row centre, so it is dropped; the modulo above joins
        // the last point to the first.
        if (a.y != b.y) m_edges.push_back({a.x, a.y, b.x, b.y});
    }
}

void Polygons::SpansAt(int y, int w, Spans& spans) const {
    const double yc = y + 0.5;
    // Scratch storage kept between rows to save allocations. It is changed even though the method
    // is const, so threads must not share one object here.
    m_xs.clear();
    for (const Edge& e : m_edges) {
        // The lower y counts and the upper one does not, so a vertex shared by two edges is not
        // counted twice where the outline passes through it, and crossings stay paired.
        const bool down = e.y0 <= yc && yc < e.y1;
        const bool up = e.y1 <= yc && yc < e.y0;
        // The edge (0, 0) to (10, 4) meets row 0, centre 0.5, at x = 1.25.
        if (down || up) m_xs.push_back(e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0));
    }
    std::sort(m_xs.begin(), m_xs.end());
    for (std::size_t i = 0; i + 1 < m_xs.size(); i += 2)
        AddRealSpan(spans, w, m_xs[i], m_xs[i + 1]);
}

std::vector<Pt> Sector(Pt centre, double a0, double sweep, double r) {
    std::vector<Pt> pts{centre};
    // Chords of at most 0.1 radian stand for the arc: a sweep of 0.25 takes 3 steps, so 4 arc
    // points plus the centre.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 0.1)));
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + sweep * i / steps;
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return pts;
}

void Copy(Frame out, ConstFrame src) {
    for (int y = 0; y < out.height; ++y) CopyPixels(out.Row(y), src.Row(y), out.width);
}

void Place(Frame out, ConstFrame src, int dx, int dy) {
    // With dx = -3 and both widths 10, columns 0 to 6 of out receive columns 3 to 9 of src.
    const int x0 = std::max(0, dx), x1 = std::min(out.width, dx + src.width);
    const int y0 = std::max(0, dy), y1 = std::min(out.height, dy + src.height);
    for (int y = y0; y < y1; ++y) CopyPixels(out.Row(y) + x0, src.Row(y - dy) + (x0 - dx), x1 - x0);
}

void PlaceScaled(Frame out, ConstFrame src, double x, double y, double dw, double dh) {
    if (dw <= 0 || dh <= 0 || src.width <= 0 || src.height <= 0) return;
    const int x0 = std::max(0, FirstAtOrAfter(x)), x1 = std::min(out.width, FirstAtOrAfter(x + dw));
    const int y0 = std::max(0, FirstAtOrAfter(y)),
              y1 = std::min(out.height, FirstAtOrAfter(y + dh));
    // Must come before the map is sized, as a negative width would become a huge unsigned one.
    if (x0 >= x1 || y0 >= y1) return;
    // The source column depends only on x, so it is worked out once and reused for every row.
    std::vector<int> xmap(static_cast<std::size_t>(x1 - x0));
    for (int i = x0; i < x1; ++i) {
        // Samples at the pixel centre: 10 source columns drawn 5 wide give column 5 for i = 2. The
        // clamp catches rounding at the edges.
        const int sx = static_cast<int>((i + 0.5 - x) * src.width / dw);
        xmap[static_cast<std::size_t>(i - x0)] = std::clamp(sx, 0, src.width - 1);
    }
    for (int j = y0; j < y1; ++j) {
        const int sy =
            std::clamp(static_cast<int>((j + 0.5 - y) * src.height / dh), 0, src.height - 1);
        const uint32_t* s = src.Row(sy);
        uint32_t* d = out.Row(j) + x0;
        const int* m = xmap.data();
        for (int i = 0, n = x1 - x0; i < n; ++i) d[i] = s[m[i]];
    }
}

void Blend(Frame out, ConstFrame a, ConstFrame b, uint32_t f) {
    for (int y = 0; y < out.height; ++y) {
        uint32_t* d = out.Row(y);
        const uint32_t* pa = a.Row(y);
        const uint32_t* pb = b.Row(y);
        for (int x = 0; x < out.width; ++x) d[x] = Mix(pa[x], pb[x], f);
    }
}

uint32_t Weight(double t) {
    // SoftDissolve passes values below 0 and above 1; unclamped, they would make 256 - f wrap in
    // Mix.
    return static_cast<uint32_t>(std::clamp(std::lround(t * 256.0), 0L, 256L));
}

std::vector<int> Shuffled(int n, uint32_t seed) {
    std::vector<int> order(static_cast<std::size_t>(std::max(n, 0)));
    std::iota(order.begin(), order.end(), 0);
    // Setting the low bit keeps the state non-zero; an even seed and the next odd one therefore
    // give the same order.
    uint32_t state = seed | 1u;
    // Fisher-Yates from the end: j may equal i, and position i is final after its swap.
    for (int i = n - 1; i > 0; --i) {
        const int j = static_cast<int>(NextRandom(state) % static_cast<uint32_t>(i + 1));
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    return order;
}

const std::vector<uint16_t>& DissolvePattern() {
    // Built on the first call and then shared; the language makes this initialisation thread-safe.
    static const std::vector<uint16_t> pattern = [] {
        const std::vector<int> order = Shuffled(4096, 0x9E3779B9u);
        std::vector<uint16_t> p(order.begin(), order.end());
        return p;
    }();
    return pattern;
}

void ComposeTiles(const Ctx& c, int rows, int cols, const std::vector<int>& rank, int shown) {
    std::vector<int> edge(static_cast<std::size_t>(cols) + 1);
    for (int i = 0; i <= cols; ++i) {
        // Width 10 in 4 columns gives edges 0, 2, 5, 7, 10: uneven tiles but no gap. The product
        // is 64-bit to avoid overflow, and cols must not be 0.
        edge[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<int64_t>(i) * c.w / cols);
    }
    int row = 0;
    for (int y = 0; y < c.h; ++y) {
        while (row + 1 < rows && static_cast<int64_t>(row + 1) * c.h / rows <= y) ++row;
        // Row starts follow the same division as the column edges, and `row` only moves forward as
        // y grows.
        const int* r = rank.data() + static_cast<std::ptrdiff_t>(row) * cols;
        uint32_t* out = c.out.Row(y);
        const uint32_t* from = c.from.Row(y);
        const uint32_t* to = c.to.Row(y);
        for (int col = 0; col < cols; ++col) {
            const int x0 = edge[static_cast<std::size_t>(col)];
            CopyPixels(out + x0, (r[col] < shown ? to : from) + x0,
                       edge[static_cast<std::size_t>(col) + 1] - x0);
        }
    }
}

int ShownOf(double t, int n) {
    // Halves round away from zero: 135 tiles at t = 0.5 show 68.
    return static_cast<int>(std::clamp(std::lround(t * n), 0L, static_cast<long>(n)));
}

void Fill(Frame out, uint32_t colour) {
    for (int y = 0; y < out.height; ++y) std::fill_n(out.Row(y), out.width, colour);
}

}  // namespace photo::transition
