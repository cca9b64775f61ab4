#pragma once

#include "platform/win/ole_date.h"

#include <compare>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace classlib {

// The class library's date-time value: an OLE date with a status. Only a valid value has a
// meaningful date; a null one stands for "no time".
class OleDateTime {
public:
  enum class Status { Valid, Invalid, Null };

  // Valid, the zero date (30 December 1899, midnight).
  OleDateTime() = default;
  // Invalid when the date lies outside the years 100 to 9999.
  explicit OleDateTime(win::DATE date);
  // Invalid when the parts name no time of those years.
  OleDateTime(int year, int month, int day, int hour, int minute, int second);

  // The local time of a C library time.
  static OleDateTime fromTime(std::time_t time);
  static OleDateTime currentTime();

  Status status() const { return status_; }
  void setStatus(Status status) { status_ = status; }
  win::DATE date() const { return date_; }

  // The broken-down time of a valid value.
  std::optional<win::DateTimeParts> parts() const;

  // The text of the user's default locale (VarBstrFromDate); empty unless valid.
  std::string format() const;
  // Reads such a text (VarDateFromStr): valid with its date, or invalid and false.
  bool parseDateTime(std::string_view text);

  friend bool operator==(const OleDateTime &a, const OleDateTime &b) {
    return a.status_ == b.status_ && a.date_ == b.date_;
  }
  // Only valid values are ordered.
  friend std::partial_ordering operator<=>(const OleDateTime &a, const OleDateTime &b) {
    if (a.status_ != Status::Valid || b.status_ != Status::Valid)
      return std::partial_ordering::unordered;
    return a.date_ <=> b.date_;
  }

private:
  win::DATE date_ = 0.0;
  Status status_ = Status::Valid;
};

} // namespace classlib
