#pragma once

#include <cstdint>

#include "platform/ustation/geometry.h"
#include "src/model/shape.h"

// A whole ellipse of the worksheet with an optional solid fill.
class COvalShape : public CGmShape {
public:
  COvalShape() = default;
  // The box (Excel's frame) and the turn in degrees, counter-clockwise in the model.
  COvalShape(double left, double top, double width, double height, double rotation);

  int Draw(MSElementDescr *parent) override;

  DPoint3d centre;
  double xRadius = 0;
  double yRadius = 0;
  RotMatrix ovalRotation;
  std::uint32_t fillColour = 0;
  std::int32_t fillShown = 1;
};
