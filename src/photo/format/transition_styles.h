// The transition styles of the slide show: a table of 128 styles, each a pure function of
// (style, progress, old frame, new frame) -> frame. Style 0 is the custom frame, which the
// transition's owner draws itself; styles 1 to 127 are composed here.
#pragma once

#include <string>

#include "photo/format/transition_frame.h"

namespace photo {

inline constexpr int kTransitionStyles = 128;
inline constexpr int kCustomStyle = 0;

// The style's name ("Custom" for 0); empty for a number outside 0 to 127.
std::string TransitionName(int style);

// Composes the frame of `style` at `progress` (0 to 100, clamped) from `from` to `to` into
// `out`. REQUIRES: the three frames have the same width and height (any size, 0 included) and
// `out` shares no pixels with `from` or `to`. Progress 0 gives `from` exactly and 100 gives `to`.
// Returns false, leaving `out` as it was, for the custom style 0 and for numbers outside 0-127.
// Safe to call from any thread.
bool ComposeTransition(int style, int progress, ConstFrame from, ConstFrame to, Frame out);

}  // namespace photo
