/*
 * Draws a worksheet connector as a straight line or as an elbow with its arrowheads. Draw picks
 * the way by connectorType; the straight one is left to CLineShape, while the elbow is built as a
 * path between the base's startPoint and endPoint.
 */
#include "src/drawing/connector_shape.h"

#include <cmath>
#include <vector>

#include "src/drawing/shape_element.h"
#include "src/model/uti_func.h"

CConnectorShape::CConnectorShape(double left, double top, double width, double height,
                                 double rotation, int horizontalFlip, int verticalFlip,
                                 int connectorType, double adjustment)
    : CLineShape(left, top, width, height, rotation, horizontalFlip, verticalFlip),
      connectorType(connectorType), adjustment(adjustment), mirroredLeftRight(verticalFlip != 0) {
  this->left = left;
  // Stored with the sign turned, as sheet tops grow downward and drawing y upward.
  this->top = -top;
  this->width = width;
  this->height = height;
}

int CConnectorShape::Draw(MSElementDescr *parent) {
  if (!ShapesImported())
    return 1;
  return connectorType == 1 ? DrawStraight(parent) : DrawElbow(parent);
}

int CConnectorShape::DrawStraight(MSElementDescr *parent) { return CLineShape::Draw(parent); }

int CConnectorShape::DrawElbow(MSElementDescr *parent) {
  if (!GeometryFinite() || !std::isfinite(adjustment) || !std::isfinite(width))
    return 1;
  const DPoint3d &s = startPoint;
  const DPoint3d &e = endPoint;
  // A connector mirrored left to right has the mirror of the unflipped elbow.
  const double x = mirroredLeftRight ? s.x - adjustment * width : s.x + adjustment * width;
  const DPoint3d centre{(s.x + e.x) / 2, (s.y + e.y) / 2, (s.z + e.z) / 2};
  // Legs without length drop out, so each arrowhead points along the nearest leg that has one.
  std::vector<DPoint3d> path{{s.x, s.y, 0}};
  // From (0, 0) to (10, 4) with width 10 and adjustment 0.5, x is 5 and the path runs through (5,
  // 0) and (5, 4). With both ends at y 0, the middle leg has no length and (5, 0) is kept once.
  for (const DPoint3d &q : {DPoint3d{x, s.y, 0}, DPoint3d{x, e.y, 0}, DPoint3d{e.x, e.y, 0}})
    if (CUtiFunc::GetDistance(q, path.back()) >= 1e-6)
      path.push_back(q);
  const std::size_t last = path.size() - 1;
  std::vector<DPoint3d> directions;
  for (std::size_t i = 0; i < last; ++i)
    directions.push_back({path[i + 1].x - path[i].x, path[i + 1].y - path[i].y, 0});
  const DPoint3d tipS = path.front();
  const DPoint3d tipE = path.back();
  // When start and end coincide and no leg is left, last is 0 and the path's one point serves as
  // its own neighbour, which keeps the index in range.
  const double angleS = CUtiFunc::GetAngle(path[last == 0 ? 0 : 1], tipS);
  const double angleE = CUtiFunc::GetAngle(path[last == 0 ? 0 : last - 1], tipE);
  DrawArrowhead(parent, true, tipS, angleS, centre, path.front());
  DrawArrowhead(parent, false, tipE, angleE, centre, path.back());
  if (lineVisible)
    for (std::size_t i = 0; i < last; ++i)
      DrawLeg(parent, path[i], path[i + 1], directions[i], centre);
  return 1;
}
