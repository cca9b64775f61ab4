/*
 * Places a line by its box and flips, then draws it in a fixed order: both arrowheads first,
 * because each moves its end of the line back to its own base, then the one leg between the moved
 * ends. Heads and leg turn about the same centre, the middle of the untrimmed line.
 */
#include "src/drawing/line_shape.h"

#include <cmath>

#include "platform/ustation/element_create.h"
#include "src/drawing/arrow_shape.h"
#include "src/drawing/drawing_cache.h"
#include "src/drawing/shape_element.h"
#include "src/model/uti_func.h"

CLineShape::CLineShape(double left, double top, double width, double height, double rotation,
                       int horizontalFlip, int verticalFlip) {
  this->rotation = rotation;
  // Worksheet y runs down and model y runs up, hence the negated top. With left 10, top 5, width
  // 30 and height 20 the line runs from (10, -5) to (40, -25); a vertical flip swaps the x values,
  // a horizontal one the y values.
  const double x0 = verticalFlip ? left + width : left;
  const double x1 = verticalFlip ? left : left + width;
  const double y0 = horizontalFlip ? -top - height : -top;
  const double y1 = horizontalFlip ? -top : -top - height;
  startPoint = {x0, y0, 0};
  endPoint = {x1, y1, 0};
}

bool CLineShape::GeometryFinite() const {
  for (double value : {startPoint.x, startPoint.y, startPoint.z, endPoint.x, endPoint.y, endPoint.z,
                       rotation, lineWeight})
    if (!std::isfinite(value))
      return false;
  return true;
}

void CLineShape::DrawArrowhead(MSElementDescr *parent, bool atBegin, const DPoint3d &tip,
                               double angle, const DPoint3d &centre, DPoint3d &lineEnd) const {
  const int style = atBegin ? beginStyle : endStyle;
  // The line end stays untouched here, so the leg reaches the tip.
  if (style == 1)
    return;
  CArrowShape arrow(tip, angle, style, atBegin ? beginWidthCode : endWidthCode,
                    atBegin ? beginLengthCode : endLengthCode, lineWeight, rotation, &centre);
  arrow.lineColour = lineColour;
  arrow.Draw(parent);
  arrow.GetBasePoint(lineEnd);
}

void CLineShape::DrawLeg(MSElementDescr *parent, const DPoint3d &a, const DPoint3d &b,
                         const DPoint3d &direction, const DPoint3d &centre) const {
  // Negative when the heads together are longer than the line: on a line from x 0 to 10 with bases
  // at 7 and 3, it is (3 - 7) * 10 = -40 and no leg is drawn.
  const double along = (b.x - a.x) * direction.x + (b.y - a.y) * direction.y;
  if (CUtiFunc::GetDistance(a, b) < 1e-6 || along <= 0)
    return;
  const DPoint3d points[] = {a, b};
  MSElement line;
  if (mdlLine_create(&line, nullptr, points) != ustation::kSuccess)
    return;
  // Without a style word the element gets style 0 explicitly.
  const std::optional<int> style = lineStyleWord.empty() ? 0 : std::optional<int>(lineStyle);
  AppendShapeElement(parent, line,
                     {DrawingColorIndex(lineColour), ShapeLineWeight(lineWeight), style}, centre,
                     rotation);
}

int CLineShape::Draw(MSElementDescr *parent) {
  if (!ShapesImported() || !GeometryFinite())
    return 1;
  const DPoint3d centre{(startPoint.x + endPoint.x) / 2, (startPoint.y + endPoint.y) / 2,
                        (startPoint.z + endPoint.z) / 2};
  DPoint3d p0 = startPoint;
  DPoint3d p1 = endPoint;
  DrawArrowhead(parent, true, startPoint, CUtiFunc::GetAngle(endPoint, startPoint), centre, p0);
  DrawArrowhead(parent, false, endPoint, CUtiFunc::GetAngle(startPoint, endPoint), centre, p1);
  // The direction comes from the untrimmed ends; taken from p0 and p1 it could never show that
  // they had crossed.
  if (lineVisible)
    DrawLeg(parent, p0, p1, {endPoint.x - startPoint.x, endPoint.y - startPoint.y, 0}, centre);
  return 1;
}
