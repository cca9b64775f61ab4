#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// A 1 x 1 picture as a 24-bit BMP file.
inline std::string onePixelBitmap() {
  const std::uint8_t bytes[58] = {
      'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24,
      0,   0,   0,  0, 0, 4, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  return std::string(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

} // namespace testsupport
