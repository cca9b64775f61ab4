/*
 * Turns a sheet's column and row records into running sums at construction, so that a position is
 * a lookup and an extent the difference of two positions. Columns get an entry for the whole grid;
 * rows only one per listed row, holding how far the heights before it depart from the default. The
 * sheet is kept by reference: it has to outlive the object, with its rows unchanged.
 */
#include "platform/office/xlsx/sheet_geometry.h"

#include <algorithm>
#include <cmath>

namespace office {

namespace {

constexpr double kPointsPerPixel = 0.75;

} // namespace

int columnPixelsFromWidth(double width, int maxDigitWidth) {
  // With digits 7 pixels wide, a width of 9.140625 gives (2340 + 18) / 256 = 9.21, times 7 is
  // 64.47, cut to 64 pixels.
  const double scaled = (256 * width + std::trunc(128.0 / maxDigitWidth)) / 256;
  return static_cast<int>(std::trunc(scaled * maxDigitWidth));
}

SheetGeometry::SheetGeometry(const SheetData &sheet, int maxDigitWidth)
    : sheet_(sheet), maxDigitWidth_(std::max(1, maxDigitWidth)) {
  if (sheet.defaultColumnWidth) {
    defaultColumnPixels_ = columnPixelsFromWidth(*sheet.defaultColumnWidth, maxDigitWidth_);
  } else {
    // The base width in digits plus margins and gridline, rounded up to 8 pixels.
    const int pixels = static_cast<int>(std::trunc(sheet.baseColumnWidth * maxDigitWidth_)) + 5;
    // A base width of 8 with 7 pixel digits gives 61, which becomes 64.
    defaultColumnPixels_ = (pixels + 7) / 8 * 8;
  }
  columnPixels_.assign(kMaxColumns + 1, defaultColumnPixels_);
  columnPixels_[0] = 0;
  for (const ColumnSpan &span : sheet.columns) {
    const int pixels = span.hidden  ? 0
                       : span.width ? columnPixelsFromWidth(*span.width, maxDigitWidth_)
                                    : defaultColumnPixels_;
    std::fill(columnPixels_.begin() + span.first, columnPixels_.begin() + span.last + 1, pixels);
  }
  // One entry beyond the last column, so that its right edge can be read as the left edge of the
  // next.
  columnLeft_.assign(kMaxColumns + 2, 0);
  for (std::int32_t column = 1; column <= kMaxColumns; ++column)
    columnLeft_[column + 1] = columnLeft_[column] + columnPixels_[column];
  rowOffsets_.assign(sheet.rows.size() + 1, 0);
  // With a default of 15, row 2 at 30 and row 5 hidden, the offsets are 0, 15, 0; top(6) is then 5
  // * 15 + 0 = 75.
  for (std::size_t i = 0; i < sheet.rows.size(); ++i)
    rowOffsets_[i + 1] = rowOffsets_[i] + rowHeight(sheet.rows[i].row) -
                         (sheet.rowsHiddenByDefault ? 0 : sheet.defaultRowHeight);
}

int SheetGeometry::columnPixels(std::int32_t column) const {
  return column >= 1 && column <= kMaxColumns ? columnPixels_[column] : 0;
}

double SheetGeometry::columnWidth(std::int32_t column) const {
  return columnPixels(column) * kPointsPerPixel;
}

std::size_t SheetGeometry::rowsBefore(std::int32_t row) const {
  const std::vector<RowInfo> &rows = sheet_.rows;
  // Rows of their own mostly follow one another: a row is looked for at its distance from the
  // first before it is searched for.
  if (!rows.empty()) {
    const std::int64_t at = std::int64_t{row} - rows.front().row;
    const auto index = static_cast<std::size_t>(at);
    // The row before must be smaller, so that among duplicates the first is found, as lower_bound
    // would.
    if (at >= 0 && index < rows.size() && rows[index].row == row &&
        (index == 0 || rows[index - 1].row < row))
      return index;
  }
  return static_cast<std::size_t>(
      std::lower_bound(rows.begin(), rows.end(), row,
                       [](const RowInfo &info, std::int32_t r) { return info.row < r; }) -
      rows.begin());
}

double SheetGeometry::rowHeight(std::int32_t row) const {
  const auto found = sheet_.rows.begin() + static_cast<std::ptrdiff_t>(rowsBefore(row));
  if (found == sheet_.rows.end() || found->row != row)
    return sheet_.rowsHiddenByDefault ? 0 : sheet_.defaultRowHeight;
  if (found->hidden)
    return 0;
  // A listed row without a height gets the default height even where unlisted rows are hidden.
  return found->height.value_or(sheet_.defaultRowHeight);
}

double SheetGeometry::left(std::int32_t column) const {
  column = std::clamp(column, 1, kMaxColumns + 1);
  return columnLeft_[column] * kPointsPerPixel;
}

double SheetGeometry::top(std::int32_t row) const {
  row = std::clamp(row, 1, kMaxRows + 1);
  const std::size_t before = rowsBefore(row);
  const double defaultHeight = sheet_.rowsHiddenByDefault ? 0 : sheet_.defaultRowHeight;
  return (row - 1) * defaultHeight + rowOffsets_[before];
}

double SheetGeometry::width(std::int32_t firstColumn, std::int32_t lastColumn) const {
  return left(lastColumn + 1) - left(firstColumn);
}

double SheetGeometry::height(std::int32_t firstRow, std::int32_t lastRow) const {
  return top(lastRow + 1) - top(firstRow);
}

} // namespace office
