/*
 * Converts numbers to and from the settings' text; the reals use to_chars and from_chars, which
 * ignore the locale.
 */
#include "src/model/real_text.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

std::string FormatReal(double value) {
  // The longest results, such as "-1.23457e+308", take 13 characters, so the conversion cannot run
  // out of room.
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 6);
  return std::string(buffer.data(), result.ptr);
}

std::optional<double> ParseLeadingReal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r'))) {
    text.remove_prefix(1);
  }
  // from_chars accepts no leading plus. The plus of "+-5" is kept, so that text gives no number
  // instead of -5.
  if (text.starts_with('+') && !text.substr(1).starts_with('-')) {
    text.remove_prefix(1);
  }
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // "1e999" fails as out of range, while "inf" and "nan" parse and are turned away by the finite
  // test.
  if (result.ec != std::errc() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::int32_t ParseLeadingInteger(std::string_view text) {
  // strtol needs a terminating zero, which a string_view does not promise.
  const std::string terminated(text);
  const long value = std::strtol(terminated.c_str(), nullptr, 10);
  // Matters where long is wider than int; the cast below would otherwise change the value.
  if (value > INT_MAX)
    return INT_MAX;
  if (value < INT_MIN)
    return INT_MIN;
  return static_cast<std::int32_t>(value);
}
