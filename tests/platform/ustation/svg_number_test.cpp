/*
 * Compares the SVG number writer with printf's "%.12g" over many doubles, character by character.
 * Each value goes through both helpers, and the two strings must be equal.
 */
#include "platform/ustation/svg_number.h"

#include "tests/support/arbitrary_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string printed(double value) {
  char text[64];
  // Values smaller than 1e-12 in size count as zero, so 1e-13, -1e-13 and -0.0 all print as "0",
  // without a sign. 1e-12 itself is not below the limit and keeps its exponent.
  std::snprintf(text, sizeof text, "%.12g", std::abs(value) < 1e-12 ? 0.0 : value);
  return text;
}

std::string written(double value) {
  char text[ustation::kSvgNumberRoom];
  // The writer's result bounds the string, so the text needs no terminating zero.
  return std::string(text, ustation::writeSvgNumber(text, value));
}

// Short decimals, thirds, the edges of the short form, extremes and arbitrary bit patterns all
// come out as printf writes them.
TEST(SvgNumberTest, TheSameTextAsPrintfsTwelveDigits) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1e-13,
                                -1e-13,
                                1e-12,
                                9.99999e-5,
                                1e-4,
                                1e-5,
                                0.000123456,
                                0.5,
                                7.59,
                                -12.0,
                                1e9,
                                1e9 - 0.5,
                                999999999.999999,
                                123456789012.5,
                                1e12,
                                5e-324,
                                1e300,
                                -1.7976931348623157e308,
                                0.1 + 0.2,
                                2.675};
  // Gives 8001 numerators over seven divisors, 56007 values, mixing finite decimals with endless
  // ones.
  for (int i = -4000; i <= 4000; ++i)
    for (double divisor : {1.0, 3.0, 8.0, 100.0, 1000.0, 1e6, 7e-3})
      values.push_back(i / divisor);
  const std::vector<double> arbitrary = testsupport::arbitraryNumbers(20000);
  values.insert(values.end(), arbitrary.begin(), arbitrary.end());
  for (double value : values)
    ASSERT_EQ(written(value), printed(value)) << value;
}

} // namespace
