#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as the settings keep them in text, in the C locale.

// "%g": six significant digits.
std::string FormatReal(double value);

// The finite number at the start of the text after blanks (as atof reads it); none when the
// text does not begin with one.
std::optional<double> ParseLeadingReal(std::string_view text);

// The whole number at the start of the text, as atoi reads it: 0 without one, held to the range
// of an int.
std::int32_t ParseLeadingInteger(std::string_view text);
