// The sheet as the sheet window shows it, built onto any painter: the one screen build that the
// window, the command line and the capture share.
#pragma once

#include <QColor>

class QPainter;

namespace data {
class TSubject;
}

namespace sheet {

class SheetBuilder;

// The window's client area the build fills first, and its colour.
struct ScreenArea {
    int width = 0;
    int height = 0;
    QColor background;
};

enum class ScreenBuildKind {
    // The window's build: the metrics of a window `width` wide, the tables' errors swallowed
    // (the sheet shows what was drawn up to there).
    Window,
    // Another picture of the last window build (the capture): its metrics as they stand, the
    // tables' errors propagate.
    Capture,
};

// Builds `subject`'s sheet (none: only the area and the metrics) onto `painter` with the
// builder's options and fonts as they stand, Printing off. The builder keeps the build's metrics
// and hit list.
void BuildScreenSheet(SheetBuilder& builder, data::TSubject* subject, QPainter& painter,
                      const ScreenArea& area, ScreenBuildKind kind = ScreenBuildKind::Window);

}  // namespace sheet
