// Pictures for the slide show: read from a file straight at the size they are shown (JPEG
// decoded by libjpeg-turbo at a reduced scale when that is enough), fitted into a frame keeping
// their proportions, centred on the background, and the custom frame of style 0.
// Qt Gui only; safe on any thread (QImage, QImageReader and QPainter on a QImage).
#pragma once

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include "photo/picture/picture_limits.h"

class QPainter;

namespace photo {

// A picture that could not be read; the message names the file.
class EPictureError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A picture whose reading was stopped because the caller no longer wants it.
class EPictureCancelled : public EPictureError {
  public:
    using EPictureError::EPictureError;
};

// The slide show's background.
inline const QColor kPictureBackground = QColor(Qt::gray);

// The size of `picture` fitted into `box` keeping its proportions (larger or smaller); at least
// 1 x 1 when both are non-empty, empty otherwise.
QSize FittedSize(QSize picture, QSize box);

// Reads `file` (JPEG, BMP and ICO by their content, JPEG turned upright by its Exif orientation;
// EMF and WMF by their extension through the metafile renderer) fitted into `box`, smoothly
// scaled, within the picture limits. Throws EPictureError when it cannot be read or is refused.
QImage LoadFitted(const QString& file, QSize box);
// The same, stopped with EPictureCancelled soon after `cancelled()` says true.
QImage LoadFitted(const QString& file, QSize box, const std::function<bool()>& cancelled);

// The picture at `nativePath` (the file system's bytes of the name, which need not be valid UTF-8)
// fitted into `box`. Throws EPictureError (a Dutch message naming the file) when it cannot be read
// or is refused; throws EPictureCancelled (derived from EPictureError) soon after *cancel becomes
// true.
QImage LoadFittedFile(const std::string& nativePath, QSize box,
                      const std::atomic<bool>* cancel = nullptr);
// The same under `guard`: its cancel word and time budget.
QImage LoadFittedFile(const std::string& nativePath, QSize box, const DecodeGuard& guard);

// A frame of `size`: the background with `picture` centred on it (RGB32, the transitions'
// pixel layout). An empty picture gives the bare background.
QImage FrameOf(const QImage& picture, QSize size, const QColor& background = kPictureBackground);

// The custom frame (style 0): `picture` drawn at the top left of the frame, then
// "CUSTOM: PROGRESS = " + progress + "%" centred on the frame's middle (baseline and centre).
void DrawCustomFrame(QPainter& painter, const QImage& picture, int progress, QSize frame);

}  // namespace photo
