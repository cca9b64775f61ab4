// Range.Value of numbers under date formats: automation dates, which have no 29 February 1900.

#include "platform/office/excel_interfaces.h"
#include "platform/office/excel_registration.h"
#include "platform/win/com_class_table.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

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
    lxw_format *format = workbook_add_format(workbook);
    format_set_num_format(format, c.format);
    worksheet_write_number(sheet, row++, 0, c.serial, format);
  }
  ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

  ASSERT_TRUE(installExcel());
  auto excel = win::CoCreateInstance<_Application>(kExcelApplicationClsid).object;
  auto dates = excel->GetWorkbooks()->Open("D:\\dates.xlsx")->GetWorksheets()->Item(1);
  row = 0;
  for (const auto &c : cases) {
    const std::string address = "A" + std::to_string(++row);
    EXPECT_EQ(dates->GetRange(address)->GetValue(), Variant(VariantDate{c.date})) << c.serial;
  }
}

} // namespace
} // namespace office
