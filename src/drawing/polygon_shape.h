#pragma once

#include <cstdint>
#include <vector>

#include "platform/ustation/geometry.h"
#include "src/model/shape.h"

// Office AutoShapeTypes drawn as polygons.
inline constexpr int kAutoShapeRectangle = 1;
inline constexpr int kAutoShapeRoundedRectangle = 5;
inline constexpr int kAutoShapeRightArrow = 33;
inline constexpr int kAutoShapeLeftArrow = 34;
inline constexpr int kAutoShapeUpArrow = 35;
inline constexpr int kAutoShapeDownArrow = 36;

// A closed outline with an optional solid fill: rectangles and text boxes, block arrows, and
// rounded rectangles (never filled, four lines and four corner arcs).
class CPolygonShape : public CGmShape {
public:
  CPolygonShape() = default;
  // The box as Excel gives it (points, y downwards), the turn in degrees (counter-clockwise in
  // the model) and the shape's first two adjustments.
  CPolygonShape(double left, double top, double width, double height, double rotation,
                double adjustment1, double adjustment2, int autoShapeType);

  // 0 with fewer than four vertices, else 1 (drawn, or left out by the import mask).
  int Draw(MSElementDescr *parent) override;

  DPoint3d centre;                // rounded rectangles turn about it when drawn
  std::vector<DPoint3d> vertices; // closed outlines repeat the first vertex last
  std::uint32_t fillColour = 0;
  std::int32_t fillShown = 1;

private:
  int drawRoundedRectangle(MSElementDescr *parent, int lineIndex, int weight) const;
};
