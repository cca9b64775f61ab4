#include "src/drawing/table_drawing.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/observable_log.h"
#include "src/drawing/cell_text.h"
#include "src/drawing/drawing_cache.h"
#include "src/drawing/picture_shape.h"
#include "src/drawing/polygon_shape.h"
#include "tests/drawing/table_drawing_fixture.h"

namespace {

using drawingtest::fillGrid;
using drawingtest::kRed;
using drawingtest::setBorder;

// What one element of the table cell is, for comparing orders.
enum class Kind { Fill, Text, Pattern, Line, Outline, Other };

Kind kindOf(const MSElementDescr &element) {
  switch (element.el.type) {
  case SHAPE_ELM:
    return element.el.filled ? Kind::Fill : Kind::Outline;
  case TEXT_ELM:
  case TEXT_NODE_ELM:
    return Kind::Text;
  case CELL_HEADER_ELM:
    return element.el.patternCell ? Kind::Pattern : Kind::Other;
  case LINE_ELM:
    return Kind::Line;
  default:
    return Kind::Other;
  }
}

// Every content kind: a fill, a text, a line pattern and both diagonals.
void fillCell(CGmCell &cell, std::u16string_view text) {
  cell.GetInterior()->colorIndex = 3;
  cell.GetInterior()->fillColour = kRed;
  cell.GetInterior()->hatchKind = "LINE";
  cell.SetText(text);
  cell.GetFont()->name = "STANDARD";
  cell.GetFont()->size = 5;
  setBorder(cell.GetBorders()->diagonalDown, "CONTINUOUS");
  setBorder(cell.GetBorders()->diagonalUp, "DOT");
}

class TableContentsTest : public drawingtest::TableDrawingTest {
protected:
  std::vector<Kind> kinds() const {
    std::vector<Kind> found;
    for (const MSElementDescr *element : drawn())
      found.push_back(kindOf(*element));
    return found;
  }
};

TEST_F(TableContentsTest, FillsThenTextsThenEachCellsPatternAndDiagonals) {
  CGridmarq table;
  fillGrid(table, 1, 2);
  fillCell(table.rows[0].cells[0], u"a");
  fillCell(table.rows[0].cells[1], u"b");
  EXPECT_EQ(DrawTableContents(table, descriptor.get()), 1);
  using enum Kind;
  EXPECT_EQ(kinds(),
            (std::vector<Kind>{Fill, Fill, Text, Text, Pattern, Line, Line, Pattern, Line, Line}));
  // The up diagonal before the down diagonal.
  const auto elements = drawn();
  EXPECT_EQ(elements[5]->el.points.front(), (DPoint3d{0, -10, 0}));
  EXPECT_EQ(elements[6]->el.points.front(), (DPoint3d{0, 0, 0}));
}

TEST_F(TableContentsTest, EachImportBitLeavesItsKindOut) {
  using enum Kind;
  const struct {
    int cleared;
    std::vector<Kind> kinds;
  } cases[] = {
      {kImportFills, {Text, Pattern, Line, Line}},
      {kImportTexts, {Fill, Pattern, Line, Line}},
      {kImportPatterns, {Fill, Text, Line, Line}},
      {kImportBorders, {Fill, Text, Pattern}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.cleared);
    descriptor->components.clear();
    options.ImportObj = 0xFF & ~c.cleared;
    CGridmarq table;
    fillGrid(table, 1, 1);
    fillCell(table.rows[0].cells[0], u"a");
    EXPECT_EQ(DrawTableContents(table, descriptor.get()), 1);
    EXPECT_EQ(kinds(), c.kinds);
  }
}

TEST_F(TableContentsTest, BarFillsOneThirdPerPass) {
  CGridmarq table;
  fillGrid(table, 2, 3);
  win::ObservableLog::instance().clear();
  EXPECT_EQ(DrawTableContents(table, descriptor.get()), 1);
  std::vector<std::string> expected = {"open: Drawing the contents:"};
  // 0 per cent is what the bar shows when it opens.
  for (int percent : {5, 11, 16, 22, 27, 33, 38, 44, 50, 55, 61, 66, 72, 77, 83, 88, 94})
    expected.push_back(std::to_string(percent) + "%: Drawing the contents:");
  expected.push_back("close");
  EXPECT_EQ(win::ObservableLog::instance().textsOf("completionBar"), expected);
}

TEST_F(TableContentsTest, ALargeTablesTextsComeInCellOrderWithTheirMessagesInTurn) {
  // Large enough for its texts to be drawn on several threads; four cells, in different stretches
  // of rows, hold texts of empty lines that the text node refuses with a message.
  constexpr int kRows = 1000;
  constexpr int kColumns = 10;
  constexpr int kCells = kRows * kColumns;
  const std::vector<int> refused = {1505, 4205, 6003, 8809};
  CGridmarq table;
  fillGrid(table, kRows, kColumns);
  for (int i = 0; i < kCells; ++i) {
    CGmCell &cell = table.rows[static_cast<std::size_t>(i / kColumns)]
                        .cells[static_cast<std::size_t>(i % kColumns)];
    const bool refuses = std::find(refused.begin(), refused.end(), i) != refused.end();
    const std::string text = "t" + std::to_string(i) + (i % 7 == 0 ? "\nsecond line" : "");
    cell.SetText(refuses ? u"\n" : std::u16string(text.begin(), text.end()));
    cell.GetFont()->name = "STANDARD";
    cell.GetFont()->size = 3;
  }
  options.ImportObj = kImportTexts;
  MSElementDescr expected;
  expected.el.type = CELL_HEADER_ELM;
  {
    ScopedDrawingCache drawing;
    for (const CGridmarqRow &row : table.rows)
      for (const CGmCell &cell : row.cells)
        DrawCellText(cell, expected);
  }
  win::ObservableLog::instance().clear();

  EXPECT_EQ(DrawTableContents(table, descriptor.get()), 1);
  ASSERT_EQ(descriptor->components.size(), expected.components.size());
  for (std::size_t i = 0; i < expected.components.size(); ++i)
    ASSERT_TRUE(*descriptor->components[i] == *expected.components[i]) << "element " << i;
  // Each message comes between the bar's update of the cell before and its own.
  const auto &entries = win::ObservableLog::instance().entries();
  std::vector<std::string> before;
  for (std::size_t i = 1; i < entries.size(); ++i)
    if (entries[i].kind == "error")
      before.push_back(entries[i - 1].text);
  std::vector<std::string> bars;
  for (int cell : refused)
    bars.push_back(std::to_string((kCells + cell - 1) * 100 / (3 * kCells)) +
                   "%: Drawing the contents:");
  EXPECT_EQ(before, bars);
}

TEST_F(TableContentsTest, RowsDrawAsManyCellsAsTheFirstRowHolds) {
  CGridmarq table;
  fillGrid(table, 3, 2);
  table.rows[1].cells.pop_back(); // shorter
  CGmCell extra = table.rows[2].cells.back();
  extra.SetLeft(40);
  table.rows[2].cells.push_back(extra); // longer
  for (CGridmarqRow &row : table.rows)
    for (CGmCell &cell : row.cells)
      fillCell(cell, u"x");
  EXPECT_EQ(DrawTableContents(table, descriptor.get()), 1);
  const std::vector<Kind> found = kinds();
  EXPECT_EQ(std::count(found.begin(), found.end(), Kind::Fill), 5);
}

TEST_F(TableContentsTest, ATableWithoutRowsDrawsNothing) {
  CGridmarq table;
  win::ObservableLog::instance().clear();
  EXPECT_EQ(DrawTableContents(table, descriptor.get()), 1);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(win::ObservableLog::instance().textsOf("completionBar"),
            (std::vector<std::string>{"open: Drawing the contents:", "close"}));
}

TEST_F(TableContentsTest, ACellTheModelCannotHoldDoesNotStopTheTable) {
  CGridmarq table;
  fillGrid(table, 1, 2);
  fillCell(table.rows[0].cells[0], u"good");
  fillCell(table.rows[0].cells[1], u"bad");
  table.rows[0].cells[1].SetLeft(std::numeric_limits<double>::infinity());
  EXPECT_EQ(DrawTableContents(table, descriptor.get()), 1);
  EXPECT_EQ(DrawTableBorders(table, descriptor.get()), 1);
  using enum Kind;
  EXPECT_EQ(kinds(), (std::vector<Kind>{Fill, Text, Pattern, Line, Line}));
  EXPECT_NE(mdlElmdscr_add(descriptor.get()), 0u);
}

TEST_F(TableContentsTest, ShapesInOrderWithoutPicturesThenTheirTexts) {
  root.mapDrive('D');
  tcbP->dgnfilenm = "D:\\t.dgn";
  CGridmarq table;
  auto box = [](double left) {
    auto polygon = std::make_unique<CPolygonShape>(left, 0, 10, 10, 0, 0, 0, 1);
    polygon->fillShown = 0;
    return polygon;
  };
  table.shapes.push_back(box(0));
  table.shapes.push_back(std::make_unique<CPictureShape>(0, 0, 10, 10, 0, "D:\\a.png", 13));
  table.shapes.push_back(box(20));
  CGmCell frameText;
  fillCell(frameText, u"frame");
  frameText.SetMergeWidth(100);
  frameText.SetMergeHeight(20);
  table.shapeTexts.push_back(frameText);
  options.ImportObj = kImportShapes | kImportPictures; // texts of drawing objects all the same
  win::ObservableLog::instance().clear();
  EXPECT_EQ(DrawTableShapes(table, descriptor.get()), 1);
  using enum Kind;
  EXPECT_EQ(kinds(), (std::vector<Kind>{Outline, Outline, Text}));
  EXPECT_EQ(drawn()[0]->el.points.front().x, 0);
  EXPECT_EQ(drawn()[1]->el.points.front().x, 20);
  EXPECT_TRUE(win::ObservableLog::instance().textsOf("messageCenter").empty());
}

} // namespace
