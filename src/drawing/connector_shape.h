#pragma once

#include <cstdint>

#include "src/drawing/line_shape.h"

// A connector of the worksheet: straight (type 1) or an elbow of three legs.
class CConnectorShape : public CLineShape {
public:
  CConnectorShape() = default;
  CConnectorShape(double left, double top, double width, double height, double rotation,
                  int horizontalFlip, int verticalFlip, int connectorType, double adjustment);

  int Draw(MSElementDescr *parent) override;
  int DrawStraight(MSElementDescr *parent);
  int DrawElbow(MSElementDescr *parent);

  std::int32_t connectorType = 1;
  double adjustment = 0; // the elbow's vertical leg as a fraction of the box width
  bool mirroredLeftRight = false;
};
