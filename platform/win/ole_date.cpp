/*
 * Converts between OLE dates, calendar parts, time_t and text. An OLE date counts days from 30
 * December 1899 and holds the time of day in its fraction. oleDateFromParts and partsFromOleDate
 * do the arithmetic and the range checks, and the other conversions go through them. The text
 * format is fixed as month/day/year with a 12-hour clock, since the locale and flags are not read.
 */
#include "platform/win/ole_date.h"

#include "platform/win/text.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace win {
namespace {

namespace chrono = std::chrono;

constexpr long long kSecondsPerDay = 86400;
// Both excluded: 31 December 99 and 1 January 10000; every time of 1 January 100 lies between
// -657434 and -657435.
constexpr double kMinimumDate = -657435.0;
constexpr double kMaximumDate = 2958466.0;

const chrono::sys_days kZeroDay = chrono::year{1899} / 12 / 30;

// The length limit also keeps toNumber, which checks nothing itself, from overflowing.
bool isDigits(std::string_view text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits)
    return false;
  for (char c : text)
    if (c < '0' || c > '9')
      return false;
  return true;
}

int toNumber(std::string_view digits) {
  int value = 0;
  for (char c : digits)
    value = value * 10 + (c - '0');
  return value;
}

// Keeps empty parts: "1//2" gives "1", "" and "2", and isDigits later refuses the empty one.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end == text.npos ? text.npos : end - start));
    if (end == text.npos)
      return parts;
    start = end + 1;
  }
}

bool readDate(std::string_view field, DateTimeParts &parts) {
  char separator = 0;
  // Two different separators in one field turn it into '?', so "1/2-2024" is refused.
  for (char c : {'/', '-', '.'})
    if (field.find(c) != field.npos)
      separator = separator ? '?' : c;
  if (!separator || separator == '?')
    return false;
  const auto numbers = splitAt(field, separator);
  if (numbers.size() != 3)
    return false;
  // Month first by default; four characters in front mean year first, so "2024-03-05" and
  // "3/5/2024" are both 5 March.
  std::string_view year = numbers[2], month = numbers[0], day = numbers[1];
  if (numbers[0].size() == 4)
    year = numbers[0], month = numbers[1], day = numbers[2];
  if (!isDigits(year, 4) || !isDigits(month, 2) || !isDigits(day, 2))
    return false;
  parts.year = toNumber(year);
  // Short years fall between 1930 and 2029: "29" is 2029 and "30" is 1930.
  if (year.size() <= 2)
    parts.year += parts.year < 30 ? 2000 : 1900;
  parts.month = toNumber(month);
  parts.day = toNumber(day);
  return true;
}

// Checks the shape only: "25:00" passes here and is refused by oleDateFromParts.
bool readTime(std::string_view field, DateTimeParts &parts) {
  const auto numbers = splitAt(field, ':');
  if (numbers.size() < 2 || numbers.size() > 3 || !isDigits(numbers[0], 2) ||
      !isDigits(numbers[1], 2) || (numbers.size() == 3 && !isDigits(numbers[2], 2)))
    return false;
  parts.hour = toNumber(numbers[0]);
  parts.minute = toNumber(numbers[1]);
  parts.second = numbers.size() == 3 ? toNumber(numbers[2]) : 0;
  return true;
}

// 0 none, 1 AM, 2 PM
int markerOf(std::string_view word) {
  const std::string lower = [&] {
    std::string s(word);
    for (char &c : s)
      c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
  }();
  if (lower == "am" || lower == "a")
    return 1;
  if (lower == "pm" || lower == "p")
    return 2;
  return 0;
}

} // namespace

std::optional<DATE> oleDateFromParts(const DateTimeParts &parts) {
  // Tested before the chrono types are built, as those hold a month or day reliably only up to
  // 255.
  if (parts.year < 100 || parts.year > 9999 || parts.month < 1 || parts.month > 12 ||
      parts.day < 1 || parts.day > 31 || parts.hour < 0 || parts.hour > 23 || parts.minute < 0 ||
      parts.minute > 59 || parts.second < 0 || parts.second > 59)
    return std::nullopt;
  const chrono::year_month_day ymd{chrono::year{parts.year},
                                   chrono::month{static_cast<unsigned>(parts.month)},
                                   chrono::day{static_cast<unsigned>(parts.day)}};
  // Catches days that the month lacks, such as 29 February 2023.
  if (!ymd.ok())
    return std::nullopt;
  const double day = static_cast<double>((chrono::sys_days{ymd} - kZeroDay).count());
  const double time =
      (parts.hour * 3600 + parts.minute * 60 + parts.second) / static_cast<double>(kSecondsPerDay);
  // The fraction counts forward from midnight even before day zero, so it is subtracted there:
  // 6:00 on 29 December 1899 is -1.25, not -0.75.
  return day >= 0 ? day + time : day - time;
}

std::optional<DateTimeParts> partsFromOleDate(DATE date) {
  if (!std::isfinite(date) || date <= kMinimumDate || date >= kMaximumDate)
    return std::nullopt;
  // Truncation towards zero splits off the day on both sides of day zero; floor would make -1.25
  // day -2.
  const double whole = std::trunc(date);
  // Rounding to whole seconds comes before the split into day and time, so a fraction that rounds
  // to 86400 seconds carries into the next day. For -1.25 this gives -86400 + 21600 = -64800.
  const long long linear = static_cast<long long>(whole) * kSecondsPerDay +
                           std::llround(std::fabs(date - whole) * kSecondsPerDay);
  long long day = linear / kSecondsPerDay;
  long long second = linear % kSecondsPerDay;
  // Division truncates too: -64800 leaves day 0 and second -64800, corrected here to day -1 and
  // second 21600, which is 6:00.
  if (second < 0)
    second += kSecondsPerDay, --day;
  const chrono::sys_days days = kZeroDay + chrono::days{day};
  const chrono::year_month_day ymd{days};
  DateTimeParts parts;
  parts.year = static_cast<int>(ymd.year());
  // A date just below the maximum can round up into the year 10000.
  if (parts.year > 9999)
    return std::nullopt;
  parts.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  parts.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  parts.hour = static_cast<int>(second / 3600);
  parts.minute = static_cast<int>(second / 60 % 60);
  parts.second = static_cast<int>(second % 60);
  // Sunday is 0.
  parts.dayOfWeek = static_cast<int>(chrono::weekday{days}.c_encoding());
  // 1 January is day 1.
  parts.dayOfYear = static_cast<int>((days - chrono::sys_days{ymd.year() / 1 / 1}).count()) + 1;
  return parts;
}

std::optional<DATE> oleDateFromTime(std::time_t time) {
  std::tm local{};
  if (!localtime_r(&time, &local))
    return std::nullopt;
  // A leap second may arrive as 60, which oleDateFromParts would refuse, so it becomes 59.
  return oleDateFromParts({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min, std::min(local.tm_sec, 59)});
}

std::optional<std::time_t> timeFromOleDate(DATE date) {
  const auto parts = partsFromOleDate(date);
  if (!parts)
    return std::nullopt;
  std::tm local{};
  local.tm_year = parts->year - 1900;
  local.tm_mon = parts->month - 1;
  local.tm_mday = parts->day;
  local.tm_hour = parts->hour;
  local.tm_min = parts->minute;
  local.tm_sec = parts->second;
  // Lets mktime find out whether daylight saving time holds at that local time.
  local.tm_isdst = -1;
  const std::time_t time = std::mktime(&local);
  if (time == static_cast<std::time_t>(-1))
    return std::nullopt;
  return time;
}

HRESULT VarBstrFromDate(DATE date, LCID, ULONG, std::u16string &text) {
  const auto parts = partsFromOleDate(date);
  if (!parts)
    return E_INVALIDARG;
  // Day zero stands for a time without a date, so only the time is printed and 0.0 gives "12:00:00
  // AM". Any other date at midnight prints without a time.
  const bool zeroDay = parts->year == 1899 && parts->month == 12 && parts->day == 30;
  const bool midnight = parts->hour == 0 && parts->minute == 0 && parts->second == 0;
  char buffer[64];
  std::string result;
  if (!zeroDay) {
    std::snprintf(buffer, sizeof buffer, "%d/%d/%d", parts->month, parts->day, parts->year);
    result = buffer;
  }
  if (zeroDay || !midnight) {
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = parts->hour % 12 == 0 ? 12 : parts->hour % 12;
    std::snprintf(buffer, sizeof buffer, "%s%d:%02d:%02d %s", result.empty() ? "" : " ", hour12,
                  parts->minute, parts->second, parts->hour < 12 ? "AM" : "PM");
    result += buffer;
  }
  text = ansiToWide(result);
  return S_OK;
}

// Takes a date, a time and an AM or PM marker in any order, each at most once. A text with only a
// time keeps the date that DateTimeParts starts with, and date is written only on success.
HRESULT VarDateFromStr(std::u16string_view text, LCID, ULONG, DATE &date) {
  const std::string ansi = wideToAnsi(text);
  DateTimeParts parts;
  bool haveDate = false, haveTime = false;
  int marker = 0;
  for (std::string_view field : splitAt(ansi, ' ')) {
    // Repeated spaces give empty fields.
    if (field.empty())
      continue;
    if (field.find(':') != field.npos) {
      // A marker may follow the time without a space: "7:05 AM" or "7:05AM".
      std::size_t end = field.size();
      while (end > 0 && std::isalpha(static_cast<unsigned char>(field[end - 1])))
        --end;
      if (end < field.size()) {
        // The inner assignment keeps the marker; letters that are none, as in "7:05x", give 0 and
        // are refused.
        if (marker || !(marker = markerOf(field.substr(end))))
          return DISP_E_TYPEMISMATCH;
        field = field.substr(0, end);
      }
      if (haveTime || !readTime(field, parts))
        return DISP_E_TYPEMISMATCH;
      haveTime = true;
    } else if (const int word = markerOf(field)) {
      if (marker)
        return DISP_E_TYPEMISMATCH;
      marker = word;
    } else {
      if (haveDate || !readDate(field, parts))
        return DISP_E_TYPEMISMATCH;
      haveDate = true;
    }
  }
  // A marker needs a time, so "3/5/2024 PM" is refused.
  if ((!haveDate && !haveTime) || (marker && !haveTime))
    return DISP_E_TYPEMISMATCH;
  if (marker) {
    if (parts.hour > 12)
      return DISP_E_TYPEMISMATCH;
    // "12:05 AM" becomes 0:05, "12:05 PM" stays 12:05 and "7:05 PM" becomes 19:05.
    parts.hour = parts.hour % 12 + (marker == 2 ? 12 : 0);
  }
  const auto result = oleDateFromParts(parts);
  if (!result)
    return DISP_E_TYPEMISMATCH;
  date = *result;
  return S_OK;
}

} // namespace win
