// Reads arbitrary bytes as a picture file, as the slide show and the sheet's person photos do:
// JPEG (with its Exif orientation), BMP and ICO by their content, fitted or stretched into a
// small box. The first byte chooses the box, the fit and whether the name ends in .jpg. Damaged
// bytes must load or be refused, never crash, hang or take more than the picture budget.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QGuiApplication>

#include "photo/picture/exif_orientation.h"
#include "photo/picture/picture_decoder.h"
#include "photo/picture/picture_loader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_picture";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int orientation = photo::ExifOrientation(data + 1, size - 1);
    if (orientation < 1 || orientation > 8) std::abort();
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    const int side = 1 + (data[0] & 0x1F);
    const QSize box(side, side / 2 + 1);
    const auto fit =
        (data[0] & 0x40) != 0 ? photo::PictureFit::Stretch : photo::PictureFit::Proportional;
    try {
        const QImage image = photo::DecodePicture(
            bytes, (data[0] & 0x80) != 0 ? QStringLiteral("f.jpg") : QStringLiteral("f"), box, fit,
            photo::DecodeGuard());
        if (image.width() > box.width() || image.height() > box.height()) std::abort();
    } catch (const photo::EPictureError&) {
    }
    return 0;
}
