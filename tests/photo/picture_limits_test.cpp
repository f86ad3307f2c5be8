// Pictures that must not hurt: headers claiming too many pixels, progressive files of too many
// scans, other formats named .jpg, a decode over its time or no longer wanted; and what must
// still work: large ordinary pictures, the decoder's exact pixels, Exif orientations.
#include <atomic>
#include <chrono>

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include "photo/picture/exif_orientation.h"
#include "photo/picture/jpeg_decoder.h"
#include "photo/picture/metafile_renderer.h"
#include "photo/picture/picture_decoder.h"
#include "photo/picture/picture_loader.h"
#include "photo_fixture.h"
#include "picture_craft.h"

namespace {

using namespace phototest;

class PictureLimits : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        Spit(dir / name, bytes);
        return (dir / name).string();
    }
    // The message of the picture error loading `bytes` as `name` raises; empty when it loads.
    std::string Refusal(const std::string& name, const std::string& bytes, QSize box = {200, 200}) {
        try {
            photo::LoadFittedFile(Write(name, bytes), box);
        } catch (const photo::EPictureError& e) {
            return e.what();
        }
        return {};
    }
    TempDir dir;
};

// A valid grey progressive picture of 127 scans: DC, then every AC coefficient on its own, first
// its high bits, then its last bit.
std::string ManyScanProgressive() {
    std::vector<jpeg_scan_info> scans{{1, {0}, 0, 0, 0, 0}};
    for (int k = 1; k <= 63; ++k) scans.push_back({1, {0}, k, k, 0, 1});
    for (int k = 1; k <= 63; ++k) scans.push_back({1, {0}, k, k, 1, 0});
    JpegOptions options = Gray();
    options.scans = scans;
    return EncodeJpegOf(Quarters(64, 64), options);
}

// A progressive picture whose last scan is repeated 2000 times.
std::string RepeatedScans() {
    const std::string jpeg = EncodeJpegOf(Quarters(64, 64), Gray(true));
    const std::size_t last = MarkersOf(jpeg, 0xDA).back();
    const std::string scan = jpeg.substr(last, jpeg.size() - 2 - last);
    std::string bomb = jpeg.substr(0, last);
    for (int i = 0; i < 2000; ++i) bomb += scan;
    return bomb + "\xFF\xD9";
}

TEST_F(PictureLimits, PictureBombsAreRefusedBeforeTheyCost) {
    struct Case {
        std::string name, bytes, message;
    } cases[] = {
        // 1/8 of it would fit the pixel budget; the coefficients of all its scans would not fit
        // libjpeg's memory.
        {"groot.jpg", TruncatedHugeProgressive(), "te veel geheugen"},
        {"lagen.jpg", ManyScanProgressive(), "te veel lagen"},
        {"herhaald.jpg", RepeatedScans(), "te veel lagen"},
        {"groot24.bmp", BmpHeaderOnly(9000, 9000, 24, 64), "te groot"},
        {"groot1.bmp", BmpHeaderOnly(30000, 30000, 1, 64), "te groot"},
        {"hoog.bmp", BmpHeaderOnly(16, -20000000, 24, 64), "te groot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = Refusal(c.name, c.bytes);
        EXPECT_NE(message.find(c.name), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST_F(PictureLimits, OnlyTheProgramsFormatsAreRead) {
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png, ppm;
    {
        QBuffer b(&png);
        red.save(&b, "PNG");
        QBuffer p(&ppm);
        red.save(&p, "PPM");
    }
    const std::string gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00\x00"
        "\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
        35);
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
        "<rect width='8' height='8' fill='red'/></svg>";
    struct Case {
        std::string name, bytes, message;
    } cases[] = {
        {"png.jpg", png.toStdString(), "geen JPEG-bestand"},
        {"gif.JPG", gif, "geen JPEG-bestand"},
        {"ppm.jpeg", ppm.toStdString(), "geen JPEG-bestand"},
        {"svg.jpg", svg, "geen JPEG-bestand"},
        {"png.bmp", png.toStdString(), "geen plaatje in een bekend formaat"},
        {"svg.ico", svg, "geen plaatje in een bekend formaat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = Refusal(c.name, c.bytes);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// 6000 x 6000 at 24 bits is 108 MB of pixels (144 MB as RGB32): within the budget. The file holds
// the header and the first rows; the rest of the picture stays as the reader leaves it.
TEST_F(PictureLimits, LargeOrdinaryPicturesLoad) {
    const std::string bmp = BmpHeaderOnly(6000, 6000, 24, 6000 * 3 * 4);
    EXPECT_EQ(Refusal("scan.bmp", bmp), "");
    const QImage image = photo::LoadFittedFile(Write("scan.bmp", bmp), {300, 300});
    EXPECT_EQ(image.size(), QSize(300, 300));
}

// A baseline picture larger than the pixel budget (a stitched panorama of 16000 x 12000) is
// decoded at a reduced scale, in the decoder, and shown fitted. The file holds the header and the
// first rows only.
TEST_F(PictureLimits, PanoramasPastTheBudgetAreDecodedSmaller) {
    std::string jpeg = EncodeJpegOf(Quarters(16, 16), Gray());
    const std::size_t sof = MarkersOf(jpeg, 0xC0).at(0);
    PutBig16(jpeg, sof + 5, 12000);
    PutBig16(jpeg, sof + 7, 16000);
    struct Case {
        QSize box, shown;
    } cases[] = {
        {{200, 200}, {200, 150}},
        {{1920, 1080}, {1440, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.width());
        const QByteArray bytes = QByteArray::fromStdString(jpeg);
        QImage got;
        EXPECT_NO_THROW(got = photo::DecodePicture(bytes, "panorama.jpg", c.box,
                                                   photo::PictureFit::Proportional,
                                                   photo::DecodeGuard()));
        EXPECT_EQ(got.size(), c.shown);
    }
    EXPECT_EQ(Refusal("panorama.jpg", jpeg, {1920, 1080}), "");
    // Asked for at full size, it comes at the largest of the decoder's scales that fits.
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
    EXPECT_EQ(photo::DecodeJpeg(
                  data, jpeg.size(), [](QSize full) { return full; }, photo::DecodeGuard(),
                  "panorama.jpg")
                  .size(),
              QSize(8000, 6000));
}

// The decoder's scale: the smallest that covers the size wanted, or falls short of it by less
// than a tenth (the rest is a slight enlargement, far cheaper than the next scale's decode).
TEST_F(PictureLimits, TheDecodersScaleCoversTheWantedSizeWithinATenth) {
    const std::string jpeg = EncodeJpegOf(Quarters(600, 400));
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
    struct Case {
        QSize wanted, decoded;
    } cases[] = {
        {{162, 108}, {150, 100}},  // 1/4 falls short by 7.4%
        {{170, 110}, {225, 150}},  // by 12%: 3/8
        {{150, 100}, {150, 100}}, {{600, 400}, {600, 400}}, {{4000, 4000}, {600, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wanted.width() << "x" << c.wanted.height());
        const QImage got = photo::DecodeJpeg(
            data, jpeg.size(), [&](QSize) { return c.wanted; }, photo::DecodeGuard(), "a.jpg");
        EXPECT_EQ(got.size(), c.decoded);
    }
}

// The decoder's pixels are libjpeg-turbo's, as djpeg writes them, at full size and at the
// decoder's own reduced scales.
TEST_F(PictureLimits, PixelsAreTheDecodersOwn) {
    struct Case {
        std::string name;
        JpegOptions options;
        QSize box;
        std::string djpegScale;
    } cases[] = {
        {"vol.jpg", JpegOptions(), {160, 96}, "1/1"},
        {"half.jpg", Progressive(), {80, 48}, "1/2"},
        {"achtste.jpg", JpegOptions(), {20, 12}, "1/8"},
        {"grijs.jpg", Gray(), {160, 96}, "1/1"},
    };
    QImage picture(160, 96, QImage::Format_RGB32);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 160; ++x)
            picture.setPixel(x, y, qRgb(x * 3 % 256, y * 5 % 256, (x ^ y) & 0xFF));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write(c.name, EncodeJpegOf(picture, c.options));
        const std::string ppm =
            Shell("djpeg -dct int -scale " + c.djpegScale + " -pnm " + Quote(file));
        QImage expected;
        ASSERT_TRUE(expected.loadFromData(QByteArray::fromStdString(ppm)));
        const QImage got = photo::LoadFittedFile(file, c.box);
        EXPECT_EQ(got.convertToFormat(QImage::Format_RGB32),
                  expected.convertToFormat(QImage::Format_RGB32));
    }
}

// The quarters of Quarters(32, 16) as shown for each orientation: top left, top right, bottom
// left, bottom right.
TEST_F(PictureLimits, ExifOrientationStandsThePictureUpright) {
    const QRgb R = qRgb(255, 0, 0), G = qRgb(0, 255, 0), B = qRgb(0, 0, 255),
               W = qRgb(255, 255, 255);
    struct Case {
        int orientation;
        QRgb tl, tr, bl, br;
    } cases[] = {
        {1, R, G, B, W}, {2, G, R, W, B}, {3, W, B, G, R}, {4, B, W, R, G},
        {5, R, B, G, W}, {6, B, R, W, G}, {7, W, G, B, R}, {8, G, W, R, B},
    };
    const std::string jpeg = EncodeJpegOf(Quarters(32, 16));
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
               std::abs(qBlue(a) - qBlue(b)) < 40;
    };
    for (const Case& c : cases) {
        for (const bool big : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.orientation << (big ? " MM" : " II"));
            const std::string file = Write("o.jpg", WithExifOrientation(jpeg, c.orientation, big));
            const QImage got = photo::LoadFittedFile(file, {64, 64});
            const bool turned = c.orientation >= 5;
            ASSERT_EQ(got.size(), turned ? QSize(32, 64) : QSize(64, 32));
            const int w = got.width(), h = got.height();
            EXPECT_TRUE(near(got.pixel(w / 4, h / 4), c.tl));
            EXPECT_TRUE(near(got.pixel(3 * w / 4, h / 4), c.tr));
            EXPECT_TRUE(near(got.pixel(w / 4, 3 * h / 4), c.bl));
            EXPECT_TRUE(near(got.pixel(3 * w / 4, 3 * h / 4), c.br));
        }
    }
}

// Damaged Exif segments read as upright; nothing past the bytes is read (the sanitizer watches).
TEST(ExifOrientation, DamagedSegmentsReadAsUpright) {
    const std::string jpeg = EncodeJpegOf(Quarters(8, 8));
    const std::string six = WithExifOrientation(jpeg, 6);
    // The Exif segment: FF E1 at 2, its length at 4, "Exif\0\0" at 6, the TIFF header at 12.
    auto patch = [](std::string s, std::size_t at, const std::string& bytes) {
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    auto patched = [&](std::size_t at, const std::string& bytes) { return patch(six, at, bytes); };
    struct Case {
        const char* what;
        std::string bytes;
        int orientation;
    } cases[] = {
        {"valid", six, 6},
        {"no Exif", jpeg, 1},
        {"value 9", WithExifOrientation(jpeg, 9), 1},
        {"value 0", WithExifOrientation(jpeg, 0), 1},
        {"byte order unknown", patched(12, "XX"), 1},
        {"not 42", patched(14, std::string("\0\x2B", 2)), 1},
        {"directory past the end", patched(16, std::string("\0\0\xFF\xF0", 4)), 1},
        {"directory offset huge", patched(16, "\xFF\xFF\xFF\xFF"), 1},
        {"entry count past the end", patch(patched(20, "\xFF\xFF"), 34, "\x01\x13"), 1},
        {"entries past the end, orientation first", patched(20, "\xFF\xFF"), 6},
        {"orientation as a LONG", patched(36, std::string("\0\x04", 2)), 1},
        {"orientation twice counted", patched(38, std::string("\0\0\0\x02", 4)), 1},
        {"segment longer than the file", patched(4, "\xFF\xFF"), 1},
        {"segment length 1", patched(4, std::string("\0\x01", 2)), 1},
        {"cut in the segment", six.substr(0, 30), 1},
        {"cut in the header", six.substr(0, 3), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of exactly the bytes, so that a read past them is seen.
        const std::vector<unsigned char> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(photo::ExifOrientation(bytes.data(), bytes.size()), c.orientation);
    }
}

// The decode asks the guard as it goes: a clock that runs a second a call overruns the budget of
// a few seconds; a cancel flag set during the decode stops it as cancelled.
TEST_F(PictureLimits, DecodeStopsOnTheGuardsWord) {
    const QByteArray jpeg =
        QByteArray::fromStdString(EncodeJpegOf(Quarters(256, 256), Progressive()));
    using Clock = std::chrono::steady_clock;
    Clock::time_point now{};
    int calls = 0;
    const photo::DecodeGuard slow(nullptr, std::chrono::seconds(3), [&] {
        ++calls;
        return now += std::chrono::seconds(1);
    });
    try {
        photo::DecodePicture(jpeg, "traag.jpg", {100, 100}, photo::PictureFit::Proportional, slow);
        ADD_FAILURE() << "no error";
    } catch (const photo::EPictureCancelled&) {
        ADD_FAILURE() << "taken for cancelled";
    } catch (const photo::EPictureError& e) {
        EXPECT_NE(std::string(e.what()).find("te veel tijd"), std::string::npos) << e.what();
    }
    EXPECT_LE(calls, 6);

    std::atomic<bool> cancel{false};
    calls = 0;
    const photo::DecodeGuard cancelled(&cancel, std::chrono::hours(1), [&] {
        if (++calls == 5) cancel = true;
        return Clock::time_point{};
    });
    EXPECT_THROW(photo::DecodePicture(jpeg, "weg.jpg", {100, 100}, photo::PictureFit::Proportional,
                                      cancelled),
                 photo::EPictureCancelled);
    EXPECT_LE(calls, 6);

    // Cancelled before it starts; and the same picture with time enough loads.
    EXPECT_THROW(photo::LoadFittedFile(Write("a.jpg", jpeg.toStdString()), {100, 100}, &cancel),
                 photo::EPictureCancelled);
    cancel = false;
    EXPECT_EQ(photo::LoadFittedFile(Write("a.jpg", jpeg.toStdString()), {100, 100}, &cancel).size(),
              QSize(100, 100));
}

// Metafiles whose conversion or drawing would take gigabytes or minutes are refused: by the
// converter (records, points copied into saved states) or before the drawing (the SVG's
// elements). The same kinds of records in ordinary numbers still draw.
TEST_F(PictureLimits, MetafileBombsAreRefused) {
    struct Case {
        std::string name, bytes;
        bool converted, drawn;
    } cases[] = {
        {"bewaard.emf", EmfClipSavesRectangles(8000, 200, 1), false, false},
        {"rechthoeken.emf", EmfClipSavesRectangles(0, 0, 25000), false, false},
        {"tekening.emf", EmfClipSavesRectangles(0, 0, 12000), true, false},
        {"rechthoeken.wmf", WmfRectangles(25000), false, false},
        {"tekening.wmf", WmfRectangles(12000), true, false},
        {"gewoon.emf", EmfClipSavesRectangles(0, 500, 2000), true, true},
        {"kort.emf", EmfClipSavesRectangles(200, 100, 10), true, false},
        {"gewoon.wmf", WmfRectangles(2000), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = QByteArray::fromStdString(c.bytes);
        const bool emf = c.name.ends_with(".emf");
        EXPECT_EQ(!(emf ? photo::EmfToSvg(bytes) : photo::WmfToSvg(bytes)).isEmpty(), c.converted);
        const std::string message = Refusal(c.name, c.bytes);
        if (c.drawn) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_NE(message.find("de tekening kan niet getoond worden"), std::string::npos)
                << message;
        }
    }
}

}  // namespace
