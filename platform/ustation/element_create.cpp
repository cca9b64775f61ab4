/*
 * Builds single elements and small descriptor trees from checked arguments, and measures the
 * extent they cover. A creator checks its input, lets newElement set type, level and symbology,
 * fills a local element and moves it into the output as the last step, so a refusal leaves the
 * caller's buffer as it was. Ellipses and arcs share makeConic, and the arc by centre reduces its
 * three points to angles for mdlArc_create. Text nodes and hatches go further: they build a header
 * with components, using mdlText_createWide and mdlLine_create for the parts. The range code at
 * the end walks such a tree and merges the extents of its elements, which mdlCell_extract uses for
 * a cell's corners.
 */
#include "platform/ustation/element_create.h"

#include "platform/ustation/output.h"
#include "platform/ustation/session.h"
#include "platform/ustation/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// An absolute distance in coordinate units, not scaled to the size of the geometry. It decides
// when points coincide, when a radius counts as zero and when a hatch spacing or a hatch piece is
// too small.
constexpr double kTolerance = 1e-9;

// A new element of a type with the template's (or the active) level and symbology.
MSElement newElement(int type, const MSElement *templateElement) {
  MSElement element;
  element.type = type;
  // The template wins outright: with one given, the active settings are not consulted, and only
  // level, colour, weight and style are taken from it, not its geometry or text.
  if (templateElement) {
    element.level = templateElement->level;
    element.color = templateElement->color;
    element.weight = templateElement->weight;
    element.style = templateElement->style;
    return element;
  }
  const auto active = ustation::Session::instance().activeSymbology();
  element.level = active.level;
  element.color = static_cast<int>(active.color);
  element.weight = static_cast<int>(active.weight);
  element.style = static_cast<int>(active.style);
  return element;
}

// Rejects NaN as well as infinity, so the comparisons and min/max steps further on work with
// ordinary numbers.
bool finite(const DPoint3d &p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool allFinite(std::span<const DPoint3d> points) {
  return std::all_of(points.begin(), points.end(), finite);
}

// Compares axis by axis, not by distance, so z counts too: two points at the same x and y but
// different heights are not equal.
bool nearlyEqual(const DPoint3d &a, const DPoint3d &b) {
  return std::abs(a.x - b.x) < kTolerance && std::abs(a.y - b.y) < kTolerance &&
         std::abs(a.z - b.z) < kTolerance;
}

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

// An empty line answers false. Without the first test all_of would answer true for it, and a blank
// line would make a text node be refused.
bool onlySpaces(const std::u16string &line) {
  return !line.empty() && std::all_of(line.begin(), line.end(), isSpace);
}

// False for an empty string and for one made up of U+FEFF alone. Spaces do count as text here,
// which is why text nodes test for them separately with onlySpaces.
bool visibleText(const std::u16string &text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c != u'\uFEFF'; });
}

} // namespace

int mdlLine_create(MSElement *out, const MSElement *templateElement,
                   std::span<const DPoint3d> points) {
  if (!out || points.size() != 2 || !allFinite(points))
    return ustation::kError;
  // Built in a local that copies the points before out is assigned, so the points or the template
  // may belong to the very element that out addresses.
  MSElement element = newElement(LINE_ELM, templateElement);
  element.points.assign(points.begin(), points.end());
  *out = std::move(element);
  return ustation::kSuccess;
}

int mdlLineString_create(MSElement *out, const MSElement *templateElement,
                         std::span<const DPoint3d> points) {
  if (!out || points.size() < 2 || points.size() > kMaxVertices || !allFinite(points))
    return ustation::kError;
  MSElement element = newElement(LINE_STRING_ELM, templateElement);
  element.points.assign(points.begin(), points.end());
  *out = std::move(element);
  return ustation::kSuccess;
}

int mdlShape_create(MSElement *out, const MSElement *templateElement,
                    std::span<const DPoint3d> points, int fillMode) {
  // The three-point minimum is only a first check, since the points may or may not repeat the
  // first one at the end. The count is tested again after closing.
  if (!out || points.size() < 3 || points.size() > kMaxVertices || !allFinite(points))
    return ustation::kError;
  MSElement element = newElement(SHAPE_ELM, templateElement);
  element.points.assign(points.begin(), points.end());
  // Closing adds one vertex: a triangle given as A, B, C is stored as A, B, C, A.
  if (!nearlyEqual(element.points.front(), element.points.back())) {
    // An open outline already at the limit has no room for the closing vertex: 5000 open points
    // would become 5001 and are refused, while 5000 points that end where they began pass.
    if (element.points.size() == kMaxVertices)
      return ustation::kError;
    element.points.push_back(element.points.front());
  }
  // Catches A, B, A, which passes the first check with three points but is already closed, so
  // nothing is added and only two distinct corners remain.
  if (element.points.size() < 4)
    return ustation::kError;
  element.filled = fillMode == 1;
  *out = std::move(element);
  return ustation::kSuccess;
}

namespace {

int makeConic(MSElement *out, int type, const MSElement *templateElement, const DPoint3d &centre,
              double primaryAxis, double secondaryAxis, const RotMatrix *rotation) {
  // An axis of zero is accepted; negative and non-finite ones are not. Start and sweep angles are
  // not seen here, so mdlArc_create checks its own.
  if (!out || !finite(centre) || !std::isfinite(primaryAxis) || !std::isfinite(secondaryAxis) ||
      primaryAxis < 0.0 || secondaryAxis < 0.0)
    return ustation::kError;
  MSElement element = newElement(type, templateElement);
  element.origin = centre;
  element.primaryAxis = primaryAxis;
  element.secondaryAxis = secondaryAxis;
  if (rotation)
    element.rotation = *rotation;
  *out = std::move(element);
  return ustation::kSuccess;
}

} // namespace

int mdlEllipse_create(MSElement *out, const MSElement *templateElement, const DPoint3d &centre,
                      double primaryAxis, double secondaryAxis, const RotMatrix *rotation,
                      int fillMode) {
  MSElement element;
  const int status = makeConic(&element, ELLIPSE_ELM, templateElement, centre, primaryAxis,
                               secondaryAxis, rotation);
  if (status != ustation::kSuccess)
    return status;
  // Any fill mode other than 1 leaves the ellipse unfilled instead of being refused.
  element.filled = fillMode == 1;
  *out = std::move(element);
  return ustation::kSuccess;
}

int mdlArc_create(MSElement *out, const MSElement *templateElement, const DPoint3d &centre,
                  double primaryAxis, double secondaryAxis, const RotMatrix *rotation,
                  double startAngle, double sweepAngle) {
  if (!std::isfinite(startAngle) || !std::isfinite(sweepAngle))
    return ustation::kError;
  MSElement element;
  const int status =
      makeConic(&element, ARC_ELM, templateElement, centre, primaryAxis, secondaryAxis, rotation);
  if (status != ustation::kSuccess)
    return status;
  element.startAngle = startAngle;
  element.sweepAngle = sweepAngle;
  *out = std::move(element);
  return ustation::kSuccess;
}

int mdlArc_createByCenter(MSElement *out, const MSElement *templateElement,
                          std::span<const DPoint3d, 3> points, int) {
  const DPoint3d &start = points[0];
  const DPoint3d &centre = points[1];
  const DPoint3d &end = points[2];
  if (!out || !allFinite(points))
    return ustation::kError;
  // Both radii are measured in the xy plane only. Differences in z between the three points do not
  // count, and the arc takes its height from the centre.
  const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
  const double endRadius = std::hypot(end.x - centre.x, end.y - centre.y);
  // The permitted difference grows with the radius but not below that for radius 1: a radius of
  // 1000 allows 0.001, a radius of 0.5 still allows 0.000001.
  if (radius < kTolerance || std::abs(radius - endRadius) > 1e-6 * std::max(1.0, radius))
    return ustation::kError;
  const double startAngle = std::atan2(start.y - centre.y, start.x - centre.x);
  // The difference of two atan2 results can be almost a full turn either way, so it is brought
  // back into the range above -pi up to pi. From 170 to -170 degrees it is -340, which becomes
  // +20. A half circle comes out as +pi, counter-clockwise, and equal start and end directions
  // give a sweep of 0.
  double sweep = std::atan2(end.y - centre.y, end.x - centre.x) - startAngle;
  if (sweep > std::numbers::pi)
    sweep -= 2.0 * std::numbers::pi;
  else if (sweep <= -std::numbers::pi)
    sweep += 2.0 * std::numbers::pi;
  return mdlArc_create(out, templateElement, centre, radius, radius, nullptr, startAngle, sweep);
}

int mdlText_createWide(MSElement *out, const MSElement *templateElement, const std::u16string &text,
                       const DPoint3d &origin, const RotMatrix *rotation, const TextSizeParam &size,
                       const TextParam &params) {
  // Text of spaces alone is accepted here, unlike in a text node. Width and height must both be
  // above zero.
  if (!out || !visibleText(text) || !finite(origin) || !std::isfinite(size.width) ||
      !std::isfinite(size.height) || size.width <= 0.0 || size.height <= 0.0)
    return ustation::kError;
  MSElement element = newElement(TEXT_ELM, templateElement);
  element.text = text;
  element.origin = origin;
  if (rotation)
    element.rotation = *rotation;
  element.textSize = size;
  element.textParam = params;
  *out = std::move(element);
  return ustation::kSuccess;
}

int mdlTextNode_createWithStringsWide(std::unique_ptr<MSElementDescr> *out,
                                      const std::vector<std::u16string> &lines,
                                      const DPoint3d &origin, const RotMatrix *rotation,
                                      const TextSizeParam &size, const TextParam &params) {
  if (!out)
    return ustation::kError;
  // One line of nothing but spaces refuses the whole node, even when other lines hold text. Empty
  // lines do not count as such; they only leave a gap.
  const bool spacesOnly = std::any_of(lines.begin(), lines.end(), onlySpaces);
  const bool anyText = std::any_of(lines.begin(), lines.end(), visibleText);
  if (lines.empty() || spacesOnly || !anyText) {
    mdlOutput_error(spacesOnly ? "Text node not created: a line holds only spaces."
                               : "Text node not created: the lines hold no text.");
    return ustation::kError;
  }
  // The header takes the active level and symbology and then serves as the template for the lines,
  // so the header and its components match.
  MSElement header = newElement(TEXT_NODE_ELM, nullptr);
  header.origin = origin;
  if (rotation)
    header.rotation = *rotation;
  header.textSize = size;
  header.textParam = params;

  // Lay the lines out unrotated about the origin, each top-justified, then turn them.
  const int horizontal = params.just / 6;
  // The justification packs two values: the quotient by 6 is the horizontal part and the remainder
  // the vertical one, 0 for top, 1 for middle and 2 for bottom. A value of 8 gives horizontal 1
  // and vertical 2.
  const int vertical = params.just % 6;
  const double pitch = size.height + params.lineSpacing;
  // There is one gap fewer than there are lines, and the subtraction cannot wrap because an empty
  // list was refused above. Three lines of height 2 with spacing 1 make 8 in total at a pitch of
  // 3.
  const double total = size.height * static_cast<double>(lines.size()) +
                       params.lineSpacing * static_cast<double>(lines.size() - 1);
  // The height of the first line's top above the origin. With a total of 8 and a pitch of 3,
  // middle justification puts the tops at 4, 1 and -2, and bottom justification at 8, 5 and 2, so
  // that the last line ends at the origin.
  const double top = vertical == 1 ? total / 2.0 : vertical == 2 ? total : 0.0;
  TextParam lineParams = params;
  // Drops the vertical part, because the offsets already account for it: 8 becomes 6. Keeping it
  // would shift each line a second time.
  lineParams.just = horizontal * 6;

  auto node = std::make_unique<MSElementDescr>();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A skipped line still uses up its index, so the lines after it keep their distance and the
    // blank row stays visible.
    if (!visibleText(lines[i]))
      continue;
    const DPoint3d offset{0.0, top - pitch * static_cast<double>(i), 0.0};
    // The offset is turned by the node's rotation, and the same rotation goes to the line itself,
    // so the block turns about the origin as one piece.
    const DPoint3d lineOrigin = origin + ustation::multiply(header.rotation, offset);
    auto component = std::make_unique<MSElementDescr>();
    // Size and origin are checked in this call, not earlier. On failure the partly built node is
    // released and out keeps what it held; no message is written in this case.
    if (mdlText_createWide(&component->el, &header, lines[i], lineOrigin, &header.rotation, size,
                           lineParams) != ustation::kSuccess)
      return ustation::kError;
    node->components.push_back(std::move(component));
  }
  // Moved only after the loop, which reads the header as template and for its rotation.
  node->el = std::move(header);
  *out = std::move(node);
  return ustation::kSuccess;
}

int mdlCell_create(MSElement *out, const std::u16string &name, const DPoint3d *origin,
                   bool pointCell) {
  // The origin is optional; without one the element keeps its default origin. The name is stored
  // as given, even when empty.
  if (!out || (origin && !finite(*origin)))
    return ustation::kError;
  MSElement element = newElement(CELL_HEADER_ELM, nullptr);
  element.cellName = name;
  if (origin)
    element.origin = *origin;
  element.pointCell = pointCell;
  *out = std::move(element);
  return ustation::kSuccess;
}

int mdlCell_extract(DPoint3d *origin, DPoint3d shape[2], RotMatrix *rotation, DPoint3d *scale,
                    std::u16string *name, const MSElementDescr &cell) {
  // Checked before anything is written, so the out arguments stay unchanged when the element is
  // not a cell header.
  if (cell.el.type != CELL_HEADER_ELM)
    return ustation::kError;
  if (origin)
    *origin = cell.el.origin;
  if (shape) {
    // A cell whose elements contribute no extent has no corners, so both become the cell's origin.
    const auto range = ustation::rangeOf(cell);
    shape[0] = range.empty ? cell.el.origin : range.low;
    shape[1] = range.empty ? cell.el.origin : range.high;
  }
  if (rotation)
    *rotation = cell.el.rotation;
  if (scale)
    *scale = cell.el.scale;
  if (name)
    *name = cell.el.cellName;
  return ustation::kSuccess;
}

int mdlCell_extractName(std::u16string *name, const MSElement &cell) {
  if (!name || cell.type != CELL_HEADER_ELM)
    return ustation::kError;
  *name = cell.cellName;
  return ustation::kSuccess;
}

namespace {

// Segments of the horizontal line at height y inside a closed polygon (even-odd rule).
std::vector<double> crossings(const std::vector<DPoint3d> &polygon, double y) {
  std::vector<double> xs;
  for (std::size_t i = 0; i + 1 < polygon.size(); ++i) {
    const DPoint3d &a = polygon[i];
    const DPoint3d &b = polygon[i + 1];
    // Each edge includes its lower end and excludes its upper one, so a corner the outline passes
    // through counts once. For the triangle (0,0), (4,0), (2,2) the height 0 gives x = 0 and 4,
    // and the height 2 gives none. Horizontal edges never match, which also keeps the division
    // from being by zero.
    if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y))
      xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}

// Bounds the heights visited, not the lines drawn: an outline with notches can yield several
// pieces at one height.
constexpr std::size_t kMaxHatchLines = 100000;

} // namespace

int mdlPattern_hatch(std::unique_ptr<MSElementDescr> *out, const MSElementDescr *outline,
                     const void *, const MSElement *templateElement, double angle, double spacing,
                     int, int, std::span<const DPoint3d> points) {
  if (!out || !std::isfinite(angle) || !std::isfinite(spacing) || spacing <= kTolerance)
    return ustation::kError;
  // Points given directly take precedence. The outline is consulted only when there are none, and
  // only if it is a shape.
  std::vector<DPoint3d> polygon(points.begin(), points.end());
  if (polygon.empty() && outline && outline->el.type == SHAPE_ELM)
    polygon = outline->el.points;
  if (polygon.size() < 3 || !allFinite(polygon))
    return ustation::kError;
  // crossings looks only at edges between neighbouring entries, so the closing edge has to be
  // present in the list.
  if (!nearlyEqual(polygon.front(), polygon.back()))
    polygon.push_back(polygon.front());

  // Work in a frame turned by -angle so that the hatch lines are horizontal.
  RotMatrix toLocal;
  RotMatrix toModel;
  mdlRMatrix_fromAngle(&toLocal, -angle);
  mdlRMatrix_fromAngle(&toModel, angle);
  double low = INFINITY;
  double high = -INFINITY;
  for (auto &point : polygon) {
    // The polygon is overwritten with its turned copy; from here on low, high and the crossings
    // are in the turned frame.
    point = ustation::multiply(toLocal, point);
    low = std::min(low, point.y);
    high = std::max(high, point.y);
  }
  // Counted, not stepped: far from the origin a step can be lost in the rounding.
  const double first = std::floor(low / spacing);
  // Lines sit at whole multiples of the spacing, not at an offset from the outline, so areas
  // hatched at the same angle and spacing line up. With low 2.5, high 9 and spacing 2, first is 1
  // and count is 4: heights 2, 4, 6 and 8. The first may lie below the outline and then simply has
  // no crossings.
  const double count = std::floor(high / spacing) - first + 1.0;
  // Written as a negation so that NaN is refused too, as is infinity. It must come before the
  // count is converted to an integer.
  if (!(count <= static_cast<double>(kMaxHatchLines)))
    return ustation::kError;

  MSElement lineTemplate = newElement(LINE_ELM, templateElement);
  auto hatch = std::make_unique<MSElementDescr>();
  for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
    const double y = (first + static_cast<double>(k)) * spacing;
    const auto xs = crossings(polygon, y);
    // Sorted crossings pair up as entry and exit. At 0, 1, 3 and 4 the lines run from 0 to 1 and
    // from 3 to 4, leaving the notch between them open.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      if (xs[i + 1] - xs[i] < kTolerance)
        continue;
      const DPoint3d ends[2] = {ustation::multiply(toModel, DPoint3d{xs[i], y, 0.0}),
                                ustation::multiply(toModel, DPoint3d{xs[i + 1], y, 0.0})};
      auto line = std::make_unique<MSElementDescr>();
      mdlLine_create(&line->el, &lineTemplate, ends);
      hatch->components.push_back(std::move(line));
    }
  }
  // A valid outline can still end here when it fits between two lines: from 2.5 to 3.5 with
  // spacing 2, only height 2 is tried and it misses.
  if (hatch->components.empty())
    return ustation::kError;
  hatch->el = newElement(CELL_HEADER_ELM, &lineTemplate);
  hatch->el.patternCell = true;
  *out = std::move(hatch);
  return ustation::kSuccess;
}

namespace ustation {

void Range::extend(const DPoint3d &point) {
  // The corners mean nothing while empty is set, so the first point replaces them instead of being
  // compared with them.
  if (empty) {
    low = high = point;
    empty = false;
    return;
  }
  low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
  high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
}

Range rangeOf(const MSElementDescr &descr) {
  return rangeOf(descr, [](const MSElement &text) {
    return textWidth(text.text, text.textSize, text.textParam);
  });
}

void Range::extend(const Range &other) {
  // An empty range is skipped, since its corners are not points of any element and would stretch
  // this one.
  if (!other.empty) {
    extend(other.low);
    extend(other.high);
  }
}

void Range::extend(const MSElement &element,
                   const std::function<double(const MSElement &text)> &widthOf) {
  switch (element.type) {
  case ELLIPSE_ELM:
  case ARC_ELM: {
    // A square around the larger axis, so it holds at any rotation within the xy plane but can
    // exceed the true extent. Axes 5 and 2 give 10 by 10, and an arc is measured as if it were the
    // full ellipse.
    const double r = std::max(element.primaryAxis, element.secondaryAxis);
    extend(element.origin - DPoint3d{r, r, 0.0});
    extend(element.origin + DPoint3d{r, r, 0.0});
    break;
  }
  case TEXT_ELM:
    for (const auto &corner : textBox(element, widthOf(element)))
      extend(corner);
    break;
  // Everything else is measured by its vertices. An element without vertices adds nothing, so a
  // cell or node header does not pull its origin into the range.
  default:
    for (const auto &point : element.points)
      extend(point);
  }
}

Range rangeOf(const MSElementDescr &descr,
              const std::function<double(const MSElement &text)> &widthOf) {
  Range range;
  // The walk supplies the nesting, so the element overload of extend need not look at components.
  forEachElement(descr, [&](const MSElement &element) { range.extend(element, widthOf); });
  return range;
}

} // namespace ustation
