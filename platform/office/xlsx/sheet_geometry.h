#pragma once

#include "platform/office/xlsx/workbook_data.h"

#include <vector>

namespace office {

// Column widths and row heights of a sheet in points, as Excel reports Width, Height, Left and
// Top: widths from the default font's maximum digit width in pixels at 96 dpi, hidden rows and
// columns as 0.
class SheetGeometry {
public:
  SheetGeometry(const SheetData &sheet, int maxDigitWidth);

  double columnWidth(std::int32_t column) const;
  double rowHeight(std::int32_t row) const;
  double left(std::int32_t column) const; // of the column's left edge
  double top(std::int32_t row) const;     // of the row's top edge
  double width(std::int32_t firstColumn, std::int32_t lastColumn) const;
  double height(std::int32_t firstRow, std::int32_t lastRow) const;
  // Pixel width of a column, for fitting texts.
  int columnPixels(std::int32_t column) const;

private:
  // How many of the sheet's rows of their own come before the row.
  std::size_t rowsBefore(std::int32_t row) const;

  const SheetData &sheet_;
  int maxDigitWidth_;
  int defaultColumnPixels_;
  std::vector<int> columnPixels_;  // per column from 1 (index 0 unused)
  std::vector<double> columnLeft_; // left edge per column, in pixels
  std::vector<double> rowOffsets_; // sum over the rows' (height - default) up to each entry
};

// Pixels of a column width in the file's character units (padding included).
int columnPixelsFromWidth(double width, int maxDigitWidth);

} // namespace office
