#pragma once

// Drawing objects of the selection as the companion sends them: the kinds the receiver draws,
// their geometry and adjustments as the receiver's drawing reads them.

#include "platform/office/companion/records/records.h"
#include "platform/office/excel_interfaces.h"

#include <optional>
#include <string>

namespace office {

// Whether Gridmarq sends a shape of this kind (groups send their members instead).
bool isSentKind(const Shape &shape);

// The record of one shape of a sent kind; a picture's file path is the caller's.
ShapeRecordFields shapeFieldsOf(const Shape &shape);

// An angle in degrees brought into (-180, 180].
double normalizedAngle(double degrees);

} // namespace office
