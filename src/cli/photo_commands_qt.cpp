// The transition command: the part of the picture commands that needs Qt Gui.
#include <optional>
#include <stdexcept>

#include <QImage>
#include <QPainter>
#include <QString>

#include "cli/output.h"
#include "cli/photo_commands.h"
#include "cli/qt_app.h"
#include "dbf/termination_signals.h"
#include "photo/format/transition_styles.h"
#include "photo/picture/picture_loader.h"
#include "ui/replacing_file_device.h"

namespace cli {
namespace {

// Both bounds are included: with 0 and 100, "100" is accepted, while "101" and "12px" give
// nullopt, which the caller answers with the usage.
std::optional<int> Number(const std::string& text, int lo, int hi) {
    bool ok = false;
    const int n = QString::fromStdString(text).toInt(&ok);
    if (!ok || n < lo || n > hi) return std::nullopt;
    return n;
}

// A view on the image's own pixels, not a copy, so the image must outlive it. The last field is
// the row step in pixels of four bytes, which holds only for 32-bit formats: 3200 bytes per line
// give 800.
photo::ConstFrame ConstView(const QImage& image) {
    return {reinterpret_cast<const uint32_t*>(image.constBits()), image.width(), image.height(),
            static_cast<int>(image.bytesPerLine() / 4)};
}

}  // namespace

// Options may stand anywhere between the four positional arguments, whose own order is fixed; a
// repeated option keeps its last value. Everything is checked before a picture is loaded.
int TransitionCommand(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    std::string sizeText, out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--size" && i + 1 < args.size()) {
            sizeText = args[++i];
        } else if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else {
            positional.push_back(args[i]);
        }
    }
    // "800x600" splits into 800 and 600. Without --size the text is empty and no x is found;
    // "800x" leaves an empty height, which Number refuses.
    const std::size_t x = sizeText.find('x');
    if (positional.size() != 4 || out.empty() || x == std::string::npos) return PhotoUsage();
    const auto style = Number(positional[0], 0, photo::kTransitionStyles - 1);
    const auto progress = Number(positional[1], 0, 100);
    const auto width = Number(sizeText.substr(0, x), 1, 16384);
    const auto height = Number(sizeText.substr(x + 1), 1, 16384);
    if (!style || !progress || !width || !height) return PhotoUsage();

    // Comes after the checks, so wrong arguments are answered without a Qt application.
    EnsureGuiApplication();
    const QSize size(*width, *height);
    // A metafile can take seconds to draw: a termination signal stops it (the picture error
    // then ends the command for the signal).
    const auto signalled = [] { return dbf::PendingTerminationSignal() != 0; };
    const QImage from = photo::FrameOf(
        photo::LoadFitted(QString::fromStdString(positional[2]), size, signalled), size);
    const QImage to = photo::FrameOf(
        photo::LoadFitted(QString::fromStdString(positional[3]), size, signalled), size);
    QImage frame(size, QImage::Format_RGB32);
    // QImage reports a failed allocation as a null image, so this test must come before the pixels
    // are used.
    if (frame.isNull() || from.isNull() || to.isNull()) {
        throw std::runtime_error("niet genoeg geheugen voor een beeld van " + sizeText);
    }
    // The custom style is painted over a filled background from `to` alone; the other styles are
    // composed from both pictures, straight into the frame's pixels.
    if (*style == photo::kCustomStyle) {
        frame.fill(photo::kPictureBackground);
        QPainter painter(&frame);
        photo::DrawCustomFrame(painter, to, *progress, size);
    } else {
        photo::ComposeTransition(*style, *progress, ConstView(from), ConstView(to),
                                 {reinterpret_cast<uint32_t*>(frame.bits()), frame.width(),
                                  frame.height(), static_cast<int>(frame.bytesPerLine() / 4)});
    }
    const QString file = QString::fromStdString(out);
    // The callback ends the program when a termination signal is pending. The format passed on is
    // png, whatever ending the --out name has.
    ui::ReplacingFileDevice device(file, [] { CheckTermination(); });
    ui::WriteImage(frame, device, file, "png");
    return 0;
}

}  // namespace cli
