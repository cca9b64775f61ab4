/*
 * Turns the theme and styles parts into cell formats that hold their font, fill and borders by
 * value, with colours already resolved. Both readers work on one ColorContext: readTheme fills its
 * theme colours, and readStyles puts in the workbook's palette before it reads the first font.
 * Colours are resolved against the context as it stands at that moment, so the theme has to be
 * read first. Fonts, fills and borders are gathered into lists by position, and the cell formats
 * then pick from them by index.
 */
#include "platform/office/xlsx/styles_reader.h"

#include "platform/office/xlsx/number_format.h"
#include "platform/office/xlsx/workbook_error.h"
#include "platform/office/xlsx/xml_part.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>

namespace office {

namespace {

// Bounds the child elements of one list, and so the memory a styles part can claim through it.
constexpr std::size_t kMaxStyleRecords = 65536;

struct AlignmentMap {
  std::string_view name;
  std::int32_t value;
};

// The file's names beside the numbers Excel's object model uses for them; the numbers are reported
// as they are, so they must not be renumbered.
constexpr AlignmentMap kHorizontal[] = {
    {"general", 1}, {"left", -4131},    {"center", -4108},       {"right", -4152},
    {"fill", 5},    {"justify", -4130}, {"centerContinuous", 7}, {"distributed", -4117}};
constexpr AlignmentMap kVertical[] = {{"top", -4160},
                                      {"center", -4108},
                                      {"bottom", -4107},
                                      {"justify", -4130},
                                      {"distributed", -4117}};
constexpr AlignmentMap kUnderline[] = {{"none", kXlNone},
                                       {"single", 2},
                                       {"double", -4119},
                                       {"singleAccounting", 4},
                                       {"doubleAccounting", 5}};
constexpr AlignmentMap kPattern[] = {
    {"none", kXlNone},       {"solid", 1},         {"mediumGray", -4125},
    {"darkGray", -4126},     {"lightGray", -4124}, {"darkHorizontal", -4128},
    {"darkVertical", -4166}, {"darkDown", -4121},  {"darkUp", -4162},
    {"darkGrid", 9},         {"darkTrellis", 10},  {"lightHorizontal", 11},
    {"lightVertical", 12},   {"lightDown", 13},    {"lightUp", 14},
    {"lightGrid", 15},       {"lightTrellis", 16}, {"gray125", 17},
    {"gray0625", 18}};

struct BorderMap {
  std::string_view name;
  std::int32_t lineStyle;
  std::int32_t weight;
};
// Several names share a line style and differ by weight alone: thin, medium, thick and hair are
// all line style 1.
constexpr BorderMap kBorderStyles[] = {{"thin", 1, 2},
                                       {"medium", 1, -4138},
                                       {"thick", 1, 4},
                                       {"hair", 1, 1},
                                       {"dotted", -4118, 2},
                                       {"dashed", -4115, 2},
                                       {"mediumDashed", -4115, -4138},
                                       {"dashDot", 4, 2},
                                       {"mediumDashDot", 4, -4138},
                                       {"dashDotDot", 5, 2},
                                       {"mediumDashDotDot", 5, -4138},
                                       {"slantDashDot", 13, -4138},
                                       {"double", -4119, 4},
                                       {"none", kXlNone, 2}};

// Names are compared exactly, case included; one the table lacks gives the fallback instead of an
// error.
template <std::size_t N>
std::int32_t lookup(const AlignmentMap (&table)[N], std::string_view name, std::int32_t fallback) {
  for (const AlignmentMap &entry : table)
    if (entry.name == name)
      return entry.value;
  return fallback;
}

// The file counts 1 to 90 as degrees upwards and 91 to 180 as 1 to 90 degrees downwards, while
// Excel reports downward angles as negative: 45 stays 45, and 135 becomes -(135 - 90) = -45. The
// two right angles get constants of their own.
std::int32_t orientationFromRotation(int rotation) {
  if (rotation == 255)
    return -4166; // xlVertical: stacked letters
  // Values outside the range count as horizontal. The test for 255 has to come before this one,
  // which would swallow it.
  if (rotation == 0 || rotation < 0 || rotation > 180)
    return -4128;
  if (rotation == 90)
    return -4171;
  if (rotation <= 90)
    return rotation;
  if (rotation == 180)
    return -4170;
  return -(rotation - 90);
}

// Counts child elements whatever their name and throws at the 65537th. The callers run it before
// they build records from the list.
std::size_t checkedCount(const pugi::xml_node &list, const std::string &file,
                         std::string_view what) {
  std::size_t count = 0;
  for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element && ++count > kMaxStyleRecords)
      throwWorkbookError(file, "the styles part holds too many " + std::string(what));
  return count;
}

// What the font element leaves out or gives out of range keeps the default of FontStyle.
FontStyle readFont(const pugi::xml_node &font, const ColorContext &colors) {
  FontStyle style;
  if (pugi::xml_node name = childNamed(font, "name"))
    style.name = name.attribute("val").as_string();
  if (pugi::xml_node size = childNamed(font, "sz")) {
    const double value = size.attribute("val").as_double();
    // A size of 0, of 410 or one that is not finite leaves the default of 11.
    if (std::isfinite(value) && value > 0 && value <= 409)
      style.size = value;
  }
  // The presence of the tag alone switches the flag on: <b/> is bold, and so is val="1", but
  // val="0" is not.
  auto flag = [&](std::string_view tag) {
    pugi::xml_node node = childNamed(font, tag);
    return node && (node.attribute("val").empty() || node.attribute("val").as_bool());
  };
  style.bold = flag("b");
  style.italic = flag("i");
  // An underline without a value, or with an unknown one, is single (2); without the element the
  // font has none.
  if (pugi::xml_node underline = childNamed(font, "u"))
    style.underline = underline.attribute("val").empty()
                          ? 2
                          : lookup(kUnderline, underline.attribute("val").as_string(), 2);
  if (const auto rgb = resolveColor(childNamed(font, "color"), colors)) {
    style.color = bgrFromRgb(*rgb);
    style.colorIndex = nearestColorIndex(*rgb, colors);
  }
  return style;
}

FillStyle readFill(const pugi::xml_node &fill, const ColorContext &colors) {
  FillStyle style;
  pugi::xml_node pattern = childNamed(fill, "patternFill");
  if (!pattern) {
    // A gradient shows, as far as Interior tells, as a solid fill of its first stop.
    if (pugi::xml_node gradient = childNamed(fill, "gradientFill")) {
      if (const auto rgb =
              resolveColor(childNamed(childNamed(gradient, "stop"), "color"), colors)) {
        style.pattern = 1;
        style.color = bgrFromRgb(*rgb);
        style.colorIndex = nearestColorIndex(*rgb, colors);
      }
    }
    return style;
  }
  // A missing or unknown pattern type ends up as no fill, and its colours are then not read.
  const std::string type = pattern.attribute("patternType").as_string("none");
  style.pattern = lookup(kPattern, type, kXlNone);
  if (style.pattern == kXlNone)
    return style;
  const auto foreground = resolveColor(childNamed(pattern, "fgColor"), colors);
  const auto background = resolveColor(childNamed(pattern, "bgColor"), colors);
  // A solid fill paints the cell with its foreground colour. In the other patterns the foreground
  // draws the pattern and the background is what lies behind it, so the cell's colour comes from
  // there.
  const auto cellColor = style.pattern == 1 ? foreground : background;
  if (cellColor) {
    style.color = bgrFromRgb(*cellColor);
    style.colorIndex = nearestColorIndex(*cellColor, colors);
  } else {
    // Without a resolved colour a solid fill is black and the ground of a pattern white, both
    // reported as automatic.
    style.color = style.pattern == 1 ? 0 : 0xFFFFFF;
    style.colorIndex = kXlAutomatic;
  }
  if (foreground) {
    style.patternColor = bgrFromRgb(*foreground);
    style.patternColorIndex = nearestColorIndex(*foreground, colors);
  }
  return style;
}

// A missing edge, the style "none" and a style name the table lacks all return without a line,
// before the colour is looked at.
BorderStyle readEdge(const pugi::xml_node &edge, const ColorContext &colors) {
  BorderStyle style;
  if (!edge)
    return style;
  const std::string name = edge.attribute("style").as_string("none");
  for (const BorderMap &entry : kBorderStyles)
    if (entry.name == name) {
      style.lineStyle = entry.lineStyle;
      style.weight = entry.weight;
    }
  if (!style.present())
    return style;
  if (const auto rgb = resolveColor(childNamed(edge, "color"), colors)) {
    style.color = bgrFromRgb(*rgb);
    style.colorIndex = nearestColorIndex(*rgb, colors);
  } else {
    // A line that is there but has no resolved colour is automatic, unlike a missing edge, whose
    // index stays kXlNone.
    style.colorIndex = kXlAutomatic;
  }
  return style;
}

std::array<BorderStyle, 6> readBorder(const pugi::xml_node &border, const ColorContext &colors) {
  std::array<BorderStyle, 6> edges;
  // Takes the first name if the border has it, otherwise the second. Left and right may also be
  // written as start and end; the other edges have one name, given twice.
  auto edge = [&](std::string_view first, std::string_view second) {
    pugi::xml_node node = childNamed(border, first);
    return readEdge(node ? node : childNamed(border, second), colors);
  };
  edges[borderSlot(kXlEdgeLeft)] = edge("left", "start");
  edges[borderSlot(kXlEdgeRight)] = edge("right", "end");
  edges[borderSlot(kXlEdgeTop)] = edge("top", "top");
  edges[borderSlot(kXlEdgeBottom)] = edge("bottom", "bottom");
  // The file describes both diagonals by one element, and two flags on the border say which of
  // them are drawn. With both set they share the same style; with neither the element has no
  // effect.
  const BorderStyle diagonal = edge("diagonal", "diagonal");
  if (border.attribute("diagonalDown").as_bool())
    edges[borderSlot(kXlDiagonalDown)] = diagonal;
  if (border.attribute("diagonalUp").as_bool())
    edges[borderSlot(kXlDiagonalUp)] = diagonal;
  return edges;
}

// A missing attribute reads as 0 and so picks the first entry, which exists because readStyles
// never leaves a list empty. An index past the end throws: fontId 3 needs at least four fonts. The
// result refers into the list, so it is good only while the list is unchanged.
template <typename T>
const T &pick(const std::vector<T> &items, const pugi::xml_node &xf, const char *attribute,
              const std::string &file) {
  const unsigned long long index = xf.attribute(attribute).as_ullong();
  if (index >= items.size())
    throwWorkbookError(file, "a cell format refers to " + std::string(attribute) + " " +
                                 std::to_string(index) + ", which the styles part does not hold");
  return items[static_cast<std::size_t>(index)];
}

} // namespace

void readTheme(const std::string &bytes, const std::string &file, ColorContext &context) {
  if (bytes.empty())
    return;
  const pugi::xml_document document = parseXmlPart(bytes, file, "the theme part");
  const pugi::xml_node scheme =
      childNamed(childNamed(childNamed(document, "theme"), "themeElements"), "clrScheme");
  if (!scheme)
    return;
  // The scheme lists dk1, lt1, dk2, lt2 first; styles number them lt1, dk1, lt2, dk2.
  constexpr std::string_view kOrder[] = {"lt1",     "dk1",     "lt2",     "dk2",
                                         "accent1", "accent2", "accent3", "accent4",
                                         "accent5", "accent6", "hlink",   "folHlink"};
  // Entries are found by name, so their order in the file does not matter; the position in kOrder
  // is the theme index. An entry with neither kind of colour leaves the context's value in place.
  for (std::size_t i = 0; i < std::size(kOrder); ++i) {
    pugi::xml_node entry = childNamed(scheme, kOrder[i]);
    if (pugi::xml_node rgb = childNamed(entry, "srgbClr"))
      context.theme[i] = static_cast<std::uint32_t>(
          std::strtoul(rgb.attribute("val").as_string(), nullptr, 16) & 0xFFFFFF);
    else if (pugi::xml_node system = childNamed(entry, "sysClr"))
      context.theme[i] = static_cast<std::uint32_t>(
          std::strtoul(system.attribute("lastClr").as_string(), nullptr, 16) & 0xFFFFFF);
  }
}

StylesResult readStyles(const std::string &bytes, const std::string &file, ColorContext &context) {
  StylesResult result;
  // A format is added even without a part, so that format index 0 can be looked up.
  if (bytes.empty()) {
    result.formats.emplace_back();
    return result;
  }
  const pugi::xml_document document = parseXmlPart(bytes, file, "the styles part");
  const pugi::xml_node sheet = childNamed(document, "styleSheet");
  if (!sheet)
    throwWorkbookError(file, "the styles part has no style sheet");

  // This has to come before the fonts, fills and borders, whose colours may refer to the palette.
  // A shorter palette leaves the remaining entries as they were, and entries beyond the context's
  // table are ignored. The mask drops the alpha byte: FF336699 becomes 336699.
  if (pugi::xml_node palette = childNamed(childNamed(sheet, "colors"), "indexedColors")) {
    std::size_t index = 0;
    for (pugi::xml_node entry = palette.first_child(); entry && index < context.indexed.size();
         entry = entry.next_sibling())
      if (isNamed(entry, "rgbColor"))
        context.indexed[index++] = static_cast<std::uint32_t>(
            std::strtoul(entry.attribute("rgb").as_string(), nullptr, 16) & 0xFFFFFF);
  }

  std::map<unsigned, std::string> customFormats;
  if (pugi::xml_node numFmts = childNamed(sheet, "numFmts")) {
    checkedCount(numFmts, file, "number formats");
    // When an id is given twice, the later format code wins.
    for (pugi::xml_node format = numFmts.first_child(); format; format = format.next_sibling())
      if (isNamed(format, "numFmt"))
        customFormats[format.attribute("numFmtId").as_uint()] =
            format.attribute("formatCode").as_string();
  }

  // Cell formats refer to these by position, so every font, fill and border element must add
  // exactly one entry, even if it is blank.
  std::vector<FontStyle> fonts;
  std::vector<FillStyle> fills;
  std::vector<std::array<BorderStyle, 6>> borders;
  if (pugi::xml_node list = childNamed(sheet, "fonts")) {
    checkedCount(list, file, "fonts");
    for (pugi::xml_node font = list.first_child(); font; font = font.next_sibling())
      if (isNamed(font, "font"))
        fonts.push_back(readFont(font, context));
  }
  if (pugi::xml_node list = childNamed(sheet, "fills")) {
    checkedCount(list, file, "fills");
    for (pugi::xml_node fill = list.first_child(); fill; fill = fill.next_sibling())
      if (isNamed(fill, "fill"))
        fills.push_back(readFill(fill, context));
  }
  if (pugi::xml_node list = childNamed(sheet, "borders")) {
    checkedCount(list, file, "borders");
    for (pugi::xml_node border = list.first_child(); border; border = border.next_sibling())
      if (isNamed(border, "border"))
        borders.push_back(readBorder(border, context));
  }
  // Gives index 0 something to refer to, for fonts[0] below and for formats that name no font,
  // fill or border.
  if (fonts.empty())
    fonts.emplace_back();
  if (fills.empty())
    fills.emplace_back();
  if (borders.empty())
    borders.emplace_back();

  result.defaultFont = fonts[0];
  // The first cell style format names the default font. An index out of range falls back to the
  // first font here, where a cell format with such an index throws.
  if (pugi::xml_node styleXf = childNamed(childNamed(sheet, "cellStyleXfs"), "xf")) {
    const unsigned index = styleXf.attribute("fontId").as_uint();
    if (index < fonts.size())
      result.defaultFont = fonts[index];
  }

  if (pugi::xml_node cellXfs = childNamed(sheet, "cellXfs")) {
    checkedCount(cellXfs, file, "cell formats");
    // Cells refer to formats by their position among the xf elements, so the order is kept and
    // none may be left out.
    for (pugi::xml_node xf = cellXfs.first_child(); xf; xf = xf.next_sibling()) {
      if (!isNamed(xf, "xf"))
        continue;
      CellFormat format;
      const unsigned numFmtId = xf.attribute("numFmtId").as_uint();
      const auto custom = customFormats.find(numFmtId);
      // The part's own formats come first, so a file can give a built-in id another code.
      format.numberFormat = custom != customFormats.end()
                                ? custom->second
                                : builtinNumberFormat(static_cast<int>(numFmtId));
      if (format.numberFormat.empty())
        format.numberFormat = "General";
      format.font = pick(fonts, xf, "fontId", file);
      format.fill = pick(fills, xf, "fillId", file);
      format.borders = pick(borders, xf, "borderId", file);
      // Without this element the alignment defaults of CellFormat stay; the fallbacks given here
      // for missing attributes are the same values.
      if (pugi::xml_node alignment = childNamed(xf, "alignment")) {
        format.horizontalAlignment =
            lookup(kHorizontal, alignment.attribute("horizontal").as_string("general"), 1);
        format.verticalAlignment =
            lookup(kVertical, alignment.attribute("vertical").as_string("bottom"), -4107);
        format.wrapText = alignment.attribute("wrapText").as_bool();
        format.indentLevel = std::clamp(alignment.attribute("indent").as_int(), 0, 250);
        format.orientation = orientationFromRotation(alignment.attribute("textRotation").as_int());
      }
      result.formats.push_back(std::move(format));
    }
  }
  // Keeps the promise that formats is never empty; the single format then carries the default
  // font.
  if (result.formats.empty()) {
    CellFormat format;
    format.font = result.defaultFont;
    result.formats.push_back(format);
  }
  return result;
}

} // namespace office
