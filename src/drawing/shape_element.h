#pragma once

#include <optional>

#include "platform/ustation/element.h"

// Finishing a drawing object's element: symbology, the drawing-object level, the object's turn
// and the append to the parent. Every drawing-object class ends its elements here.
struct ShapeSymbology {
  int colour = 0;
  std::optional<int> weight; // untouched when absent
  std::optional<int> style;  // untouched when absent
};

// A line weight in points as the element weight: truncated when at least 1, else 0; at most 31.
int ShapeLineWeight(double points);

// Sets the symbology and the AutoShapeLayerId level of the current options, turns the element
// by degrees about the centre and appends it; 1 when appended.
int AppendShapeElement(MSElementDescr *parent, MSElement &element, const ShapeSymbology &symbology,
                       const DPoint3d &centre, double degrees);

// Whether the drawing-objects bit of ImportObj of the current options is set.
bool ShapesImported();
