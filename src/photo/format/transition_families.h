// The families of transition styles; the style table picks a family and its parameter.
// Each composes all of c.out from c.from and c.to at c.t (0 < t < 1).
#pragma once

#include "photo/format/transition_ops.h"

namespace photo::transition {

// Directions of motion, `dir` 0 to 7: from the left, right, top, bottom edge, then from the
// top-left, top-right, bottom-left, bottom-right corner.
inline constexpr int kDirections = 8;
extern const char* const kDirectionNames[kDirections];

// Shapes that reveal the new picture (transition_masks.cpp).
void Wipe(const Ctx& c, int dir);
void Split(const Ctx& c, int kind);  // 0/1 vertical open/close, 2/3 horizontal
void CrossOpen(const Ctx& c, int);
void CornersClose(const Ctx& c, int);
void Blinds(const Ctx& c, int kind);   // see the table in transition_styles.cpp
void Stripes(const Ctx& c, int sign);  // diagonal stripes, x + y or x - y
void Checker(const Ctx& c, int kind);  // 0 across, 1 down, 2 grow
void Iris(const Ctx& c, int kind);     // shape * 2 + (1 = closing)
void CircleGrid(const Ctx& c, int);
void DiamondGrid(const Ctx& c, int);
void BlockGrow(const Ctx& c, int);
void Clock(const Ctx& c, int kind);
void DiagonalSplit(const Ctx& c, int kind);
void Interlace(const Ctx& c, int);
void EdgeWave(const Ctx& c, int kind);  // 0/1 sine left-right/top-bottom, 2/3 zigzag
void Rain(const Ctx& c, int);

// Orders of tiles (transition_tiles.cpp).
void TileOrder(const Ctx& c, int kind);  // spiral in/out, snakes, diagonal, centre, checker
void Mosaic(const Ctx& c, int kind);     // 0 small, 1 large, 2 row by row
void Dissolve(const Ctx& c, int block);  // block size in pixels
void DissolveLines(const Ctx& c, int columns);
void SoftDissolve(const Ctx& c, int);

// Pictures that move or scale (transition_motion.cpp).
void SlideIn(const Ctx& c, int dir);
void SlideOut(const Ctx& c, int dir);
void Push(const Ctx& c, int dir);
void Doors(const Ctx& c, int kind);  // 0/1 vertical open/close, 2/3 horizontal
void Zoom(const Ctx& c, int kind);
void Stretch(const Ctx& c, int kind);
void Comb(const Ctx& c, int vertical);
void RotateIn(const Ctx& c, int);
void ZoomFade(const Ctx& c, int);
void SlideFade(const Ctx& c, int);

// Blends (transition_blend.cpp).
void CrossFade(const Ctx& c, int);
void FadeThrough(const Ctx& c, int white);
void SoftWipe(const Ctx& c, int vertical);
void LumaKey(const Ctx& c, int oldBright);
void Pixelate(const Ctx& c, int blend);

}  // namespace photo::transition
