#pragma once

#include "platform/office/xlsx/number_format_code.h"

#include <string>
#include <vector>

// Digits of numbers under the placeholders of a format section.
namespace office {

// |value| rounded to decimals places, with Excel's 15 significant digits: the integer digits
// (empty for zero) and exactly `decimals` fraction digits.
struct RoundedDigits {
  std::string integer;
  std::string fraction;
};

RoundedDigits roundDigits(double value, int decimals);
// The decimal digits of a whole number of any size ("0" for zero), to 15 significant digits.
std::string wholeNumberDigits(double value);
// Writes digits right-aligned into a group of placeholders (extra digits go to the first one),
// with thousands separators when asked; placeholders holds their characters. Returns, per
// placeholder, its text.
std::vector<std::string> fillIntegerPlaceholders(const std::string &digits,
                                                 const std::string &placeholders, bool thousands);

std::string formatPlainNumber(double value, const Section &section);
std::string formatScientific(double value, const Section &section);

} // namespace office
