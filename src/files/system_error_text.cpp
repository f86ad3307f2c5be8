/*
 * Looks an error number up in a fixed table of Dutch texts and falls back to a text that holds the
 * number itself.
 */
#include "files/system_error_text.h"

#include <cerrno>

namespace files {
namespace {

struct ErrorText {
    int err;
    const char* text;
};

// Some numbers share a text, as EACCES and EPERM do, so a text does not lead back to one number; a
// caller that needs the number must keep it beside the text, as FileWriteError does. The errno
// names are used because their values differ between platforms.
constexpr ErrorText kTexts[] = {
    {ENOENT, "bestand of map bestaat niet"},
    {EACCES, "geen toestemming"},
    {EPERM, "geen toestemming"},
    {EROFS, "het bestandssysteem is alleen-lezen"},
    {ENOSPC, "de schijf is vol"},
    {EDQUOT, "het schijfquotum is op"},
    {EISDIR, "het is een map"},
    {ENOTDIR, "een deel van het pad is geen map"},
    {ENAMETOOLONG, "de naam is te lang"},
    {ELOOP, "te veel symbolische koppelingen"},
    {EIO, "invoer-/uitvoerfout"},
    {EBUSY, "het bestand is in gebruik"},
    {ETXTBSY, "het bestand is in gebruik"},
    {EMFILE, "te veel open bestanden"},
    {ENFILE, "te veel open bestanden"},
    {EEXIST, "het bestand bestaat al"},
    {EXDEV, "ander bestandssysteem"},
    {EFBIG, "het bestand is te groot"},
    {EINTR, "onderbroken"},
    {ENXIO, "apparaat niet bereikbaar"},
    {ENODEV, "apparaat niet bereikbaar"},
    {EINVAL, "ongeldige waarde"},
};

}  // namespace

std::string SystemErrorText(int err) {
    for (const ErrorText& t : kTexts) {
        if (t.err == err) return t.text;
    }
    return "systeemfout " + std::to_string(err);
}

}  // namespace files
