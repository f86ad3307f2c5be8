#include "sheet/draw/screen_build.h"

#include "sheet/draw/sheet_builder.h"

namespace sheet {

void BuildScreenSheet(SheetBuilder& builder, data::TSubject* subject, QPainter& painter,
                      const ScreenArea& area, ScreenBuildKind kind) {
    SheetTarget target;
    target.painter = &painter;
    target.clientWidth = area.width;
    target.clientHeight = area.height;
    target.brush = area.background;
    builder.SetTarget(target);
    builder.Printing = false;
    if (kind == ScreenBuildKind::Capture) {
        if (subject != nullptr) builder.BuildSheet(*subject);
        return;
    }
    try {
        builder.SetScreenMetrics(area.width);
        if (subject != nullptr) builder.BuildSheet(*subject);
    } catch (...) {
        // The sheet stays as far as it was drawn; the hit list holds what was registered.
    }
}

}  // namespace sheet
