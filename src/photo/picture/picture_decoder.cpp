/*
 * Turns the bytes of a picture into an upright QImage at the size it is shown. DecodePicture
 * chooses the path by content: a JPEG goes to DecodeJpeg with a callback that answers which size
 * is wanted, and is then turned by its Exif orientation; BMP and ICO go through QImageReader,
 * after their claimed size has met the pixel budget. Both paths join again for a last budget check
 * and the scaling. Every refusal leaves as an exception carrying the file's name. The guard is
 * asked before decoding and before scaling and is handed to the JPEG decoder, but a Qt read runs
 * to its end.
 */
#include "photo/picture/picture_decoder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageReader>
#include <QTransform>
#include <QtEndian>

#include "photo/picture/exif_orientation.h"
#include "photo/picture/jpeg_decoder.h"
#include "photo/picture/picture_loader.h"
#include "photo/picture/picture_messages.h"

namespace photo {
namespace {

bool HasJpegExtension(const QString& name) {
    return name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive);
}

// The Qt image format of BMP and ICO content; null for anything else.
const char* QtFormatOf(const QByteArray& bytes) {
    if (bytes.startsWith("BM")) return "bmp";
    // The length is given because the text starts with a zero byte: without it the array would be
    // empty, and every content starts with an empty array.
    if (bytes.startsWith(QByteArray("\0\0\1\0", 4))) return "ico";
    return nullptr;
}

// The size a BMP header claims: the core header (12 bytes) has 16-bit sides, the later ones
// 32-bit signed sides (a negative height is a picture stored top down). Invalid when the header
// is cut short.
QSize BmpHeaderSize(const QByteArray& bytes) {
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    // The file header takes 14 bytes and the fields read below end at byte 26 (height at 22 to
    // 25), which is also where a core header ends (14 + 12).
    if (bytes.size() < 18 + 8) return {};
    const quint32 headerSize = qFromLittleEndian<quint32>(b + 14);
    if (headerSize == 12) {
        return {qFromLittleEndian<quint16>(b + 18), qFromLittleEndian<quint16>(b + 20)};
    }
    // Widened to 64 bits before std::abs, since -2147483648 has no positive counterpart in 32
    // bits; its 2147483648 is then capped to 2147483647, which still fails the pixel budget for
    // any width above zero.
    const int64_t w = qFromLittleEndian<qint32>(b + 18), h = qFromLittleEndian<qint32>(b + 22);
    const int64_t side = std::numeric_limits<int>::max();
    return {static_cast<int>(std::min(std::abs(w), side)),
            static_cast<int>(std::min(std::abs(h), side))};
}

// `image` turned upright as Exif orientation `o` asks.
QImage Upright(const QImage& image, int o) {
    switch (o) {
        case 2:
            return image.mirrored(true, false);
        case 3:
            return image.mirrored(true, true);
        case 4:
            return image.mirrored(false, true);
        case 5:
            // A quarter turn clockwise takes stored pixel (x, y) to (height - 1 - y, x); the
            // mirroring then gives (y, x), a flip over the main diagonal. Case 7 mirrors top to
            // bottom instead and so flips over the other diagonal.
            return image.transformed(QTransform().rotate(90)).mirrored(true, false);
        case 6:
            return image.transformed(QTransform().rotate(90));
        case 7:
            return image.transformed(QTransform().rotate(90)).mirrored(false, true);
        case 8:
            return image.transformed(QTransform().rotate(270));
        // Orientation 1 is upright already, and values outside 1 to 8 are treated the same.
        default:
            return image;
    }
}

// The size a picture of `picture` pixels is shown at.
QSize ShownSize(QSize picture, QSize box, PictureFit fit) {
    if (box.isEmpty()) return picture;
    return fit == PictureFit::Stretch ? box : FittedSize(picture, box);
}

void ThrowIfStopped(const DecodeGuard& guard, const QString& name) {
    switch (guard.Check()) {
        case DecodeGuard::Stop::Cancelled:
            // EPictureCancelled derives from EPictureError, so a caller that tells them apart must
            // catch it first.
            throw EPictureCancelled(PictureMessage(name, kPictureCancelled));
        case DecodeGuard::Stop::TimedOut:
            throw EPictureError(PictureMessage(name, kPictureTooSlow));
        case DecodeGuard::Stop::None:
            break;
    }
}

QImage DecodeJpegUpright(const QByteArray& bytes, const QString& name, QSize box, PictureFit fit,
                         const DecodeGuard& guard) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    const int orientation = ExifOrientation(data, size);
    const bool swap = OrientationSwapsSides(orientation);
    // The decoder's scale is chosen on the stored picture; the box is met upright.
    const auto wanted = [&](QSize stored) {
        // Stored 4000 x 3000 with swapped sides and a 300 x 400 box: upright it is 3000 x 4000,
        // which fits as 300 x 400, and the decoder is asked for 400 x 300. Upright then turns that
        // into 300 x 400.
        const QSize shown = ShownSize(swap ? stored.transposed() : stored, box, fit);
        return swap ? shown.transposed() : shown;
    };
    return Upright(DecodeJpeg(data, size, wanted, guard, name), orientation);
}

QImage DecodeWithQt(const QByteArray& bytes, const char* format, const QString& name) {
    // The budget decides, not Qt's smaller default limit (a process-wide setting).
    static std::once_flag limitSet;
    std::call_once(limitSet, [] {
        // Qt counts this limit in megabytes, so the budget becomes 256.
        QImageReader::setAllocationLimit(static_cast<int>(kPictureByteBudget / (1024 * 1024)));
    });
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Keeps Qt to the format QtFormatOf found, instead of trying other handlers on the content.
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    // The header's own claim first (the reader may not report a size it refuses itself).
    for (const QSize native :
         {std::strcmp(format, "bmp") == 0 ? BmpHeaderSize(bytes) : QSize(), reader.size()}) {
        // An invalid size means no claim is known (an ICO's first entry, a BMP header cut short)
        // and is passed over; DecodePicture checks the decoded image again.
        if (native.isValid() && !WithinPixelBudget(native.width(), native.height())) {
            throw EPictureError(PictureMessage(name, kPictureTooLarge));
        }
    }
    QImage image = reader.read();
    if (image.isNull()) throw EPictureError(PictureMessage(name, kPictureUnreadable));
    return image;
}

}  // namespace

QByteArray ReadPictureFile(const std::string& nativePath, const QString& name) {
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw EPictureError(PictureMessage(name, kPictureCannotOpen));
    struct stat st {};
    // Asked of the open descriptor, not the path, so the type and size belong to the very file
    // that is read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw EPictureError(PictureMessage(name, kPictureCannotOpen));
    }
    if (st.st_size > kPictureFileLimit) {
        ::close(fd);
        throw EPictureError(PictureMessage(name, kPictureTooLarge));
    }
    QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        // One read may return fewer bytes than asked for, so each continues where the last one
        // ended.
        const ssize_t n = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the file became shorter: what was read is the picture
        done += n;
    }
    ::close(fd);
    // The buffer was allocated uninitialized; whatever lies past `done` was never written and must
    // not reach a decoder.
    bytes.truncate(done);
    return bytes;
}

QImage DecodePicture(const QByteArray& bytes, const QString& name, QSize box, PictureFit fit,
                     const DecodeGuard& guard) {
    ThrowIfStopped(guard, name);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    QImage image;
    // Content comes before the name: a JPEG called .bmp is decoded here, while a BMP called .jpg
    // is refused by the next branch.
    if (LooksLikeJpeg(data, static_cast<std::size_t>(bytes.size()))) {
        image = DecodeJpegUpright(bytes, name, box, fit, guard);
    } else if (HasJpegExtension(name)) {
        throw EPictureError(PictureMessage(name, kPictureNotJpeg));
    } else if (const char* format = QtFormatOf(bytes)) {
        image = DecodeWithQt(bytes, format, name);
    } else {
        throw EPictureError(PictureMessage(name, kPictureUnknownFormat));
    }
    if (!WithinPixelBudget(image.width(), image.height())) {
        throw EPictureError(PictureMessage(name, kPictureTooLarge));
    }
    const QSize shown = ShownSize(image.size(), box, fit);
    // Scaling up can break the budget even for a small picture: stretched to 10000 x 10000 it
    // would need 100 million pixels, against 67108864 allowed.
    if (!WithinPixelBudget(shown.width(), shown.height())) {
        throw EPictureError(PictureMessage(name, kPictureTooLarge));
    }
    ThrowIfStopped(guard, name);
    if (shown.isValid() && image.size() != shown) {
        // The ratio is ignored because `shown` already carries the right proportions, or the
        // stretched ones; the result must have exactly that size.
        image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

}  // namespace photo
