#pragma once

// The drawing driver: one filled table into its cell, then either dynamics for a create or the
// placement at a given origin with the table's pictures attached as named rasters.

#include "platform/ustation/element.h"
#include "platform/ustation/geometry.h"

#include <optional>
#include <string>

class CGridmarq;

// 0 when the table holds neither cells nor drawing objects (nothing touched); else 1. The
// descriptor is the pending descriptor of the command state. With an origin (master units) the
// cell is placed with the options' rotation and scale and the pending slot cleared; 0 also when
// the model refuses the cell, which then attaches nothing. Without one it is dragged. placedId,
// when given, receives the placed cell's element ID.
int BuildTableElements(CGridmarq &table, MSElementDescr *descriptor, const DPoint3d *origin,
                       ElementId *placedId = nullptr);

// Dynamics of a created table: the options' rotation and ScaleFactor, moved to the cursor.
void PlacementDynamics(const DPoint3d *point);

// Closes the rasters named after a table: the prefix (or, when empty, the element ID in
// hexadecimal), "_" and hexadecimal digits. Rasters named after keepId stay. Returns 1.
int CloseTableRasters(const std::string &prefix, ElementId elementId,
                      std::optional<ElementId> keepId = std::nullopt);

// The options' rotation, scaled by x, y and z, moved to the origin.
Transform PlacementTransform(const DPoint3d &origin, double x, double y, double z);

// Adds the pending descriptor to the active model by the transform, frees it and clears the
// slot. The new cell's element ID, or nothing when the model refused it.
std::optional<ElementId> AddPendingTableCell(const Transform &transform);

// How the raster origins turn with the table.
enum class RasterTurn { Always, BeyondTolerance };

// Attaches the table's pictures as rasters named after the cell and georeferenced to the
// origin (master units), turned by the options' rotation.
void AttachTablePictures(CGridmarq &table, ElementId cellId, const DPoint3d &origin,
                         RasterTurn turn);

// The name of the next raster of a cell; moves the raster counter.
std::string NextRasterName(ElementId cellId);

class CGridmarqUtiMStation {
public:
  virtual ~CGridmarqUtiMStation() = default;
};
