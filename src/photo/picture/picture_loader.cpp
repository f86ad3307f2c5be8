/*
 * Reads a picture file into an image fitted to a box, and composes such images into slide frames.
 * The loading overloads all end in the one taking a DecodeGuard, which reads the bytes and picks
 * the metafile renderer or the content-based decoder. No state is kept between calls.
 */
#include "photo/picture/picture_loader.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>

#include "photo/picture/metafile_renderer.h"
#include "photo/picture/picture_decoder.h"

namespace photo {

QSize FittedSize(QSize picture, QSize box) {
    if (picture.isEmpty() || box.isEmpty()) return {};
    QSize fitted = picture.scaled(box, Qt::KeepAspectRatio);
    // A very long picture can round to zero on one side: 4000 x 10 in 100 x 100 scales to 100 x 0,
    // raised here to 100 x 1.
    return fitted.expandedTo(QSize(1, 1));
}

QImage LoadFitted(const QString& file, QSize box) {
    return LoadFittedFile(QFile::encodeName(file).toStdString(), box);
}

QImage LoadFitted(const QString& file, QSize box, const std::function<bool()>& cancelled) {
    return LoadFittedFile(QFile::encodeName(file).toStdString(), box, DecodeGuard(cancelled));
}

QImage LoadFittedFile(const std::string& nativePath, QSize box, const std::atomic<bool>* cancel) {
    // The time budget starts here, so reading the file counts against it.
    return LoadFittedFile(nativePath, box, DecodeGuard(cancel));
}

QImage LoadFittedFile(const std::string& nativePath, QSize box, const DecodeGuard& guard) {
    // Used for messages and the extension test; the file is opened by its native bytes.
    const QString file = QFile::decodeName(QByteArray::fromStdString(nativePath));
    const QByteArray bytes = ReadPictureFile(nativePath, file);
    if (HasMetafileExtension(file)) return DrawMetafile(bytes, file, box, false, guard);
    return DecodePicture(bytes, file, box, PictureFit::Proportional, guard);
}

QImage FrameOf(const QImage& picture, QSize size, const QColor& background) {
    QImage frame(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    if (frame.isNull()) return frame;
    frame.fill(background);
    if (!picture.isNull()) {
        QPainter p(&frame);
        // A picture larger than the frame gets negative offsets and is cropped on both sides.
        p.drawImage((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2,
                    picture);
    }
    return frame;
}

void DrawCustomFrame(QPainter& painter, const QImage& picture, int progress, QSize frame) {
    painter.drawImage(0, 0, picture);
    const QString text = QStringLiteral("CUSTOM: PROGRESS = %1%").arg(progress);
    QFont font = painter.font();
    // Height 1080 gives 45 pixels; below 312 it stays 12.
    font.setPixelSize(std::max(12, frame.height() / 24));
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QFontMetrics metrics(font);
    painter.drawText((frame.width() - metrics.horizontalAdvance(text)) / 2, frame.height() / 2,
                     text);
}

}  // namespace photo
