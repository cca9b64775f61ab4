#include "src/drawing/shape_element.h"

#include <algorithm>
#include <cmath>

#include "platform/ustation/element_descriptor.h"
#include "src/model/command_state.h"
#include "src/model/options.h"
#include "src/model/shape.h"

int ShapeLineWeight(double points) {
  if (!(points >= 1.0))
    return 0;
  return static_cast<int>(std::min(points, 31.0));
}

bool AppendShapeElement(MSElementDescr *parent, MSElement &element, const ShapeSymbology &symbology,
                        const DPoint3d &centre, double degrees) {
  const GridmarqSetup *setup = GetCurrentSetup();
  std::optional<int> weight = symbology.weight;
  if (weight)
    weight = std::clamp(*weight, 0, 31);
  if (mdlElement_setSymbology(&element, symbology.colour, weight, symbology.style) !=
          ustation::kSuccess ||
      mdlElement_setProperties(&element, setup ? setup->AutoShapeLayerId : 0) != ustation::kSuccess)
    return false;
  CGmShape::RotateAbout(&element, centre, degrees);
  return mdlElmdscr_appendElement(parent, element) == ustation::kSuccess;
}

bool ShapesImported() {
  const GridmarqSetup *setup = GetCurrentSetup();
  return setup && (setup->ImportObj & kImportShapes) != 0;
}
