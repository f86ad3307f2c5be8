/*
 * Turns a style number and a percentage into a finished frame through one table, where the
 * position of an entry is its style number. Each entry pairs a name with a composing function and
 * one integer that selects the variant. The table is built on first use and only read afterwards,
 * and both public functions check their number against its size. ComposeTransition settles bad
 * numbers, empty frames and the two end points itself, so composing functions see only non-empty
 * frames and a t from 0.01 to 0.99.
 */
#include "photo/format/transition_styles.h"

#include <algorithm>
#include <vector>

#include "photo/format/transition_families.h"

namespace photo {
namespace {

using namespace transition;

// One row of the table. Sharing a single function signature lets one composer serve several
// styles.
struct Style {
    std::string name;
    // Null only in entry 0, which ComposeTransition turns away before any call.
    void (*compose)(const Ctx&, int);
    // Its meaning belongs to the composer: a direction for SlideIn, a block side in pixels for
    // Dissolve (which divides by it, so never 0), a variant number for Doors.
    int param;
};

// The order of insertion fixes the style numbers, so adding or moving an entry anywhere but at the
// end renumbers all those after it.
std::vector<Style> MakeTable() {
    std::vector<Style> t;
    // Holds position 0, so that the first composed style gets number 1.
    t.push_back({"Custom", nullptr, 0});
    const char* const* dirs = kDirectionNames;
    for (int d = 0; d < kDirections; ++d) t.push_back({std::string("Wipe ") + dirs[d], Wipe, d});
    for (int d = 0; d < kDirections; ++d)
        t.push_back({std::string("Slide in ") + dirs[d], SlideIn, d});
    // Slide out is named by where the picture goes, so it has its own list. The order must match
    // the direction vectors in Moved: index 0 is (1, 0), to the right, and index 4 is (1, 1), to
    // the bottom right.
    static const char* const towards[kDirections] = {
        "to the right",        "to the left",        "downwards",        "upwards",
        "to the bottom right", "to the bottom left", "to the top right", "to the top left"};
    for (int d = 0; d < kDirections; ++d)
        t.push_back({std::string("Slide out ") + towards[d], SlideOut, d});
    for (int d = 0; d < kDirections; ++d) t.push_back({std::string("Push ") + dirs[d], Push, d});
    // With 8 directions, entry 0 and four directional groups fill numbers 0 to 32, so this list
    // starts at 33. Its 95 entries bring the total to 128, the value of kTransitionStyles; a
    // change in length has to keep the two equal.
    const std::vector<Style> rest = {
        {"Split open vertical", Split, 0},
        {"Split close vertical", Split, 1},
        {"Split open horizontal", Split, 2},
        {"Split close horizontal", Split, 3},
        {"Barn doors open vertical", Doors, 0},
        {"Barn doors close vertical", Doors, 1},
        {"Barn doors open horizontal", Doors, 2},
        {"Barn doors close horizontal", Doors, 3},
        {"Cross open", CrossOpen, 0},
        {"Corners close", CornersClose, 0},
        {"Horizontal blinds down", Blinds, 0},
        {"Horizontal blinds up", Blinds, 1},
        {"Vertical blinds right", Blinds, 2},
        {"Vertical blinds left", Blinds, 3},
        {"Horizontal blinds from the middle", Blinds, 4},
        {"Vertical blinds from the middle", Blinds, 5},
        {"Fine horizontal blinds", Blinds, 6},
        {"Fine vertical blinds", Blinds, 7},
        {"Cascading horizontal blinds", Blinds, 8},
        {"Diagonal stripes down", Stripes, 1},
        {"Checkerboard across", Checker, 0},
        {"Checkerboard down", Checker, 1},
        {"Checkerboard growing", Checker, 2},
        {"Checkerboard diagonal", TileOrder, 6},
        {"Circle iris open", Iris, 0},
        {"Circle iris close", Iris, 1},
        {"Diamond iris open", Iris, 2},
        {"Diamond iris close", Iris, 3},
        {"Rectangle iris open", Iris, 4},
        {"Rectangle iris close", Iris, 5},
        {"Star iris open", Iris, 6},
        {"Star iris close", Iris, 7},
        {"Plus iris open", Iris, 8},
        {"Plus iris close", Iris, 9},
        {"Hexagon iris open", Iris, 10},
        {"Hexagon iris close", Iris, 11},
        {"Circles", CircleGrid, 0},
        {"Clock from twelve", Clock, 0},
        {"Clock backwards from twelve", Clock, 1},
        {"Clock from six", Clock, 2},
        {"Clock from three", Clock, 3},
        {"Clock with two hands", Clock, 4},
        {"Fan opening from the top", Clock, 5},
        {"Fan opening from the bottom", Clock, 6},
        {"Fan from the top left corner", Clock, 7},
        {"Windmill with four blades", Clock, 8},
        {"Windmill with eight blades", Clock, 9},
        {"Spiral inwards", TileOrder, 0},
        {"Spiral outwards", TileOrder, 1},
        {"Snake by rows", TileOrder, 2},
        {"Snake by columns", TileOrder, 3},
        {"Tiles diagonal", TileOrder, 4},
        {"Tiles from the centre", TileOrder, 5},
        {"Zoom in", Zoom, 0},
        {"Zoom out", Zoom, 1},
        {"Zoom in from the top left", Zoom, 2},
        {"Zoom in from the bottom right", Zoom, 3},
        {"Stretch from the left", Stretch, 0},
        {"Stretch from the top", Stretch, 1},
        {"Stretch from the vertical middle", Stretch, 2},
        {"Stretch from the horizontal middle", Stretch, 3},
        {"Cross-fade", CrossFade, 0},
        {"Fade through black", FadeThrough, 0},
        {"Fade through white", FadeThrough, 1},
        {"Soft wipe from the left", SoftWipe, 0},
        {"Soft wipe from the top", SoftWipe, 1},
        {"Dark parts first", LumaKey, 0},
        {"Bright parts go first", LumaKey, 1},
        {"Dissolve", Dissolve, 1},
        {"Dissolve in blocks of 4", Dissolve, 4},
        {"Dissolve in blocks of 12", Dissolve, 12},
        {"Dissolve by rows", DissolveLines, 0},
        {"Dissolve by columns", DissolveLines, 1},
        {"Soft dissolve", SoftDissolve, 0},
        {"Pixelate through", Pixelate, 0},
        {"Pixelate and fade", Pixelate, 1},
        {"Mosaic small tiles", Mosaic, 0},
        {"Mosaic large tiles", Mosaic, 1},
        {"Mosaic row by row", Mosaic, 2},
        {"Comb horizontal", Comb, 0},
        {"Comb vertical", Comb, 1},
        {"Interlace", Interlace, 0},
        {"Wave from the left", EdgeWave, 0},
        {"Wave from the top", EdgeWave, 1},
        {"Zigzag from the left", EdgeWave, 2},
        {"Zigzag from the top", EdgeWave, 3},
        {"Rotate in", RotateIn, 0},
        {"Diamonds", DiamondGrid, 0},
        {"Growing blocks", BlockGrow, 0},
        {"Diagonal split down", DiagonalSplit, 0},
        {"Diagonal split up", DiagonalSplit, 1},
        {"Zoom through", ZoomFade, 0},
        {"Slide and fade", SlideFade, 0},
        {"Diagonal stripes up", Stripes, -1},
        {"Rain", Rain, 0},
    };
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

const std::vector<Style>& Table() {
    // Initialised once even when several threads arrive together, and never changed later, so
    // reading it needs no lock.
    static const std::vector<Style> table = MakeTable();
    return table;
}

// Takes the source first, the reverse of Copy's argument order.
void CopyFrame(ConstFrame src, Frame out) { Copy(out, src); }

}  // namespace

std::string TransitionName(int style) {
    // The size is cast to int, since comparing a negative style with an unsigned size would turn
    // it into a huge number.
    if (style < 0 || style >= static_cast<int>(Table().size())) return {};
    return Table()[static_cast<std::size_t>(style)].name;
}

bool ComposeTransition(int style, int progress, ConstFrame from, ConstFrame to, Frame out) {
    // Checked before anything else, so a bad number returns false even for an empty frame. The
    // first test covers negative numbers as well as entry 0 with its null function.
    if (style <= kCustomStyle || style >= static_cast<int>(Table().size())) return false;
    progress = std::clamp(progress, 0, 100);
    // An empty frame counts as composed. It must stop here: with width 0, TileOrder would work out
    // 0 columns and ComposeTiles would divide by them.
    if (out.width <= 0 || out.height <= 0) return true;
    // The ends are plain copies, so they match the pictures pixel for pixel whatever a composer's
    // rounding does. RotateIn, for one, never scales below 0.001 and so has no true empty start.
    if (progress == 0) {
        CopyFrame(from, out);
    } else if (progress == 100) {
        CopyFrame(to, out);
    } else {
        const Style& s = Table()[static_cast<std::size_t>(style)];
        // The size comes from `out` alone, and composers read `from` and `to` with it, which is
        // why all three must match. Dividing by 100.0 keeps the fraction: 37 becomes 0.37, where
        // integer division would give 0.
        s.compose(Ctx{from, to, out, out.width, out.height, progress / 100.0}, s.param);
    }
    return true;
}

}  // namespace photo
