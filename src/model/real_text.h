#pragma once

#include <optional>
#include <string>
#include <string_view>

// Real numbers as the settings keep them in text, in the C locale.

// "%g": six significant digits.
std::string FormatReal(double value);

// The finite number at the start of the text after blanks (as atof reads it); none when the
// text does not begin with one.
std::optional<double> ParseLeadingReal(std::string_view text);
