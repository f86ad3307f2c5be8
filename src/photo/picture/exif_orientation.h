// The orientation a camera records in a JPEG file's Exif segment: how the stored pixels must be
// turned to stand upright. Only the head of the file is read, every offset checked.
#pragma once

#include <cstddef>

namespace photo {

// 1 (upright, also when there is no valid orientation) to 8, as Exif numbers them: 2 mirrored,
// 3 turned half round, 4 upside-down mirror, 5 mirrored along the main diagonal, 6 to be turned a
// quarter clockwise, 7 mirrored along the other diagonal, 8 to be turned a quarter anticlockwise.
int ExifOrientation(const unsigned char* jpeg, std::size_t size);

// Whether orientation `o` exchanges width and height (5 to 8).
inline bool OrientationSwapsSides(int o) { return o >= 5 && o <= 8; }

}  // namespace photo
