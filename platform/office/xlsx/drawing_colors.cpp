#include "platform/office/xlsx/drawing_colors.h"

#include "platform/office/xlsx/xml_part.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace office {

namespace {

// The named colours of prstClr, by their CSS names ("dk", "lt" and "med" spell "dark",
// "light" and "medium").
constexpr std::pair<std::string_view, std::uint32_t> kPresetColors[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgrey", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"grey", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgrey", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};

std::optional<std::uint32_t> presetColor(std::string_view name) {
  std::string key;
  if (name.starts_with("dk"))
    key = "dark" + std::string(name.substr(2));
  else if (name.starts_with("lt"))
    key = "light" + std::string(name.substr(2));
  else if (name.starts_with("med"))
    key = "medium" + std::string(name.substr(3));
  else
    key = name;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto &[preset, rgb] : kPresetColors)
    if (preset == key)
      return rgb;
  return std::nullopt;
}

std::optional<std::size_t> themeSlot(std::string_view name) {
  constexpr std::pair<std::string_view, std::size_t> kSlots[] = {
      {"bg1", 0},     {"lt1", 0},     {"tx1", 1},     {"dk1", 1},
      {"bg2", 2},     {"lt2", 2},     {"tx2", 3},     {"dk2", 3},
      {"accent1", 4}, {"accent2", 5}, {"accent3", 6}, {"accent4", 7},
      {"accent5", 8}, {"accent6", 9}, {"hlink", 10},  {"folHlink", 11}};
  for (const auto &[scheme, slot] : kSlots)
    if (scheme == name)
      return slot;
  return std::nullopt;
}

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

double linearFromSrgb(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double srgbFromLinear(double c) {
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// A colour being worked on: sRGB components from 0 to 1.
struct Working {
  double r = 0, g = 0, b = 0, alpha = 1;

  static Working fromRgb(std::uint32_t rgb, double alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
  }
  std::uint32_t rgb() const {
    const auto byte = [](double c) {
      return static_cast<std::uint32_t>(std::lround(clamp01(c) * 255));
    };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
  }

  // Hue in degrees, saturation and luminance from 0 to 1.
  void toHsl(double &h, double &s, double &l) const {
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    l = (high + low) / 2;
    const double delta = high - low;
    if (delta <= 0) {
      h = s = 0;
      return;
    }
    s = l <= 0.5 ? delta / (high + low) : delta / (2 - high - low);
    if (high == r)
      h = 60 * std::fmod((g - b) / delta + 6, 6);
    else if (high == g)
      h = 60 * ((b - r) / delta + 2);
    else
      h = 60 * ((r - g) / delta + 4);
  }
  void fromHsl(double h, double s, double l) {
    h = std::fmod(std::fmod(h, 360) + 360, 360);
    s = clamp01(s);
    l = clamp01(l);
    const double c = (1 - std::fabs(2 * l - 1)) * s;
    const double x = c * (1 - std::fabs(std::fmod(h / 60, 2) - 1));
    const double m = l - c / 2;
    const int sector = static_cast<int>(h / 60) % 6;
    const double parts[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    r = parts[sector][0] + m;
    g = parts[sector][1] + m;
    b = parts[sector][2] + m;
  }
};

double percentOf(const pugi::xml_node &node) {
  return node.attribute("val").as_double() / 100000.0;
}

void applyModifier(Working &color, const pugi::xml_node &modifier) {
  const std::string_view name = localName(modifier);
  const double value = percentOf(modifier);
  double h = 0, s = 0, l = 0;
  const auto hsl = [&](auto change) {
    color.toHsl(h, s, l);
    change();
    color.fromHsl(h, s, l);
  };
  // Tint, shade and the component modifiers work on linear components, as Office does.
  const auto linear = [&](auto change) {
    double c[3] = {linearFromSrgb(color.r), linearFromSrgb(color.g), linearFromSrgb(color.b)};
    for (double &component : c)
      component = clamp01(change(component));
    color.r = srgbFromLinear(c[0]);
    color.g = srgbFromLinear(c[1]);
    color.b = srgbFromLinear(c[2]);
  };
  const auto component = [&](double &target, auto change) {
    target = clamp01(srgbFromLinear(clamp01(change(linearFromSrgb(target)))));
  };
  if (name == "tint")
    linear([&](double c) { return 1 - (1 - c) * value; });
  else if (name == "shade")
    linear([&](double c) { return c * value; });
  else if (name == "comp")
    hsl([&] { h += 180; });
  else if (name == "inv")
    color = {1 - color.r, 1 - color.g, 1 - color.b, color.alpha};
  else if (name == "gray") {
    const double gray = 0.3 * color.r + 0.59 * color.g + 0.11 * color.b;
    color = {gray, gray, gray, color.alpha};
  } else if (name == "alpha")
    color.alpha = clamp01(value);
  else if (name == "alphaOff")
    color.alpha = clamp01(color.alpha + value);
  else if (name == "alphaMod")
    color.alpha = clamp01(color.alpha * value);
  else if (name == "hue")
    hsl([&] { h = modifier.attribute("val").as_double() / 60000.0; });
  else if (name == "hueOff")
    hsl([&] { h += modifier.attribute("val").as_double() / 60000.0; });
  else if (name == "hueMod")
    hsl([&] { h *= value; });
  else if (name == "sat")
    hsl([&] { s = value; });
  else if (name == "satOff")
    hsl([&] { s += value; });
  else if (name == "satMod")
    hsl([&] { s *= value; });
  else if (name == "lum")
    hsl([&] { l = value; });
  else if (name == "lumOff")
    hsl([&] { l += value; });
  else if (name == "lumMod")
    hsl([&] { l *= value; });
  else if (name == "red")
    component(color.r, [&](double) { return value; });
  else if (name == "redOff")
    component(color.r, [&](double c) { return c + value; });
  else if (name == "redMod")
    component(color.r, [&](double c) { return c * value; });
  else if (name == "green")
    component(color.g, [&](double) { return value; });
  else if (name == "greenOff")
    component(color.g, [&](double c) { return c + value; });
  else if (name == "greenMod")
    component(color.g, [&](double c) { return c * value; });
  else if (name == "blue")
    component(color.b, [&](double) { return value; });
  else if (name == "blueOff")
    component(color.b, [&](double c) { return c + value; });
  else if (name == "blueMod")
    component(color.b, [&](double c) { return c * value; });
  else if (name == "gamma")
    color = {srgbFromLinear(color.r), srgbFromLinear(color.g), srgbFromLinear(color.b),
             color.alpha};
  else if (name == "invGamma")
    color = {linearFromSrgb(color.r), linearFromSrgb(color.g), linearFromSrgb(color.b),
             color.alpha};
}

std::optional<Working> baseColor(const pugi::xml_node &node, const ColorContext &theme,
                                 const std::optional<DrawingColor> &placeholder) {
  const std::string_view kind = localName(node);
  const auto hex = [](const char *text) {
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 16) & 0xFFFFFF);
  };
  if (kind == "srgbClr")
    return Working::fromRgb(hex(node.attribute("val").as_string()));
  if (kind == "scrgbClr")
    return Working{srgbFromLinear(clamp01(node.attribute("r").as_double() / 100000.0)),
                   srgbFromLinear(clamp01(node.attribute("g").as_double() / 100000.0)),
                   srgbFromLinear(clamp01(node.attribute("b").as_double() / 100000.0))};
  if (kind == "hslClr") {
    Working color;
    color.fromHsl(node.attribute("hue").as_double() / 60000.0,
                  node.attribute("sat").as_double() / 100000.0,
                  node.attribute("lum").as_double() / 100000.0);
    return color;
  }
  if (kind == "sysClr") {
    if (pugi::xml_attribute last = node.attribute("lastClr"))
      return Working::fromRgb(hex(last.as_string()));
    const std::string_view value = node.attribute("val").as_string();
    return Working::fromRgb(value == "window" || value == "highlightText" ? 0xFFFFFF : 0);
  }
  if (kind == "prstClr") {
    const auto rgb = presetColor(node.attribute("val").as_string());
    return rgb ? std::optional(Working::fromRgb(*rgb)) : std::nullopt;
  }
  if (kind == "schemeClr") {
    const std::string_view value = node.attribute("val").as_string();
    if (value == "phClr")
      return placeholder ? std::optional(Working::fromRgb(placeholder->rgb, placeholder->alpha))
                         : std::nullopt;
    const auto slot = themeSlot(value);
    return slot ? std::optional(Working::fromRgb(theme.theme[*slot])) : std::nullopt;
  }
  return std::nullopt;
}

} // namespace

std::optional<DrawingColor> readDrawingColor(const pugi::xml_node &node, const ColorContext &theme,
                                             const std::optional<DrawingColor> &placeholder) {
  std::optional<Working> color = baseColor(node, theme, placeholder);
  pugi::xml_node colorNode = node;
  for (pugi::xml_node child = node.first_child(); !color && child; child = child.next_sibling()) {
    color = baseColor(child, theme, placeholder);
    colorNode = child;
  }
  if (!color)
    return std::nullopt;
  for (pugi::xml_node modifier = colorNode.first_child(); modifier;
       modifier = modifier.next_sibling())
    applyModifier(*color, modifier);
  return DrawingColor{color->rgb(), color->alpha};
}

} // namespace office
