// Format codes beyond the corpus tables, and texts fitted to their column as Range.Text gives
// them.

#include "platform/office/excel_interfaces.h"
#include "platform/office/excel_registration.h"
#include "platform/office/xlsx/number_format.h"
#include "platform/win/com_class_table.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace office {
namespace {

// Checks the text shown for numbers and strings, first by calling the formatter directly and then
// through Range.Text. The direct tests run tables of value, format code and expected text. The
// fixture test writes a workbook with libxlsxwriter to a mapped drive, closes it and opens it
// through Excel, because there the result also depends on the column width.
struct FormatCase {
  double value;
  const char *code;
  const char *text;
};

TEST(NumberFormat, SectionsDatesAndBuiltInCodes) {
  // The value picks the section: 150 meets [>100] and 50 falls through to the next. 1.5 days under
  // [h] are 36 hours, not 12. With a fixed denominator, 0.3 is 2.4 eighths and rounds to 2/8, and
  // the unused whole-number place leaves a blank.
  const FormatCase cases[] = {
      {60, "m/d/yyyy", "2/29/1900"}, // Excel's leap day of 1900
      {61, "m/d/yyyy", "3/1/1900"},
      {1.5, "[h]:mm", "36:00"},
      {0.99999999, "h:mm:ss", "0:00:00"}, // rounds up to the next day's midnight
      {-5, "0;(0)", "(5)"},
      {0, "0;-0;\"zero\"", "zero"},
      {150, "[>100]\"big\";\"small\"", "big"},
      {50, "[>100]\"big\";\"small\"", "small"},
      {1234.5, "[Red]#,##0.00", "1,234.50"},
      {1234.5, "[$€-407] #,##0", "€ 1,235"},
      {0.5, "0%", "50%"},
      {12345, "0.00E+00", "1.23E+04"},
      {0.000123, "0.0E-0", "1.2E-4"},
      {2.5, "# ?/?", "2 1/2"},
      {0.3, "# ?/8", " 2/8"},
      {-1, "m/d/yyyy", ""}, // no date before the epoch
      {1e300, "General", "1E+300"},
  };
  for (const FormatCase &format : cases)
    EXPECT_EQ(formatNumber(format.value, format.code, false), format.text) << format.code;
  // The last argument selects the 1904 date system, in which day 0 is the first of January 1904.
  EXPECT_EQ(formatNumber(0, "m/d/yyyy", true), "1/1/1904");
  EXPECT_EQ(builtinNumberFormat(14), "m/d/yyyy");
  // An id without a built-in code gives an empty string, not an error.
  EXPECT_EQ(builtinNumberFormat(163), "");
  // The fourth section applies to text, and @ stands for the text itself. A code without such a
  // section, as in the next check, leaves the text unchanged.
  EXPECT_EQ(formatText("x", "0;0;0;\"<\"@\">\""), "<x>");
  EXPECT_EQ(formatText("x", "0.00"), "x");
}

TEST(NumberFormat, ValuesBeyondMachineIntegersUnderFractionAndElapsedFormats) {
  // 1e20 exceeds 64-bit integers, and so do 1e15 days in seconds, 8.64e19. Adding 0.5 to 1e20
  // changes nothing, because doubles of that size lie 16384 apart.
  const FormatCase cases[] = {
      {1e20, "?/?", "100000000000000000000/1"},
      {1e20 + 0.5, "0/0", "100000000000000000000/1"},
      {1e15, "[s]", "86400000000000000000"},
      {1e15, "[h]", "24000000000000000"},
  };
  for (const FormatCase &format : cases)
    EXPECT_EQ(formatNumber(format.value, format.code, false), format.text) << format.code;
}

class FittedTextTest : public testing::Test {
protected:
  testsupport::ScopedPlatformRoot root_;
};

TEST_F(FittedTextTest, NumbersThatDoNotFitTheirColumn) {
  const auto drive = root_.mapDrive('D');
  const std::string host = (drive / "fit.xlsx").string();
  lxw_workbook *workbook = workbook_new(host.c_str());
  lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Fit");
  lxw_format *money = workbook_add_format(workbook);
  format_set_num_format(money, "#,##0.00");
  worksheet_set_column(sheet, 0, 0, 4, nullptr); // about four digits wide
  worksheet_write_number(sheet, 0, 0, 123456789, money);
  worksheet_write_number(sheet, 1, 0, 3.14159265, nullptr);
  worksheet_write_string(sheet, 2, 0, "a long text that overflows", nullptr);
  worksheet_set_column(sheet, 1, 1, 20, nullptr);
  worksheet_write_number(sheet, 0, 1, 123456789, money);
  // The file is written only on close, so this must succeed before Excel opens it.
  ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

  ASSERT_TRUE(installExcel());
  auto excel = win::CoCreateInstance<_Application>(kExcelApplicationClsid).object;
  auto fit = excel->GetWorkbooks()->Open("D:\\fit.xlsx")->GetWorksheets()->Item(1);
  const std::string hashes = fit->GetRange(std::string("A1"))->GetText();
  // The search below would also accept an empty string, so that is ruled out first.
  EXPECT_FALSE(hashes.empty());
  EXPECT_EQ(hashes.find_first_not_of('#'), std::string::npos) << hashes;
  const std::string shortened = fit->GetRange(std::string("A2"))->GetText();
  // Without a number format the value loses decimals to fit its column, where the formatted one in
  // A1 turns into hashes.
  EXPECT_LT(shortened.size(), std::string("3.14159265").size());
  EXPECT_EQ(shortened.rfind("3.1", 0), 0u) << shortened;
  // Text is returned whole even though it is wider than the column.
  EXPECT_EQ(fit->GetRange(std::string("A3"))->GetText(), "a long text that overflows");
  EXPECT_EQ(fit->GetRange(std::string("B1"))->GetText(), "123,456,789.00");
  EXPECT_EQ(fit->GetRange(std::string("C1"))->GetText(), "");
  // Formatting affects only the text; the value remains the plain number.
  EXPECT_EQ(fit->GetRange(std::string("B1"))->GetValue(), Variant(123456789.0));
}

} // namespace
} // namespace office
