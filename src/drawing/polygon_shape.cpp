/*
 * Builds the closed outline of a rectangle, block arrow or rounded rectangle from its box and
 * adjustments, and draws it. The turn is applied at one of two moments: rectangles and arrows have
 * their vertices turned in the constructor and are drawn without a further turn, while rounded
 * rectangles keep upright vertices with a centre and rotation, and each element is turned when
 * drawn. Applying both would turn a shape twice.
 */
#include "src/drawing/polygon_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/ustation/element_create.h"
#include "src/drawing/drawing_cache.h"
#include "src/drawing/shape_element.h"
#include "src/model/command_state.h"
#include "src/model/uti_func.h"

namespace {

// The point turned about a centre by radians, counter-clockwise.
DPoint3d turnAbout(const DPoint3d &point, const DPoint3d &centre, double radians) {
  return CUtiFunc::PolarPoint(centre, CUtiFunc::GetAngle(centre, point) + radians,
                              CUtiFunc::GetDistance(centre, point));
}

// Needs at least one point, since front() of an empty vector is undefined. Takes the points by
// value, so the caller's list is unchanged.
std::vector<DPoint3d> closed(std::vector<DPoint3d> points) {
  points.push_back(points.front());
  return points;
}

} // namespace

CPolygonShape::CPolygonShape(double left, double top, double width, double height, double rotation,
                             double adjustment1, double adjustment2, int autoShapeType) {
  AutoShapeType = autoShapeType;
  const double L = left;
  const double W = width;
  const double H = height;
  const double yT = -top;
  const double yB = -top - height;
  const DPoint3d M{L + W * 0.5, -top - H * 0.5, 0};
  const double a1 = adjustment1;
  // Half the thickness of a horizontal arrow's shaft: an adjustment of 0.25 with height 40 gives
  // 10, a shaft 20 thick about the middle; 0.5 gives a shaft without thickness. dW does the same
  // for vertical arrows.
  const double dH = (0.5 - adjustment2) * H;
  const double dW = (0.5 - adjustment2) * W;
  // Where the head meets the shaft, measured from the left edge here and from the top edge for
  // headY: left 0, width 100 and an adjustment of 0.75 put it at x 75.
  const double headX = L + a1 * W;
  const double headY = -top - a1 * H;
  switch (autoShapeType) {
  case kAutoShapeRectangle:
    vertices = closed({{L, yT}, {L + W, yT}, {L + W, yB}, {L, yB}});
    break;
  case kAutoShapeRoundedRectangle: {
    // At most half the smaller side, so that the corners never overlap.
    const double m = std::min(W, H);
    // For a box of 100 by 40, an adjustment of 0.25 gives radius 10, while 0.8 would give 32 and
    // is held to 20.
    const double r = std::min(std::fabs(a1) * m, m * 0.5);
    vertices = closed({{L + r, yT},
                       {L + W - r, yT},
                       {L + W, yT - r},
                       {L + W, yB + r},
                       {L + W - r, yB},
                       {L + r, yB},
                       {L, yB + r},
                       {L, yT - r}});
    centre = M;
    this->rotation = rotation;
    // Leaves before the turn below: drawRoundedRectangle finds the corner centres from the x and y
    // of neighbouring vertices, which works only while the sides are upright.
    return;
  }
  case kAutoShapeRightArrow:
    vertices = closed({{L, M.y + dH},
                       {headX, M.y + dH},
                       {headX, yT},
                       {L + W, M.y},
                       {headX, yB},
                       {headX, M.y - dH},
                       {L, M.y - dH}});
    break;
  case kAutoShapeLeftArrow:
    vertices = closed({{L + W, M.y - dH},
                       {headX, M.y - dH},
                       {headX, yB},
                       {L, M.y},
                       {headX, yT},
                       {headX, M.y + dH},
                       {L + W, M.y + dH}});
    break;
  case kAutoShapeUpArrow:
    vertices = closed({{M.x - dW, yB},
                       {M.x - dW, headY},
                       {L, headY},
                       {M.x, yT},
                       {L + W, headY},
                       {M.x + dW, headY},
                       {M.x + dW, yB}});
    break;
  case kAutoShapeDownArrow:
    vertices = closed({{M.x + dW, yT},
                       {M.x + dW, headY},
                       {L + W, headY},
                       {M.x, yB},
                       {L, headY},
                       {M.x - dW, headY},
                       {M.x - dW, yT}});
    break;
  default:
    // An unknown type leaves the vertices empty, so Draw returns 0.
    return;
  }
  const double radians = rotation * kPi * (1.0 / 180.0);
  for (DPoint3d &vertex : vertices)
    vertex = turnAbout(vertex, M, radians);
}

int CPolygonShape::Draw(MSElementDescr *parent) {
  if (!ShapesImported())
    return 1;
  // Four is a triangle with its first vertex repeated.
  if (vertices.size() < 4)
    return 0;
  const int lineIndex = DrawingColorIndex(lineColour);
  const int weight = ShapeLineWeight(lineWeight);
  // Nine vertices are the eight ends of the sides plus the repeated first; drawRoundedRectangle
  // indexes up to 8 and relies on this check.
  if (AutoShapeType == kAutoShapeRoundedRectangle && vertices.size() == 9)
    return drawRoundedRectangle(parent, lineIndex, weight);
  const double noTurn = 0;
  MSElement shape;
  // The fill goes in ahead of the outline, and only when it is opaque, shown and not white; the
  // mask ignores the colour's top byte.
  if (std::fabs(fillTransparency) < 1e-6 && fillShown != 0 && (fillColour & 0xFFFFFF) != 0xFFFFFF &&
      mdlShape_create(&shape, nullptr, vertices, 1) == ustation::kSuccess)
    AppendShapeElement(parent, shape, {DrawingColorIndex(fillColour), weight, std::nullopt}, centre,
                       noTurn);
  if (lineVisible != 0 && mdlShape_create(&shape, nullptr, vertices, 0) == ustation::kSuccess)
    AppendShapeElement(parent, shape, {lineIndex, weight, std::nullopt}, centre, noTurn);
  return 1;
}

int CPolygonShape::drawRoundedRectangle(MSElementDescr *parent, int lineIndex, int weight) const {
  const ShapeSymbology symbology{lineIndex, weight, std::nullopt};
  // Even vertices start a side and odd ones end it. For the last side, side + 2 is 8, the repeated
  // first vertex, so no index has to wrap.
  for (std::size_t side = 0; side < 8; side += 2) {
    const DPoint3d &from = vertices[side];
    const DPoint3d &to = vertices[side + 1];
    const DPoint3d &arcStart = vertices[side + 2];
    const DPoint3d line[2] = {from, to};
    MSElement element;
    if (mdlLine_create(&element, nullptr, line) == ustation::kSuccess)
      AppendShapeElement(parent, element, symbology, centre, rotation);
    // The corner's centre lies across from the two ends: on the x of the end of a horizontal
    // side, on the y of the start of a vertical one, and the other way round.
    const bool horizontalSide = side % 4 == 0;
    // In a 100 by 40 box at the origin with radius 10, the top side ends at (90, 0) and the next
    // starts at (100, -10), giving the centre (90, -10).
    const DPoint3d corner =
        horizontalSide ? DPoint3d{to.x, arcStart.y, 0} : DPoint3d{arcStart.x, to.y, 0};
    // The outline runs clockwise, so going from the next side's start back to this side's end
    // makes the arc counter-clockwise.
    const DPoint3d arc[3] = {arcStart, corner, to};
    // A corner of radius 0 is refused and left out: the sides then meet.
    if (mdlArc_createByCenter(&element, nullptr, arc, measuringView) == ustation::kSuccess)
      AppendShapeElement(parent, element, symbology, centre, rotation);
  }
  return 1;
}
