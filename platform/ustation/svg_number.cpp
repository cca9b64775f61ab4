#include "platform/ustation/svg_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace ustation {

namespace {

// A value that is, to the nearest double, a decimal of at most six places and twelve digits
// with its point inside them, written straight: the twelve-digit rounding of such a value is the
// decimal itself, so the text is the same as the general conversion gives.
char *writeShortDecimal(char *at, double value) {
  const double magnitude = std::abs(value);
  if (!(magnitude >= 1e-4 && magnitude < 1e9))
    return nullptr;
  double scale = 1;
  for (int places = 0; places <= 6; ++places, scale *= 10) {
    const double whole = std::nearbyint(magnitude * scale);
    if (whole >= 1e12)
      return nullptr;
    if (whole / scale != magnitude)
      continue;
    char digits[16];
    char *digitsEnd =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(whole)).ptr;
    const auto count = static_cast<int>(digitsEnd - digits);
    while (places > 0 && digitsEnd[-1] == '0') {
      --digitsEnd;
      --places;
    }
    if (value < 0)
      *at++ = '-';
    const int integerDigits = count - places;
    if (integerDigits <= 0) {
      *at++ = '0';
      *at++ = '.';
      for (int zeros = -integerDigits; zeros > 0; --zeros)
        *at++ = '0';
      for (const char *d = digits; d != digitsEnd; ++d)
        *at++ = *d;
      return at;
    }
    for (int i = 0; i < integerDigits; ++i)
      *at++ = digits[i];
    if (places > 0) {
      *at++ = '.';
      for (const char *d = digits + integerDigits; d != digitsEnd; ++d)
        *at++ = *d;
    }
    return at;
  }
  return nullptr;
}

} // namespace

char *writeSvgNumber(char *at, double value) {
  if (std::abs(value) < 1e-12)
    value = 0.0;
  if (char *end = writeShortDecimal(at, value))
    return end;
  return std::to_chars(at, at + kSvgNumberRoom, value, std::chars_format::general, 12).ptr;
}

} // namespace ustation
