// Picture files of the program's own formats read within the picture limits: JPEG, BMP and ICO
// told apart by their content, JPEG upright by its Exif orientation, the result at the size it is
// shown. Metafiles (EMF, WMF) are the metafile renderer's.
#pragma once

#include <string>

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "photo/picture/picture_limits.h"

namespace photo {

// How a picture meets its box: fitted keeping its proportions (larger or smaller), or stretched
// to fill it.
enum class PictureFit { Proportional, Stretch };

// The bytes of the regular file at `nativePath` (the file system's bytes of the name). Throws
// EPictureError naming `name` when it cannot be opened, is no regular file or is larger than
// kPictureFileLimit.
QByteArray ReadPictureFile(const std::string& nativePath, const QString& name);

// The picture in `bytes` (JPEG, BMP or ICO by content; a file named .jpg or .jpeg must be a
// JPEG) made to meet `box`, smoothly scaled; an empty box gives the picture's own size. Throws
// EPictureError naming `name` when it cannot be read or is refused, EPictureCancelled when the
// guard says so.
QImage DecodePicture(const QByteArray& bytes, const QString& name, QSize box, PictureFit fit,
                     const DecodeGuard& guard);

}  // namespace photo
