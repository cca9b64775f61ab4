#pragma once

#include "platform/ustation/geometry.h"
#include "src/model/shape.h"

// An open elliptical arc of the worksheet.
class CArcShape : public CGmShape {
public:
  CArcShape() = default;
  // The box of the shown arc and its centre (Excel's frame), the turn in degrees
  // (counter-clockwise in the model), the arc's angles in degrees and the record's flips.
  CArcShape(double left, double top, double width, double height, double rotation, double start,
            double end, int horizontalFlip, int verticalFlip);

  int Draw(MSElementDescr *parent) override;

  // 1 to 4, or -1 with a message for an angle in no quadrant.
  static int GetQuadrant(double angle);
  // Rewrites the box of the shown arc into its ellipse's box and the angles into radians.
  static void FitEllipse(double &left, double &top, double &width, double &height, double &start,
                         double &end);
  void SetEllipse(double left, double top, double width, double height, double rotation);

  DPoint3d centre;
  double xRadius = 0;
  double yRadius = 0;
  double startAngle = 0; // radians once constructed
  double endAngle = 0;
  // The centre of the record's box, about which the arc turns with its shape.
  DPoint3d turnCentre;
};
