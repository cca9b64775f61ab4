#include "src/drawing/table_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/win/observable_log.h"
#include "src/model/border_line.h"
#include "src/model/table.h"
#include "tests/drawing/table_drawing_fixture.h"

namespace {

using drawingtest::fillGrid;
using drawingtest::kActiveLevel;
using drawingtest::kRed;
using drawingtest::kRedIndex;

void setBorders(CGmCell &cell, const char *word, int weight, std::uint32_t colour = 0) {
  CGmBorders &borders = *cell.GetBorders();
  for (CGmBorder *border : {&borders.left, &borders.top, &borders.right, &borders.bottom})
    drawingtest::setBorder(*border, word, weight, colour);
}

class TableBordersTest : public drawingtest::TableDrawingTest {};

struct SymbologyCase {
  int lineClrOpt;
  int weight;
  int thinColorIndex;
  int thickColorIndex;
  int colour;
  int drawnWeight;
};

TEST_F(TableBordersTest, BorderSymbologyUnderEachLineClrOpt) {
  const SymbologyCase cases[] = {
      {1, 3, 12, 14, kRedIndex, 3}, {1, 40, 12, 14, kRedIndex, 31}, {1, -4, 12, 14, kRedIndex, 0},
      {2, 0, 12, 14, 12, 0},        {2, 3, 12, 14, 14, 0},          {2, 3, 12, -1, -1, 0},
      {2, 0, 256, 14, -1, 0},       {2, 0, -7, 14, -1, 0},          {0, 3, 12, 14, -1, 3},
      {5, 3, 12, 14, -1, 3},
  };
  for (const SymbologyCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.lineClrOpt << " weight " << c.weight);
    options.LineClrOpt = c.lineClrOpt;
    options.ThinColorIndex = c.thinColorIndex;
    options.ThickColorIndex = c.thickColorIndex;
    CGmLine line;
    line.colour = kRed;
    line.msWeight = c.weight;
    line.msLineStyle = 4;
    MSElement element;
    element.type = LINE_ELM;
    EXPECT_EQ(SetBorderSymbology(&element, line), 1);
    EXPECT_EQ(element.color, c.colour);
    EXPECT_EQ(element.weight, c.drawnWeight);
    EXPECT_EQ(element.style, 4);
  }
}

TEST_F(TableBordersTest, BorderLinesAreDrawnInTheBuildersOrderOnTheBorderLevel) {
  CGridmarq table;
  fillGrid(table, 1, 2);
  setBorders(table.rows[0].cells[0], "CONTINUOUS", 2, kRed);
  std::vector<CGmLine> built;
  ASSERT_EQ(table.BuildBorderLines(built, nullptr), 1);
  win::ObservableLog::instance().clear();

  for (const bool named : {false, true}) {
    SCOPED_TRACE(named);
    descriptor->components.clear();
    options.BorderLayer = named ? "Borders" : "";
    options.BorderLayerId = 21;
    EXPECT_EQ(DrawTableBorders(table, descriptor.get()), 1);
    const auto elements = drawn();
    ASSERT_EQ(elements.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
      const MSElement &line = elements[i]->el;
      EXPECT_EQ(line.type, LINE_ELM);
      EXPECT_EQ(line.points, (std::vector<DPoint3d>{built[i].start, built[i].end}));
      EXPECT_EQ(line.color, kRedIndex);
      EXPECT_EQ(line.weight, 2);
      EXPECT_EQ(line.level, named ? 21u : kActiveLevel);
    }
  }
}

TEST_F(TableBordersTest, BarShowsTheParsingThenEachLineDrawn) {
  CGridmarq table;
  fillGrid(table, 1, 1);
  setBorders(table.rows[0].cells[0], "CONTINUOUS", 0);
  win::ObservableLog::instance().clear();
  ASSERT_EQ(DrawTableBorders(table, descriptor.get()), 1);
  ASSERT_EQ(drawn().size(), 4u);
  std::vector<std::string> shown = win::ObservableLog::instance().textsOf("completionBar");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "open: Parsing the borders:");
  const auto drawing = std::find(shown.begin(), shown.end(), "0%: Drawing the borders:");
  ASSERT_NE(drawing, shown.end());
  EXPECT_EQ(std::vector<std::string>(drawing, shown.end()),
            (std::vector<std::string>{
                "0%: Drawing the borders:", "25%: Drawing the borders:",
                "50%: Drawing the borders:", "75%: Drawing the borders:", "close"}));
}

// Lines built beside other work give the elements and the bar's log of lines built in place.
TEST_F(TableBordersTest, LinesBuiltBesideDrawTheSameAsLinesBuiltInPlace) {
  CGridmarq table;
  fillGrid(table, 6, 5);
  for (int r = 0; r < 6; ++r)
    for (int k = 0; k < 5; ++k)
      if ((r + k) % 3 != 0)
        setBorders(table.rows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(k)],
                   (r + k) % 2 ? "CONTINUOUS" : "DOUBLE", r % 3, kRed);
  win::ObservableLog::instance().clear();
  ASSERT_EQ(DrawTableBorders(table, descriptor.get()), 1);
  const auto inPlace = drawn();
  std::vector<MSElement> expected;
  for (const auto *element : inPlace)
    expected.push_back(element->el);
  const auto expectedBar = win::ObservableLog::instance().textsOf("completionBar");
  ASSERT_GT(expected.size(), 20u);

  descriptor->components.clear();
  win::ObservableLog::instance().clear();
  BorderLinesBuild build(table);
  ASSERT_EQ(DrawTableBorders(build, descriptor.get()), 1);
  const auto beside = drawn();
  ASSERT_EQ(beside.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(beside[i]->el.points, expected[i].points);
    EXPECT_EQ(beside[i]->el.color, expected[i].color);
    EXPECT_EQ(beside[i]->el.weight, expected[i].weight);
    EXPECT_EQ(beside[i]->el.style, expected[i].style);
  }
  EXPECT_EQ(win::ObservableLog::instance().textsOf("completionBar"), expectedBar);

  options.ImportObj = 0xFF & ~kImportBorders;
  win::ObservableLog::instance().clear();
  BorderLinesBuild none(table);
  EXPECT_EQ(DrawTableBorders(none, descriptor.get()), 0);
  EXPECT_TRUE(win::ObservableLog::instance().textsOf("completionBar").empty());
}

TEST_F(TableBordersTest, NoBordersWithoutTheirImportBit) {
  CGridmarq table;
  fillGrid(table, 1, 1);
  setBorders(table.rows[0].cells[0], "CONTINUOUS", 0);
  options.ImportObj = 0xFF & ~kImportBorders;
  win::ObservableLog::instance().clear();
  EXPECT_EQ(DrawTableBorders(table, descriptor.get()), 0);
  EXPECT_TRUE(drawn().empty());
  EXPECT_TRUE(win::ObservableLog::instance().textsOf("completionBar").empty());
}

TEST_F(TableBordersTest, ABorderLineTheModelRefusesAppendsNothing) {
  CGridmarq table;
  fillGrid(table, 1, 2);
  setBorders(table.rows[0].cells[0], "CONTINUOUS", 0);
  setBorders(table.rows[0].cells[1], "CONTINUOUS", 0);
  table.rows[0].cells[1].SetWidth(std::numeric_limits<double>::quiet_NaN());
  std::vector<CGmLine> built;
  ASSERT_EQ(table.BuildBorderLines(built, nullptr), 1);
  const auto finite = std::count_if(built.begin(), built.end(), [](const CGmLine &line) {
    return std::isfinite(line.start.x + line.start.y + line.end.x + line.end.y);
  });
  ASSERT_LT(finite, static_cast<long>(built.size()));
  EXPECT_EQ(DrawTableBorders(table, descriptor.get()), 1);
  EXPECT_EQ(static_cast<long>(drawn().size()), finite);
  EXPECT_NE(mdlElmdscr_add(descriptor.get()), 0u);
}

} // namespace
