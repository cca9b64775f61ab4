#include "platform/office/xlsx/serial_date.h"

#include <cmath>

namespace office {

std::int64_t daysFromCivil(int year, int month, int day) {
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(std::int64_t days, int &year, int &month, int &day) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

SerialDateTime splitSerial(double serial, bool date1904, int secondDecimals) {
  SerialDateTime result;
  if (!std::isfinite(serial) || serial < 0 || serial > 2958466)
    return result;
  const double unitsPerDay = 86400.0 * std::pow(10.0, secondDecimals);
  const double totalUnits = std::round(serial * unitsPerDay);
  std::int64_t days = static_cast<std::int64_t>(std::floor(totalUnits / unitsPerDay));
  double units = totalUnits - static_cast<double>(days) * unitsPerDay;
  const double unitsPerSecond = std::pow(10.0, secondDecimals);
  const std::int64_t seconds = static_cast<std::int64_t>(std::floor(units / unitsPerSecond));
  const double fraction = units - static_cast<double>(seconds) * unitsPerSecond;
  result.millisecond = static_cast<int>(std::lround(fraction * std::pow(10.0, 3 - secondDecimals)));
  result.hour = static_cast<int>(seconds / 3600);
  result.minute = static_cast<int>(seconds / 60 % 60);
  result.second = static_cast<int>(seconds % 60);

  if (date1904) {
    result.weekday = static_cast<int>((days + 5) % 7);
    civilFromDays(daysFromCivil(1904, 1, 1) + days, result.year, result.month, result.day);
    return result;
  }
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
    civilFromDays(daysFromCivil(1899, 12, 31) + days - (days > 60 ? 1 : 0), result.year,
                  result.month, result.day);
  }
  return result;
}

} // namespace office
