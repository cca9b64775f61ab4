// A row's top edge is the sum of the heights of the rows above it, wherever the rows of their own
// lie: following one another, with gaps, from a later first row, or in a sheet whose other rows
// are hidden.

#include "platform/office/xlsx/sheet_geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace office {
namespace {

RowInfo rowOf(std::int32_t row, std::optional<double> height, bool hidden = false) {
  RowInfo info;
  info.row = row;
  info.height = height;
  info.hidden = hidden;
  return info;
}

// The height of a row as the sheet gives it, looked for one entry after the other.
double heightOf(const SheetData &sheet, std::int32_t row) {
  for (const RowInfo &info : sheet.rows)
    if (info.row == row)
      return info.hidden ? 0 : info.height.value_or(sheet.defaultRowHeight);
  return sheet.rowsHiddenByDefault ? 0 : sheet.defaultRowHeight;
}

TEST(SheetGeometry, ATopIsTheSumOfTheHeightsAbove) {
  struct Case {
    const char *name;
    std::vector<RowInfo> rows;
    bool hiddenByDefault;
  };
  const Case cases[] = {
      {"none of their own", {}, false},
      {"one after another",
       {rowOf(1, 20), rowOf(2, std::nullopt), rowOf(3, 0, true), rowOf(4, 30)},
       false},
      {"with gaps, from row 3",
       {rowOf(3, 20), rowOf(4, 25), rowOf(5, 0, true), rowOf(9, 30), rowOf(10, 12), rowOf(40, 8)},
       false},
      {"others hidden", {rowOf(2, 18), rowOf(3, std::nullopt), rowOf(7, 22)}, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SheetData sheet;
    sheet.rows = c.rows;
    sheet.rowsHiddenByDefault = c.hiddenByDefault;
    const SheetGeometry geometry(sheet, 7);
    double above = 0;
    for (std::int32_t row = 1; row <= 45; ++row) {
      ASSERT_DOUBLE_EQ(geometry.top(row), above) << row;
      ASSERT_DOUBLE_EQ(geometry.rowHeight(row), heightOf(sheet, row)) << row;
      ASSERT_DOUBLE_EQ(geometry.height(row, row), heightOf(sheet, row)) << row;
      above += heightOf(sheet, row);
    }
  }
}

} // namespace
} // namespace office
