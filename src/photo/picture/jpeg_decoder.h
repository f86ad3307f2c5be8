// JPEG pictures decoded by libjpeg-turbo under the picture limits: the size decoded is held to
// the pixel budget before any pixel is decoded, libjpeg's memory is capped, a progressive picture
// may have only so many scans, and the decode stops on the guard's word. Decoding goes straight
// to the smallest of the decoder's scales that covers the size wanted (within a tenth); a picture
// larger than the budget comes at 1/2, 1/4 or 1/8 of its size, and only one too large even at 1/8
// is refused.
#pragma once

#include <cstddef>
#include <functional>

#include <QImage>
#include <QSize>
#include <QString>

#include "photo/picture/picture_limits.h"

namespace photo {

// Whether `data` starts like a JPEG file (FF D8 FF).
bool LooksLikeJpeg(const unsigned char* data, std::size_t size);

// The JPEG picture in `data` as RGB32, in its stored orientation, at least as large as
// `wanted(header size)` less a tenth in both directions where the full picture is (smaller
// pictures come at full size), or smaller where the budget asks for it. Throws EPictureError
// (EPictureCancelled when the guard says so) with a message that starts with `name`.
QImage DecodeJpeg(const unsigned char* data, std::size_t size,
                  const std::function<QSize(QSize)>& wanted, const DecodeGuard& guard,
                  const QString& name);

}  // namespace photo
