// JPEG pictures decoded by libjpeg-turbo under the picture limits: the size in the header is
// checked against the pixel budget first, libjpeg's memory is capped, a progressive picture may
// have only so many scans, and the decode stops on the guard's word. Decoding goes straight to
// the smallest of the decoder's scales that still covers the size wanted.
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
// `wanted(header size)` in both directions where the full picture is (smaller pictures come at
// full size). Throws EPictureError (EPictureCancelled when the guard says so) with a message
// that starts with `name`.
QImage DecodeJpeg(const unsigned char* data, std::size_t size,
                  const std::function<QSize(QSize)>& wanted, const DecodeGuard& guard,
                  const QString& name);

}  // namespace photo
