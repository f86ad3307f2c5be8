#include "sheet/print/sheet_capture.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include "data/persoon.h"
#include "data/subject.h"
#include "sheet/draw/screen_build.h"
#include "sheet/draw/sheet_builder.h"
#include "ui/ansi_qt.h"
#include "ui/replacing_file_device.h"

namespace sheet {
namespace {

// The capture is measured as the screen is: 96 dots per inch.
constexpr int kDotsPerMeter = 3780;

const QString kCannotCreate = QStringLiteral("het bestand kan niet gemaakt worden");

// Why `file` could not be opened for writing, in the user's words. Qt's own texts come from the
// system in English; the folder and the file say the same in Dutch.
QString OpenFailureReason(const QString& file) {
    const QFileInfo target(file);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists()) {
        return QStringLiteral("de map %1 bestaat niet")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    }
    if (!folder.isDir()) {
        return QStringLiteral("%1 is geen map").arg(QDir::toNativeSeparators(folder.filePath()));
    }
    if (target.isDir()) return QStringLiteral("er is al een map met die naam");
    if (!folder.isWritable() || (target.exists() && !target.isWritable())) {
        return QStringLiteral("geen toestemming om daar te schrijven");
    }
    return kCannotCreate;
}

}  // namespace

QImage CaptureSheet(SheetBuilder& builder, data::TSubject& subject, int width, int height,
                    const QColor& sheetColor) {
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, kMaxCaptureHeight);
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        BuildScreenSheet(builder, &subject, p, {width, height, Qt::white},
                         ScreenBuildKind::Capture);
    }
    // What is drawn in the sheet's own colour becomes the bitmap's white, except in the strip
    // of 20 pixels along the top and left edges.
    const QRgb from = sheetColor.rgb() | 0xFF000000u;
    const QRgb to = qRgb(255, 255, 255);
    for (int y = 20; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 20; x < width; ++x) {
            if ((line[x] | 0xFF000000u) == from) line[x] = to;
        }
    }
    return image;
}

QString CaptureProposal(const data::TSubject& subject) {
    return QStringLiteral("GezinBitmap ") + QString::fromStdString(subject.RefnoTekst) +
           QLatin1Char(' ') + ui::FromAnsi(subject.Persoon->Voornaam);
}

QString PictureFilters() { return QStringLiteral("Bitmaps (*.bmp);;Jpeg (*.jpg)"); }

QString PictureFileName(const QString& chosen, PictureKind kind) {
    const QString extension =
        kind == PictureKind::Jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
    if (chosen.endsWith(extension, Qt::CaseInsensitive)) return chosen;
    return chosen + extension;
}

void SavePictureFile(const QImage& image, const QString& file, PictureKind kind) {
    std::optional<ui::ReplacingFileDevice> out;
    try {
        out.emplace(file);
    } catch (const files::FileWriteError&) {
        // The folder's own state says most; otherwise the system's reason (a full disk).
        const QString reason = OpenFailureReason(file);
        if (reason == kCannotCreate) throw;
        throw std::runtime_error(
            QStringLiteral("Kan %1 niet schrijven: %2").arg(file, reason).toStdString());
    }
    if (kind == PictureKind::Jpeg) {
        ui::WriteImage(image, *out, file, "jpeg", 100);
    } else {
        ui::WriteImage(image, *out, file, "bmp");
    }
}

}  // namespace sheet
