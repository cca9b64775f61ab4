#pragma once

#include <cstdint>
#include <string>

#include "platform/ustation/raster_attachment.h"
#include "src/model/shape.h"

// Office shape types attached as pictures.
inline constexpr int kOfficeShapePicture = 13;
inline constexpr int kOfficeShapeChart = 3;

// A picture or chart whose image file the Excel side exported; drawn, it attaches the file to
// the active model as a raster, georeferenced at its lower-left corner.
class CPictureShape : public CGmShape {
public:
  CPictureShape() = default;
  // The box as Excel gives it (points, y downwards); the rotation is not kept: pictures turn
  // only with their table.
  CPictureShape(double left, double top, double width, double height, double rotation,
                std::string picturePath, int officeShapeType);

  // Does not use the parent. 1 when attached, and when the import mask leaves the picture out
  // (no raster then); 0 when nothing could be attached.
  int Draw(MSElementDescr *parent) override;

  DgnRasterP raster = nullptr; // not closed by the destructor
  std::string picturePath;     // relative to the design file once drawn, when it can be
  std::int32_t officeShapeType = 0;
};
