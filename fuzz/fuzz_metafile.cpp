// Renders arbitrary bytes as a Windows metafile, as the slide show and the sheet's person photos
// do: the first byte chooses the size of the picture (stretched or fitted), the rest is the
// file. Whatever the converters make of damaged bytes must render or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QGuiApplication>

#include "photo/picture/metafile_renderer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Text in a metafile needs the font database, which needs the application object.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_metafile";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    const int side = 1 + (data[0] & 0x3F);
    const QImage image =
        photo::RenderMetafileBytes(bytes, QSize(side, side / 2 + 1), (data[0] & 0x80) != 0);
    if (!image.isNull() && image.width() > side) std::abort();
    return 0;
}
