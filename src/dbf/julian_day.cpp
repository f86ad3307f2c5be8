/*
 * Converts between calendar dates, stored digits and day numbers by counting days from the start
 * of year 1, with blanks and kEmptyDate standing for no date.
 */
#include "dbf/julian_day.h"

#include <cmath>
#include <cstdio>

namespace dbf {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

double JulianDay(int year, int month, int day) {
    // The month is tested before DaysInMonth uses it as an array index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month)) {
        return kEmptyDate;
    }
    int dayOfYear = day;
    for (int m = 1; m < month; ++m) dayOfYear += DaysInMonth(year, m);
    // Whole earlier years give 365 days each plus their leap days. For 1 January 2000, 1 + 729635
    // + 499 - 19 + 4 + 1721425 = 2451545.
    const long y = year - 1;
    return static_cast<double>(dayOfYear + 365 * y + y / 4 - y / 100 + y / 400 + 1721425);
}

double JulianDayFromStored(const char* ymd) {
    int v[8];
    for (int i = 0; i < 8; ++i) {
        if (ymd[i] < '0' || ymd[i] > '9') return kEmptyDate;
        v[i] = ymd[i] - '0';
    }
    return JulianDay(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5],
                     v[6] * 10 + v[7]);
}

std::string StoredFromJulianDay(double day) {
    // Written as a negation so that NaN also gives blanks, like kEmptyDate.
    if (!(day > 1721425 && day < 1721426 + 3652059.0)) return std::string(8, ' ');
    long n = static_cast<long>(std::floor(day)) - 1721425;  // days since 31 Dec of year 0
    // Only an estimate, which the loops correct: 2451545 gives n = 730120 and first 1999, then
    // 2000.
    int year = static_cast<int>((n - 1) / 365.2425) + 1;
    auto startOf = [](int y) {
        const long p = y - 1;
        return 365 * p + p / 4 - p / 100 + p / 400;
    };
    while (startOf(year + 1) < n) ++year;
    while (startOf(year) >= n) --year;
    int rest = static_cast<int>(n - startOf(year));
    int month = 1;
    while (month < 12 && rest > DaysInMonth(year, month)) rest -= DaysInMonth(year, month++);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", year, month, rest);
    return buf;
}

}  // namespace dbf
