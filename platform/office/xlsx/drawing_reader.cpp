#include "platform/office/xlsx/drawing_reader.h"

#include "platform/office/xlsx/drawing_colors.h"
#include "platform/office/xlsx/workbook_error.h"
#include "platform/office/xlsx/xml_part.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace office {

namespace {

constexpr std::string_view kSpreadsheetDrawing =
    "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
constexpr std::string_view kDrawingMain = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::size_t kMaxObjects = 100000;
constexpr int kMaxGroupDepth = 32;

// The namespace a prefix stands for at a node: its own declarations, then its ancestors'.
std::string_view namespaceOf(pugi::xml_node node, std::string_view prefix) {
  const std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
  for (; node; node = node.parent())
    if (pugi::xml_attribute declared = node.attribute(attribute.c_str()))
      return declared.value();
  return {};
}

std::string_view prefixOf(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

bool is(const pugi::xml_node &node, std::string_view ns, std::string_view name) {
  return node.type() == pugi::node_element && localName(node) == name &&
         namespaceOf(node, prefixOf(node.name())) == ns;
}

pugi::xml_node child(const pugi::xml_node &node, std::string_view ns, std::string_view name) {
  for (pugi::xml_node each = node.first_child(); each; each = each.next_sibling())
    if (is(each, ns, name))
      return each;
  return {};
}

pugi::xml_node a(const pugi::xml_node &node, std::string_view name) {
  return child(node, kDrawingMain, name);
}
pugi::xml_node xdr(const pugi::xml_node &node, std::string_view name) {
  return child(node, kSpreadsheetDrawing, name);
}

// An attribute in a namespace (r:embed); prefixed attributes only, as the schema has them.
pugi::xml_attribute attributeIn(const pugi::xml_node &node, std::string_view ns,
                                std::string_view name) {
  for (pugi::xml_attribute each = node.first_attribute(); each; each = each.next_attribute()) {
    const std::string_view full = each.name();
    const std::string_view prefix = prefixOf(full);
    if (!prefix.empty() && full.substr(prefix.size() + 1) == name &&
        namespaceOf(node, prefix) == ns)
      return each;
  }
  return {};
}

// A damaged object: it is left out, the rest of the part stays.
class ObjectFault : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fault(const std::string &what) { throw ObjectFault(what); }

std::int64_t integerOf(const pugi::xml_node &node, const char *attribute) {
  const char *text = node.attribute(attribute).as_string();
  char *end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (*text == '\0' || *end != '\0')
    fault(std::string("the ") + attribute + " of " + node.name() + " is not a number");
  return value;
}

std::int64_t elementInteger(const pugi::xml_node &node, std::string_view name) {
  const pugi::xml_node element = xdr(node, name);
  const char *text = element.text().get();
  char *end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (!element || *text == '\0' || *end != '\0')
    fault(std::string("the anchor's ") + std::string(name) + " is not a number");
  return value;
}

AnchorMarker markerOf(const pugi::xml_node &node) {
  if (!node)
    fault("an anchor lacks a corner");
  AnchorMarker marker;
  marker.column = static_cast<std::int32_t>(elementInteger(node, "col"));
  marker.columnOffset = elementInteger(node, "colOff");
  marker.row = static_cast<std::int32_t>(elementInteger(node, "row"));
  marker.rowOffset = elementInteger(node, "rowOff");
  if (marker.column < 0 || marker.column >= 16384 || marker.row < 0 || marker.row >= 1048576)
    fault("an anchor lies outside the sheet");
  return marker;
}

void readExtent(const pugi::xml_node &ext, std::int64_t &width, std::int64_t &height) {
  if (!ext)
    fault("an anchor lacks its extent");
  width = integerOf(ext, "cx");
  height = integerOf(ext, "cy");
  if (width < 0 || height < 0)
    fault("an anchor's extent is negative");
}

} // namespace

struct DrawingTheme::Styles {
  pugi::xml_document document;
  pugi::xml_node fills, backgroundFills, lines;
  std::string minorFont = "Calibri", majorFont = "Cambria";
};

DrawingTheme::DrawingTheme(const std::string &themeBytes, const std::string &file,
                           const ColorContext &colors)
    : colors_(colors), styles_(std::make_unique<Styles>()) {
  if (themeBytes.empty())
    return;
  styles_->document = parseXmlPart(themeBytes, file, "the theme part");
  const pugi::xml_node elements =
      childNamed(childNamed(styles_->document, "theme"), "themeElements");
  const pugi::xml_node format = childNamed(elements, "fmtScheme");
  styles_->fills = childNamed(format, "fillStyleLst");
  styles_->backgroundFills = childNamed(format, "bgFillStyleLst");
  styles_->lines = childNamed(format, "lnStyleLst");
  const pugi::xml_node fonts = childNamed(elements, "fontScheme");
  if (const char *minor =
          childNamed(childNamed(fonts, "minorFont"), "latin").attribute("typeface").as_string();
      *minor)
    styles_->minorFont = minor;
  if (const char *major =
          childNamed(childNamed(fonts, "majorFont"), "latin").attribute("typeface").as_string();
      *major)
    styles_->majorFont = major;
}

DrawingTheme::~DrawingTheme() = default;

std::string DrawingTheme::font(const std::string &which) const {
  return which == "major" ? styles_->majorFont : styles_->minorFont;
}

namespace {

pugi::xml_node nthElement(const pugi::xml_node &list, std::int64_t index) {
  for (pugi::xml_node each = list.first_child(); each; each = each.next_sibling())
    if (each.type() == pugi::node_element && index-- == 0)
      return each;
  return {};
}

class DrawingParser {
public:
  DrawingParser(const DrawingTheme &theme, std::string file,
                std::function<std::string(const std::string &)> picture)
      : theme_(theme), file_(std::move(file)), picture_(std::move(picture)) {}

  DrawingObject object(const pugi::xml_node &node, int depth) {
    if (depth > kMaxGroupDepth)
      fault("groups are nested too deeply");
    if (++objects_ > kMaxObjects)
      throwWorkbookError(file_, "the drawing part holds too many objects");
    DrawingObject object;
    const std::string_view kind = localName(node);
    pugi::xml_node properties;
    pugi::xml_node names;
    if (kind == "sp") {
      object.kind = DrawingObject::Kind::Shape;
      names = xdr(node, "nvSpPr");
      object.textBox = xdr(names, "cNvSpPr").attribute("txBox").as_bool();
      properties = xdr(node, "spPr");
    } else if (kind == "cxnSp") {
      object.kind = DrawingObject::Kind::Connector;
      names = xdr(node, "nvCxnSpPr");
      properties = xdr(node, "spPr");
    } else if (kind == "pic") {
      object.kind = DrawingObject::Kind::Picture;
      names = xdr(node, "nvPicPr");
      properties = xdr(node, "spPr");
      readPicture(xdr(node, "blipFill"), object);
    } else if (kind == "grpSp") {
      object.kind = DrawingObject::Kind::Group;
      names = xdr(node, "nvGrpSpPr");
      properties = xdr(node, "grpSpPr");
      for (pugi::xml_node member = node.first_child(); member; member = member.next_sibling())
        if (isObject(member))
          object.members.push_back(this->object(member, depth + 1));
    } else {
      object.kind = DrawingObject::Kind::Chart;
      names = xdr(node, "nvGraphicFramePr");
    }
    const pugi::xml_node cNvPr = xdr(names, "cNvPr");
    object.name = cNvPr.attribute("name").as_string();
    object.hidden = cNvPr.attribute("hidden").as_bool();

    const pugi::xml_node xfrm = kind == "graphicFrame" ? xdr(node, "xfrm") : a(properties, "xfrm");
    readFrame(xfrm, object);
    if (const pugi::xml_node preset = a(properties, "prstGeom")) {
      object.geometry = preset.attribute("prst").as_string();
      for (pugi::xml_node guide = a(a(preset, "avLst"), "gd"); guide; guide = guide.next_sibling())
        if (is(guide, kDrawingMain, "gd"))
          object.guides.emplace_back(guide.attribute("name").as_string(), guideValue(guide));
    }
    const pugi::xml_node style = xdr(node, "style");
    if (object.kind != DrawingObject::Kind::Group && object.kind != DrawingObject::Kind::Chart) {
      readLine(properties, style, object.line);
      if (object.kind != DrawingObject::Kind::Picture)
        readFill(properties, style, object.fill);
    }
    if (const pugi::xml_node body = xdr(node, "txBody"))
      object.text = readText(body, style);
    return object;
  }

  static bool isObject(const pugi::xml_node &node) {
    for (std::string_view name : {"sp", "cxnSp", "pic", "grpSp", "graphicFrame"})
      if (is(node, kSpreadsheetDrawing, name))
        return true;
    return false;
  }

private:
  static double guideValue(const pugi::xml_node &guide) {
    const std::string_view formula = guide.attribute("fmla").as_string();
    if (!formula.starts_with("val "))
      fault("the guide " + std::string(guide.attribute("name").as_string()) + " is not a value");
    const std::string number(formula.substr(4));
    char *end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (number.empty() || *end != '\0')
      fault("the guide " + std::string(guide.attribute("name").as_string()) + " is not a number");
    return value;
  }

  static void readFrame(const pugi::xml_node &xfrm, DrawingObject &object) {
    if (!xfrm)
      return;
    object.rotation = static_cast<double>(xfrm.attribute("rot").as_llong()) / 60000.0;
    object.flipH = xfrm.attribute("flipH").as_bool();
    object.flipV = xfrm.attribute("flipV").as_bool();
    const auto box = [](const pugi::xml_node &offset, const pugi::xml_node &extent) {
      EmuBox read;
      if (offset) {
        read.x = static_cast<double>(integerOf(offset, "x"));
        read.y = static_cast<double>(integerOf(offset, "y"));
      }
      if (extent) {
        read.width = static_cast<double>(integerOf(extent, "cx"));
        read.height = static_cast<double>(integerOf(extent, "cy"));
        if (read.width < 0 || read.height < 0)
          fault("an extent is negative");
      }
      return read;
    };
    object.frame = box(a(xfrm, "off"), a(xfrm, "ext"));
    object.childFrame = box(a(xfrm, "chOff"), a(xfrm, "chExt"));
  }

  // The theme's style entry a reference names, with the reference's colour as its placeholder.
  pugi::xml_node styleEntry(const pugi::xml_node &reference, bool fill) const {
    const std::int64_t index = reference.attribute("idx").as_llong();
    const auto &styles = theme_.styles();
    if (fill && index >= 1001)
      return nthElement(styles.backgroundFills, index - 1001);
    if (index >= 1)
      return nthElement(fill ? styles.fills : styles.lines, index - 1);
    return {};
  }

  // The fill a fill element gives: solid, the first gradient stop, a pattern's foreground.
  std::optional<DrawingFill> fillOf(const pugi::xml_node &node,
                                    const std::optional<DrawingColor> &placeholder) const {
    const std::string_view kind = localName(node);
    pugi::xml_node colorNode;
    if (kind == "noFill")
      return DrawingFill{};
    if (kind == "solidFill")
      colorNode = node;
    else if (kind == "gradFill")
      colorNode = a(a(node, "gsLst"), "gs");
    else if (kind == "pattFill")
      colorNode = a(node, "fgClr");
    else
      return std::nullopt;
    const auto color = readDrawingColor(colorNode, theme_.colors(), placeholder);
    if (!color)
      return DrawingFill{};
    return DrawingFill{true, color->rgb, color->alpha};
  }

  std::optional<DrawingFill> fillIn(const pugi::xml_node &parent,
                                    const std::optional<DrawingColor> &placeholder) const {
    for (pugi::xml_node each = parent.first_child(); each; each = each.next_sibling())
      if (each.type() == pugi::node_element &&
          namespaceOf(each, prefixOf(each.name())) == kDrawingMain)
        if (auto fill = fillOf(each, placeholder))
          return fill;
    return std::nullopt;
  }

  void readFill(const pugi::xml_node &properties, const pugi::xml_node &style,
                DrawingFill &fill) const {
    if (auto own = fillIn(properties, std::nullopt)) {
      fill = *own;
      return;
    }
    const pugi::xml_node reference = a(style, "fillRef");
    const auto placeholder = readDrawingColor(reference, theme_.colors());
    if (const pugi::xml_node entry = styleEntry(reference, true))
      if (auto styled = fillOf(entry, placeholder))
        fill = *styled;
  }

  void readLine(const pugi::xml_node &properties, const pugi::xml_node &style,
                DrawingLine &line) const {
    const pugi::xml_node reference = a(style, "lnRef");
    const auto placeholder = readDrawingColor(reference, theme_.colors());
    const pugi::xml_node styled = styleEntry(reference, false);
    const pugi::xml_node own = a(properties, "ln");
    for (const pugi::xml_node &ln : {styled, own}) {
      if (!ln)
        continue;
      if (ln.attribute("w"))
        line.width = static_cast<double>(integerOf(ln, "w")) / kEmuPerPoint;
      if (auto fill = fillIn(ln, placeholder)) {
        line.visible = fill->visible;
        line.rgb = fill->rgb;
        line.alpha = fill->alpha;
      } else if (ln == styled) {
        line.visible = true;
      }
      if (const pugi::xml_node dash = a(ln, "prstDash"))
        line.dash = dash.attribute("val").as_string("solid");
      if (const pugi::xml_node head = a(ln, "headEnd")) {
        line.headType = head.attribute("type").as_string("none");
        line.headWidth = head.attribute("w").as_string("med");
        line.headLength = head.attribute("len").as_string("med");
      }
      if (const pugi::xml_node tail = a(ln, "tailEnd")) {
        line.tailType = tail.attribute("type").as_string("none");
        line.tailWidth = tail.attribute("w").as_string("med");
        line.tailLength = tail.attribute("len").as_string("med");
      }
    }
  }

  DrawingText readText(const pugi::xml_node &body, const pugi::xml_node &style) const {
    DrawingText text;
    const pugi::xml_node bodyProperties = a(body, "bodyPr");
    text.verticalAnchor = bodyProperties.attribute("anchor").as_string("t");
    const pugi::xml_node fontReference = a(style, "fontRef");
    text.fontName = theme_.font(fontReference.attribute("idx").as_string("minor"));
    if (const auto color = readDrawingColor(fontReference, theme_.colors()))
      text.rgb = color->rgb;
    // The list style's first level, then the first run, each over what came before.
    applyRun(a(a(a(body, "lstStyle"), "lvl1pPr"), "defRPr"), text);
    bool firstRun = true;
    bool firstParagraph = true;
    for (pugi::xml_node paragraph = a(body, "p"); paragraph; paragraph = paragraph.next_sibling()) {
      if (!is(paragraph, kDrawingMain, "p"))
        continue;
      if (!firstParagraph)
        text.text += '\n';
      const pugi::xml_node paragraphProperties = a(paragraph, "pPr");
      if (firstParagraph)
        text.align = paragraphProperties.attribute("algn").as_string("l");
      firstParagraph = false;
      for (pugi::xml_node run = paragraph.first_child(); run; run = run.next_sibling()) {
        if (is(run, kDrawingMain, "br")) {
          text.text += '\n';
          continue;
        }
        if (!is(run, kDrawingMain, "r") && !is(run, kDrawingMain, "fld"))
          continue;
        if (firstRun) {
          applyRun(a(run, "rPr"), text);
          firstRun = false;
        }
        text.text += a(run, "t").text().get();
      }
    }
    return text;
  }

  void applyRun(const pugi::xml_node &properties, DrawingText &text) const {
    if (!properties)
      return;
    if (pugi::xml_attribute size = properties.attribute("sz"))
      text.fontSize = size.as_double() / 100.0;
    if (pugi::xml_attribute bold = properties.attribute("b"))
      text.bold = bold.as_bool();
    if (pugi::xml_attribute italic = properties.attribute("i"))
      text.italic = italic.as_bool();
    if (pugi::xml_attribute underline = properties.attribute("u"))
      text.underline = underline.as_string();
    if (const char *typeface = a(properties, "latin").attribute("typeface").as_string();
        *typeface) {
      const std::string_view face = typeface;
      text.fontName = face == "+mn-lt"   ? theme_.font("minor")
                      : face == "+mj-lt" ? theme_.font("major")
                                         : std::string(face);
    }
    if (const pugi::xml_node solid = a(properties, "solidFill"))
      if (const auto color = readDrawingColor(solid, theme_.colors()))
        text.rgb = color->rgb;
  }

  void readPicture(const pugi::xml_node &blipFill, DrawingObject &object) const {
    const pugi::xml_node blip = a(blipFill, "blip");
    if (pugi::xml_attribute embed = attributeIn(blip, kRelationships, "embed"))
      object.picture = picture_(embed.value());
    else if (attributeIn(blip, kRelationships, "link"))
      object.linkedPicture = true;
  }

  const DrawingTheme &theme_;
  std::string file_;
  std::function<std::string(const std::string &)> picture_;
  std::size_t objects_ = 0;
};

} // namespace

DrawingReadResult readDrawing(ZipArchive &archive, const std::string &partName,
                              const DrawingTheme &theme,
                              const std::function<std::string(const std::string &)> &target) {
  DrawingReadResult result;
  const auto bytes = archive.read(partName);
  if (!bytes)
    throwWorkbookError(archive.displayName(), "the drawing part " + partName + " is missing");
  const pugi::xml_document document = parseXmlPart(*bytes, archive.displayName(), partName);
  const pugi::xml_node root = document.document_element();
  if (!is(root, kSpreadsheetDrawing, "wsDr"))
    throwWorkbookError(archive.displayName(), partName + " is not a drawing part");
  const auto picture = [&](const std::string &id) {
    const std::string part = target(id);
    auto data = part.empty() ? std::nullopt : archive.read(part);
    if (!data)
      fault("the picture " + id + " is missing");
    return std::move(*data);
  };
  DrawingParser parser(theme, archive.displayName(), picture);
  for (pugi::xml_node anchorNode = root.first_child(); anchorNode;
       anchorNode = anchorNode.next_sibling()) {
    const std::string_view kind = localName(anchorNode);
    if (!is(anchorNode, kSpreadsheetDrawing, kind) ||
        (kind != "twoCellAnchor" && kind != "oneCellAnchor" && kind != "absoluteAnchor"))
      continue;
    pugi::xml_node content;
    for (pugi::xml_node each = anchorNode.first_child(); each && !content;
         each = each.next_sibling())
      if (DrawingParser::isObject(each))
        content = each;
    if (!content)
      continue;
    try {
      DrawingAnchor anchor;
      if (kind == "twoCellAnchor") {
        anchor.kind = DrawingAnchor::Kind::TwoCell;
        anchor.from = markerOf(xdr(anchorNode, "from"));
        anchor.to = markerOf(xdr(anchorNode, "to"));
      } else if (kind == "oneCellAnchor") {
        anchor.kind = DrawingAnchor::Kind::OneCell;
        anchor.from = markerOf(xdr(anchorNode, "from"));
        readExtent(xdr(anchorNode, "ext"), anchor.width, anchor.height);
      } else {
        anchor.kind = DrawingAnchor::Kind::Absolute;
        const pugi::xml_node position = xdr(anchorNode, "pos");
        if (!position)
          fault("an anchor lacks its position");
        anchor.x = integerOf(position, "x");
        anchor.y = integerOf(position, "y");
        readExtent(xdr(anchorNode, "ext"), anchor.width, anchor.height);
      }
      DrawingObject object = parser.object(content, 0);
      object.anchor = anchor;
      result.objects.push_back(std::move(object));
    } catch (const ObjectFault &error) {
      const char *name =
          content.first_child().first_child().attribute("name").as_string("an object");
      result.faults.push_back(std::string(name) + " from /" + partName + " (" + error.what() + ")");
    }
  }
  return result;
}

} // namespace office
