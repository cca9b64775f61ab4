/*
 * Gives drawing objects their shared base behaviour: a Draw that reports success without adding
 * anything, a mapping of dash styles to line styles, and the turning of a finished element.
 */
#include "src/model/shape.h"

#include <cmath>

#include "platform/ustation/element_descriptor.h"

int CGmShape::Draw(MSElementDescr * /*parent*/) { return 1; }

void CGmShape::SetLineStyle(int dashStyle) {
  // Word and number are set as a pair. Several dash styles share one line style, so the mapping
  // cannot be reversed.
  switch (dashStyle) {
  case 1:
    lineStyleWord = "CONTINUOUS";
    lineStyle = 0;
    break;
  case 2:
  case 3:
    lineStyleWord = "DOT";
    lineStyle = 1;
    break;
  case 4:
  case 7:
    lineStyleWord = "DASHED";
    lineStyle = 3;
    break;
  case 5:
  case 8:
    lineStyleWord = "DASHDOT";
    lineStyle = 4;
    break;
  case 6:
    lineStyleWord = "DIVIDE";
    lineStyle = 6;
    break;
  default:
    break;
  }
}

void CGmShape::RotateAbout(MSElement *element, const DPoint3d &centre, double degrees) {
  // A turn this small leaves the element untouched and saves the transform.
  if (std::fabs(degrees) < 1e-6) {
    return;
  }
  RotMatrix rotation;
  mdlRMatrix_fromAngle(&rotation, degrees * fc_piover180P);
  Transform transform;
  mdlTMatrix_fromRMatrix(&transform, &rotation);
  mdlTMatrix_setOrigin(&transform, &centre);
  // The element is both source and target, so the caller's copy is changed.
  mdlElement_transform(element, element, transform);
}
