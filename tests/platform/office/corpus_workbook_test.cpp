// What Excel's object model reports for workbooks Excel wrote: fonts, fills, borders,
// alignment, merges, widths, heights, sheet visibility and document properties.

#include "platform/office/excel_interfaces.h"
#include "platform/office/excel_registration.h"
#include "platform/win/com_class_table.h"
#include "platform/win/platform_root.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>

namespace office {
namespace {

// Opens workbooks from the corpus directory through the Excel interfaces and compares the
// formatting, geometry, visibility and properties they report with known values. Each test gets a
// fresh platform root with Excel installed and one application instance. A test calls open(),
// which returns a worksheet and leaves its workbook in workbook_, then reads ranges from that
// sheet. Since workbook_ refers only to the latest workbook opened, a test that wants to close one
// must do so before it opens the next.
class CorpusWorkbookTest : public testing::Test {
protected:
  // Installation has to come before creation, because the class lookup fails until Excel is
  // registered. A failed ASSERT here is fatal, so the test body does not run with a null excel_.
  void SetUp() override {
    ASSERT_TRUE(installExcel());
    excel_ = win::CoCreateInstance<_Application>(kExcelApplicationClsid).object;
    ASSERT_NE(excel_, nullptr);
  }

  // Sheet positions count from 1, so the default is the first worksheet. The corpus file must
  // exist: canonical() throws for a missing path, which fails the test before Excel is asked to
  // open anything.
  std::shared_ptr<_Worksheet> open(const std::string &relative, std::int32_t sheet = 1) {
    const auto host = std::filesystem::canonical(std::string(GRIDMARQ_CORPUS_DIR) + "/" + relative);
    // Open takes a Windows path, so the host path is translated through the platform root first.
    const auto windows = win::toWindowsPath(host);
    EXPECT_TRUE(windows.has_value());
    workbook_ = excel_->GetWorkbooks()->Open(*windows);
    return workbook_->GetWorksheets()->Item(sheet);
  }

  std::shared_ptr<Range> range(const std::shared_ptr<_Worksheet> &sheet, const char *address) {
    return sheet->GetRange(std::string(address));
  }

  // Declared first so that it is destroyed last: members go in reverse order, which releases the
  // workbook and the application while the platform root still exists.
  testsupport::ScopedPlatformRoot root_;
  std::shared_ptr<_Application> excel_;
  // Replaced by every open(), so Close() on it affects only the workbook opened last.
  std::shared_ptr<_Workbook> workbook_;
};

TEST_F(CorpusWorkbookTest, Fonts) {
  auto sheet = open("excel-made/format01.xlsx");
  auto plain = range(sheet, "A1")->GetFont();
  EXPECT_EQ(plain->GetName(), "Calibri");
  EXPECT_EQ(plain->GetSize(), 11);
  EXPECT_FALSE(plain->GetBold());
  EXPECT_EQ(plain->GetUnderline(), kXlNone);
  EXPECT_EQ(plain->GetColor(), 0);
  // The worksheet from the first open() stays in its own variable, so moving workbook_ on to
  // another file does not disturb it.
  EXPECT_TRUE(open("excel-made/format15.xlsx")->GetRange(std::string("A1"))->GetFont()->GetBold());
  EXPECT_EQ(open("excel-made/format13.xlsx")->GetRange(std::string("A1"))->GetFont()->GetName(),
            "B Nazanin");
}

TEST_F(CorpusWorkbookTest, Fills) {
  // Expected fill of cell A1 in one file. Colours are 0x00BBGGRR, so 0x0000FF is red and not blue.
  struct FillCase {
    const char *file;
    std::int32_t pattern, color, patternColor;
  };
  // A cell without a fill still reports white as its colour, so only the pattern tells it apart
  // from a cell that was filled with white.
  const FillCase cases[] = {
      {"excel-made/format16.xlsx", -4125, 0xFFFFFF, 0},        // medium grey, automatic colours
      {"excel-made/format17.xlsx", -4125, 0xFFFFFF, 0x0000FF}, // red pattern
      {"excel-made/format19.xlsx", kXlNone, 0xFFFFFF, 0},      // no fill on A1
      {"excel-made/format21.xlsx", -4166, 0x0000FF, 0},        // dark vertical on red
  };
  for (const FillCase &fill : cases) {
    auto interior = open(fill.file)->GetRange(std::string("A1"))->GetInterior();
    EXPECT_EQ(interior->GetPattern(), fill.pattern) << fill.file;
    EXPECT_EQ(interior->GetColor(), fill.color) << fill.file;
    EXPECT_EQ(interior->GetPatternColor(), fill.patternColor) << fill.file;
    workbook_->Close();
  }
  // The same file as the third case, but cell A2, which does have a fill.
  auto solid = open("excel-made/format19.xlsx")->GetRange(std::string("A2"))->GetInterior();
  EXPECT_EQ(solid->GetPattern(), 1);
  EXPECT_EQ(solid->GetColor(), 0x00FFFF); // yellow as 0x00BBGGRR
  EXPECT_EQ(solid->GetColorIndex(), 6);
  // Without a fill the colour index is kXlNone, although the colour itself reads as white in the
  // table above.
  EXPECT_EQ(
      open("excel-made/format19.xlsx")->GetRange(std::string("A1"))->GetInterior()->GetColorIndex(),
      kXlNone);
}

TEST_F(CorpusWorkbookTest, Borders) {
  auto sheet = open("excel-made/format12.xlsx");
  // Fetches the borders anew for each address. It captures sheet by reference and so keeps reading
  // format12.xlsx, even though workbook_ changes further down.
  auto edges = [&](const char *address) { return range(sheet, address)->GetBorders(); };
  EXPECT_EQ(edges("B2")->Item(kXlEdgeLeft)->GetLineStyle(), 1);
  EXPECT_EQ(edges("B2")->Item(kXlEdgeLeft)->GetWeight(), 2);
  EXPECT_EQ(edges("B2")->Item(kXlEdgeRight)->GetLineStyle(), kXlNone);
  EXPECT_EQ(edges("F2")->Item(kXlEdgeBottom)->GetLineStyle(), 1);
  EXPECT_EQ(edges("F2")->Item(kXlEdgeLeft)->GetLineStyle(), kXlNone);
  // Shared edges show on both cells.
  EXPECT_EQ(edges("B1")->Item(kXlEdgeBottom)->GetLineStyle(), 1);
  EXPECT_EQ(edges("B3")->Item(kXlEdgeTop)->GetLineStyle(), 1);
  // C2's left edge is B2's right edge, and E2's right edge is F2's left edge. Both were found
  // empty above, so the neighbours must agree and must not pick up a line from the cell's other
  // sides.
  EXPECT_EQ(edges("C2")->Item(kXlEdgeLeft)->GetLineStyle(), kXlNone);
  EXPECT_EQ(edges("E2")->Item(kXlEdgeRight)->GetLineStyle(), kXlNone);

  auto diagonal = open("excel-made/format23.xlsx")->GetRange(std::string("A1"))->GetBorders();
  // The two diagonals are separate borders: one can be drawn while the other reports no line.
  EXPECT_EQ(diagonal->Item(kXlDiagonalDown)->GetLineStyle(), 1);
  EXPECT_EQ(diagonal->Item(kXlDiagonalUp)->GetLineStyle(), kXlNone);
  auto coloured = open("excel-made/format25.xlsx")->GetRange(std::string("C3"))->GetBorders();
  // In 0x00BBGGRR order this is blue 0x66, green 0x99 and red 0xFF, an orange. Reading it as RGB
  // would swap red and blue.
  EXPECT_EQ(coloured->Item(kXlEdgeTop)->GetColor(), 0x6699FF);
  // A border with an automatic colour is recognised by its colour index, which holds a marker in
  // place of a palette position.
  EXPECT_EQ(open("excel-made/format22.xlsx")
                ->GetRange(std::string("A1"))
                ->GetBorders()
                ->Item(kXlEdgeRight)
                ->GetColorIndex(),
            kXlAutomatic);
}

TEST_F(CorpusWorkbookTest, Alignment) {
  auto centred = open("excel-made/format11.xlsx")->GetRange(std::string("B2"));
  EXPECT_EQ(centred->GetHorizontalAlignment(), -4108);
  EXPECT_EQ(centred->GetVerticalAlignment(), -4108);
  EXPECT_EQ(open("excel-made/format14.xlsx")->GetRange(std::string("A1"))->GetHorizontalAlignment(),
            7);
  auto stacked = open("excel-made/format24.xlsx")->GetRange(std::string("A1"));
  EXPECT_EQ(stacked->GetOrientation(), -4166);
  EXPECT_EQ(stacked->GetVerticalAlignment(), -4160);
  EXPECT_EQ(stacked->GetIndentLevel(), 1);
  EXPECT_EQ(stacked->GetHeight(), 75);
  // A cell without special formatting still reports definite alignment and orientation values.
  // These are the defaults a caller sees, not zero or an error.
  auto plain = open("excel-made/format01.xlsx")->GetRange(std::string("A1"));
  EXPECT_EQ(plain->GetHorizontalAlignment(), 1);
  EXPECT_EQ(plain->GetVerticalAlignment(), -4107);
  EXPECT_EQ(plain->GetOrientation(), -4128);
  EXPECT_FALSE(plain->GetWrapText());
}

// The largest difference of the red, green and blue parts of two 0x00BBGGRR colours.
int channelDistance(std::int32_t a, std::int32_t b) {
  int distance = 0;
  // Shifts of 0, 8 and 16 pick out red, green and blue. Each part is masked before subtracting, so
  // a difference in one cannot carry into another. For 0xE1ECEE and 0xE0ECF0 the differences are
  // 2, 0 and 1, and the result is 2.
  for (int shift = 0; shift <= 16; shift += 8)
    distance = std::max(distance, std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)));
  return distance;
}

TEST_F(CorpusWorkbookTest, ThemeColoursWithTints) {
  // One workbook whose cells A1 to A6 hold a theme colour followed by five tints of it.
  struct ThemeCase {
    const char *file;
    std::int32_t colors[6]; // A1 to A6 as Excel's colour picker names them, 0x00BBGGRR
    int tolerance;          // of the tinted ones, per channel
  };
  // Greys come out exact; coloured tints may differ by Excel's rounding in its own HLS steps.
  const ThemeCase cases[] = {
      {"excel-made/theme_color01.xlsx",
       {0xFFFFFF, 0xF2F2F2, 0xD9D9D9, 0xBFBFBF, 0xA6A6A6, 0x808080},
       0},
      {"excel-made/theme_color02.xlsx",
       {0x000000, 0x7F7F7F, 0x595959, 0x404040, 0x262626, 0x0D0D0D},
       0},
      {"excel-made/theme_color03.xlsx",
       {0xE1ECEE, 0xC4D9DD, 0x97BDC4, 0x548A94, 0x2A454A, 0x101B1D},
       2},
      {"excel-made/theme_color04.xlsx",
       {0x7D491F, 0xF1D9C6, 0xE2B48D, 0xD58D53, 0x5C3616, 0x3E240F},
       2},
  };
  for (const ThemeCase &theme : cases) {
    auto sheet = open(theme.file);
    // A1 carries the untinted colour, which needs no tint arithmetic, so it must match exactly
    // even where the tints have a tolerance.
    EXPECT_EQ(sheet->GetRange(std::string("A1"))->GetInterior()->GetColor(), theme.colors[0]);
    // Starts at the first tinted row. Rows count from 1 and the array from 0, so A6 is compared
    // with colors[5]. A tolerance of 0 turns the comparison into a test for equality.
    for (int row = 2; row <= 6; ++row) {
      const std::string address = "A" + std::to_string(row);
      EXPECT_LE(channelDistance(sheet->GetRange(address)->GetInterior()->GetColor(),
                                theme.colors[row - 1]),
                theme.tolerance)
          << theme.file << " " << address;
    }
    workbook_->Close();
  }
}

TEST_F(CorpusWorkbookTest, MergedAreas) {
  auto sheet = open("excel-made/merge_range01.xlsx");
  // C2 lies in the middle of the merge, not at its top left, so the area has to be found from a
  // cell that is merely covered by it.
  auto merged = range(sheet, "C2");
  EXPECT_TRUE(merged->GetMergeCells());
  EXPECT_EQ(merged->GetMergeArea()->GetAddress(), "$B$2:$D$2");
  // Three columns of 48 points each, 144 in total. The width is that of the whole merged area, not
  // of the cell it was reached from.
  EXPECT_EQ(merged->GetMergeArea()->GetWidth(), 3 * 48);
  EXPECT_FALSE(range(sheet, "E2")->GetMergeCells());
  // An unmerged cell is its own merge area, so callers can use GetMergeArea without asking
  // GetMergeCells first.
  EXPECT_EQ(range(sheet, "E2")->GetMergeArea()->GetAddress(), "$E$2");
  workbook_->Close();
  auto block = open("excel-made/merge_range02.xlsx")->GetRange(std::string("D6"))->GetMergeArea();
  // B2:D6 spans five rows of 15 points, which gives the height of 75. Row 1 above it puts the top
  // at 15, and column A puts the left at 48.
  EXPECT_EQ(block->GetAddress(), "$B$2:$D$6");
  EXPECT_EQ(block->GetHeight(), 75);
  EXPECT_EQ(block->GetTop(), 15);
  EXPECT_EQ(block->GetLeft(), 48);
  workbook_->Close();
  auto three = open("excel-made/merge_range03.xlsx");
  EXPECT_EQ(three->GetRange(std::string("E2"))->GetMergeArea()->GetAddress(), "$D$2:$E$2");
  workbook_->Close();
  EXPECT_EQ(open("excel-made/merge_range05.xlsx")->GetRange(std::string("B2"))->GetText(), "123");
}

// Looks up merges far down a sheet that has a great many of them. Rows 9976 and 9977 merge
// different columns, and row 50000 is merged while 49999 is not, so an answer taken from a
// neighbouring row would show.
TEST_F(CorpusWorkbookTest, ManyMergedAreas) {
  auto sheet = open("real-world/57893-many-merges.xlsx");
  EXPECT_EQ(range(sheet, "C9976")->GetMergeArea()->GetAddress(), "$B$9976:$C$9976");
  EXPECT_EQ(range(sheet, "A9977")->GetMergeArea()->GetAddress(), "$A$9977:$B$9977");
  EXPECT_EQ(range(sheet, "C50000")->GetMergeArea()->GetAddress(), "$B$50000:$C$50000");
  // A50000 touches the merged B50000:C50000 on its left side but is not part of it.
  EXPECT_FALSE(range(sheet, "A50000")->GetMergeCells());
  EXPECT_FALSE(range(sheet, "C49999")->GetMergeCells());
}

TEST_F(CorpusWorkbookTest, ColumnWidths) {
  // Calibri 11 has a maximum digit width of 7 pixels; points are 3/4 of a pixel.
  auto narrow = open("excel-made/set_column01.xlsx");
  // Column n is n pixels wide, so A1 gives 0.75 points and L1, the twelfth, gives 9. The letter
  // arithmetic holds only for single-letter columns. The products are multiples of a quarter,
  // which doubles store exactly, so EXPECT_EQ is suitable.
  for (int column = 1; column <= 12; ++column)
    EXPECT_EQ(
        narrow->GetRange(std::string(1, static_cast<char>('A' + column - 1)) + "1")->GetWidth(),
        0.75 * column)
        << column;
  workbook_->Close();
  auto sheet = open("excel-made/set_column09.xlsx");
  // A left of -1 means that the position is not checked for that address.
  struct WidthCase {
    const char *address;
    double width, left;
  };
  // Each left is the sum of the widths before it: B1 starts at 56.25, C1 at 56.25 + 48 = 104.25
  // and D1 at 104.25 + 66.75 = 171. The range A1:B1 reports the sum of both columns, 104.25.
  const WidthCase cases[] = {{"A1", 56.25, 0},   {"B1", 48, 56.25},  {"C1", 66.75, 104.25},
                             {"D1", 66.75, 171}, {"E1", 48, 237.75}, {"F1", 45.75, 285.75},
                             {"ZZ1", 19.5, -1},  {"XFD1", 30, -1},   {"A1:B1", 104.25, 0}};
  for (const WidthCase &width : cases) {
    EXPECT_EQ(range(sheet, width.address)->GetWidth(), width.width) << width.address;
    if (width.left >= 0) {
      EXPECT_EQ(range(sheet, width.address)->GetLeft(), width.left) << width.address;
    }
  }
  workbook_->Close();
  auto hidden = open("excel-made/set_column06.xlsx");
  EXPECT_EQ(hidden->GetRange(std::string("F1"))->GetWidth(), 0);
  // The hidden column F adds nothing, so G begins right after the five columns A to E, at 240
  // points.
  EXPECT_EQ(hidden->GetRange(std::string("G1"))->GetLeft(), 5 * 48);
}

TEST_F(CorpusWorkbookTest, RowHeights) {
  // A top of -1 means that the position is not checked for that row.
  struct HeightCase {
    const char *file;
    const char *address;
    double height, top;
  };
  // Tops add up the heights of the rows above. In default_row06 four rows of 24 put A5 at 96, and
  // A5's own 15 puts A6 at 111. Rows of height 0 take no space, so in WidthsAndHeights A3, A4 and
  // A5 share the top 52.5.
  const HeightCase cases[] = {
      {"excel-made/set_row01.xlsx", "A1", 0.75, 0},
      {"excel-made/set_row01.xlsx", "A4", 3, 4.5},
      {"excel-made/set_row01.xlsx", "A5", 15, 7.5},
      {"excel-made/set_row01.xlsx", "A22", 16.5, -1},
      {"excel-made/set_row03.xlsx", "A21", 0, -1},
      {"excel-made/default_row01.xlsx", "A5", 24, 96},
      {"excel-made/default_row02.xlsx", "A10", 15, 135},
      {"excel-made/default_row02.xlsx", "A11", 0, 150},
      {"excel-made/default_row06.xlsx", "A5", 15, 96},
      {"excel-made/default_row06.xlsx", "A6", 24, 111},
      {"real-world/WidthsAndHeights.xlsx", "A1", 37.5, 0},
      {"real-world/WidthsAndHeights.xlsx", "A3", 0, 52.5},
      {"real-world/WidthsAndHeights.xlsx", "A4", 0, 52.5},
      {"real-world/WidthsAndHeights.xlsx", "A5", 15, 52.5},
  };
  for (const HeightCase &height : cases) {
    // The file is opened and closed for each case, even when the next case names the same one, so
    // no case depends on another's open workbook.
    auto cell = open(height.file)->GetRange(std::string(height.address));
    EXPECT_EQ(cell->GetHeight(), height.height) << height.file << " " << height.address;
    if (height.top >= 0) {
      EXPECT_EQ(cell->GetTop(), height.top) << height.file << " " << height.address;
    }
    workbook_->Close();
  }
  auto sheet = open("real-world/WidthsAndHeights.xlsx");
  EXPECT_EQ(range(sheet, "A1")->GetWidth(), 105);
  EXPECT_EQ(range(sheet, "B1")->GetWidth(), 48);
  EXPECT_EQ(range(sheet, "C1")->GetWidth(), 0);
}

TEST_F(CorpusWorkbookTest, SheetVisibility) {
  // The returned first sheet is not needed here; the call is made for the workbook it leaves in
  // workbook_.
  open("excel-made/hide01.xlsx");
  EXPECT_EQ(workbook_->GetSheets()->Item("Sheet2")->GetVisible(), kXlSheetHidden);
  EXPECT_EQ(workbook_->GetSheets()->Item("Sheet3")->GetVisible(), kXlSheetVisible);
  // A hidden sheet can be found by name and queried, but activating it raises an error.
  EXPECT_THROW(workbook_->GetSheets()->Item("Sheet2")->Activate(), AutomationError);
  workbook_->Close();
  open("excel-made/hide02.xlsx");
  // The very hidden state is reported as a value of its own and must not be merged with plain
  // hidden.
  EXPECT_EQ(workbook_->GetSheets()->Item("Sheet2")->GetVisible(), kXlSheetVeryHidden);
}

TEST_F(CorpusWorkbookTest, CoreProperties) {
  const char *previous = std::getenv("TZ");
  // Copied because the setenv below may invalidate the string getenv returned. From here on
  // previous serves only to tell whether TZ was set.
  const std::string saved = previous ? previous : "";
  // The expected times below are in UTC, so the zone is fixed to keep the result independent of
  // the machine. tzset makes the C library take up the change.
  setenv("TZ", "UTC", 1);
  tzset();
  open("excel-made/properties01.xlsx");
  auto properties = workbook_->GetBuiltinDocumentProperties();
  // Captures properties by reference, so after the assignment in the loop below it reads the
  // workbook opened there.
  auto value = [&](const char *name) { return properties->Item(std::string(name))->GetValue(); };
  EXPECT_EQ(value("Title"), Variant(std::string("This is an example spreadsheet")));
  EXPECT_EQ(value("Subject"), Variant(std::string("With document properties")));
  EXPECT_EQ(value("Author"), Variant(std::string("Someone")));
  EXPECT_EQ(value("Keywords"), Variant(std::string("Sample, Example, Properties")));
  EXPECT_EQ(value("Comments"), Variant(std::string("Created with Perl and Excel::Writer::XLSX")));
  EXPECT_EQ(value("Category"), Variant(std::string("Example spreadsheets")));
  EXPECT_EQ(value("Manager"), Variant(std::string("Dr. Heinz Doofenshmirtz")));
  EXPECT_EQ(value("Company"), Variant(std::string("of Wolves")));
  // Dates are day numbers with the time as a fraction of a day. 57 * 60 + 58 is 3478 seconds, or
  // 0:57:58, and the creation time below is 567 seconds, or 0:09:27.
  EXPECT_EQ(value("Last Save Time"), Variant(VariantDate{40640 + (57 * 60 + 58) / 86400.0}));
  EXPECT_EQ(value("Creation Date"), Variant(VariantDate{40640 + (9 * 60 + 27) / 86400.0}));
  // A date that the file does not hold raises an error, where an empty value might be expected.
  EXPECT_THROW(value("Last Print Date"), AutomationError);
  workbook_->Close();
  for (const char *file :
       {"properties02", "properties03", "properties04", "properties05", "properties06"}) {
    open(std::string("excel-made/") + file + ".xlsx");
    properties = workbook_->GetBuiltinDocumentProperties();
    EXPECT_EQ(value("Author"), Variant(std::string("John"))) << file;
    // Only the type is checked: the save time must arrive as a date, not as text.
    EXPECT_TRUE(std::holds_alternative<VariantDate>(value("Last Save Time"))) << file;
    workbook_->Close();
  }
  // A TZ that was not set is removed again, since an empty TZ is not the same as none. The last
  // tzset makes the restored zone count for later tests in this process.
  if (previous)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

} // namespace
} // namespace office
