/*
 * Works out the short date pattern, date separator and decimal separator for a locale name, which
 * comes from the caller or from the environment. The C library's locale data is asked first, a
 * built-in table answers when the library cannot load the name, and fixed defaults remain when
 * neither knows it. The process's own locale is not changed.
 */
#include "dbf/platform_locale.h"

#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace dbf {
namespace {

// Fallback data, searched from the top with the first match winning, so a row for one country must
// stand before its language's "" row: nl_BE gets d/MM/yyyy, any other nl dd-MM-yyyy.
struct KnownLocale {
    const char* language;
    const char* country;  // "" matches any country of the language
    const char* shortDate;
    char decimal;
};

// Short date formats as the common desktop locale data gives them.
constexpr KnownLocale kKnown[] = {
    {"nl", "BE", "d/MM/yyyy", ','},  {"nl", "", "dd-MM-yyyy", ','}, {"en", "US", "M/d/yy", '.'},
    {"en", "CA", "yyyy-MM-dd", '.'}, {"en", "", "dd/MM/yyyy", '.'}, {"de", "", "dd.MM.yy", ','},
    {"fr", "CA", "yyyy-MM-dd", ','}, {"fr", "", "dd/MM/yyyy", ','}, {"it", "", "dd/MM/yy", ','},
    {"es", "", "d/M/yy", ','},       {"ru", "", "dd.MM.yyyy", ','}, {"pt", "", "dd/MM/yyyy", ','},
    {"da", "", "dd.MM.yyyy", ','},   {"sv", "", "yyyy-MM-dd", ','}, {"nb", "", "dd.MM.yyyy", ','},
    {"fi", "", "d.M.yyyy", ','},     {"pl", "", "dd.MM.yyyy", ','},
};

// strftime's %d %m %y %Y %e into the d/M/y pattern letters.
std::string PatternFromStrftime(const char* fmt) {
    std::string out;
    for (const char* p = fmt; *p != '\0'; ++p) {
        // Literal characters, and a lone % at the end, are copied as they are; %d.%m.%Y becomes
        // dd.MM.yyyy.
        if (*p != '%' || p[1] == '\0') {
            out += *p;
            continue;
        }
        ++p;
        switch (*p) {
            case 'd':
                out += "dd";
                break;
            case 'e':
                out += "d";
                break;
            case 'm':
                out += "MM";
                break;
            case 'y':
                out += "yy";
                break;
            case 'Y':
                out += "yyyy";
                break;
            case 'D':
                out += "MM/dd/yy";
                break;
            case 'F':
                out += "yyyy-MM-dd";
                break;
            // Other conversions add nothing to the pattern.
            default:
                break;
        }
    }
    return out;
}

// The first character that is not a pattern letter, so yyyy-MM-dd gives '-'; a pattern of letters
// alone gives '/'.
char SeparatorOf(const std::string& pattern) {
    for (char c : pattern) {
        if (c != 'd' && c != 'M' && c != 'y') return c;
    }
    return '/';
}

}  // namespace

PlatformLocale LocaleFromName(const std::string& name) {
    PlatformLocale loc;
    // Encoding and modifier are cut off: de_DE.UTF-8 leaves de and DE. C and POSIX leave the
    // language empty, which skips both lookups below and keeps the defaults.
    std::string base = name.substr(0, name.find_first_of(".@"));
    if (base != "C" && base != "POSIX" && !base.empty()) {
        std::size_t us = base.find('_');
        loc.language = base.substr(0, us);
        if (us != std::string::npos) loc.country = base.substr(us + 1);
    }
    loc.shortDateFormat = "MM/dd/yy";
    loc.decimalSeparator = '.';

    bool fromLibrary = false;
    if (!loc.language.empty()) {
        if (locale_t l = newlocale(LC_TIME_MASK | LC_NUMERIC_MASK, name.c_str(), nullptr)) {
            // The strings belong to the locale object, so they are copied before freelocale.
            loc.shortDateFormat = PatternFromStrftime(nl_langinfo_l(D_FMT, l));
            const char* radix = nl_langinfo_l(RADIXCHAR, l);
            if (radix != nullptr && radix[0] != '\0') loc.decimalSeparator = radix[0];
            freelocale(l);
            fromLibrary = true;
        }
    }
    if (!fromLibrary && !loc.language.empty()) {
        for (const KnownLocale& k : kKnown) {
            if (loc.language == k.language && (k.country[0] == '\0' || loc.country == k.country)) {
                loc.shortDateFormat = k.shortDate;
                loc.decimalSeparator = k.decimal;
                break;
            }
        }
    }
    // Taken last, since either lookup may have replaced the pattern.
    loc.dateSeparator = SeparatorOf(loc.shortDateFormat);
    return loc;
}

PlatformLocale ProcessLocale() {
    // The first variable that is set and not empty decides alone, LC_ALL overriding the others.
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(var);
        if (value != nullptr && value[0] != '\0') return LocaleFromName(value);
    }
    return LocaleFromName("C");
}

}  // namespace dbf
