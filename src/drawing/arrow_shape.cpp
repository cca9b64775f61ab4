#include "src/drawing/arrow_shape.h"

#include "platform/ustation/element_create.h"
#include "src/drawing/drawing_cache.h"
#include "src/drawing/shape_element.h"
#include "src/model/uti_func.h"

namespace {

constexpr double kQuarterTurn = kPi * 0.5;

double sizeStep(int code) {
  switch (code) {
  case 1:
    return 5.25;
  case 3:
    return 11.25;
  default:
    return 7.5;
  }
}

} // namespace

CArrowShape::CArrowShape(DPoint3d tip, double angle, int style, int widthCode, int lengthCode,
                         double lineWeight, double rotation, const DPoint3d *rotationCentre)
    : style(style), rotationCentre(rotationCentre ? *rotationCentre : tip) {
  this->lineWeight = lineWeight;
  this->rotation = rotation;
  const double weightTerm = lineWeight >= 1.0 ? 2 * lineWeight : 0;
  const double length = weightTerm + sizeStep(lengthCode);
  const double width = weightTerm + sizeStep(widthCode);
  const double size = weightTerm + 7.5;
  const DPoint3d back = CUtiFunc::PolarPoint(tip, angle, -length);
  // One back corner to the left of the line, the other a whole width further to the right.
  const DPoint3d leftCorner = CUtiFunc::PolarPoint(back, angle + kQuarterTurn, width / 2);
  const DPoint3d rightCorner = CUtiFunc::PolarPoint(leftCorner, angle - kQuarterTurn, width);
  vertices.clear();
  switch (style) {
  case 3:
    vertices = {leftCorner, tip, rightCorner};
    basePoint = tip;
    break;
  case 4: {
    const DPoint3d notch = CUtiFunc::PolarPoint(tip, angle, -0.6666666666666666 * length);
    vertices = {tip, leftCorner, notch, rightCorner, tip};
    basePoint = notch;
    break;
  }
  case 5: {
    const DPoint3d front = CUtiFunc::PolarPoint(tip, angle, size / 2);
    const DPoint3d leftPoint = CUtiFunc::PolarPoint(tip, angle + kQuarterTurn, size / 2);
    const DPoint3d rearPoint = CUtiFunc::PolarPoint(tip, angle, -size / 2);
    const DPoint3d rightPoint = CUtiFunc::PolarPoint(tip, angle - kQuarterTurn, size / 2);
    vertices = {front, leftPoint, rearPoint, rightPoint, front};
    basePoint = tip;
    break;
  }
  case 6: {
    const double radius = lineWeight < 1.0 ? 3.75 : lineWeight + 3.75;
    vertices = {tip, DPoint3d{radius, radius, 0}};
    basePoint = tip;
    break;
  }
  default:
    vertices = {tip, leftCorner, rightCorner, tip};
    basePoint = back;
    break;
  }
}

int CArrowShape::Draw(MSElementDescr *parent) {
  if (!ShapesImported())
    return 1;
  const ShapeSymbology symbology{DrawingColorIndex(lineColour), ShapeLineWeight(lineWeight),
                                 std::nullopt};
  MSElement element;
  auto append = [&] { AppendShapeElement(parent, element, symbology, rotationCentre, rotation); };
  if (style == 6) {
    const double radius = vertices.at(1).x;
    if (mdlEllipse_create(&element, nullptr, vertices[0], radius, radius, nullptr, 1) ==
        ustation::kSuccess)
      append();
  } else if (style == 3) {
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
      const DPoint3d stroke[] = {vertices[i], vertices[i + 1]};
      if (mdlLine_create(&element, nullptr, stroke) == ustation::kSuccess)
        append();
    }
  } else if (mdlShape_create(&element, nullptr, vertices, 1) == ustation::kSuccess) {
    append();
  }
  return 1;
}
