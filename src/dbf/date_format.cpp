/*
 * Holds the process-wide date settings and uses them to turn stored dates into display text and
 * back. The format code is the key: SetDateFormat derives the number characters, the short date
 * format and the separator from it, and the locale functions go through that method.
 * FormatStoredDate writes the order and separator of the code, while StoredDateFromText takes only
 * the order from it and accepts other separators.
 */
#include "dbf/date_format.h"

#include <cctype>
#include <cstring>

#include "dbf/ascii_text.h"

namespace dbf {

DateSettings& EngineDates() {
    static DateSettings settings;
    return settings;
}

int DateCodeForLanguage(const std::string& language, const std::string& country) {
    if (language == "de") return 5;
    if (language == "en") return country == "US" ? 0 : 2;
    if (language == "es") return 6;
    if (language == "fr") return country == "CA" ? 7 : 4;
    if (language == "it") return 3;
    if (language == "ru") return 8;
    return 0;
}

void SetDateFormat(int code, bool century) {
    DateSettings& d = EngineDates();
    d.code = code;
    d.century = century;
    // Sets the decimal and thousands characters as a pair, so that the two never coincide here.
    if (code >= 3 && code <= 6) {
        d.decimalChar = ',';
        d.thousandsChar = '.';
    } else {
        d.decimalChar = '.';
        d.thousandsChar = code == 8 ? ' ' : ',';
    }
    const std::string year = century ? "yyyy" : "yy";
    switch (code) {
        case 0:
            d.shortDateFormat = "MM/dd/" + year;
            d.dateSeparator = '/';
            break;
        case 1:
            d.shortDateFormat = year + ".MM.dd";
            d.dateSeparator = '.';
            break;
        case 2:
            d.shortDateFormat = "dd/MM/" + year;
            d.dateSeparator = '/';
            break;
        case 3:
            d.shortDateFormat = "dd-MM-" + year;
            d.dateSeparator = '-';
            break;
        // Codes 4 to 8 share this form, and so does a code outside the known range.
        default:
            d.shortDateFormat = "dd.MM." + year;
            d.dateSeparator = '.';
            break;
    }
}

void SetDateFormatFromShortDate(const std::string& shortDateFormat, char separator) {
    std::string upper = shortDateFormat;
    // Upper-casing lets "yyyy" and "YYYY" both switch the century on.
    upper = UpperAscii(std::move(upper));
    bool century = upper.find("YYYY") != std::string::npos;
    int code = 0;
    char first = shortDateFormat.empty() ? '\0' : shortDateFormat[0];
    if (first == 'D' || first == 'd') {
        code = separator == '-' ? 3 : separator == '.' ? 5 : 2;
    } else if (first == 'Y' || first == 'y') {
        code = 1;
    }
    SetDateFormat(code, century);
}

void InitDatesFromLocale(const PlatformLocale& locale, int currentYear) {
    SetDateFormat(DateCodeForLanguage(locale.language, locale.country), false);
    EngineDates().baseYear = currentYear - 70;
    // This replaces the code and century set from the language: "dd-MM-yyyy" with '-' ends as code
    // 3 with four-digit years. It also rewrites the number characters, so the locale's decimal
    // separator has to be set after it.
    SetDateFormatFromShortDate(locale.shortDateFormat, locale.dateSeparator);
    EngineDates().decimalChar = locale.decimalSeparator;
}

int DateTextLength() { return EngineDates().century ? 10 : 8; }

void FormatStoredDate(const char* ymd, char* out) {
    const DateSettings& d = EngineDates();
    // Year digits: all four with the century switch, else the last two.
    const char* year = d.century ? ymd : ymd + 2;
    const std::size_t yearLen = d.century ? 4 : 2;
    const char* month = ymd + 4;
    const char* day = ymd + 6;
    char* p = out;
    // Copies n characters and moves the output on; no terminating zero is written, so the caller
    // goes by DateTextLength().
    auto put = [&p](const char* s, std::size_t n) {
        std::memcpy(p, s, n);
        p += n;
    };
    switch (d.code) {
        case 0:
            put(month, 2), *p++ = '/', put(day, 2), *p++ = '/', put(year, yearLen);
            break;
        case 1:
            put(year, yearLen), *p++ = '.', put(month, 2), *p++ = '.', put(day, 2);
            break;
        case 2:
            put(day, 2), *p++ = '/', put(month, 2), *p++ = '/', put(year, yearLen);
            break;
        case 3:
            put(day, 2), *p++ = '-', put(month, 2), *p++ = '-', put(year, yearLen);
            break;
        default:
            put(day, 2), *p++ = '.', put(month, 2), *p++ = '.', put(year, yearLen);
            break;
    }
}

std::string StoredDateFromText(const std::string& text) {
    const DateSettings& d = EngineDates();
    std::string digits[3];
    int part = 0;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits[part] += c;
        } else if (!digits[part].empty() && part < 2) {
            ++part;
        }
    }
    // Three non-empty groups are required, so std::stoi below has digits to read. Month and day
    // are not checked against the calendar.
    if (part != 2 || digits[2].empty()) return std::string(8, ' ');
    std::string y, m, dd;
    switch (d.code) {
        case 0:
            m = digits[0], dd = digits[1], y = digits[2];
            break;
        case 1:
            y = digits[0], m = digits[1], dd = digits[2];
            break;
        default:
            dd = digits[0], m = digits[1], y = digits[2];
            break;
    }
    if (y.size() <= 2) {
        int yy = std::stoi(y);
        // Places a two-digit year in the 100 years from baseYear. With 1954 the century is 1900:
        // 60 gives 1960, while 30 gives 1930, which lies before the window and becomes 2030.
        int century = d.baseYear / 100 * 100;
        int full = century + yy;
        if (full < d.baseYear) full += 100;
        y = std::to_string(full);
    }
    // Fills with zeros on the left and keeps the last n digits of a longer group: "7" becomes
    // "07", "012" becomes "12".
    auto pad = [](std::string s, std::size_t n) {
        if (s.size() > n) s = s.substr(s.size() - n);
        return std::string(n - s.size(), '0') + s;
    };
    return pad(y, 4) + pad(m, 2) + pad(dd, 2);
}

}  // namespace dbf
