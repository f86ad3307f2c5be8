// The engine's date handling: the date format code 0-8, the century switch, the two-digit
// year window, the number characters, and the application-wide short date format they imply.
#pragma once

#include <string>

#include "dbf/platform_locale.h"

namespace dbf {

struct DateSettings {
    int code = 0;          // 0 MM/DD/YYYY, 1 YYYY.MM.DD, 2 DD/MM/YYYY, 3 DD-MM-YYYY,
                           // 4-8 DD.MM.YYYY
    bool century = false;  // four-digit years
    int baseYear = 1950;   // first year of the 100-year window for two-digit years
    char decimalChar = '.';
    char thousandsChar = ',';
    std::string shortDateFormat = "MM/dd/yy";  // the program-wide short date format
    char dateSeparator = '/';
};

DateSettings& EngineDates();

// The code the engine derives from the user's language (German 5, US English 0, other English
// 2, Spanish 6, Canadian French 7, other French 4, Italian 3, Russian 8, all others 0).
int DateCodeForLanguage(const std::string& language, const std::string& country);

// Sets the code and switch, the number characters that follow from the code, and rewrites the
// short date format and separator.
void SetDateFormat(int code, bool century);

// The dataset unit's rule: century on when the format holds "YYYY"; code 3 for a day-first
// format with '-', 5 with '.', 2 with another separator, 1 for a year-first format, else 0.
void SetDateFormatFromShortDate(const std::string& shortDateFormat, char separator);

// The engine start-up for dates: the code from the language, the base year (this year - 70),
// then the short date format and the decimal separator of the locale.
void InitDatesFromLocale(const PlatformLocale& locale, int currentYear);

// Length of a date text in the current format: 10 with the century switch, 8 without.
int DateTextLength();

// Writes the date text for the stored digits `ymd` (8 characters, year month day) into `out`
// (DateTextLength() characters). Blanks stay blanks.
void FormatStoredDate(const char* ymd, char* out);

// The stored form YYYYMMDD of a date text in the current format, or 8 blanks when the text
// does not hold a date.
std::string StoredDateFromText(const std::string& text);

}  // namespace dbf
