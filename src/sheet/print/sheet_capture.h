// The sheet captured as a picture ("Maak Scherm afdruk"): the sheet built again onto a white
// bitmap, the proposed file name, the extension rule and the BMP or JPEG file.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace data {
class TSubject;
}

namespace sheet {

class SheetBuilder;

// A capture taller than this is cut: a picture must stay within what an image can hold.
constexpr int kMaxCaptureHeight = 32000;

// Builds `subject`'s sheet with the builder's metrics as they stand (those of the last screen
// build) onto a white bitmap `width` x `height`, then replaces every pixel of `sheetColor` in
// the area from (20, 20) to (width, height) by white. Errors of the tables propagate.
QImage CaptureSheet(SheetBuilder& builder, data::TSubject& subject, int width, int height,
                    const QColor& sheetColor);

// "GezinBitmap " + the subject's number text + " " + its first names.
QString CaptureProposal(const data::TSubject& subject);

// The save dialog's filters, in order; the index (from 1) is the picture's kind.
enum class PictureKind { Bmp = 1, Jpeg = 2 };
QString PictureFilters();

// The file a chosen name is saved as: the kind's extension appended unless the name already
// ends in it (letter case aside), so "x" and "x.jpg" both give "x.jpg" for a JPEG.
QString PictureFileName(const QString& chosen, PictureKind kind);

// Writes `image` as BMP, or as JPEG at quality 100, through a temporary file that replaces
// `file` only when complete. Throws std::runtime_error with a Dutch message ("Kan FILE niet
// schrijven: " and the reason) when the file cannot be written.
void SavePictureFile(const QImage& image, const QString& file, PictureKind kind);

}  // namespace sheet
