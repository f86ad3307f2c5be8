// Styles where both pictures stand still and a growing shape shows the new one.
#include <algorithm>
#include <cmath>

#include "photo/format/transition_families.h"

namespace photo::transition {

// Indexed by the same `dir` as the table in DirectionOf, so both must keep one order. The header's
// extern declaration gives this const array external linkage.
const char* const kDirectionNames[kDirections] = {
    "from the left",     "from the right",     "from the top",         "from the bottom",
    "from the top left", "from the top right", "from the bottom left", "from the bottom right"};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFar = 1e7;  // beyond any frame edge

struct Vec {
    double x, y;
};

// The way the edge travels, with y pointing down, so {0, 1} starts at the top. The diagonals are
// not of unit length; Wipe normalises them. The mask folds larger values back into the table: 8
// reads entry 0.
Vec DirectionOf(int dir) {
    static const Vec dirs[kDirections] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                          {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    return dirs[dir & 7];
}

// Distance from the centre to a corner, the radius at which a centred circle covers the frame: 800
// x 600 gives 500.
double HalfDiagonal(const Ctx& c) { return 0.5 * std::hypot(c.w, c.h); }

// Pixels where u * x + v is below `limit`, for one row: u is the direction's x part.
void HalfPlane(Spans& spans, int w, double u, double v, double limit) {
    // Dividing by a negative u turns the inequality round, so the open end changes sides. Wiping
    // from the right at w = 100, t = 0.3 has u = -1, v = 100 and limit = 30, which gives x > 70.
    // With u near zero the row is wholly in or wholly out.
    if (u > 1e-12) {
        AddRealSpan(spans, w, -kFar, (limit - v) / u);
    } else if (u < -1e-12) {
        AddRealSpan(spans, w, (limit - v) / u, kFar);
    } else if (v < limit) {
        AddSpan(spans, w, 0, w);
    }
}

// Pixels with |x - centre| < half.
void Band(Spans& spans, int w, double centre, double half) {
    AddRealSpan(spans, w, centre - half, centre + half);
}

// A unit polygon scaled (sx, sy) about the centre of the frame.
std::vector<Pt> Scaled(const Ctx& c, const std::vector<Pt>& unit, double sx, double sy) {
    std::vector<Pt> pts;
    pts.reserve(unit.size());
    // Unit points count from the centre, so sx and sy are half sizes: x = 1 with sx = w / 2 lands
    // on the right edge.
    for (const Pt& p : unit) pts.push_back({c.w * 0.5 + p.x * sx, c.h * 0.5 + p.y * sy});
    return pts;
}

// Tips at radius 1 alternate with corners at radius `inner`, starting at the top. Five points make
// ten vertices, 36 degrees apart.
std::vector<Pt> Star(int points, double inner) {
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double r = i % 2 == 0 ? 1.0 : inner;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

std::vector<Pt> RegularPolygon(int n) {
    std::vector<Pt> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back({std::cos(2 * kPi * i / n), std::sin(2 * kPi * i / n)});
    return pts;
}

// The twelve corners in order round the outline; `arm` is half the width of a bar, as a fraction
// of its half length.
std::vector<Pt> Plus(double arm) {
    const double a = arm;
    return {{-a, -1}, {a, -1}, {a, -a}, {1, -a}, {1, a},   {a, a},
            {a, 1},   {-a, 1}, {-a, a}, {-1, a}, {-1, -a}, {-a, -a}};
}

// Fills with the polygons' inside new, or (closing) their inside old.
void ComposePolygons(const Ctx& c, const Polygons& polys, bool closing) {
    Spans spans;
    for (int y = 0; y < c.h; ++y) {
        // One list serves all rows, so it is emptied first; otherwise the spans of the row above
        // would be drawn again.
        spans.clear();
        polys.SpansAt(y, c.w, spans);
        // Closing swaps the two pictures instead of inverting the spans. The caller must then pass
        // a shape that shrinks with time, as Iris does.
        if (closing) {
            WriteRow(c, y, spans, c.from, c.to);
        } else {
            WriteRow(c, y, spans, c.to, c.from);
        }
    }
}

// Spans of the pixels where ((x + offset) mod period) < length.
void Periodic(Spans& spans, int w, int period, int offset, int length) {
    if (length <= 0) return;
    // The % operator keeps the sign of a negative offset, hence the second step: offset -5 with
    // period 48 gives 43. Starting at -shift includes a stripe that the left edge cuts through.
    const int shift = ((offset % period) + period) % period;
    for (int start = -shift; start < w; start += period) AddSpan(spans, w, start, start + length);
}

}  // namespace

void Wipe(const Ctx& c, int dir) {
    const Vec d = DirectionOf(dir);
    const double n = std::hypot(d.x, d.y);
    const double ux = d.x / n, uy = d.y / n;
    const double sx = d.x < 0 ? c.w : 0, sy = d.y < 0 ? c.h : 0;
    // The frame's length along the direction of motion, so that the edge reaches the far side or
    // corner at t = 1. For 400 x 300 from the top left it is about 495; at t = 0.5 row 0 is new up
    // to x = 349.5.
    const double extent = std::fabs(ux) * c.w + std::fabs(uy) * c.h;
    ComposeBySpans(c, [&](int y, Spans& spans) {
        // ux * (x - sx) + uy * (y - sy) < t * extent
        HalfPlane(spans, c.w, ux, uy * (y + 0.5 - sy) - ux * sx, c.t * extent);
    });
}

void Split(const Ctx& c, int kind) {
    const bool vertical = kind < 2, closing = kind % 2 == 1;
    const double cx = c.w * 0.5, cy = c.h * 0.5;
    ComposeBySpans(c, [&](int y, Spans& spans) {
        if (vertical) {
            if (!closing) {
                Band(spans, c.w, cx, c.t * cx);
            } else {
                // Closing brings in a strip from either side until they meet in the middle: at w =
                // 100 and t = 0.4 these are 0 to 20 and 80 to 100.
                AddRealSpan(spans, c.w, -kFar, c.t * cx);
                AddRealSpan(spans, c.w, c.w - c.t * cx, kFar);
            }
        } else {
            const double dy = std::fabs(y + 0.5 - cy);
            if (closing ? dy > (1 - c.t) * cy : dy < c.t * cy) AddSpan(spans, c.w, 0, c.w);
        }
    });
}

void CrossOpen(const Ctx& c, int) {
    const double cx = c.w * 0.5, cy = c.h * 0.5;
    ComposeBySpans(c, [&](int y, Spans& spans) {
        // Rows inside the horizontal bar are new throughout, the others just inside the vertical
        // bar. The old picture is left in four corner rectangles, together (1 - t) squared of the
        // frame.
        if (std::fabs(y + 0.5 - cy) < c.t * cy) {
            AddSpan(spans, c.w, 0, c.w);
        } else {
            Band(spans, c.w, cx, c.t * cx);
        }
    });
}

void CornersClose(const Ctx& c, int) {
    const double cx = c.w * 0.5, cy = c.h * 0.5;
    ComposeBySpans(c, [&](int y, Spans& spans) {
        // The reverse of CrossOpen: the new picture fills four corner rectangles, and the old one
        // remains as a thinning cross. Rows within the cross's horizontal bar get no span and stay
        // old.
        if (std::fabs(y + 0.5 - cy) > (1 - c.t) * cy) {
            AddRealSpan(spans, c.w, -kFar, c.t * cx);
            AddRealSpan(spans, c.w, c.w - c.t * cx, kFar);
        }
    });
}

void Blinds(const Ctx& c, int kind) {
    // kind: 0 horizontal down, 1 horizontal up, 2 vertical right, 3 vertical left, 4 horizontal
    // from band centres, 5 vertical from band centres, 6 fine horizontal, 7 fine vertical,
    // 8 horizontal cascading down.
    const bool vertical = kind == 2 || kind == 3 || kind == 5 || kind == 7;
    // Fine blinds are about 6 pixels wide: 100 pixels make 16 bands of 6.25. The lower bound of
    // one band keeps the division below from failing on a frame under 6 pixels.
    const int bands = kind >= 6 && kind <= 7 ? std::max(1, (vertical ? c.w : c.h) / 6) : 12;
    const double size = (vertical ? c.w : c.h) / static_cast<double>(bands);
    auto part = [&](int band, double& a, double& b) {
        double t = c.t;
        // Each band takes half the total time and starts later the lower it lies: band 6 of 12
        // runs from t = 0.25 to 0.75. The clamp holds bands that are waiting or done at 0 or 1.
        if (kind == 8) t = std::clamp((c.t - 0.5 * band / bands) / 0.5, 0.0, 1.0);
        const double start = band * size;
        if (kind == 1 || kind == 3) {
            a = start + (1 - t) * size, b = start + size;
        } else if (kind == 4 || kind == 5) {
            a = start + (1 - t) * size / 2, b = start + (1 + t) * size / 2;
        } else {
            a = start, b = start + t * size;
        }
    };
    if (vertical) {
        // The same columns in every row: one mask, then a select per pixel (fine blinds have
        // hundreds of spans per row).
        Spans spans;
        for (int band = 0; band < bands; ++band) {
            double a, b;
            part(band, a, b);
            AddRealSpan(spans, c.w, a, b);
        }
        std::vector<uint32_t> mask(static_cast<std::size_t>(c.w), 0);
        // The span ends become positions in the mask, so they must lie within 0 to c.w.
        for (const Span& s : spans) std::fill(mask.begin() + s.x0, mask.begin() + s.x1, ~0u);
        ComposeByMask(c, mask);
        return;
    }
    ComposeBySpans(c, [&](int y, Spans& spans) {
        double a, b;
        const double yc = y + 0.5;
        // The cap keeps the last row in the last band whatever the division rounds to.
        const int band = std::min(bands - 1, static_cast<int>(yc / size));
        part(band, a, b);
        if (a <= yc && yc < b) AddSpan(spans, c.w, 0, c.w);
    });
}

void Stripes(const Ctx& c, int sign) {
    const int period = 48;
    const int length = static_cast<int>(std::lround(c.t * period));
    // Shifting the pattern one pixel per row makes the stripes diagonal. At t = 0.25, 12 of every
    // 48 pixels are new; a length that rounds to 0 adds nothing.
    ComposeBySpans(
        c, [&](int y, Spans& spans) { Periodic(spans, c.w, period, sign > 0 ? y : -y, length); });
}

void Checker(const Ctx& c, int kind) {
    // Squares of a sixteenth of the longer side (down: a twelfth, so that the boards differ).
    const int parts = kind == 1 ? 12 : 16;
    // Rounded up so that `parts` squares cover the longer side: 1000 pixels in 16 parts give 63.
    // At least 1, because the rows are divided by it.
    const int s = std::max(1, (std::max(c.w, c.h) + parts - 1) / parts);
    ComposeBySpans(c, [&](int y, Spans& spans) {
        const int row = y / s;
        if (kind == 0) {
            // The cycle is two squares long and odd rows are shifted by one square. Halfway, one
            // colour of the board is therefore filled, and the second half fills the other.
            Periodic(spans, c.w, 2 * s, (row % 2) * s, static_cast<int>(std::lround(c.t * 2 * s)));
        } else if (kind == 1) {
            const int length = static_cast<int>(std::lround(c.t * 2 * s));
            for (int col = 0; col * s < c.w; ++col) {
                // The same two-square cycle, run down each column instead of along the row.
                if ((y + (col % 2) * s) % (2 * s) < length)
                    AddSpan(spans, c.w, col * s, col * s + s);
            }
        } else {
            // Alternate squares grow from their centres, the second set starting before the first
            // is complete.
            const double yc = y + 0.5, cy = row * s + s * 0.5;
            for (int col = 0; col * s < c.w; ++col) {
                const bool first = (row + col) % 2 == 0;
                // The first set grows from t = 0 to 0.6, the second from 0.4 to 1. At t = 0.5 they
                // stand at about 0.83 and 0.17 of full size.
                const double tt = std::clamp(first ? c.t / 0.6 : (c.t - 0.4) / 0.6, 0.0, 1.0);
                const double half = tt * s * 0.5;
                if (std::fabs(yc - cy) < half) Band(spans, c.w, col * s + s * 0.5, half);
            }
        }
    });
}

void Iris(const Ctx& c, int kind) {
    const int shape = kind / 2;
    const bool closing = kind % 2 == 1;
    // Closing plays the shape backwards: at c.t = 0.25 it is drawn as for 0.75, with the old
    // picture inside.
    const double t = closing ? 1 - c.t : c.t;
    const double cx = c.w * 0.5, cy = c.h * 0.5, r = HalfDiagonal(c);
    if (shape == 0) {  // circle
        const double radius = t * r;
        auto spansOf = [&](int y, Spans& spans) {
            const double dy = y + 0.5 - cy;
            // Half the chord at this height: radius 50 and dy = 30 give 40. The test keeps the
            // root's argument positive.
            if (std::fabs(dy) < radius) Band(spans, c.w, cx, std::sqrt(radius * radius - dy * dy));
        };
        Spans spans;
        for (int y = 0; y < c.h; ++y) {
            spans.clear();
            spansOf(y, spans);
            WriteRow(c, y, spans, closing ? c.from : c.to, closing ? c.to : c.from);
        }
        return;
    }
    Polygons polys;
    switch (shape) {
        case 1:  // diamond, following the frame's proportions
            // The factor 2 is needed to cover the corners: a diamond reaching just to the edges
            // would leave them old. At t = 1 its sides pass exactly through them.
            polys.Add(Scaled(c, {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, 2 * t * cx, 2 * t * cy));
            break;
        case 2:  // rectangle
            polys.Add(Scaled(c, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, t * cx, t * cy));
            break;
        case 3:  // five-pointed star
            // The inner corners end at 0.5 * 2.6 = 1.3 half diagonals, outside the frame's
            // corners, so nothing old is left at t = 1.
            polys.Add(Scaled(c, Star(5, 0.5), 2.6 * t * r, 2.6 * t * r));
            break;
        case 4:  // a fat plus, whose arms reach the edges only at the end
            // Dividing by 0.7 puts the inner corners at t times the half size, so they meet the
            // frame's corners at t = 1. The tips touch the edges earlier, at t = 0.7.
            polys.Add(Scaled(c, Plus(0.7), t * cx / 0.7, t * cy / 0.7));
            break;
        default:  // hexagon
            // A hexagon's sides lie at 0.866 of its radius; 1.2 times that is 1.04, just enough to
            // cover the corners.
            polys.Add(Scaled(c, RegularPolygon(6), 1.2 * t * r, 1.2 * t * r));
            break;
    }
    ComposePolygons(c, polys, closing);
}

void CircleGrid(const Ctx& c, int) {
    const int s = std::max(1, (std::max(c.w, c.h) + 11) / 12);
    // 0.7072 is just over half the square root of 2, so each circle reaches its cell's corners at
    // t = 1. Before that, circles wider than their cells overlap sideways.
    const double radius = c.t * s * 0.7072;
    ComposeBySpans(c, [&](int y, Spans& spans) {
        const double dy = y + 0.5 - ((y / s) * s + s * 0.5);
        if (std::fabs(dy) >= radius) return;
        const double half = std::sqrt(radius * radius - dy * dy);
        for (int col = 0; col * s < c.w; ++col) Band(spans, c.w, col * s + s * 0.5, half);
    });
}

void DiamondGrid(const Ctx& c, int) {
    const int s = std::max(1, (std::max(c.w, c.h) + 9) / 10);
    ComposeBySpans(c, [&](int y, Spans& spans) {
        const double dy = std::fabs(y + 0.5 - ((y / s) * s + s * 0.5));
        // Keeps |dx| + |dy| below t * s. A cell's corner is s / 2 + s / 2 away by this measure, so
        // the cell is full at t = 1.
        const double half = c.t * s - dy;
        if (half <= 0) return;
        for (int col = 0; col * s < c.w; ++col) Band(spans, c.w, col * s + s * 0.5, half);
    });
}

void BlockGrow(const Ctx& c, int) {
    const int s = std::max(1, (std::max(c.w, c.h) + 29) / 30);
    const double half = c.t * s * 0.5;
    ComposeBySpans(c, [&](int y, Spans& spans) {
        const double dy = std::fabs(y + 0.5 - ((y / s) * s + s * 0.5));
        // Rows beyond the square's half side stay old. With s = 10 and t = 0.6 the half side is 3,
        // so the square covers 2 to 8 of its cell.
        if (dy >= half) return;
        for (int col = 0; col * s < c.w; ++col) Band(spans, c.w, col * s + s * 0.5, half);
    });
}

void Clock(const Ctx& c, int kind) {
    // kind: 0 clockwise from 12, 1 anticlockwise from 12, 2 clockwise from 6, 3 clockwise from 3,
    // 4 two hands from 12 and 6, 5 fan opening downwards from the top, 6 fan opening upwards
    // from the bottom, 7 fan from the top left corner, 8 four blades, 9 eight blades. Angles grow
    // clockwise on screen (y points down).
    const Pt centre{c.w * 0.5, c.h * 0.5};
    // The sectors must reach past every pixel, even from a corner, where the farthest one is
    // almost two half diagonals away.
    const double far = 3 * HalfDiagonal(c) + 2;
    // The clock's hands speed up a little, so that they are not halfway round halfway.
    const double t = kind <= 4 ? (c.t + c.t * c.t) / 2 : c.t;
    Polygons polys;
    switch (kind) {
        case 0:
            polys.Add(Sector(centre, -kPi / 2, 2 * kPi * t, far));
            break;
        case 1:
            polys.Add(Sector(centre, -kPi / 2, -2 * kPi * t, far));
            break;
        case 2:
            polys.Add(Sector(centre, kPi / 2, 2 * kPi * t, far));
            break;
        case 3:
            polys.Add(Sector(centre, 0, 2 * kPi * t, far));
            break;
        case 4:
            polys.Add(Sector(centre, -kPi / 2, kPi * t, far));
            polys.Add(Sector(centre, kPi / 2, kPi * t, far));
            break;
        case 5:
            // The start angle moves back by half of what the sweep gains, so the fan stays centred
            // on straight down: at t = 0.5 it spans 45 to 135 degrees.
            polys.Add(Sector({c.w * 0.5, 0}, kPi / 2 * (1 - t), kPi * t, far));
            break;
        case 6:
            polys.Add(
                Sector({c.w * 0.5, static_cast<double>(c.h)}, -kPi / 2 * (1 + t), kPi * t, far));
            break;
        case 7:
            polys.Add(Sector({0, 0}, 0, kPi / 2 * t, far));
            break;
        default: {
            const int blades = kind == 8 ? 4 : 8;
            for (int b = 0; b < blades; ++b) {
                // Each blade sweeps from its own start to the next blade's start, so together they
                // close the circle at t = 1 without overlapping.
                polys.Add(
                    Sector(centre, -kPi / 2 + b * 2 * kPi / blades, t * 2 * kPi / blades, far));
            }
        }
    }
    ComposePolygons(c, polys, false);
}

void DiagonalSplit(const Ctx& c, int kind) {
    ComposeBySpans(c, [&](int y, Spans& spans) {
        const double v = (y + 0.5) / c.h;
        // The band's centre follows a diagonal from row to row. Its half width of t * w covers the
        // full row at t = 1, even where the centre is near a side.
        const double centre = kind == 0 ? v : 1 - v;
        AddRealSpan(spans, c.w, (centre - c.t) * c.w, (centre + c.t) * c.w);
    });
}

void Interlace(const Ctx& c, int) {
    ComposeBySpans(c, [&](int y, Spans& spans) {
        // Even rows fill downwards in the first half of the time, odd rows in the second. A
        // negative front leaves odd rows old until then.
        const double front = y % 2 == 0 ? 2 * c.t : 2 * c.t - 1;
        if ((y + 0.5) / c.h < front) AddSpan(spans, c.w, 0, c.w);
    });
}

void EdgeWave(const Ctx& c, int kind) {
    const bool topDown = kind % 2 == 1, zigzag = kind >= 2;
    const int length = topDown ? c.h : c.w;  // the direction the edge moves in
    const int across = topDown ? c.w : c.h;  // along the edge
    const double amp = length / 20.0, wave = std::max(1.0, across / 3.0);
    auto shape = [&](double s) {
        const double phase = s / wave;
        if (!zigzag) return std::sin(2 * kPi * phase);
        const double f = phase - std::floor(phase);
        // A triangle wave from 1 down to -1 and back, the same range as the sine, which the margin
        // in `base` relies on.
        return 4 * std::fabs(f - 0.5) - 1;
    };
    // Runs from -amp to length + amp so that the whole wave is outside the frame at both ends. For
    // length 400, amp is 20 and t = 0.5 gives 200.
    const double base = c.t * (length + 2 * amp) - amp;
    if (!topDown) {
        ComposeBySpans(c, [&](int y, Spans& spans) {
            AddRealSpan(spans, c.w, -kFar, base + amp * shape(y + 0.5));
        });
        return;
    }
    // Moving down, the edge depends on the column alone, so it is worked out once and then
    // compared with each row.
    std::vector<double> edge(static_cast<std::size_t>(c.w));
    for (int x = 0; x < c.w; ++x) edge[static_cast<std::size_t>(x)] = base + amp * shape(x + 0.5);
    ComposeBySpans(c, [&](int y, Spans& spans) {
        const double yc = y + 0.5;
        // Collects runs of columns above the edge, as a wave can cross one row several times. If
        // the row ends in old pixels, the last run is empty.
        for (int x = 0; x < c.w;) {
            while (x < c.w && !(yc < edge[static_cast<std::size_t>(x)])) ++x;
            const int start = x;
            while (x < c.w && yc < edge[static_cast<std::size_t>(x)]) ++x;
            AddSpan(spans, c.w, start, x);
        }
    });
}

void Rain(const Ctx& c, int) {
    // Each column of 8 pixels falls from the top after its own delay (0 to half the time).
    const int col = 8, cols = (c.w + col - 1) / col;
    // The second argument is constant because a column must keep its delay from one t to the next,
    // or the falling edges would jump.
    const std::vector<int> order = Shuffled(cols, 0x5EED1234u);
    std::vector<double> edge(static_cast<std::size_t>(cols));
    for (int i = 0; i < cols; ++i) {
        // The largest delay is 0.5 and each fall lasts 0.5, so the last column lands at t = 1. The
        // lower bound avoids dividing by zero when there is one column.
        const double delay = 0.5 * order[static_cast<std::size_t>(i)] / std::max(1, cols - 1);
        edge[static_cast<std::size_t>(i)] = std::clamp((c.t - delay) / 0.5, 0.0, 1.0) * c.h;
    }
    ComposeBySpans(c, [&](int y, Spans& spans) {
        for (int i = 0; i < cols; ++i) {
            if (y + 0.5 < edge[static_cast<std::size_t>(i)])
                AddSpan(spans, c.w, i * col, i * col + col);
        }
    });
}

}  // namespace photo::transition
