#pragma once

#include <cstdint>

namespace office {

// A worksheet date serial split into its calendar and clock parts.
struct SerialDateTime {
  int year = 1900;
  int month = 1;
  int day = 0;
  int weekday = 0; // 0 Sunday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// Serials count days from 1900-01-00 (with Excel's 29 February 1900) or, in the 1904 system,
// from 1904-01-01; the time is rounded to secondDecimals places of a second.
SerialDateTime splitSerial(double serial, bool date1904, int secondDecimals);

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar (month 1 to 12, day 1 to
// 31; a day past the month's end runs on into the next).
std::int64_t daysFromCivil(int year, int month, int day);

} // namespace office
