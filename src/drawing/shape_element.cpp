/*
 * Common last step for drawing objects: settles weight and level from the current options, turns
 * the element, then appends it.
 */
#include "src/drawing/shape_element.h"

#include <algorithm>

#include "src/drawing/table_elements.h"
#include "src/model/command_state.h"
#include "src/model/options.h"
#include "src/model/shape.h"

int ShapeLineWeight(double points) {
  // Written as a negated comparison so that NaN also gives 0.
  if (!(points >= 1.0))
    return 0;
  // Limited before the cast, so a huge value cannot overflow int: 2.75 gives 2, 40 gives 31.
  return static_cast<int>(std::min(points, static_cast<double>(kMaxElementWeight)));
}

int AppendShapeElement(MSElementDescr *parent, MSElement &element, const ShapeSymbology &symbology,
                       const DPoint3d &centre, double degrees) {
  const GridmarqSetup *setup = GetCurrentSetup();
  std::optional<int> weight = symbology.weight;
  if (weight)
    weight = ElementWeight(*weight);
  CGmShape::RotateAbout(&element, centre, degrees);
  // Without current options no level is passed on.
  return AppendElement(parent, element,
                       {symbology.colour, weight, symbology.style,
                        setup ? std::optional<LevelId>(setup->AutoShapeLayerId) : std::nullopt});
}

bool ShapesImported() {
  const GridmarqSetup *setup = GetCurrentSetup();
  return setup && (setup->ImportObj & kImportShapes) != 0;
}
