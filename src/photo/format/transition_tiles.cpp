// Styles that show the new picture piece by piece in a fixed order: tiles, rows, pixels.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "photo/format/transition_families.h"

namespace photo::transition {
namespace {

// Ranks (row-major) of a rows x cols grid from a visiting order of (row, col) cells.
std::vector<int> RankOf(int rows, int cols, const std::vector<std::pair<int, int>>& visits) {
    std::vector<int> rank(static_cast<std::size_t>(rows) * cols, 0);
    for (std::size_t i = 0; i < visits.size(); ++i) {
        rank[static_cast<std::size_t>(visits[i].first) * cols + visits[i].second] =
            static_cast<int>(i);
    }
    return rank;
}

std::vector<std::pair<int, int>> Spiral(int rows, int cols) {
    std::vector<std::pair<int, int>> v;
    int top = 0, bottom = rows - 1, left = 0, right = cols - 1;
    while (top <= bottom && left <= right) {
        for (int c = left; c <= right; ++c) v.push_back({top, c});
        for (int r = top + 1; r <= bottom; ++r) v.push_back({r, right});
        if (top < bottom) {
            for (int c = right - 1; c >= left; --c) v.push_back({bottom, c});
        }
        if (left < right) {
            for (int r = bottom - 1; r > top; --r) v.push_back({r, left});
        }
        ++top, --bottom, ++left, --right;
    }
    return v;
}

// Visiting orders sorted by a key; ties keep row-major order.
template <typename Key>
std::vector<std::pair<int, int>> SortedBy(int rows, int cols, Key key) {
    std::vector<std::pair<int, int>> v;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) v.push_back({r, c});
    }
    std::stable_sort(v.begin(), v.end(),
                     [&](const auto& a, const auto& b) { return key(a) < key(b); });
    return v;
}

}  // namespace

void TileOrder(const Ctx& c, int kind) {
    // kind: 0 spiral inwards, 1 spiral outwards, 2 snake by rows, 3 snake by columns,
    // 4 diagonal from the top left, 5 rings from the centre, 6 checkerboard diagonal.
    // Square tiles about a sixteenth (the checkerboard: a tenth) of the longer side; the snakes
    // use an odd grid, so that halfway they stand in the middle of a row instead of a wipe's edge.
    const int parts = kind == 6 ? 10 : 16;
    const int s = std::max(1, (std::max(c.w, c.h) + parts - 1) / parts);
    const bool snake = kind == 2 || kind == 3;
    const int rows = snake ? 9 : (c.h + s - 1) / s, cols = snake ? 15 : (c.w + s - 1) / s;
    const int n = rows * cols;
    std::vector<std::pair<int, int>> visits;
    switch (kind) {
        case 0:
        case 1:
            visits = Spiral(rows, cols);
            break;
        case 2:
            for (int r = 0; r < rows; ++r) {
                for (int i = 0; i < cols; ++i) visits.push_back({r, r % 2 == 0 ? i : cols - 1 - i});
            }
            break;
        case 3:
            for (int col = 0; col < cols; ++col) {
                for (int i = 0; i < rows; ++i)
                    visits.push_back({col % 2 == 0 ? i : rows - 1 - i, col});
            }
            break;
        case 4:
            visits = SortedBy(rows, cols, [](auto p) { return p.first + p.second; });
            break;
        case 5:
            visits = SortedBy(rows, cols, [&](auto p) {
                return std::hypot((p.second + 0.5) * c.w / cols - c.w * 0.5,
                                  (p.first + 0.5) * c.h / rows - c.h * 0.5);
            });
            break;
        default:
            // One colour of the board first, each colour from the top left.
            visits = SortedBy(rows, cols, [&](auto p) {
                return ((p.first + p.second) % 2) * (rows + cols) + p.first + p.second;
            });
    }
    std::vector<int> rank = RankOf(rows, cols, visits);
    if (kind == 1) {
        for (int& r : rank) r = n - 1 - r;
    }
    ComposeTiles(c, rows, cols, rank, ShownOf(c.t, n));
}

void Mosaic(const Ctx& c, int kind) {
    // kind: 0 small tiles, 1 large tiles, both in a scattered order; 2 row after row, each row's
    // tiles scattered (an odd grid, so that halfway is inside a row).
    const int longer = std::max(c.w, c.h);
    const int s = std::max(1, kind == 1 ? (longer + 7) / 8 : (longer + 23) / 24);
    const int rows = kind == 2 ? 9 : (c.h + s - 1) / s, cols = kind == 2 ? 15 : (c.w + s - 1) / s;
    const int n = rows * cols;
    std::vector<int> rank;
    if (kind == 2) {
        rank.resize(static_cast<std::size_t>(n));
        const std::vector<int> order = Shuffled(cols, 0xC0FFEEu);
        for (int r = 0; r < rows; ++r) {
            for (int col = 0; col < cols; ++col) {
                rank[static_cast<std::size_t>(r) * cols + col] =
                    r * cols + order[static_cast<std::size_t>((col + r * 7) % cols)];
            }
        }
    } else {
        rank = Shuffled(n, kind == 1 ? 0xB16B00B5u : 0x1234567u);
    }
    ComposeTiles(c, rows, cols, rank, ShownOf(c.t, n));
}

void Dissolve(const Ctx& c, int block) {
    const std::vector<uint16_t>& pattern = DissolvePattern();
    const uint16_t shown = static_cast<uint16_t>(ShownOf(c.t, 4096));
    for (int y = 0; y < c.h; ++y) {
        uint32_t* out = c.out.Row(y);
        const uint32_t* from = c.from.Row(y);
        const uint32_t* to = c.to.Row(y);
        const uint16_t* p = pattern.data() + ((y / block) & 63) * 64;
        if (block == 1) {
            for (int x = 0; x < c.w; ++x) out[x] = p[x & 63] < shown ? to[x] : from[x];
            continue;
        }
        for (int x = 0, b = 0; x < c.w; x += block, ++b) {
            const int n = std::min(block, c.w - x);
            std::memcpy(out + x, (p[b & 63] < shown ? to : from) + x, sizeof(uint32_t) * n);
        }
    }
}

void DissolveLines(const Ctx& c, int columns) {
    const int n = columns ? c.w : c.h;
    const std::vector<int> rank = Shuffled(n, columns ? 0xA5A5A5u : 0x5A5A5Au);
    const int shown = ShownOf(c.t, n);
    if (!columns) {
        for (int y = 0; y < c.h; ++y) {
            const bool on = rank[static_cast<std::size_t>(y)] < shown;
            std::memcpy(c.out.Row(y), (on ? c.to : c.from).Row(y), sizeof(uint32_t) * c.w);
        }
        return;
    }
    std::vector<uint32_t> mask(static_cast<std::size_t>(c.w));
    for (int x = 0; x < c.w; ++x)
        mask[static_cast<std::size_t>(x)] = rank[static_cast<std::size_t>(x)] < shown ? ~0u : 0u;
    ComposeByMask(c, mask);
}

void SoftDissolve(const Ctx& c, int) {
    // Each pixel fades over half the time, starting at its own moment in the first half. The
    // weights of the 64 x 64 pattern are worked out once per frame, so rows mix in runs of 64.
    const std::vector<uint16_t>& pattern = DissolvePattern();
    std::vector<uint32_t> weight(4096);
    for (int i = 0; i < 4096; ++i) {
        weight[static_cast<std::size_t>(i)] =
            Weight((c.t - 0.5 * pattern[static_cast<std::size_t>(i)] / 4095.0) / 0.5);
    }
    for (int y = 0; y < c.h; ++y) {
        uint32_t* out = c.out.Row(y);
        const uint32_t* from = c.from.Row(y);
        const uint32_t* to = c.to.Row(y);
        const uint32_t* f = weight.data() + (y & 63) * 64;
        for (int x0 = 0; x0 < c.w; x0 += 64) {
            const int n = std::min(64, c.w - x0);
            for (int i = 0; i < n; ++i) out[x0 + i] = Mix(from[x0 + i], to[x0 + i], f[i]);
        }
    }
}

}  // namespace photo::transition
