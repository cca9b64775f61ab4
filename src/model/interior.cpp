#include "src/model/interior.h"

#include <array>

#include "platform/classlib/archive.h"

namespace {

struct HatchOfPattern {
  int pattern;
  const char *kind;
  double spacing;
  double angle;
};

constexpr double kAngle90 = 1.5707963267949;
constexpr double kAngle45 = 0.78539816339745;
constexpr double kAngle315 = 5.49778714378215;

constexpr std::array kHatches{
    HatchOfPattern{-4166, "PLAST", 4, kAngle90},
    HatchOfPattern{-4162, "PLAST", 4, kAngle45},
    HatchOfPattern{-4128, "PLAST", 4, 0},
    HatchOfPattern{-4121, "PLAST", 4, kAngle315},
    HatchOfPattern{-4126, "DOTS", 2, 0},
    HatchOfPattern{10, "DOTS", 2, 0},
    HatchOfPattern{-4125, "DOTS", 3, 0},
    HatchOfPattern{-4124, "DOTS", 4, 0},
    HatchOfPattern{17, "DOTS", 5, 0},
    HatchOfPattern{18, "DOTS", 8, 0},
    HatchOfPattern{11, "LINE", 3, 0},
    HatchOfPattern{12, "LINE", 3, kAngle90},
    HatchOfPattern{13, "LINE", 3, kAngle315},
    HatchOfPattern{14, "LINE", 3, kAngle45},
    HatchOfPattern{15, "NET", 4, 0},
    HatchOfPattern{16, "NET", 3, kAngle45},
    HatchOfPattern{9, "NET", 3, kAngle45},
};

} // namespace

void CGmInterior::SetPattern(int excelPattern, std::uint32_t colour) {
  for (const HatchOfPattern &hatch : kHatches) {
    if (hatch.pattern == excelPattern) {
      hatchKind = hatch.kind;
      spacing = hatch.spacing;
      angle = hatch.angle;
      patternColour = colour;
      return;
    }
  }
  hatchKind.clear();
}

bool IsNoFillColorIndex(int colorIndex) {
  return colorIndex == office::kXlNone || colorIndex == office::kXlAutomatic ||
         colorIndex == kColorIndexWhite;
}

void CGmInterior::Serialize(classlib::Archive &archive) {
  if (archive.isStoring()) {
    archive << fillColour << colorIndex;
  } else {
    archive >> fillColour >> colorIndex;
    if (colorIndex == office::kXlNone || colorIndex == kColorIndexWhite) {
      fillColour = 0;
    }
  }
}
