#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace testsupport {

// The same numbers every run, for each of count steps: a finite double of arbitrary bits, a
// whole number of up to 52 bits (signs alternating) and a fraction in 1024ths.
inline std::vector<double> arbitraryNumbers(int count) {
  std::vector<double> numbers;
  std::uint64_t bits = 0x243F6A8885A308D3u;
  for (int i = 0; i < count; ++i) {
    bits = bits * 6364136223846793005u + 1442695040888963407u;
    double pattern;
    std::memcpy(&pattern, &bits, sizeof pattern);
    if (std::isfinite(pattern))
      numbers.push_back(pattern);
    numbers.push_back(static_cast<double>(bits >> 12) * (i % 2 ? 1 : -1));
    numbers.push_back(static_cast<double>(bits >> 20) / 1024.0);
  }
  return numbers;
}

} // namespace testsupport
