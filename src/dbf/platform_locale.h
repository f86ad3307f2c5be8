// The process locale as the engine needs it: language, country, short date format and
// decimal separator.
#pragma once

#include <string>

namespace dbf {

struct PlatformLocale {
    std::string language;         // "nl", "en", ... ("" for the C locale)
    std::string country;          // "NL", "US", ... (may be "")
    std::string shortDateFormat;  // pattern with d, M, y ("dd-MM-yyyy")
    char dateSeparator = '/';
    char decimalSeparator = '.';
};

// The locale named by LC_ALL, else LC_TIME, else LANG. Its short date format and decimal
// separator come from the C library when that locale is installed, otherwise from a built-in
// table of the common European and American locales; the C locale gives "MM/dd/yy" and '.'.
PlatformLocale ProcessLocale();

// The same for a locale name such as "nl_NL.UTF-8".
PlatformLocale LocaleFromName(const std::string& name);

}  // namespace dbf
