/*
 * Turns colour elements into 0x00RRGGBB values and matches such values against the workbook
 * palette. resolveColor picks the base colour from the element or from the ColorContext tables,
 * then passes it through applyTint. applyTint works on lightness in HSL space and uses
 * hueToChannel to get back to RGB. A ColorContext starts out with the default tables, so lookups
 * work before a caller replaces any entry.
 */
#include "platform/office/xlsx/excel_colors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace office {

namespace {

// Entries 8 to 15 repeat 0 to 7, which is why nearestColorIndex can start at 8 without losing a
// colour.
constexpr std::array<std::uint32_t, 64> kDefaultPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// The default Office theme: lt1, dk1, lt2, dk2, accent 1 to 6, hyperlink, followed hyperlink.
constexpr std::array<std::uint32_t, 12> kDefaultTheme = {0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D,
                                                         0x4F81BD, 0xC0504D, 0x9BBB59, 0x8064A2,
                                                         0x4BACC6, 0xF79646, 0x0000FF, 0x800080};

// One RGB channel from HSL, with t as the hue in turns, shifted by a third for red and blue. The
// hue lies in [0, 1), so one wrap in either direction is enough.
double hueToChannel(double p, double q, double t) {
  if (t < 0)
    t += 1;
  if (t > 1)
    t -= 1;
  if (t < 1.0 / 6)
    return p + (q - p) * 6 * t;
  if (t < 0.5)
    return q;
  if (t < 2.0 / 3)
    return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

} // namespace

ColorContext::ColorContext() : indexed(kDefaultPalette), theme(kDefaultTheme) {}

// Black with tint 0.5 gets lightness 0.5 and becomes 0x808080; white with tint -0.25 gets 0.75 and
// becomes 0xBFBFBF.
std::uint32_t applyTint(std::uint32_t rgb, double tint) {
  // NaN has to leave here, since clamp would let it through to the channels.
  if (tint == 0 || !std::isfinite(tint))
    return rgb;
  tint = std::clamp(tint, -1.0, 1.0);
  const double r = ((rgb >> 16) & 0xFF) / 255.0;
  const double g = ((rgb >> 8) & 0xFF) / 255.0;
  const double b = (rgb & 0xFF) / 255.0;
  const double high = std::max({r, g, b});
  const double low = std::min({r, g, b});
  double hue = 0, saturation = 0;
  double lightness = (high + low) / 2;
  // Greys skip this block: d would be zero and there is no hue to find. Their saturation stays 0,
  // so all three channels later equal the lightness.
  if (high != low) {
    const double d = high - low;
    saturation = lightness > 0.5 ? d / (2 - high - low) : d / (high + low);
    if (high == r)
      hue = (g - b) / d + (g < b ? 6 : 0);
    else if (high == g)
      hue = (b - r) / d + 2;
    else
      hue = (r - g) / d + 4;
    hue /= 6;
  }
  // A negative tint scales towards 0, a positive one covers that share of the distance to 1: 0.4
  // with tint 0.5 gives 0.7.
  lightness = tint < 0 ? lightness * (1 + tint) : lightness * (1 - tint) + tint;
  double outR = lightness, outG = lightness, outB = lightness;
  if (saturation != 0) {
    const double q = lightness < 0.5 ? lightness * (1 + saturation)
                                     : lightness + saturation - lightness * saturation;
    const double p = 2 * lightness - q;
    outR = hueToChannel(p, q, hue + 1.0 / 3);
    outG = hueToChannel(p, q, hue);
    outB = hueToChannel(p, q, hue - 1.0 / 3);
  }
  auto channel = [](double v) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(v * 255), 0L, 255L));
  };
  return (channel(outR) << 16) | (channel(outG) << 8) | channel(outB);
}

// The first attribute present decides, in the order rgb, theme, indexed. If its value is unusable
// the result is empty; the later attributes are not tried.
std::optional<std::uint32_t> resolveColor(const pugi::xml_node &color,
                                          const ColorContext &context) {
  if (!color || color.attribute("auto").as_bool())
    return std::nullopt;
  std::optional<std::uint32_t> rgb;
  if (pugi::xml_attribute value = color.attribute("rgb")) {
    const std::string text = value.as_string();
    char *end = nullptr;
    // The whole text must be hexadecimal. The mask drops a leading alpha byte, so FF4F81BD gives
    // 0x4F81BD.
    const unsigned long parsed = std::strtoul(text.c_str(), &end, 16);
    if (!text.empty() && end != nullptr && *end == '\0')
      rgb = static_cast<std::uint32_t>(parsed & 0xFFFFFF);
  } else if (pugi::xml_attribute value = color.attribute("theme")) {
    const unsigned index = value.as_uint();
    if (index < context.theme.size())
      rgb = context.theme[index];
  } else if (pugi::xml_attribute value = color.attribute("indexed")) {
    const unsigned index = value.as_uint();
    if (index < context.indexed.size())
      rgb = context.indexed[index];
    // 64 and 65 are the system foreground and background: automatic.
  }
  if (rgb)
    rgb = applyTint(*rgb, color.attribute("tint").as_double());
  return rgb;
}

// Compares squared RGB distances. The strict comparison keeps the first of equal entries, so
// 0x000080 in the default palette gives 11 (entry 18) and not 25 (entry 32).
std::int32_t nearestColorIndex(std::uint32_t rgb, const ColorContext &context) {
  std::int32_t best = 1;
  long bestDistance = -1;
  for (std::size_t entry = 8; entry < 64; ++entry) {
    const std::uint32_t candidate = context.indexed[entry];
    const long dr =
        static_cast<long>((rgb >> 16) & 0xFF) - static_cast<long>((candidate >> 16) & 0xFF);
    const long dg =
        static_cast<long>((rgb >> 8) & 0xFF) - static_cast<long>((candidate >> 8) & 0xFF);
    const long db = static_cast<long>(rgb & 0xFF) - static_cast<long>(candidate & 0xFF);
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<std::int32_t>(entry - 7);
    }
  }
  return best;
}

} // namespace office
