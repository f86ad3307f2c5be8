// The person's photo square reads pictures as the slide show does: upright by their Exif
// orientation, stretched over the square, and refused (skipped) under the same limits.
#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include "photo_fixture.h"
#include "picture_craft.h"
#include "sheet/draw/photo_cache.h"

namespace {

using namespace phototest;
using Result = sheet::SheetPhotoCache::Result;

TEST(SheetPhotoSquare, StandsUprightStretched) {
    TempDir dir;
    Spit(dir / "o.jpg", WithExifOrientation(EncodeJpegOf(Quarters(32, 16)), 6));
    sheet::SheetPhotoCache cache;
    QImage image;
    ASSERT_EQ(cache.Square((dir / "o.jpg").string(), {40, 40}, image), Result::Ok);
    ASSERT_EQ(image.size(), QSize(40, 40));
    // Turned a quarter clockwise: blue, red over white, green.
    const QRgb expected[] = {qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(255, 255, 255),
                             qRgb(0, 255, 0)};
    const QPoint at[] = {{10, 10}, {30, 10}, {10, 30}, {30, 30}};
    for (int i = 0; i < 4; ++i) {
        const QRgb got = image.pixel(at[i]);
        EXPECT_LT(std::abs(qRed(got) - qRed(expected[i])) +
                      std::abs(qGreen(got) - qGreen(expected[i])) +
                      std::abs(qBlue(got) - qBlue(expected[i])),
                  60)
            << i;
    }
}

TEST(SheetPhotoSquare, RefusedPicturesAreInvalid) {
    TempDir dir;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    red.save(&buffer, "PNG");
    const std::pair<std::string, std::string> cases[] = {
        {"png.jpg", png.toStdString()},
        {"groot.jpg", TruncatedHugeProgressive()},
        {"groot.bmp", BmpHeaderOnly(9000, 9000, 24, 64)},
    };
    sheet::SheetPhotoCache cache;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        Spit(dir / name, bytes);
        QImage image;
        EXPECT_EQ(cache.Square((dir / name).string(), {40, 40}, image), Result::Invalid);
    }
}

}  // namespace
