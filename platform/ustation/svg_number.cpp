#include "platform/ustation/svg_number.h"

#include "platform/ustation/short_decimal.h"

#include <charconv>
#include <cmath>

namespace ustation {

char *writeSvgNumber(char *at, double value) {
  if (std::abs(value) < 1e-12)
    value = 0.0;
  // A short decimal is written straight: the twelve-digit rounding of a value that is the nearest
  // double to one is that decimal, so the text is the same as the general conversion gives.
  if (const auto decimal = shortDecimalOf(std::abs(value)))
    return writeShortDecimal(at, *decimal, value < 0);
  return std::to_chars(at, at + kSvgNumberRoom, value, std::chars_format::general, 12).ptr;
}

} // namespace ustation
