// The preview's drawn icons and its zoom cursor (a magnifier).
#pragma once

#include <QCursor>
#include <QIcon>

namespace print {

enum class PreviewIcon {
    Window,
    FitPage,
    FitWidth,
    ZoomTool,
    HandTool,
    FirstPage,
    PrevPage,
    NextPage,
    LastPage,
    Jump,
};

QIcon PreviewIconFor(PreviewIcon which);
// The zoom tool's cursor, made once.
const QCursor& ZoomCursor();

}  // namespace print
