// Range.Value: numbers under date formats as automation dates, which have no 29 February 1900;
// cells of sparse rows found before and after changes.

#include "platform/office/excel_interfaces.h"
#include "platform/office/excel_registration.h"
#include "platform/win/com_class_table.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <map>
#include <string>
#include <utility>

namespace office {
namespace {

TEST(RangeValueTest, DateSerialsShiftOnlyBeforeExcelsLeapDay) {
  testsupport::ScopedPlatformRoot root;
  const std::string host = (root.mapDrive('D') / "dates.xlsx").string();
  const struct {
    double serial;
    const char *format;
    double date;
  } cases[] = {
      {0.5, "h:mm", 0.5}, // a time of day alone stays on day 0
      {0, "h:mm:ss", 0},
      {1, "m/d/yyyy", 2},
      {59.75, "m/d/yyyy h:mm", 60.75},
      {60, "m/d/yyyy", 61}, // Excel's 29 February 1900
      {61, "m/d/yyyy", 61},
      {45000.25, "m/d/yyyy h:mm", 45000.25},
  };
  lxw_workbook *workbook = workbook_new(host.c_str());
  lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Dates");
  lxw_row_t row = 0;
  for (const auto &c : cases) {
    // Each case gets a format of its own: setting the number format changes the format object,
    // which cells written earlier would share.
    lxw_format *format = workbook_add_format(workbook);
    format_set_num_format(format, c.format);
    worksheet_write_number(sheet, row++, 0, c.serial, format);
  }
  // libxlsxwriter writes the file when the workbook is closed, so this has to succeed before the
  // file is opened below.
  ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

  ASSERT_TRUE(installExcel());
  auto excel = win::CoCreateInstance<_Application>(kExcelApplicationClsid).object;
  auto dates = excel->GetWorkbooks()->Open("D:\\dates.xlsx")->GetWorksheets()->Item(1);
  row = 0;
  for (const auto &c : cases) {
    // The row counts from 0 when writing and from 1 in an address, so the increment comes first
    // here: the first case, written at row 0, is read from A1.
    const std::string address = "A" + std::to_string(++row);
    EXPECT_EQ(dates->GetRange(address)->GetValue(), Variant(VariantDate{c.date})) << c.serial;
  }
}

// Rows with gaps, a row alone far down, empty rows: every position reads what it holds, also
// once values are set into the gaps and cells are inserted.
TEST(RangeValueTest, CellsOfSparseRowsAreFoundBeforeAndAfterChanges) {
  testsupport::ScopedPlatformRoot root;
  const std::string host = (root.mapDrive('D') / "sparse.xlsx").string();
  std::map<std::pair<int, int>, double> expected = {{{1, 1}, 11}, {{1, 3}, 13}, {{1, 5}, 15},
                                                    {{3, 2}, 32}, {{4, 1}, 41}, {{4, 2}, 42},
                                                    {{4, 3}, 43}, {{4, 6}, 46}, {{900, 4}, 9004}};
  lxw_workbook *workbook = workbook_new(host.c_str());
  lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Sparse");
  // Positions are kept counted from 1, as Item takes them, and lowered by one for libxlsxwriter.
  // The values spell their position, row * 10 + column, so a wrong cell shows where it came from:
  // 46 is row 4, column 6.
  for (const auto &[position, value] : expected)
    worksheet_write_number(sheet, static_cast<lxw_row_t>(position.first - 1),
                           static_cast<lxw_col_t>(position.second - 1), value, nullptr);
  ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

  ASSERT_TRUE(installExcel());
  auto excel = win::CoCreateInstance<_Application>(kExcelApplicationClsid).object;
  auto sparse = excel->GetWorkbooks()->Open("D:\\sparse.xlsx")->GetWorksheets()->Item(1);
  const auto cells = sparse->GetCells();
  const auto expectEveryValue = [&](const char *when) {
    for (int row : {1, 2, 3, 4, 5, 899, 900, 901})
      for (int column = 1; column <= 7; ++column) {
        const auto found = expected.find({row, column});
        const Variant value = found == expected.end() ? Variant() : Variant(found->second);
        EXPECT_EQ(cells->Item(row, column)->GetValue(), value)
            << when << " " << row << "," << column;
      }
  };
  expectEveryValue("opened");
  // These fill a gap inside a row (1,4 and 4,5), go past a row's last cell (1,7) and start rows
  // that held nothing (2,2 and 5,1).
  for (const std::pair<int, int> &position : {std::pair{1, 4}, {2, 2}, {4, 5}, {1, 7}, {5, 1}}) {
    const double value = position.first * 10 + position.second;
    cells->Item(position.first, position.second)->SetValue(value);
    expected[position] = value;
  }
  expectEveryValue("set");
  sparse->GetRange(std::string("A1"))->Insert(kXlShiftDown); // column A moves down a row
  // Goes from the bottom up so that a value moves only once: 51 goes to row 6, 41 to row 5, 11 to
  // row 2. From the top down, 11 would be carried along to row 6, overwriting the others.
  for (int row = 5; row >= 1; --row)
    if (const auto found = expected.find({row, 1}); found != expected.end()) {
      expected[{row + 1, 1}] = found->second;
      expected.erase(found);
    }
  expectEveryValue("inserted");
}

} // namespace
} // namespace office
