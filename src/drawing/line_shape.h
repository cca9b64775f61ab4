#pragma once

#include <cstdint>

#include "platform/ustation/geometry.h"
#include "src/model/shape.h"

// A straight line of the worksheet with an arrowhead at either end.
class CLineShape : public CGmShape {
public:
  CLineShape() = default;
  // The box (Excel's frame), the turn in degrees (counter-clockwise in the model) and the
  // record's flips: the horizontal one mirrors top to bottom, the vertical one left to right.
  CLineShape(double left, double top, double width, double height, double rotation,
             int horizontalFlip, int verticalFlip);

  int Draw(MSElementDescr *parent) override;

  // Office arrowhead styles (1 none) and size codes (1 short or narrow, 2 medium, 3 long or wide).
  std::int32_t beginStyle = 1;
  std::int32_t endStyle = 1;
  std::int32_t beginLengthCode = 2;
  std::int32_t beginWidthCode = 2;
  std::int32_t endLengthCode = 2;
  std::int32_t endWidthCode = 2;
  DPoint3d startPoint;
  DPoint3d endPoint;

protected:
  // Draws the arrowhead at the tip, pointing out along the angle, with the begin or the end
  // settings; the point becomes where the line must end. Nothing for style 1.
  void DrawArrowhead(MSElementDescr *parent, bool atBegin, const DPoint3d &tip, double angle,
                     const DPoint3d &centre, DPoint3d &lineEnd) const;
  // One leg of the line from a to b, left out when it has no length or runs against the
  // direction it should have.
  void DrawLeg(MSElementDescr *parent, const DPoint3d &a, const DPoint3d &b,
               const DPoint3d &direction, const DPoint3d &centre) const;
  bool GeometryFinite() const;
};
