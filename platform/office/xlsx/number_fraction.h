#pragma once

#include "platform/office/xlsx/number_format_code.h"

#include <string>

// Numbers as fractions: "# ?/?", "0 ??/100" ...
namespace office {

// Whether a section shows a fraction: a slash with digit placeholders (or a fixed denominator)
// on both sides.
bool isFraction(const Section &section);
std::string formatFraction(double value, const Section &section);

} // namespace office
