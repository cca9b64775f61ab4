/*
 * Checks a date held as a count of days with the time as a fraction, together with a status of
 * Valid, Null or Invalid. Values come from parts, a number, text or a system time, and go back out
 * as parts or text. The status governs the rest: a value that isn't Valid has no parts, formats as
 * empty text and has no order.
 */
#include "platform/classlib/ole_date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using classlib::OleDateTime;
using Status = OleDateTime::Status;

// Day 0 prints its time alone, even at midnight, whereas midnight on another day prints the date
// alone.
TEST(OleDateTime, DefaultIsTheValidZeroDate) {
  const OleDateTime zero;
  EXPECT_EQ(zero.status(), Status::Valid);
  EXPECT_EQ(zero.date(), 0.0);
  EXPECT_EQ(zero.format(), "12:00:00 AM");
}

TEST(OleDateTime, BuildsFromPartsAndGivesThemBack) {
  const OleDateTime value(2027, 1, 1, 7, 5, 9);
  ASSERT_EQ(value.status(), Status::Valid);
  // 46388 days lie between 30 December 1899, day 0, and 1 January 2027. 7:05:09 is 25509 of the
  // day's 86400 seconds.
  EXPECT_NEAR(value.date(), 46388 + (7 * 3600 + 5 * 60 + 9) / 86400.0, 1e-9);
  const auto parts = value.parts();
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->year, 2027);
  EXPECT_EQ(parts->month, 1);
  EXPECT_EQ(parts->day, 1);
  EXPECT_EQ(parts->hour, 7);
  EXPECT_EQ(parts->minute, 5);
  EXPECT_EQ(parts->second, 9);
  EXPECT_EQ(value.format(), "1/1/2027 7:05:09 AM");
}

struct BadParts {
  int year, month, day, hour, minute, second;
};

class OleDateTimeBadParts : public testing::TestWithParam<BadParts> {};

TEST_P(OleDateTimeBadParts, AreInvalid) {
  const auto &p = GetParam();
  const OleDateTime value(p.year, p.month, p.day, p.hour, p.minute, p.second);
  EXPECT_EQ(value.status(), Status::Invalid);
  EXPECT_FALSE(value.parts());
  EXPECT_EQ(value.format(), "");
}

// Each case breaks one field: 2027 is no leap year, hours end at 23 and minutes at 59, and years
// 99 and 10000 lie just outside 100 to 9999.
INSTANTIATE_TEST_SUITE_P(
    Cases, OleDateTimeBadParts,
    testing::Values(BadParts{2027, 2, 29, 0, 0, 0}, BadParts{2027, 13, 1, 0, 0, 0},
                    BadParts{2027, 1, 0, 0, 0, 0}, BadParts{2027, 1, 1, 24, 0, 0},
                    BadParts{2027, 1, 1, 0, 60, 0}, BadParts{2027, 1, 1, 0, 0, -1},
                    BadParts{99, 12, 31, 0, 0, 0}, BadParts{10000, 1, 1, 0, 0, 0}));

// Negative numbers are days before day 0 and still valid. NaN compares false with everything, so a
// check that only rejects values beyond the bounds would let it through.
TEST(OleDateTime, DatesOutsideTheYearsAreInvalid) {
  EXPECT_EQ(OleDateTime(46388.5).status(), Status::Valid);
  EXPECT_EQ(OleDateTime(-1.25).status(), Status::Valid);
  EXPECT_EQ(OleDateTime(1e7).status(), Status::Invalid);
  EXPECT_EQ(OleDateTime(-1e7).status(), Status::Invalid);
  EXPECT_EQ(OleDateTime(std::numeric_limits<double>::quiet_NaN()).status(), Status::Invalid);
}

// Before day 0 the time is counted away from zero: year 100 starts at -657434, and 6:00 that day
// is -657434.25, below the whole number. The bounds must allow for this, and for the time on the
// last day.
TEST(OleDateTime, TheFirstAndLastDaysOfTheYearsAreValidAllDay) {
  const OleDateTime first(100, 1, 1, 6, 0, 0);
  EXPECT_EQ(first.status(), Status::Valid);
  EXPECT_EQ(first.format(), "1/1/100 6:00:00 AM");
  const OleDateTime last(9999, 12, 31, 23, 59, 59);
  EXPECT_EQ(last.status(), Status::Valid);
  EXPECT_EQ(last.format(), "12/31/9999 11:59:59 PM");
}

TEST(OleDateTime, NullAndInvalidValuesFormatAsNothing) {
  OleDateTime value(2027, 1, 1, 0, 0, 0);
  EXPECT_EQ(value.format(), "1/1/2027");
  value.setStatus(Status::Null);
  EXPECT_EQ(value.format(), "");
  EXPECT_FALSE(value.parts());
}

TEST(OleDateTime, ParsesItsOwnTextBack) {
  const OleDateTime written(2026, 12, 31, 23, 59, 58);
  OleDateTime read;
  // Starts as Null so that Valid can only come from the parsing.
  read.setStatus(Status::Null);
  EXPECT_TRUE(read.parseDateTime(written.format()));
  EXPECT_EQ(read.status(), Status::Valid);
  EXPECT_EQ(read, written);
}

// The value starts out valid, so a failed parse must not leave the old date standing.
TEST(OleDateTime, UnreadableTextMakesItInvalid) {
  for (const char *text : {"", "yesterday", "13/45/2027", "1/1/2027 25:00"}) {
    OleDateTime value(2027, 1, 1, 0, 0, 0);
    EXPECT_FALSE(value.parseDateTime(text)) << text;
    EXPECT_EQ(value.status(), Status::Invalid) << text;
  }
}

TEST(OleDateTime, EqualityNeedsTheSameStatus) {
  const OleDateTime a(2027, 3, 4, 5, 6, 7);
  OleDateTime b = a;
  EXPECT_EQ(a, b);
  b.setStatus(Status::Null);
  EXPECT_NE(a, b);
  EXPECT_NE(a, OleDateTime(2027, 3, 4, 5, 6, 8));
}

// Null isn't even <= itself, although both sides hold the same date.
TEST(OleDateTime, OnlyValidValuesAreOrdered) {
  const OleDateTime earlier(2027, 1, 1, 0, 0, 0);
  const OleDateTime later(2027, 1, 2, 0, 0, 0);
  EXPECT_LT(earlier, later);
  EXPECT_GT(later, earlier);
  OleDateTime none = later;
  none.setStatus(Status::Null);
  EXPECT_FALSE(earlier < none);
  EXPECT_FALSE(earlier > none);
  EXPECT_FALSE(none <= none);
}

TEST(OleDateTime, FileTimesBecomeLocalTimes) {
  std::tm local{};
  local.tm_year = 2027 - 1900;
  local.tm_mon = 5;
  local.tm_mday = 15;
  local.tm_hour = 13;
  local.tm_min = 30;
  local.tm_sec = 12;
  // -1 leaves it to mktime whether summer time applies, so the test holds in any time zone. Month
  // 5 is June, as tm_mon counts from 0.
  local.tm_isdst = -1;
  const std::time_t time = std::mktime(&local);
  EXPECT_EQ(OleDateTime::fromTime(time), OleDateTime(2027, 6, 15, 13, 30, 12));

  const auto now = OleDateTime::currentTime();
  EXPECT_EQ(now.status(), Status::Valid);
  // The clock is read twice, so two seconds of difference are allowed.
  EXPECT_LE(std::fabs(now.date() - OleDateTime::fromTime(std::time(nullptr)).date()), 2 / 86400.0);
}

} // namespace
