// Drawing on screen: a paint event, or a window building the picture it paints. While one runs,
// no message box may open (a box runs its own event loop, which would paint the same window
// again inside its paint): the message boxes wait until the drawing is over.
#pragma once

namespace ui {

// Marks the drawing on screen for as long as it lives; scopes may nest.
class ScreenDrawingScope {
  public:
    ScreenDrawingScope();
    ~ScreenDrawingScope();
    ScreenDrawingScope(const ScreenDrawingScope&) = delete;
    ScreenDrawingScope& operator=(const ScreenDrawingScope&) = delete;
};

// Whether a ScreenDrawingScope lives (on the GUI thread, where every window draws).
bool InsideScreenDrawing();

}  // namespace ui
