#pragma once

// DrawingML colours (ECMA-376 Part 1, 20.1.2.3): every colour kind with its modifiers.

#include "platform/office/xlsx/excel_colors.h"

#include <pugixml.hpp>

#include <cstdint>
#include <optional>

namespace office {

struct DrawingColor {
  std::uint32_t rgb = 0; // 0x00RRGGBB
  double alpha = 1;
};

// The colour of a colour element (srgbClr, schemeClr, ...), or of the first colour child of a
// fill or reference element; phClr takes the placeholder. Nothing when there is none.
std::optional<DrawingColor> readDrawingColor(const pugi::xml_node &node, const ColorContext &theme,
                                             const std::optional<DrawingColor> &placeholder = {});

} // namespace office
