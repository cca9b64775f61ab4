/*
 * Makes date-time values from OLE dates, parts, C library times and text, leaving the arithmetic
 * to the platform's conversion functions. A failed conversion shows in the status instead of an
 * exception, and parts and format look at the date only while the status is Valid.
 */
#include "platform/classlib/ole_date_time.h"

#include "platform/win/text.h"

namespace classlib {
namespace {

OleDateTime fromOptional(std::optional<win::DATE> date) {
  OleDateTime value(date.value_or(0.0));
  // The status has to be set by hand, because the substitute 0.0 is itself a valid date, 30
  // December 1899.
  if (!date)
    value.setStatus(OleDateTime::Status::Invalid);
  return value;
}

} // namespace

// The conversion serves only as a range check. A rejected number stays readable through date(), so
// callers must look at the status.
OleDateTime::OleDateTime(win::DATE date) : date_(date) {
  if (!win::partsFromOleDate(date))
    status_ = Status::Invalid;
}

OleDateTime::OleDateTime(int year, int month, int day, int hour, int minute, int second) {
  *this = fromOptional(win::oleDateFromParts({.year = year,
                                              .month = month,
                                              .day = day,
                                              .hour = hour,
                                              .minute = minute,
                                              .second = second}));
}

OleDateTime OleDateTime::fromTime(std::time_t time) {
  return fromOptional(win::oleDateFromTime(time));
}

OleDateTime OleDateTime::currentTime() { return fromTime(std::time(nullptr)); }

std::optional<win::DateTimeParts> OleDateTime::parts() const {
  if (status_ != Status::Valid)
    return std::nullopt;
  return win::partsFromOleDate(date_);
}

std::string OleDateTime::format() const {
  if (status_ != Status::Valid)
    return {};
  std::u16string text;
  if (win::VarBstrFromDate(date_, win::LANG_USER_DEFAULT, 0, text) != win::S_OK)
    return {};
  return win::wideToAnsi(text);
}

bool OleDateTime::parseDateTime(std::string_view text) {
  win::DATE date = 0.0;
  if (win::VarDateFromStr(win::ansiToWide(text), win::LANG_USER_DEFAULT, 0, date) != win::S_OK) {
    // A failed read also discards the earlier value, so no old date is left behind.
    date_ = 0.0;
    status_ = Status::Invalid;
    return false;
  }
  *this = OleDateTime(date);
  // The assignment has replaced any earlier status, Null included, and its constructor has checked
  // the range, so the status alone gives the answer.
  return status_ == Status::Valid;
}

} // namespace classlib
