#pragma once

#include "platform/ustation/geometry.h"
#include "src/drawing/polygon_shape.h"

// The outline of one arrowhead at a line's end, made for one drawing of its line.
class CArrowShape : public CPolygonShape {
public:
  CArrowShape() = default;
  // tip: the line's end; angle: radians, pointing out of the line at the tip; the Office
  // arrowhead style and size codes; the carrying line's weight (points), turn (degrees) and the
  // centre it turns about.
  CArrowShape(DPoint3d tip, double angle, int style, int widthCode, int lengthCode,
              double lineWeight, double rotation, const DPoint3d *rotationCentre);

  int Draw(MSElementDescr *parent) override;
  // Where the carrying line must end.
  void GetBasePoint(DPoint3d &point) const { point = basePoint; }

  int style = 0;
  DPoint3d basePoint;
  DPoint3d rotationCentre;
};
