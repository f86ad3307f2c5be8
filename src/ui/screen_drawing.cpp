#include "ui/screen_drawing.h"

namespace ui {
namespace {

// Windows draw on the GUI thread only; the transition thread draws into its own images.
thread_local int g_depth = 0;

}  // namespace

ScreenDrawingScope::ScreenDrawingScope() { ++g_depth; }

ScreenDrawingScope::~ScreenDrawingScope() { --g_depth; }

bool InsideScreenDrawing() { return g_depth > 0; }

}  // namespace ui
