/*
 * Loads a picture file through QImageReader at its shown size and composes frames from loaded
 * pictures. LoadFitted hands metafiles to RenderMetafile by extension; for the rest it computes
 * the target from the header's size, lets the decoder scale where it can, and corrects the size
 * afterwards if needed.
 */
#include "photo/picture_loader.h"

#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>

#include "photo/metafile_renderer.h"

namespace photo {

QSize FittedSize(QSize picture, QSize box) {
    if (picture.isEmpty() || box.isEmpty()) return {};
    QSize fitted = picture.scaled(box, Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

QImage LoadFitted(const QString& file, QSize box) {
    if (HasMetafileExtension(file)) return RenderMetafile(file, box);
    QImageReader reader(file);
    // Invalid when the format does not tell its size; `target` is then invalid too and the picture
    // is read at full size.
    const QSize native = reader.size();
    const QSize target = FittedSize(native, box);
    // JPEG: libjpeg-turbo decodes straight to a reduced scale, far quicker than a full decode.
    if (target.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        throw EPictureError(QStringLiteral("%1: %2").arg(file, reader.errorString()).toStdString());
    }
    // Computed again from what was really decoded. A decoder that met the target gives the same
    // size (1000 x 333 in 100 x 100 became 100 x 33, which fits as 100 x 33), so nothing is scaled
    // twice.
    const QSize fitted = FittedSize(image.size(), box);
    if (fitted.isValid() && image.size() != fitted) {
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QImage FrameOf(const QImage& picture, QSize size, const QColor& background) {
    QImage frame(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    // A zero or negative side ends here, before a painter is opened on a null image.
    if (frame.isNull()) return frame;
    frame.fill(background);
    if (!picture.isNull()) {
        QPainter p(&frame);
        p.drawImage((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2,
                    picture);
    }
    return frame;
}

void DrawCustomFrame(QPainter& painter, const QImage& picture, int progress, QSize frame) {
    painter.drawImage(0, 0, picture);
    const QString text = QStringLiteral("CUSTOM: PROGRESS = %1%").arg(progress);
    QFont font = painter.font();
    // A 1080 high frame gives 45 pixels; below 312 the minimum of 12 holds. The painter keeps this
    // font and the white pen afterwards.
    font.setPixelSize(std::max(12, frame.height() / 24));
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QFontMetrics metrics(font);
    painter.drawText((frame.width() - metrics.horizontalAdvance(text)) / 2, frame.height() / 2,
                     text);
}

}  // namespace photo
