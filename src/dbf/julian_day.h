// Dates as Julian day numbers, the form of date keys and date values in expressions.
#pragma once

#include <string>

namespace dbf {

// The value of an empty or invalid date.
constexpr double kEmptyDate = 1e100;

// Day number of year/month/day in the proleptic Gregorian calendar.
double JulianDay(int year, int month, int day);
// The day number of eight stored digits YYYYMMDD; kEmptyDate when they are no date.
double JulianDayFromStored(const char* ymd);
// The eight digits YYYYMMDD of a day number ("        " for kEmptyDate).
std::string StoredFromJulianDay(double day);

}  // namespace dbf
