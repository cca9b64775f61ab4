/*
 * Keeps an ellipse as centre, half axes and a rotation matrix worked out once in the constructor,
 * and draws it as up to two elements, the fill and then the outline.
 */
#include "src/drawing/oval_shape.h"

#include <cmath>

#include "platform/ustation/element_create.h"
#include "src/drawing/drawing_cache.h"
#include "src/drawing/shape_element.h"
#include "src/model/uti_func.h"

COvalShape::COvalShape(double left, double top, double width, double height, double rotation) {
  this->rotation = rotation;
  // Left 10, top 20, width 40 and height 10 give the centre (30, -25) and the radii 20 and 5.
  centre = {left + width * 0.5, -top - height * 0.5, 0};
  xRadius = width * 0.5;
  yRadius = height * 0.5;
  mdlRMatrix_fromAngle(&ovalRotation, rotation * fc_piover180P);
}

int COvalShape::Draw(MSElementDescr *parent) {
  if (!ShapesImported())
    return 1;
  // A radius of zero or a value that is not finite ends here with 0, before an element is created.
  if (!std::isfinite(rotation) || !std::isfinite(centre.x) || !std::isfinite(centre.y) ||
      !std::isfinite(xRadius) || !std::isfinite(yRadius) || CUtiFunc::IsEqual(xRadius, 0) ||
      CUtiFunc::IsEqual(yRadius, 0))
    return 0;
  const int lineIndex = DrawingColorIndex(lineColour);
  const int fillIndex = DrawingColorIndex(fillColour);
  // The mask drops the top byte of the colour, so white counts as no fill whatever that byte
  // holds.
  const bool filled = !CUtiFunc::IsGreater(fillTransparency, 0) && fillShown != 0 &&
                      (fillColour & 0xFFFFFF) != 0xFFFFFF;
  // The matrix carries the turn: the elements need no further one.
  const double noTurn = 0;
  MSElement ellipse;
  // The fill is appended before the outline, and each is created separately, so one failing does
  // not stop the other.
  if (filled && mdlEllipse_create(&ellipse, nullptr, centre, xRadius, yRadius, &ovalRotation, 1) ==
                    ustation::kSuccess)
    AppendShapeElement(parent, ellipse, {fillIndex, std::nullopt, std::nullopt}, centre, noTurn);
  if (lineVisible && mdlEllipse_create(&ellipse, nullptr, centre, xRadius, yRadius, &ovalRotation,
                                       0) == ustation::kSuccess)
    AppendShapeElement(parent, ellipse, {lineIndex, 0, std::nullopt}, centre, noTurn);
  return 1;
}
