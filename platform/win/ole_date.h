#pragma once

#include "platform/win/win_types.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The OLE automation date: days since 30 December 1899, the fraction the time of day (for days
// before that date the fraction still counts forward from midnight: -1.25 is 29 December 1899,
// 06:00). Years 100 to 9999.
namespace win {

using DATE = double;
using LCID = DWORD;

inline constexpr LCID LANG_USER_DEFAULT = 0x0400;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

struct DateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
  int dayOfWeek = 0; // 0 Sunday to 6 Saturday; answered, not read
  int dayOfYear = 0; // from 1; answered, not read
};

std::optional<DATE> oleDateFromParts(const DateTimeParts &parts);
// Rounded to the nearest second.
std::optional<DateTimeParts> partsFromOleDate(DATE date);
// Local time through the C library.
std::optional<DATE> oleDateFromTime(std::time_t time);
std::optional<std::time_t> timeFromOleDate(DATE date);

// The texts of the user's default locale, English (United States), whatever the locale and
// flags: "1/1/2027 7:05:09 AM"; a date at midnight gives the date alone, a time on the zero date
// the time alone ("12:00:00 AM" for 0).
HRESULT VarBstrFromDate(DATE date, LCID locale, ULONG flags, std::u16string &text);
// Reads those texts and their usual variants: "-" or "." between the date's numbers, year first
// when it has four digits, two-digit years (00-29 this century, 30-99 the last), times with or
// without seconds, in 24 hours or with AM/PM. DISP_E_TYPEMISMATCH for anything else.
HRESULT VarDateFromStr(std::u16string_view text, LCID locale, ULONG flags, DATE &date);

} // namespace win
