// The transition styles as pure functions: the table, the ends of every style, odd sizes with
// padded rows, distinct halfway frames, and the exact frames of a few styles.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "photo/format/transition_styles.h"

namespace {

using photo::ComposeTransition;
using photo::ConstFrame;
using photo::Frame;
using photo::FrameBuffer;

// Pair's pixels carry 0xFF in their top byte and this value 0x12, so a pixel nobody wrote cannot
// be mistaken for one taken from either picture.
constexpr uint32_t kSentinel = 0x12345678u;

// Two pictures whose pixels differ everywhere, in colour and brightness.
struct Pair {
    // Each channel is worked out from the coordinates and cut to a byte, so a pixel moved to the
    // wrong place usually changes its value. At (2, 1) the old picture holds 0xFF0A0303 and the
    // new one 0xFFFD0507. A width or height of 0 leaves both pictures empty.
    Pair(int w, int h) : from(w, h), to(w, h) {
        Frame f = from.View(), t = to.View();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                f.Row(y)[x] =
                    0xFF000000u | ((x * 5 & 255) << 16) | ((y * 3 & 255) << 8) | ((x + y) & 255);
                t.Row(y)[x] = 0xFF000000u | (((255 - y * 2) & 255) << 16) |
                              (((x * x + y) & 255) << 8) | (((x * 3) ^ y) & 255);
            }
        }
    }
    FrameBuffer from, to;
};

// An output frame with padding after each row, so writes past a row's end show.
struct Padded {
    // With the default pad a 10 x 4 frame gets a stride of 13 and 52 pixels, all set to the
    // sentinel. Width 0 still gives three padding pixels in each row, so an empty frame can be
    // checked too.
    Padded(int w, int h, int pad = 3)
        : width(w),
          height(h),
          stride(w + pad),
          pixels(static_cast<std::size_t>(stride) * std::max(h, 0), kSentinel) {}
    // The view points into the vector without owning it, so it is valid only while this object
    // lives and its vector keeps its storage.
    Frame View() { return {pixels.data(), width, height, stride}; }
    // Looks at columns width to stride - 1 of each row, the last one included, where a write just
    // past the row's end would land.
    bool PaddingIntact() const {
        for (int y = 0; y < height; ++y) {
            for (int x = width; x < stride; ++x) {
                if (pixels[static_cast<std::size_t>(y) * stride + x] != kSentinel) return false;
            }
        }
        return true;
    }
    // Drops the padding, so the result can be compared directly with the pixels of a FrameBuffer:
    // a 10 x 4 frame gives 40 values, not 52.
    std::vector<uint32_t> Rows() const {
        std::vector<uint32_t> out;
        for (int y = 0; y < height; ++y) {
            out.insert(out.end(), pixels.begin() + y * stride, pixels.begin() + y * stride + width);
        }
        return out;
    }
    // Keep these in this order and before pixels: members are initialised as declared, and the
    // size of pixels is computed from stride.
    int width, height, stride;
    std::vector<uint32_t> pixels;
};

// An unknown name marks the test as failed without stopping it. The fallback is 1 because style 0
// composes nothing, while style 1 draws a frame the caller can go on comparing.
int StyleNamed(const std::string& name) {
    for (int s = 0; s < photo::kTransitionStyles; ++s) {
        if (photo::TransitionName(s) == name) return s;
    }
    ADD_FAILURE() << "no style " << name;
    return 1;
}

TEST(TransitionTable, HasOneHundredTwentyEightNamedStyles) {
    std::set<std::string> names;
    for (int s = 0; s < photo::kTransitionStyles; ++s) {
        EXPECT_FALSE(photo::TransitionName(s).empty()) << s;
        names.insert(photo::TransitionName(s));
    }
    // The set folds equal names together, so 128 entries mean 128 different names. Along with the
    // empty name at 128 and no empty name within the loop, this pins kTransitionStyles to exactly
    // 128.
    EXPECT_EQ(names.size(), 128u);
    EXPECT_EQ(photo::TransitionName(0), "Custom");
    EXPECT_EQ(photo::TransitionName(-1), "");
    EXPECT_EQ(photo::TransitionName(128), "");
}

// Style 0 is in the table but draws nothing, just like numbers outside it: the call returns false
// and all 48 pixels of the 8 x 6 frame keep the sentinel.
TEST(TransitionTable, CustomAndUnknownStylesLeaveTheFrame) {
    Pair p(8, 6);
    for (int style : {0, -1, 128, 1000}) {
        Padded out(8, 6);
        EXPECT_FALSE(ComposeTransition(style, 50, p.from.View(), p.to.View(), out.View()));
        EXPECT_EQ(out.Rows(), std::vector<uint32_t>(48, kSentinel));
    }
}

TEST(TransitionStyles, EveryStyleStartsOldEndsNewAndMovesInBetween) {
    Pair p(37, 23);
    for (int style = 1; style < photo::kTransitionStyles; ++style) {
        SCOPED_TRACE(photo::TransitionName(style));
        Padded out(37, 23);
        // Progress outside 0 to 100 counts as the nearest end. The same output frame is used
        // throughout and never cleared, so a style has to write every pixel at both ends: the
        // first call finds sentinels, the one at 100 finds the old picture.
        for (auto [progress, expected] : {std::pair{0, &p.from}, std::pair{-5, &p.from},
                                          std::pair{100, &p.to}, std::pair{250, &p.to}}) {
            ASSERT_TRUE(ComposeTransition(style, progress, p.from.View(), p.to.View(), out.View()));
            EXPECT_EQ(out.Rows(), expected->Pixels()) << progress;
        }
        ComposeTransition(style, 10, p.from.View(), p.to.View(), out.View());
        // Copied out now because the call at 90 draws over the same frame.
        const std::vector<uint32_t> early = out.Rows();
        ComposeTransition(style, 90, p.from.View(), p.to.View(), out.View());
        EXPECT_NE(early, out.Rows());
        EXPECT_TRUE(out.PaddingIntact());
    }
}

// Sizes where halves and tiles do not come out even, down to a single pixel and a frame without
// columns. Only the padding is checked here, once per size after all styles have drawn into the
// same frame.
TEST(TransitionStyles, OddSizesStayInsideTheirRows) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 7}, std::pair{7, 3}, std::pair{2, 1},
                        std::pair{0, 5}, std::pair{1921, 1081}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Pair p(w, h);
        Padded out(w, h);
        const bool large = w > 1000;
        for (int style = 1; style < photo::kTransitionStyles; ++style) {
            for (int progress : {1, 33, 50, 99}) {
                if (large && progress != 50) continue;  // one frame each keeps the test short
                ComposeTransition(style, progress, p.from.View(), p.to.View(), out.View());
            }
        }
        EXPECT_TRUE(out.PaddingIntact());
    }
}

TEST(TransitionStyles, AllHalfwayFramesDiffer) {
    Pair p(160, 120);
    // Keyed by the whole frame, 19200 pixels, with the style that drew it as value. When a second
    // style gives an equal frame, emplace adds nothing and returns the earlier entry, whose name
    // goes into the message.
    std::map<std::vector<uint32_t>, int> frames;
    for (int style = 1; style < photo::kTransitionStyles; ++style) {
        SCOPED_TRACE(photo::TransitionName(style));
        Padded out(160, 120);
        ComposeTransition(style, 50, p.from.View(), p.to.View(), out.View());
        const std::vector<uint32_t> frame = out.Rows();
        EXPECT_NE(frame, p.from.Pixels());
        EXPECT_NE(frame, p.to.Pixels());
        const auto [it, added] = frames.emplace(frame, style);
        EXPECT_TRUE(added) << "same halfway frame as " << photo::TransitionName(it->second);
    }
}

// Exact pixels of a few styles on a 10 x 4 frame at 30%: what each name promises.
TEST(TransitionStyles, NamedStylesDoWhatTheySay) {
    // At 30% three of the ten columns are new, and 1.2 of the four rows, cut to one: row 3 for the
    // wipe from the bottom. The split opens at columns 3 to 5, with (10 - 3) / 2 cut to 3. A
    // picture sliding in from the left shows its right edge first, so column 0 gets its column 7.
    const int w = 10, h = 4;
    Pair p(w, h);
    auto from = [&](int x, int y) { return p.from.At(x, y); };
    auto to = [&](int x, int y) { return p.to.At(x, y); };
    struct Case {
        const char* style;
        std::function<uint32_t(int, int)> expected;
    } cases[] = {
        {"Wipe from the left", [&](int x, int y) { return x < 3 ? to(x, y) : from(x, y); }},
        {"Wipe from the bottom", [&](int x, int y) { return y >= 3 ? to(x, y) : from(x, y); }},
        {"Slide in from the left", [&](int x, int y) { return x < 3 ? to(x + 7, y) : from(x, y); }},
        {"Slide out to the right", [&](int x, int y) { return x < 3 ? to(x, y) : from(x - 3, y); }},
        {"Push from the left", [&](int x, int y) { return x < 3 ? to(x + 7, y) : from(x - 3, y); }},
        {"Split open vertical",
         [&](int x, int y) { return x >= 3 && x < 6 ? to(x, y) : from(x, y); }},
        {"Cross-fade",
         [&](int x, int y) {
             // The new picture weighs 77 of 256, which is 30% rounded from 76.8, and the shift
             // cuts the fraction off. At (0, 0) red goes from 0 to 255 and gives 255 * 77 / 256 =
             // 76. The top byte is mixed as well and stays 255.
             const uint32_t a = from(x, y), b = to(x, y);
             uint32_t r = 0;
             for (int shift = 0; shift < 32; shift += 8) {
                 const uint32_t ca = (a >> shift) & 255, cb = (b >> shift) & 255;
                 r |= ((ca * (256 - 77) + cb * 77) >> 8) << shift;
             }
             return r;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Padded out(w, h);
        ComposeTransition(StyleNamed(c.style), 30, p.from.View(), p.to.View(), out.View());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                EXPECT_EQ(out.pixels[static_cast<std::size_t>(y) * out.stride + x],
                          c.expected(x, y))
                    << x << "," << y;
            }
        }
    }
}

// The soft wipes at every stage: the new picture before the band, the old one after it, and in
// the band (a fifth of the frame, pixel centres) the two mixed in proportion to where the pixel
// lies in it; the band enters before the frame's first pixel and leaves after its last.
TEST(TransitionStyles, SoftWipesMixExactlyTheirBand) {
    const int w = 20, h = 10;
    Pair p(w, h);
    // Here f is the weight of the new picture out of 256; the division by 256 rounds down in each
    // channel.
    auto mixed = [](uint32_t a, uint32_t b, long f) {
        uint32_t r = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t ca = (a >> shift) & 255, cb = (b >> shift) & 255;
            r |= ((ca * (256 - f) + cb * f) >> 8) << shift;
        }
        return r;
    };
    for (const bool vertical : {false, true}) {
        const int length = vertical ? h : w;
        const double band = length / 5.0;
        for (const int progress : {5, 30, 50, 75, 95}) {
            SCOPED_TRACE(testing::Message() << (vertical ? "top " : "left ") << progress);
            Padded out(w, h);
            ComposeTransition(
                StyleNamed(vertical ? "Soft wipe from the top" : "Soft wipe from the left"),
                progress, p.from.View(), p.to.View(), out.View());
            // The band's far edge (towards the old picture) runs from 0 to length + band.
            const double front = progress / 100.0 * (length + band);
            int inBand = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const double at = (vertical ? y : x) + 0.5;
                    // For the left wipe at 5% the front is 0.05 * 24 = 1.2 and the band 4 wide:
                    // column 0, centre 0.5, gets 0.7 / 4 * 256 = 44.8, rounded to 45, and column 1
                    // falls below zero and is clamped to 0. The limits are long because lround
                    // returns long and clamp takes one type.
                    const long f = std::clamp(std::lround((front - at) / band * 256), 0L, 256L);
                    const uint32_t expected = f == 256 ? p.to.At(x, y)
                                              : f == 0 ? p.from.At(x, y)
                                                       : mixed(p.from.At(x, y), p.to.At(x, y), f);
                    if (f > 0 && f < 256) ++inBand;
                    ASSERT_EQ(out.pixels[static_cast<std::size_t>(y) * out.stride + x], expected)
                        << x << "," << y;
                }
            }
            EXPECT_TRUE(out.PaddingIntact());
            // Halfway the whole band lies inside the frame: a fifth of its pixels are mixed.
            if (progress == 50) {
                // From the left the front is at 12, so columns 8 to 11 are mixed with weights 224
                // down to 32: 4 * 10 pixels. From the top it is at 6, so rows 4 and 5 are mixed: 2
                // * 20. Both make 40, a fifth of 200.
                EXPECT_EQ(inBand, w * h / 5);
            }
        }
    }
}

}  // namespace
