// The messages a user sees when a picture cannot be shown; each follows the file's name.
#pragma once

#include <string>

#include <QString>

namespace photo {

// These texts are UTF-8 and are meant to go through PictureMessage, which puts the file's name and
// a colon before them; hence no capital and no full stop.
inline constexpr const char* kPictureUnreadable = "het plaatje kan niet gelezen worden";
inline constexpr const char* kPictureNotJpeg = "geen JPEG-bestand";
inline constexpr const char* kPictureUnknownFormat = "geen plaatje in een bekend formaat";
inline constexpr const char* kPictureTooLarge = "het plaatje is te groot";
inline constexpr const char* kPictureTooMuchMemory = "het plaatje vraagt te veel geheugen";
inline constexpr const char* kPictureTooManyScans = "het plaatje bestaat uit te veel lagen";
inline constexpr const char* kPictureTooSlow = "het plaatje kost te veel tijd om te lezen";
inline constexpr const char* kPictureCancelled = "het lezen van het plaatje is afgebroken";
inline constexpr const char* kPictureCannotOpen = "het bestand kan niet geopend worden";
inline constexpr const char* kMetafileUnreadable = "de tekening kan niet getoond worden";
inline constexpr const char* kMetafileTooLarge = "de tekening is te groot of te ingewikkeld";

// "<file>: <what>".
inline std::string PictureMessage(const QString& file, const char* what) {
    // Both values go into one arg call, which fills the places in a single pass. With chained
    // calls a file named "a%2.jpg" would have its own "%2" replaced by the message. The result is
    // UTF-8.
    return QStringLiteral("%1: %2").arg(file, QString::fromUtf8(what)).toStdString();
}

}  // namespace photo
