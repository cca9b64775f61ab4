/*
 * Writes a serial date or time as text by walking the tokens of one format section. The number of
 * fraction digits is counted first, because splitSerial needs it to round before the value is
 * broken into calendar and clock fields. Each token then adds its own piece, with isElapsedOrTime
 * settling whether an 'm' stands for minutes or months. Elapsed tokens bypass the split fields and
 * work from the serial value itself.
 */
#include "platform/office/xlsx/number_date.h"

#include "platform/office/xlsx/number_digits.h"
#include "platform/office/xlsx/serial_date.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace office {

namespace {

// Looks only at the nearest date or elapsed token on each side and steps over literals between
// them. The 'm' in "h:mm" and "mm:ss" is minutes, in "yyyy-mm" it is the month.
bool isElapsedOrTime(const std::vector<Token> &tokens, std::size_t index) {
  // 'm' is minutes right after an hour or right before a second.
  for (std::size_t i = index; i-- > 0;) {
    if (tokens[i].kind == TokenKind::Date || tokens[i].kind == TokenKind::Elapsed) {
      if (tokens[i].text[0] == 'h')
        return true;
      // A nearer token that is not an hour ends the backward search, so an hour further left does
      // not count.
      break;
    }
  }
  for (std::size_t i = index + 1; i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Date || tokens[i].kind == TokenKind::Elapsed)
      return tokens[i].text[0] == 's';
  }
  return false;
}

std::string twoDigits(long value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02ld", value);
  return buffer;
}

} // namespace

std::string formatDateTime(double value, const Section &section, bool date1904) {
  const auto &tokens = section.tokens;
  // Fraction-of-second digits decide the rounding.
  int secondDecimals = 0;
  // Counts the zeros directly after a point: "ss.00" gives 2. The count stops at 3 because the
  // split time goes no finer than milliseconds.
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Point && tokens[i + 1].kind == TokenKind::Digit &&
        tokens[i + 1].digit() == '0') {
      std::size_t j = i + 1;
      while (j < tokens.size() && tokens[j].kind == TokenKind::Digit && tokens[j].digit() == '0')
        ++j;
      secondDecimals = std::min<int>(3, static_cast<int>(j - i - 1));
    }
  const bool hasAmPm = section.has(TokenKind::AmPm);
  const SerialDateTime when = splitSerial(value, date1904, secondDecimals);
  static const std::array<const char *, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  static const std::array<const char *, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};
  std::string out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token &token = tokens[i];
    const std::size_t n = token.text.size();
    switch (token.kind) {
    case TokenKind::Date: {
      const char c = token.text[0];
      if (c == 'y') {
        out += n <= 2 ? twoDigits(when.year % 100) : std::to_string(when.year);
      } else if (c == 'd') {
        if (n == 1)
          out += std::to_string(when.day);
        else if (n == 2)
          out += twoDigits(when.day);
        else if (n == 3)
          out += std::string(kDays[static_cast<std::size_t>(when.weekday)]).substr(0, 3);
        else
          out += kDays[static_cast<std::size_t>(when.weekday)];
      } else if (c == 'm' && n <= 2 && isElapsedOrTime(tokens, i)) {
        // Only one or two letters can mean minutes; "mmm" and longer are month names even beside
        // an hour.
        out += n == 1 ? std::to_string(when.minute) : twoDigits(when.minute);
      } else if (c == 'm') {
        // Months count from 1, hence the shift; the weekday indexes kDays directly, with 0 for
        // Sunday.
        const std::string name = kMonths[static_cast<std::size_t>(when.month - 1)];
        if (n == 1)
          out += std::to_string(when.month);
        else if (n == 2)
          out += twoDigits(when.month);
        else if (n == 3)
          out += name.substr(0, 3);
        else if (n == 5)
          out += name.substr(0, 1);
        else
          out += name;
      } else if (c == 'h') {
        long hour = when.hour;
        // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
        if (hasAmPm) {
          hour %= 12;
          if (hour == 0)
            hour = 12;
        }
        out += n == 1 ? std::to_string(hour) : twoDigits(hour);
      } else if (c == 's') {
        out += n == 1 ? std::to_string(when.second) : twoDigits(when.second);
      }
      break;
    }
    case TokenKind::Elapsed: {
      // Taken from the full value so that days count too: 1.5 is 129600 seconds, which gives 36
      // hours or 2160 minutes. Rounding before the floor keeps an hour stored a hair too low from
      // losing a unit. The sign is dropped.
      const double totalSeconds = std::round(std::fabs(value) * 86400.0);
      const char c = token.text[0];
      const double amount = c == 'h'   ? std::floor(totalSeconds / 3600)
                            : c == 'm' ? std::floor(totalSeconds / 60)
                                       : totalSeconds;
      std::string digits = wholeNumberDigits(amount);
      if (digits.size() < n)
        digits.insert(0, n - digits.size(), '0');
      out += digits;
      break;
    }
    case TokenKind::AmPm: {
      const bool pm = when.hour >= 12;
      if (token.text == "AM/PM")
        out += pm ? "PM" : "AM";
      else
        out += token.text[pm ? 2 : 0];
      // Any other marker is read by position, as in "A/P": character 0 before noon, character 2
      // from noon on.
      break;
    }
    case TokenKind::Point: {
      if (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Digit && secondDecimals > 0) {
        // Adding 1000 and cutting the first character keeps leading zeros: 50 becomes "1050", then
        // "050".
        std::string fraction = std::to_string(when.millisecond + 1000).substr(1);
        std::size_t j = i + 1;
        std::size_t written = 0;
        out += '.';
        while (j < tokens.size() && tokens[j].kind == TokenKind::Digit) {
          // Placeholders beyond the third digit are consumed without output.
          if (written < fraction.size())
            out += fraction[written++];
          ++j;
        }
        // Steps to the last digit token used, so that the loop's increment lands on the one after
        // it.
        i = j - 1;
      } else {
        out += '.';
      }
      break;
    }
    // Digits not taken by a fraction print as fixed characters and show nothing of the value.
    case TokenKind::Digit:
      out += token.digit() == '?' ? " " : token.digit() == '0' ? "0" : "";
      break;
    case TokenKind::Literal:
    case TokenKind::Comma:
    case TokenKind::Percent:
    case TokenKind::Slash:
      out += token.text;
      break;
    default:
      break;
    }
  }
  return out;
}
} // namespace office
