/*
 * Sends encoded cell records through the receiver of a create run and checks the cell that each
 * one adds to CurrentTable. The fixture opens the run with a begin message; a test then changes
 * the fields or the options, calls receive and looks at the stored geometry, text, fill, font and
 * borders. Options have to be changed after the begin message, which would otherwise overwrite
 * them. Two further tests decode a record directly, without a receiver or a table.
 */
#include "src/exchange/cell_record.h"
#include "src/exchange/environment.h"
#include "src/model/command_state.h"
#include "src/model/table.h"
#include "tests/exchange/exchange_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace exchangetest {
namespace {

// Cells received one per row through the receiver of a create run. The options are changed
// after the begin message, which reads them from the registry.
class CellRecordTest : public ExchangeTest {
protected:
  void SetUp() override {
    receiver = setUpCreateRun();
    ASSERT_NE(receiver, nullptr);
    sendBegin(receiver, 1);
  }

  // Every record is expected to open a new row, so the cell just received is the last cell of the
  // last row. The reference points into CurrentTable: finish with it before receiving the next
  // cell.
  const CGmCell &receive(const office::CellRecordFields &fields) {
    const std::size_t before = CurrentTable.rows.size();
    sendCell(receiver, fields);
    EXPECT_EQ(CurrentTable.rows.size(), before + 1);
    return CurrentTable.rows.back().cells.back();
  }

  GridmarqSetup &options() { return CurrentTable.options; }

  win::HWND receiver = nullptr;
};

TEST_F(CellRecordTest, GeometryAlignmentsAndTextsAreCopied) {
  auto fields = cellAt("$B$2");
  fields.left = 1.5;
  fields.top = 2.5;
  fields.width = 30.25;
  fields.height = 12.75;
  fields.mergeWidth = 60.5;
  fields.mergeHeight = 25.5;
  fields.mergeArea = "$B$2:$C$3";
  fields.indentLevel = 2;
  fields.horizontalAlignment = -4152;
  fields.verticalAlignment = -4160;
  fields.wrapText = true;
  fields.text = u"Total €";
  fields.auxText1 = "first";
  fields.auxText2 = "second";
  const CGmCell &cell = receive(fields);

  EXPECT_EQ(cell.GetLeft(), 1.5);
  EXPECT_EQ(cell.GetTop(), 2.5);
  EXPECT_EQ(cell.GetWidth(), 30.25);
  EXPECT_EQ(cell.GetHeight(), 12.75);
  EXPECT_EQ(cell.GetMergeWidth(), 60.5);
  EXPECT_EQ(cell.GetMergeHeight(), 25.5);
  EXPECT_EQ(cell.GetAddress(), "$B$2");
  EXPECT_EQ(cell.GetMergeArea(), "$B$2:$C$3");
  EXPECT_EQ(cell.GetIndentLevel(), 2);
  EXPECT_EQ(cell.GetHorizontalAlignment(), -4152);
  EXPECT_EQ(cell.GetVerticalAlignment(), -4160);
  EXPECT_EQ(cell.GetWrapText(), 1);
  // The stored text is the sent one with U+FEFF in front, so it is one unit longer.
  EXPECT_EQ(std::u16string(cell.GetText()), u"\uFEFFTotal €");
  EXPECT_EQ(cell.GetAuxText1(), "first");
  EXPECT_EQ(cell.GetAuxText2(), "second");
}

TEST_F(CellRecordTest, TextIsStoredBehindTheMarkAndAnEmptyTextIsNone) {
  auto fields = cellAt("$A$1");
  // An empty text is stored as a null pointer, not as a mark with nothing behind it, so callers of
  // GetText have to test for null.
  EXPECT_EQ(receive(fields).GetText(), nullptr);
  fields.text = u"x";
  EXPECT_EQ(std::u16string(receive(fields).GetText()), u"\uFEFFx");
}

TEST_F(CellRecordTest, FillColourIsKeptOnlyForRealColourIndexes) {
  struct Case {
    std::int32_t colorIndex;
    std::uint32_t storedColour;
  };
  // The same colour is sent in all four cases. It is kept for index 3 and stored as 0 for -4142, 2
  // and -4105, while the index itself is stored unchanged every time.
  for (const Case c : {Case{-4142, 0}, Case{2, 0}, Case{-4105, 0}, Case{3, 0x0000FF}}) {
    SCOPED_TRACE(c.colorIndex);
    auto fields = cellAt("$A$1");
    fields.fillColorIndex = c.colorIndex;
    fields.fillColor = 0x0000FF;
    const CGmInterior &interior = *receive(fields).GetInterior();
    EXPECT_EQ(interior.colorIndex, c.colorIndex);
    EXPECT_EQ(interior.fillColour, c.storedColour);
  }
}

TEST_F(CellRecordTest, PatternAndPatternColourGoThroughTheInterior) {
  auto fields = cellAt("$A$1");
  fields.pattern = -4126; // gray 75%
  fields.patternColor = 0x00FF00;
  CGmInterior expected;
  // The expected hatch comes from SetPattern itself, so this test checks that the record's values
  // reach it, not which hatch it picks.
  expected.SetPattern(-4126, 0x00FF00);
  const CGmInterior &interior = *receive(fields).GetInterior();
  EXPECT_EQ(interior.hatchKind, expected.hatchKind);
  EXPECT_EQ(interior.spacing, expected.spacing);
  EXPECT_EQ(interior.angle, expected.angle);
  EXPECT_EQ(interior.patternColour, 0x00FF00u);
}

TEST_F(CellRecordTest, OnlyUpwardAndDownwardOrientationsSurvive) {
  // -4171 and -4170 pass through; the other values sent, the angle 90 among them, are all stored
  // as -4128.
  for (const auto &[sent, stored] :
       {std::pair{90, -4128}, {-4171, -4171}, {-4170, -4170}, {-4166, -4128}, {0, -4128}}) {
    SCOPED_TRACE(sent);
    auto fields = cellAt("$A$1");
    fields.orientation = sent;
    EXPECT_EQ(receive(fields).GetOrientation(), stored);
  }
}

TEST_F(CellRecordTest, UnderlineIsOffOnlyForNone) {
  // -4142 alone switches underlining off. Even 0 counts as underlined, so the field must not be
  // treated as a plain flag.
  for (const auto &[sent, underline] : {std::pair{-4142, 0}, {2, 1}, {-4119, 1}, {0, 1}, {4, 1}}) {
    SCOPED_TRACE(sent);
    auto fields = cellAt("$A$1");
    fields.underline = sent;
    EXPECT_EQ(receive(fields).GetFont()->underline, underline);
  }
}

TEST_F(CellRecordTest, FontFlagsColourAndName) {
  auto fields = cellAt("$A$1");
  fields.bold = true;
  fields.italic = true;
  fields.fontColor = 0x123456;
  fields.fontName = "Times New Roman";
  const CGmFont &font = *receive(fields).GetFont();
  EXPECT_EQ(font.bold, 1);
  EXPECT_EQ(font.italic, 1);
  EXPECT_EQ(font.colour, 0x123456u);
  EXPECT_EQ(font.name, "Times New Roman");
}

TEST_F(CellRecordTest, FontSizeFollowsTheTextSizeFactor) {
  struct Case {
    const char *name;
    int fontScaleOpt;
    double fontDrawingUnits, fontExcelPoints;
    int cellScaleOpt;
    double size;
  };
  // The ratio of 2 drawing units to 1 point gives 20 only when FontScaleOpt and CellScaleOpt are
  // both 1. With CellScaleOpt 0, or with 0 points, which cannot be divided by, the size is 6.9 as
  // for the default ratio.
  for (const Case c : {Case{"default ratio", 0, 1, 1, 1, 6.9}, Case{"font ratio", 1, 2, 1, 1, 20},
                       Case{"font ratio, table by font", 1, 2, 1, 0, 6.9},
                       Case{"no font points", 1, 2, 0, 1, 6.9}}) {
    SCOPED_TRACE(c.name);
    options().FontScaleOpt = c.fontScaleOpt;
    options().FontDrawingUnits = c.fontDrawingUnits;
    options().FontExcelPoints = c.fontExcelPoints;
    options().CellScaleOpt = c.cellScaleOpt;
    options().CellDrawingUnits = 1;
    options().CellExcelPoints = 1;
    EXPECT_NEAR(receive(cellAt("$A$1")).GetFont()->size, c.size, 1e-9);
  }
}

TEST_F(CellRecordTest, EachFontAndStyleIsListedOnce) {
  auto regular = cellAt("$A$1");
  regular.fontName = "Calibri";
  auto bold = regular;
  bold.bold = true;
  // Empties the list first, so the positions below count from the fonts of this test.
  options().FontMap.clear();
  receive(regular);
  receive(bold);
  // A repeat of the first font and style, which must not add a third entry.
  receive(regular);

  ASSERT_EQ(options().FontMap.size(), 2u);
  EXPECT_EQ(options().FontMap[0].excelFontName, "Calibri");
  EXPECT_EQ(options().FontMap[0].styleWord, "Regular");
  EXPECT_EQ(options().FontMap[1].styleWord, "Bold");
}

TEST_F(CellRecordTest, BorderTriplesAreRoutedToTheirEdges) {
  auto fields = cellAt("$A$1");
  // Every edge gets its own colour, 1 to 6, so a triple that lands on the wrong edge is noticed.
  fields.leftBorder = {1, 2, 0x000001};
  fields.topBorder = {-4115, -4138, 0x000002};
  fields.rightBorder = {-4118, 4, 0x000003};
  fields.bottomBorder = {4, 1, 0x000004};
  fields.diagonalDown = {5, 2, 0x000005};
  fields.diagonalUp = {-4119, 4, 0x000006};
  const CGmBorders &borders = *receive(fields).GetBorders();

  // The style word and converted values are compared with what ConvertExcelStyle gives for the
  // same input. The lambda thus tests the routing and that the conversion was run on each edge.
  const auto expect = [](const CGmBorder &border, std::int32_t style, std::int32_t weight,
                         std::uint32_t colour) {
    CGmBorder converted;
    converted.excelLineStyle = style;
    converted.excelWeight = weight;
    converted.ConvertExcelStyle();
    EXPECT_EQ(border.excelLineStyle, style);
    EXPECT_EQ(border.excelWeight, weight);
    EXPECT_EQ(border.colour, colour);
    EXPECT_EQ(border.styleWord, converted.styleWord);
    EXPECT_EQ(border.msLineStyle, converted.msLineStyle);
    EXPECT_EQ(border.msWeight, converted.msWeight);
  };
  expect(borders.left, 1, 2, 1);
  expect(borders.top, -4115, -4138, 2);
  expect(borders.right, -4118, 4, 3);
  expect(borders.bottom, 4, 1, 4);
  expect(borders.diagonalDown, 5, 2, 5);
  expect(borders.diagonalUp, -4119, 4, 6);
  // A fixed word, so that the test would also fail if the conversion did nothing on both sides.
  EXPECT_EQ(borders.diagonalUp.styleWord, "Double");
}

TEST_F(CellRecordTest, BorderWeightsComeFromTheCurrentOptions) {
  // Set after the begin message and before the cell arrives: the weight is looked up when the cell
  // is converted, so 7 is used for a border sent with weight 4.
  options().BorderThickWeight = 7;
  auto fields = cellAt("$A$1");
  fields.topBorder = {1, 4, 0};
  EXPECT_EQ(receive(fields).GetBorders()->top.msWeight, 7);
}

TEST_F(CellRecordTest, NoBordersGiveSixEmptyStyleWords) {
  const CGmBorders &borders = *receive(cellAt("$A$1")).GetBorders();
  for (const CGmBorder *border : {&borders.diagonalDown, &borders.diagonalUp, &borders.top,
                                  &borders.bottom, &borders.left, &borders.right})
    EXPECT_EQ(border->styleWord, "");
}

TEST(CellRecordDecodeTest, OnlyBlocksOfTheRecordsSizeDecode) {
  const office::CellRecord record = office::EncodeCellRecord(cellAt("$A$1"));
  EXPECT_TRUE(DecodeCellRecord(record));
  // One byte short is already refused, and so is an empty block below, so a decoded record has its
  // full size.
  EXPECT_FALSE(DecodeCellRecord(std::span(record).first(kCellRecordSize - 1)));
  EXPECT_FALSE(DecodeCellRecord({}));
}

TEST(CellRecordDecodeTest, FieldsReadAtTheirOffsets) {
  auto fields = cellAt("$C$9");
  fields.fontSize = 11.5;
  fields.fillColor = -1;
  fields.diagonalUp = {1, -4138, 0xABCDEF};
  // A character outside the 16-bit range, stored as two UTF-16 units; both have to survive.
  fields.text = u"\U0001F600";
  fields.fontName = "Noto Sans";
  fields.worksheetName = "Übersicht";
  // The decoded texts view the block.
  const office::CellRecord block = office::EncodeCellRecord(fields);
  // The block is a named variable because decoding a temporary would leave the texts pointing to
  // freed memory.
  const auto decoded = DecodeCellRecord(block);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->fontSize, 11.5);
  // The colour is read as a signed number, so -1 comes back as -1.
  EXPECT_EQ(decoded->fillColor, -1);
  EXPECT_EQ(decoded->diagonalUp.weight, -4138);
  EXPECT_EQ(decoded->diagonalUp.color, 0xABCDEF);
  EXPECT_EQ(decoded->text, u"\U0001F600");
  EXPECT_EQ(decoded->address, "$C$9");
  EXPECT_EQ(decoded->fontName, "Noto Sans");
  // Not set in this test: the range address comes from cellAt.
  EXPECT_EQ(decoded->rangeAddress, "$A$1:$C$3");
  EXPECT_EQ(decoded->worksheetName, "Übersicht");
}

} // namespace
} // namespace exchangetest
