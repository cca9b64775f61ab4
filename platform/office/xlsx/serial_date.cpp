/*
 * Converts between calendar dates and day counts. splitSerial rounds a worksheet serial to the
 * wanted fraction of a second, then splits it into days and clock time and maps the days to a date
 * in either date system. daysFromCivil counts days from the Unix epoch instead and knows nothing
 * of serials.
 */
#include "platform/office/xlsx/serial_date.h"

#include <chrono>
#include <cmath>

namespace office {

namespace {

namespace chrono = std::chrono;

// The days that serial 1 stands for in each system.
constexpr chrono::sys_days kFirstDay1900 = chrono::year{1900} / 1 / 1;
// Serial 0 is 1 January in this system, so serial 1 is the second.
constexpr chrono::sys_days kFirstDay1904 = chrono::year{1904} / 1 / 2;

void setDate(SerialDateTime &result, chrono::sys_days date) {
  const chrono::year_month_day civil{date};
  result.year = static_cast<int>(civil.year());
  result.month = static_cast<int>(static_cast<unsigned>(civil.month()));
  result.day = static_cast<int>(static_cast<unsigned>(civil.day()));
}

} // namespace

std::int64_t daysFromCivil(int year, int month, int day) {
  const chrono::sys_days date = chrono::year{year} / chrono::month{static_cast<unsigned>(month)} /
                                chrono::day{static_cast<unsigned>(day)};
  return date.time_since_epoch().count();
}

SerialDateTime splitSerial(double serial, bool date1904, int secondDecimals) {
  SerialDateTime result;
  // A serial out of range gives the default fields, not an error.
  if (!std::isfinite(serial) || serial < 0 || serial > 2958466)
    return result;
  const double unitsPerDay = 86400.0 * std::pow(10.0, secondDecimals);
  // Rounding comes before the split, so that it carries through all the fields: 1.999999 at whole
  // seconds becomes day 2 at 00:00:00, never a second of 60.
  const double totalUnits = std::round(serial * unitsPerDay);
  std::int64_t days = static_cast<std::int64_t>(std::floor(totalUnits / unitsPerDay));
  double units = totalUnits - static_cast<double>(days) * unitsPerDay;
  const double unitsPerSecond = std::pow(10.0, secondDecimals);
  const std::int64_t seconds = static_cast<std::int64_t>(std::floor(units / unitsPerSecond));
  const double fraction = units - static_cast<double>(seconds) * unitsPerSecond;
  // With one decimal, a fraction of 5 units becomes 500 milliseconds.
  result.millisecond = static_cast<int>(std::lround(fraction * std::pow(10.0, 3 - secondDecimals)));
  result.hour = static_cast<int>(seconds / 3600);
  result.minute = static_cast<int>(seconds / 60 % 60);
  result.second = static_cast<int>(seconds % 60);

  if (date1904) {
    // Serial 0 gives 5, as 1 January 1904 was a Friday.
    result.weekday = static_cast<int>((days + 5) % 7);
    setDate(result, kFirstDay1904 + chrono::days{days - 1});
    return result;
  }
  // Serial 1 gives Sunday although 1 January 1900 was a Monday; the extra leap day makes the
  // weekdays agree with the calendar from serial 61 on.
  result.weekday = static_cast<int>((days + 6) % 7);
  if (days == 60) { // the 29 February 1900 that Excel keeps
    result.year = 1900;
    result.month = 2;
    result.day = 29;
  } else if (days == 0) {
    result.year = 1900;
    result.month = 1;
    result.day = 0;
  } else {
    // Past the extra day one more is taken off: serial 61 is 59 days after 1 January, which is 1
    // March.
    setDate(result, kFirstDay1900 + chrono::days{days - 1 - (days > 60 ? 1 : 0)});
  }
  return result;
}

} // namespace office
