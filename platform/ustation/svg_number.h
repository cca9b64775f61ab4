#pragma once

#include <cstddef>

namespace ustation {

inline constexpr std::size_t kSvgNumberRoom = 32;

// A coordinate as the SVG view writes it, the same text as printf's "%.12g" (twelve digits keep
// a millionth of a unit at a million units from the origin), values under 1e-12 as 0. Writes at
// most kSvgNumberRoom bytes at at; answers the end.
char *writeSvgNumber(char *at, double value);

} // namespace ustation
