// Pictures for the slide show: read from a file straight at the size they are shown (JPEG
// decoded by libjpeg-turbo at a reduced scale when that is enough), fitted into a frame keeping
// their proportions, centred on the background, and the custom frame of style 0.
// Qt Gui only; safe on any thread (QImage, QImageReader and QPainter on a QImage).
#pragma once

#include <stdexcept>

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

namespace photo {

// A picture that could not be read; the message names the file.
class EPictureError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The slide show's background.
inline const QColor kPictureBackground = QColor(Qt::gray);

// The size of `picture` fitted into `box` keeping its proportions (larger or smaller); at least
// 1 x 1 when both are non-empty, empty otherwise.
QSize FittedSize(QSize picture, QSize box);

// Reads `file` (BMP, ICO, JPEG and the other formats Qt reads; EMF and WMF through the metafile
// renderer) fitted into `box`, smoothly scaled. Throws EPictureError when it cannot be read.
QImage LoadFitted(const QString& file, QSize box);

// A frame of `size`: the background with `picture` centred on it (RGB32, the transitions'
// pixel layout). An empty picture gives the bare background.
QImage FrameOf(const QImage& picture, QSize size, const QColor& background = kPictureBackground);

// The custom frame (style 0): `picture` drawn at the top left of the frame, then
// "CUSTOM: PROGRESS = " + progress + "%" centred on the frame's middle (baseline and centre).
void DrawCustomFrame(QPainter& painter, const QImage& picture, int progress, QSize frame);

}  // namespace photo
