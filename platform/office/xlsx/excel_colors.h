#pragma once

// Colours as Excel's object model reports them: 0x00BBGGRR numbers and palette indexes.

#include <array>
#include <cstdint>
#include <optional>
#include <pugixml.hpp>

namespace office {

inline constexpr std::int32_t bgrFromRgb(std::uint32_t rgb) {
  return static_cast<std::int32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// The workbook's indexed colours (entries 0 to 63, 0x00RRGGBB) and theme colours.
struct ColorContext {
  std::array<std::uint32_t, 64> indexed;
  std::array<std::uint32_t, 12> theme; // in the order styles refer to them (lt1, dk1, lt2, ...)
  ColorContext();
};

// A colour element of the styles part: nothing when it says automatic (or the system colours),
// else its 0x00RRGGBB value.
std::optional<std::uint32_t> resolveColor(const pugi::xml_node &color, const ColorContext &context);

// Lightens (tint > 0) or darkens (tint < 0) a colour as Excel applies theme tints.
std::uint32_t applyTint(std::uint32_t rgb, double tint);

// Excel's ColorIndex (1 to 56) of the palette entry nearest to an 0x00RRGGBB colour.
std::int32_t nearestColorIndex(std::uint32_t rgb, const ColorContext &context);

} // namespace office
