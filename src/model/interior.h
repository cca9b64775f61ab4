#pragma once

#include "platform/office/excel_interfaces.h"

#include <cstdint>
#include <string>

namespace classlib {
class Archive;
}

// White in Excel's standard palette.
inline constexpr int kColorIndexWhite = 2;

// Colour indexes that give a cell no fill colour of its own: none, automatic and white.
bool IsNoFillColorIndex(int colorIndex);

// The fill of a cell and its hatch pattern.
class CGmInterior {
public:
  virtual ~CGmInterior() = default;

  // Hatch kind, spacing, angle and pattern colour from an Excel pattern code; an unknown code
  // only clears the hatch kind.
  void SetPattern(int excelPattern, std::uint32_t colour);

  // Fill colour, ColorIndex; reading clears the fill colour for no fill and white.
  virtual void Serialize(classlib::Archive &archive);

  std::uint32_t fillColour = 0;
  std::uint32_t patternColour = 0;
  std::string hatchKind; // "LINE", "PLAST", "DOTS", "NET" or empty
  double spacing = 1.0;  // points
  double angle = 10.0;   // radians
  std::int32_t colorIndex = office::kXlNone;
};
