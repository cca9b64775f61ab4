#pragma once

#include <cstdint>
#include <optional>

namespace ustation {

// A decimal of at most six places and twelve digits, its point inside them: digits / 10^places.
struct ShortDecimal {
  std::uint64_t digits;
  int places;
};

// The shortest such decimal that a positive value is the nearest double to, for values from
// 1e-4 up to 1e9; none for others. Being the shortest, it ends in no zero past its point.
std::optional<ShortDecimal> shortDecimalOf(double magnitude);
// Whether the decimal lies well inside the values that round to the value: nearer to it than
// seven sixteenths of the gap to either neighbour.
bool wellInside(const ShortDecimal &decimal, double magnitude);
// Writes the decimal in fixed notation ("0.0012", "280.875", "12"), a minus sign first when
// negative; answers the end.
char *writeShortDecimal(char *at, const ShortDecimal &decimal, bool negative);

} // namespace ustation
