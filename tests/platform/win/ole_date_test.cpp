#include "platform/win/ole_date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace win;

std::u16string textOf(DATE date) {
  std::u16string text;
  EXPECT_EQ(VarBstrFromDate(date, LANG_USER_DEFAULT, 0, text), S_OK) << date;
  return text;
}

std::optional<DATE> dateOf(std::u16string_view text) {
  DATE date = -1;
  if (VarDateFromStr(text, LANG_USER_DEFAULT, 0, date) != S_OK)
    return std::nullopt;
  return date;
}

DATE dateAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  const auto date = oleDateFromParts({year, month, day, hour, minute, second});
  EXPECT_TRUE(date);
  return date.value_or(0);
}

TEST(OleDate, CountsDaysFromTheEndOf1899) {
  EXPECT_EQ(dateAt(1899, 12, 30), 0.0);
  EXPECT_EQ(dateAt(1900, 1, 1), 2.0);
  EXPECT_EQ(dateAt(2027, 1, 1), 46388.0);
  EXPECT_EQ(dateAt(1899, 12, 30, 18), 0.75);
  EXPECT_EQ(dateAt(1899, 12, 29, 6), -1.25) << "the time counts forward before the zero date";
  EXPECT_EQ(dateAt(100, 1, 1), -657434.0);
  EXPECT_EQ(dateAt(9999, 12, 31), 2958465.0);
  for (const DateTimeParts bad :
       {DateTimeParts{99, 12, 31}, DateTimeParts{10000, 1, 1}, DateTimeParts{2027, 2, 29},
        DateTimeParts{2027, 13, 1}, DateTimeParts{2027, 1, 0}, DateTimeParts{2027, 1, 1, 24},
        DateTimeParts{2027, 1, 1, 0, 60}, DateTimeParts{2027, 1, 1, 0, 0, -1}})
    EXPECT_FALSE(oleDateFromParts(bad)) << bad.year << "-" << bad.month << "-" << bad.day;
}

TEST(OleDate, PartsRoundToTheNearestSecond) {
  const auto parts = partsFromOleDate(dateAt(2027, 1, 1, 7, 5, 9) + 0.4 / 86400);
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->year, 2027);
  EXPECT_EQ(parts->month, 1);
  EXPECT_EQ(parts->day, 1);
  EXPECT_EQ(parts->hour, 7);
  EXPECT_EQ(parts->minute, 5);
  EXPECT_EQ(parts->second, 9);
  EXPECT_EQ(parts->dayOfWeek, 5) << "a Friday";
  EXPECT_EQ(parts->dayOfYear, 1);
  const auto carried = partsFromOleDate(dateAt(2026, 12, 31, 23, 59, 59) + 0.9 / 86400);
  ASSERT_TRUE(carried);
  EXPECT_EQ(carried->year, 2027);
  EXPECT_EQ(carried->hour, 0);
  const auto before = partsFromOleDate(-1.25);
  ASSERT_TRUE(before);
  EXPECT_EQ(before->day, 29);
  EXPECT_EQ(before->hour, 6);
  for (DATE bad : {-657435.0, 2958466.0, std::nan(""), HUGE_VAL})
    EXPECT_FALSE(partsFromOleDate(bad)) << bad;
}

TEST(OleDate, TextFormsOfTheUnitedStates) {
  EXPECT_EQ(textOf(dateAt(2027, 1, 1, 7, 5, 9)), u"1/1/2027 7:05:09 AM");
  EXPECT_EQ(textOf(dateAt(2027, 12, 24, 19, 30, 0)), u"12/24/2027 7:30:00 PM");
  EXPECT_EQ(textOf(dateAt(2027, 6, 15, 12, 0, 1)), u"6/15/2027 12:00:01 PM");
  EXPECT_EQ(textOf(dateAt(2027, 1, 1)), u"1/1/2027") << "midnight shows the date alone";
  EXPECT_EQ(textOf(0.0), u"12:00:00 AM") << "the zero date shows the time alone";
  EXPECT_EQ(textOf(0.75), u"6:00:00 PM");
  EXPECT_EQ(textOf(-1.25), u"12/29/1899 6:00:00 AM");
  std::u16string text = u"kept";
  EXPECT_EQ(VarBstrFromDate(1e9, LANG_USER_DEFAULT, 0, text), E_INVALIDARG);
  EXPECT_EQ(text, u"kept");
}

TEST(OleDate, TextsReadBackToTheSameDate) {
  for (DATE date :
       {dateAt(2027, 1, 1, 7, 5, 9), dateAt(2027, 1, 1), 0.0, 0.75, -1.25,
        dateAt(1999, 2, 28, 23, 59, 59), dateAt(100, 1, 1), dateAt(100, 1, 1, 6),
        dateAt(100, 1, 1, 23, 59, 59), dateAt(9999, 12, 31), dateAt(9999, 12, 31, 23, 59, 59)}) {
    const auto back = dateOf(textOf(date));
    ASSERT_TRUE(back) << date;
    EXPECT_EQ(*back, date);
  }
}

struct Parse {
  const char16_t *text;
  int year, month, day, hour, minute, second;
};

class ParseVariantsTest : public ::testing::TestWithParam<Parse> {};

TEST_P(ParseVariantsTest, ReadsTheUsualForms) {
  const auto &c = GetParam();
  EXPECT_EQ(dateOf(c.text), dateAt(c.year, c.month, c.day, c.hour, c.minute, c.second));
}

INSTANTIATE_TEST_SUITE_P(OleDate, ParseVariantsTest,
                         ::testing::Values(Parse{u"1/1/2027 7:05:09 AM", 2027, 1, 1, 7, 5, 9},
                                           Parse{u"  01/01/2027  07:05:09am ", 2027, 1, 1, 7, 5, 9},
                                           Parse{u"1/1/2027 19:05", 2027, 1, 1, 19, 5, 0},
                                           Parse{u"1/1/2027 12:00:00 AM", 2027, 1, 1, 0, 0, 0},
                                           Parse{u"1/1/2027 12:30 pm", 2027, 1, 1, 12, 30, 0},
                                           Parse{u"2027-01-02", 2027, 1, 2, 0, 0, 0},
                                           Parse{u"1-2-27", 2027, 1, 2, 0, 0, 0},
                                           Parse{u"1.2.99", 1999, 1, 2, 0, 0, 0},
                                           Parse{u"7:05 PM", 1899, 12, 30, 19, 5, 0}));

TEST(OleDate, UnreadableTextsFailCleanly) {
  for (const char16_t *text :
       {u"", u"   ", u"yesterday", u"1/1", u"1/1/2027/1", u"2/30/2027", u"13/1/2027",
        u"1/1/2027 25:00", u"1/1/2027 13:00 PM", u"1/1/2027 7:60", u"1/1/2027 AM",
        u"1/1/2027 7:05 AM PM", u"1/1/2027 1/2/2027", u"1/1/2027 7:05 7:06", u"1/1/99999",
        u"1/1/0050x", u"1-1/2027", u"1/1/2027 7:05:09 XM", u"\uFFFF"}) {
    DATE date = 42;
    EXPECT_EQ(VarDateFromStr(text, LANG_USER_DEFAULT, 0, date), DISP_E_TYPEMISMATCH)
        << std::string(text, text + std::char_traits<char16_t>::length(text));
    EXPECT_EQ(date, 42);
  }
}

class LocalTimeTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char *zone = std::getenv("TZ"))
      previous_ = zone;
    // A POSIX rule needs no time zone database.
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
  }
  void TearDown() override {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  std::optional<std::string> previous_;
};

TEST_F(LocalTimeTest, FileTimesBecomeLocalDates) {
  // 2027-01-01 12:05:09 UTC is 07:05:09 in New York.
  const std::time_t time = 1798805109;
  EXPECT_EQ(oleDateFromTime(time), dateAt(2027, 1, 1, 7, 5, 9));
  EXPECT_EQ(timeFromOleDate(dateAt(2027, 1, 1, 7, 5, 9)), time);
  const std::time_t summer = 1814790000; // 2027-07-05 12:20:00 UTC, daylight saving
  EXPECT_EQ(oleDateFromTime(summer), dateAt(2027, 7, 5, 8, 20, 0));
  EXPECT_EQ(timeFromOleDate(dateAt(2027, 7, 5, 8, 20, 0)), summer);
}

} // namespace
