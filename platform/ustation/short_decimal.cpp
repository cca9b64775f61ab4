#include "platform/ustation/short_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ustation {

namespace {

constexpr double kPowersOfTen[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6};

} // namespace

std::optional<ShortDecimal> shortDecimalOf(double magnitude) {
  if (!(magnitude >= 1e-4 && magnitude < 1e9))
    return std::nullopt;
  for (int places = 0; places <= 6; ++places) {
    const double scale = kPowersOfTen[places];
    const double whole = std::nearbyint(magnitude * scale);
    if (whole >= 1e12)
      return std::nullopt;
    if (whole / scale == magnitude)
      return ShortDecimal{static_cast<std::uint64_t>(whole), places};
  }
  return std::nullopt;
}

bool wellInside(const ShortDecimal &decimal, double magnitude) {
  const double scale = kPowersOfTen[decimal.places];
  // Scaled, the distance is nearly exact: the product is rounded once, after the subtraction.
  const double distance =
      std::abs(std::fma(magnitude, scale, -static_cast<double>(decimal.digits)));
  const double gap =
      std::min(magnitude - std::nextafter(magnitude, 0.0),
               std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude);
  return distance <= 0.4375 * gap * scale;
}

char *writeShortDecimal(char *at, const ShortDecimal &decimal, bool negative) {
  char digits[16];
  char *digitsEnd = std::to_chars(digits, digits + sizeof digits, decimal.digits).ptr;
  const auto count = static_cast<int>(digitsEnd - digits);
  if (negative)
    *at++ = '-';
  const int integerDigits = count - decimal.places;
  if (integerDigits <= 0) {
    *at++ = '0';
    *at++ = '.';
    for (int zeros = -integerDigits; zeros > 0; --zeros)
      *at++ = '0';
    return std::copy(digits, digitsEnd, at);
  }
  at = std::copy(digits, digits + integerDigits, at);
  if (decimal.places > 0) {
    *at++ = '.';
    at = std::copy(digits + integerDigits, digitsEnd, at);
  }
  return at;
}

} // namespace ustation
