// Pictures as the slide show reads them: fitted sizes, every listed format (EMF and WMF
// through the metafile libraries), unreadable files, frames on the background, and the
// transition command's frames.
#include "photo/picture/picture_loader.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "../cli/cli_runner.h"
#include "metafile_fixture.h"
#include "photo/format/transition_styles.h"
#include "photo_fixture.h"

namespace {

using namespace phototest;

TEST(FittedSize, KeepsProportionsBothWays) {
    struct Case {
        QSize picture, box, fitted;
    } cases[] = {
        {{6000, 4000}, {1920, 1080}, {1620, 1080}},
        {{100, 50}, {400, 400}, {400, 200}},  // small pictures are enlarged
        {{3, 4000}, {100, 100}, {1, 100}},    // never thinner than a pixel
        {{0, 10}, {100, 100}, {}},
        {{10, 10}, {0, 100}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(photo::FittedSize(c.picture, c.box), c.fitted);
}

class Pictures : public ::testing::Test {
  protected:
    QString Write(const std::string& name, const std::string& bytes) {
        Spit(dir / name, bytes);
        return QString::fromStdString((dir / name).string());
    }
    TempDir dir;
};

TEST_F(Pictures, EveryListedFormatLoadsFitted) {
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(QString::fromStdString((dir / "a.bmp").string()), "BMP"));
    ASSERT_TRUE(red.save(QString::fromStdString((dir / "a.ico").string()), "ICO"));
    struct Case {
        QString file;
        QSize fitted;
        QColor centre;
    } cases[] = {
        {QString::fromStdString((dir / "a.bmp").string()), {200, 100}, QColor(255, 0, 0)},
        {QString::fromStdString((dir / "a.ico").string()), {200, 100}, QColor(255, 0, 0)},
        {Write("a.jpg", EncodeJpeg(1200, 800)), {200, 133}, QColor()},
        {Write("a.JPEG", EncodeJpeg(30, 60)), {100, 200}, QColor()},
        {Write("a.wmf", MakeWmf(400, 200, 0x0000FF)), {200, 100}, QColor(0, 0, 255)},
        {Write("a.emf", MakeEmf(300, 150, 0x00FF00)), {200, 100}, QColor(0, 255, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QImage image;
        try {
            image = photo::LoadFitted(c.file, {200, 200});
        } catch (const photo::EPictureError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        // Metafile bounds are inclusive, so a converter may lose a pixel.
        EXPECT_NEAR(image.width(), c.fitted.width(), 1);
        EXPECT_NEAR(image.height(), c.fitted.height(), 1);
        if (c.centre.isValid()) {
            const QColor got = image.pixelColor(image.width() / 2, image.height() / 2);
            EXPECT_NEAR(got.red(), c.centre.red(), 8);
            EXPECT_NEAR(got.green(), c.centre.green(), 8);
            EXPECT_NEAR(got.blue(), c.centre.blue(), 8);
        }
    }
}

TEST_F(Pictures, UnreadableFilesAreErrorsNamingTheFile) {
    const QString files[] = {
        Write("kapot.jpg", EncodeJpeg(64, 64).substr(0, 40)),
        Write("leeg.bmp", ""),
        Write("tekst.emf", "dit is geen metafile"),
        Write("kapot.wmf", MakeWmf(100, 100, 0xFF0000).substr(0, 30)),
        QString::fromStdString((dir / "ontbreekt.jpg").string()),
    };
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        try {
            photo::LoadFitted(file, {100, 100});
            ADD_FAILURE() << "no error";
        } catch (const photo::EPictureError& e) {
            EXPECT_NE(std::string(e.what()).find(file.toStdString()), std::string::npos);
        }
    }
}

// Damage the converters would trust: a WMF claiming a record of 2 GB (an allocation of that
// size), EMF records overrunning the file or their own size, a header whose description lies
// outside it (a read past the buffer), a record nobody checked. The WMF and the records are
// refused; the description is not drawn, so that picture still draws.
TEST_F(Pictures, DamagedMetafilesAreRefusedOrDrawnWithoutReadingPastThem) {
    auto patch = [](std::string bytes, std::size_t at, uint32_t value) {
        std::string v;
        Put32(v, value);
        bytes.replace(at, 4, v);
        return bytes;
    };
    const std::string wmf = MakeWmf(100, 100, 0xFF0000);
    const std::string emf = MakeEmf(300, 150, 0x00FF00);
    // Placeable header (22 bytes), then the largest record in words at 12.
    EXPECT_THROW(photo::LoadFitted(Write("groot.wmf", patch(wmf, 22 + 12, 0x40000007)), {50, 50}),
                 photo::EPictureError);
    // The first record after the header (88 bytes) claims more bytes than the file has; or less
    // than its own fields.
    EXPECT_THROW(photo::LoadFitted(Write("lang.emf", patch(emf, 88 + 4, 4000)), {50, 50}),
                 photo::EPictureError);
    EXPECT_THROW(photo::LoadFitted(Write("kort.emf", patch(emf, 88 + 4, 12)), {50, 50}),
                 photo::EPictureError);
    // A record type the record check cannot look into (a list of texts, 97).
    EXPECT_THROW(photo::LoadFitted(Write("teksten.emf", patch(emf, 88, 97)), {50, 50}),
                 photo::EPictureError);
    // Description: 128 characters at the record's start; none, at an offset past the header.
    for (const std::string& damaged :
         {patch(patch(emf, 60, 128), 64, 0), patch(patch(emf, 60, 0), 64, 128)}) {
        const QImage image = photo::LoadFitted(Write("beschrijving.emf", damaged), {200, 200});
        EXPECT_EQ(image.pixelColor(100, 50), QColor(0, 255, 0));
    }
}

TEST(FrameOf, CentresThePictureOnTheBackground) {
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QImage frame = photo::FrameOf(picture, {8, 6});
    EXPECT_EQ(frame.format(), QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 4;
            EXPECT_EQ(frame.pixelColor(x, y), inside ? QColor(Qt::red) : photo::kPictureBackground)
                << x << "," << y;
        }
    }
    EXPECT_EQ(photo::FrameOf(QImage(), {3, 3}).pixelColor(1, 1), photo::kPictureBackground);
}

class TransitionCli : public Pictures {
  protected:
    CliResult Cli(const std::string& args) { return RunCli(args, (dir / "cli").string()); }
    QImage Frame(const QString& file) {
        return photo::FrameOf(photo::LoadFitted(file, {64, 40}), {64, 40});
    }
};

TEST_F(TransitionCli, FramesAreTheSlideShowsFrames) {
    const QString a = Write("a.jpg", EncodeJpeg(120, 80)), b = Write("b.jpg", EncodeJpeg(50, 90));
    const std::string pair = Quote(dir / "a.jpg") + " " + Quote(dir / "b.jpg");
    const std::string out = Quote(dir / "f.png");
    const QString outFile = QString::fromStdString((dir / "f.png").string());

    CliResult r = Cli("transition 5 0 " + pair + " --size 64x40 --out " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(QImage(outFile).convertToFormat(QImage::Format_RGB32), Frame(a));
    ASSERT_EQ(Cli("transition 5 100 " + pair + " --size 64x40 --out " + out).status, 0);
    EXPECT_EQ(QImage(outFile).convertToFormat(QImage::Format_RGB32), Frame(b));

    ASSERT_EQ(Cli("transition 94 50 " + pair + " --size 64x40 --out " + out).status, 0);
    QImage expected(64, 40, QImage::Format_RGB32);
    const QImage from = Frame(a), to = Frame(b);
    photo::ComposeTransition(94, 50,
                             {reinterpret_cast<const uint32_t*>(from.constBits()), 64, 40, 64},
                             {reinterpret_cast<const uint32_t*>(to.constBits()), 64, 40, 64},
                             {reinterpret_cast<uint32_t*>(expected.bits()), 64, 40, 64});
    EXPECT_EQ(QImage(outFile).convertToFormat(QImage::Format_RGB32), expected);

    // The custom frame: the new picture, with the progress written across the middle.
    ASSERT_EQ(Cli("transition 0 37 " + pair + " --size 64x40 --out " + out).status, 0);
    const QImage custom = QImage(outFile).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(custom.pixel(0, 0), to.pixel(0, 0));
    EXPECT_NE(custom, to);
}

TEST_F(TransitionCli, WrongArgumentsAndUnreadablePictures) {
    Write("a.jpg", EncodeJpeg(16, 16));
    const std::string a = Quote(dir / "a.jpg"), out = " --out " + Quote(dir / "f.png");
    struct Case {
        std::string args;
        int status;
    } cases[] = {
        {"transition 128 50 " + a + " " + a + " --size 10x10" + out, 2},
        {"transition 1 101 " + a + " " + a + " --size 10x10" + out, 2},
        {"transition 1 50 " + a + " " + a + " --size 10" + out, 2},
        {"transition 1 50 " + a + " " + a + " --size 0x10" + out, 2},
        {"transition 1 50 " + a + " --size 10x10" + out, 2},
        {"transition 1 50 " + a + " " + Quote(dir / "geen.jpg") + " --size 10x10" + out, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Cli(c.args).status, c.status);
    }
}

}  // namespace
