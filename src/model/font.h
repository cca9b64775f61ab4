#pragma once

#include <cstdint>
#include <string>

namespace classlib {
class Archive;
}

// The font of a cell text as received.
class CGmFont {
public:
  virtual ~CGmFont() = default;

  // Bold, italic, underline, size, colour, name.
  virtual void Serialize(classlib::Archive &archive);

  std::string name = "Arial";
  std::int32_t bold = 0;
  std::int32_t italic = 0;
  std::int32_t underline = 0;
  // Beside the other 32-bit fields, so that the font holds no padding.
  std::uint32_t colour = 0;
  double size = 10000.0; // Excel points times the text-size factor
};
