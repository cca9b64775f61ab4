#pragma once

// The drawing objects of a worksheet behind Excel's Shapes: boxes in points from their anchors
// over the sheet's geometry, a group's members through its child frame.

#include "platform/office/excel_interfaces.h"
#include "platform/office/xlsx/drawing_data.h"

#include <memory>
#include <vector>

namespace office {

class ExcelWorkbook;

// A box in points, y downwards.
struct PointBox {
  double left = 0, top = 0, width = 0, height = 0;
};

class ExcelShapes : public Shapes {
public:
  // The sheet's own objects.
  ExcelShapes(std::shared_ptr<ExcelWorkbook> workbook, std::size_t sheet);
  // A group's members; frame: the group's box in points.
  ExcelShapes(std::shared_ptr<ExcelWorkbook> workbook, std::size_t sheet,
              const DrawingObject &group, PointBox frame);

  std::int32_t GetCount() const override;
  std::shared_ptr<Shape> Item(std::int32_t index) const override;

private:
  std::shared_ptr<ExcelWorkbook> workbook_;
  std::size_t sheet_;
  const DrawingObject *group_ = nullptr;
  PointBox groupFrame_;
};

} // namespace office
