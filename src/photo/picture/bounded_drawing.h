// Drawing whose work is bounded and can be stopped: a paint device over a QImage that passes
// every drawing call on to a QPainter on the image, but first asks the guard whether to go on and
// counts what the call will cost. The raster engine's cost grows with the length of the edges it
// fills (antialiased fills of edges that cross each other cost far more), so each call is
// charged its edges' length in pixels: long ones are drawn without antialiasing, and once the
// budget is spent, or the guard says stop, nothing more is drawn.
#pragma once

#include <cstdint>
#include <memory>

#include <QImage>
#include <QPaintDevice>

#include "photo/picture/picture_limits.h"

namespace photo {

class BoundedPaintEngine;

class BoundedDrawing : public QPaintDevice {
  public:
    enum class Outcome { Drawn, OverBudget, Cancelled, TimedOut };

    // Draws onto `image` (which must outlive the drawing) within `budget` pixels of edge length.
    // A dry run only counts: the same calls are charged and nothing is drawn, so that a drawing
    // past the budget is refused before any of it is drawn.
    BoundedDrawing(QImage& image, const DecodeGuard& guard, int64_t budget, bool dryRun = false);
    ~BoundedDrawing() override;

    QPaintEngine* paintEngine() const override;
    // Drawn: every call was drawn; otherwise why the drawing stopped.
    Outcome Result() const;

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    QImage& m_image;
    std::unique_ptr<BoundedPaintEngine> m_engine;
};

// Edge length (in device pixels) above which one call is drawn without antialiasing.
inline constexpr int64_t kAntialiasedEdgeLimit = 20000;

}  // namespace photo
