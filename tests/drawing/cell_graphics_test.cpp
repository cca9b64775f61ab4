/*
 * Checks what a cell's fill, pattern and diagonals append to the table's descriptor. Each drawing
 * function takes a cell and the descriptor and answers 1 or 0, and drawn() lists the appended
 * elements in the order of the calls. Cells start from the fixture's boxCell() and are then
 * changed to suit the test, while the fixture's options supply levels, colours and the gap of
 * double lines. Borders matter to more than themselves: a double one widens the fill's box, and a
 * drawn one shortens the diagonals.
 */
#include "src/drawing/cell_graphics.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/drawing/table_drawing_fixture.h"

namespace {

using drawingtest::boxCell;
using drawingtest::kActiveLevel;
using drawingtest::kActiveStyle;
using drawingtest::kBlue;
using drawingtest::kBlueIndex;
using drawingtest::kRed;
using drawingtest::kRedIndex;
using drawingtest::setBorder;

using Points = std::vector<DPoint3d>;

// The cell's own box, from (10, -30) to (50, -50).
const Points kBox = {{10, -30, 0}, {50, -30, 0}, {50, -50, 0}, {10, -50, 0}, {10, -30, 0}};

// The corners run from the top left by way of the top right and close on the first point, so [1]
// is the top right and [2] the bottom right.
Points box(double left, double top, double right, double bottom) {
  return {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}, {left, top, 0}};
}

class CellGraphicsTest : public drawingtest::TableDrawingTest {
protected:
  // Index 3 is not among those that switch the fill off, so fillColour decides the drawn colour.
  CGmCell filledCell() {
    CGmCell cell = boxCell();
    cell.GetInterior()->colorIndex = 3;
    cell.GetInterior()->fillColour = kRed;
    return cell;
  }
  // The spacing must not be zero, or the hatching yields no lines; the angle is in radians.
  CGmCell patternCell(const std::string &kind) {
    CGmCell cell = boxCell();
    CGmInterior &interior = *cell.GetInterior();
    interior.hatchKind = kind;
    interior.patternColour = kBlue;
    interior.spacing = 2.0;
    interior.angle = 0.5;
    return cell;
  }
};

TEST_F(CellGraphicsTest, FillIsOneFilledShapeOfTheNearestColour) {
  EXPECT_EQ(DrawCellFill(filledCell(), descriptor.get()), 1);
  const auto elements = drawn();
  ASSERT_EQ(elements.size(), 1u);
  const MSElement &shape = elements[0]->el;
  EXPECT_EQ(shape.type, SHAPE_ELM);
  EXPECT_TRUE(shape.filled);
  EXPECT_EQ(shape.points, kBox);
  EXPECT_EQ(shape.color, kRedIndex);
  EXPECT_EQ(shape.weight, 0);
  EXPECT_EQ(shape.style, kActiveStyle); // as made
  EXPECT_EQ(shape.level, kActiveLevel); // no TextLayer name
}

TEST_F(CellGraphicsTest, FillTakesTheTextLevelWhenItIsNamed) {
  // The id counts only together with a name; with the name empty the fill keeps the active level.
  options.TextLayer = "Texts";
  options.TextLayerId = 12;
  EXPECT_EQ(DrawCellFill(filledCell(), descriptor.get()), 1);
  ASSERT_EQ(drawn().size(), 1u);
  EXPECT_EQ(drawn()[0]->el.level, 12u);
}

TEST_F(CellGraphicsTest, NoFillForNoneAutomaticAndWhite) {
  // White, none and automatic as Excel's colour indexes. fillColour is still red, so the index
  // alone stops the fill.
  for (int colorIndex : {2, -4142, -4105}) {
    SCOPED_TRACE(colorIndex);
    CGmCell cell = filledCell();
    cell.GetInterior()->colorIndex = colorIndex;
    EXPECT_EQ(DrawCellFill(cell, descriptor.get()), 0);
  }
  EXPECT_TRUE(drawn().empty());
}

TEST_F(CellGraphicsTest, FillTheModelRefusesAppendsNothing) {
  CGmCell cell = filledCell();
  // No shape can be made from an infinite width, and the answer is then 0.
  cell.SetWidth(std::numeric_limits<double>::infinity());
  EXPECT_EQ(DrawCellFill(cell, descriptor.get()), 0);
  EXPECT_TRUE(drawn().empty());
}

struct MergeCase {
  const char *address;
  const char *mergeArea;
  bool drawn;
  Points outline;
};

TEST_F(CellGraphicsTest, OnlyTheFirstCellOfAMergedAreaDrawsTheMergedBox) {
  // Own box 40 x 20; merged box 80 x 60.
  const Points merged = box(10, -30, 90, -90);
  const MergeCase cases[] = {
      {"$A$1", "$A$1:$B$3", true, merged}, {"$B$3", "$A$1:$B$3", false, {}},
      {"$A$2", "$A$1:$B$3", false, {}},    {"$C$9", "$A$1:$B$3", false, {}}, // not in its area
      {"$a$1", "$A$1", true, kBox},     // equal, ignoring case: its own box
      {"$a$1", "$A$1:$B$3", false, {}}, // found only case-sensitively
  };
  for (const MergeCase &c : cases) {
    SCOPED_TRACE(std::string(c.address) + " in " + c.mergeArea);
    descriptor->components.clear();
    CGmCell cell = filledCell();
    cell.SetAddress(c.address);
    cell.SetMergeArea(c.mergeArea);
    // Set in the single-cell row too, which must still give the 40 x 20 box: the merged size
    // counts only for the first cell of a larger area.
    cell.SetMergeWidth(80);
    cell.SetMergeHeight(60);
    cell.GetInterior()->hatchKind = "LINE";
    EXPECT_EQ(DrawCellFill(cell, descriptor.get()), c.drawn ? 1 : 0);
    EXPECT_EQ(DrawCellPattern(cell, descriptor.get()), c.drawn ? 1 : 0);
    if (!c.drawn) {
      EXPECT_TRUE(drawn().empty());
      continue;
    }
    ASSERT_EQ(drawn().size(), 2u);
    EXPECT_EQ(drawn()[0]->el.points, c.outline);
    // The ends of the hatch lines depend on angle and spacing, so they are held to the right and
    // bottom edges and not to exact points.
    const ustation::Range hatched = ustation::rangeOf(*drawn()[1]);
    EXPECT_LE(hatched.high.x, c.outline[1].x + 1e-9);
    EXPECT_GE(hatched.low.y, c.outline[2].y - 1e-9);
  }
}

struct WideningCase {
  int edge;
  Points outline;
};

TEST_F(CellGraphicsTest, DoubleBordersWidenTheBoxByHalfTheGap) {
  options.DoubleLineGap = 3;
  // Half of the gap of 3 moves the double edge outwards by 1.5, the top one from -30 to -28.5. The
  // other three edges carry single lines of weight 4, which must not widen the box.
  const WideningCase cases[] = {
      {office::kXlEdgeTop, box(10, -28.5, 50, -50)},
      {office::kXlEdgeBottom, box(10, -30, 50, -51.5)},
      {office::kXlEdgeLeft, box(8.5, -30, 50, -50)},
      {office::kXlEdgeRight, box(10, -30, 51.5, -50)},
  };
  for (const WideningCase &c : cases) {
    SCOPED_TRACE(c.edge);
    descriptor->components.clear();
    CGmCell cell = filledCell();
    for (int edge :
         {office::kXlEdgeTop, office::kXlEdgeBottom, office::kXlEdgeLeft, office::kXlEdgeRight})
      setBorder(*cell.GetBorders()->GetBorder(edge), edge == c.edge ? "double" : "CONTINUOUS", 4);
    ASSERT_EQ(DrawCellFill(cell, descriptor.get()), 1);
    EXPECT_EQ(drawn()[0]->el.points, c.outline);
  }
}

struct PullCase {
  const char *name;
  const char *left, *top, *right, *bottom; // style words, "" for none
  int weight;                              // of every border set
  DPoint3d downStart, downEnd, upStart, upEnd;
};

TEST_F(CellGraphicsTest, DiagonalEndsArePulledInByHalfTheBordersWidths) {
  options.DoubleLineGap = 3;
  // A single border pulls by half its weight, a double one by half the gap whatever its weight:
  // weight 2 moves 10 to 11, the gap of 3 moves 50 to 48.5. Weights are held to 31 first, so 40
  // pulls by 15.5, from 10 to 25.5.
  const PullCase cases[] = {
      {"no borders", "", "", "", "", 0, {10, -30}, {50, -50}, {10, -50}, {50, -30}},
      {"left and top of weight 2",
       "CONTINUOUS",
       "CONTINUOUS",
       "",
       "",
       2,
       {11, -31},
       {50, -50},
       {11, -50},
       {50, -31}},
      {"double right and bottom",
       "",
       "",
       "Double",
       "DOUBLE",
       2,
       {10, -30},
       {48.5, -48.5},
       {10, -48.5},
       {48.5, -30}},
      {"all of weight 4",
       "DOT",
       "DOT",
       "DOT",
       "DOT",
       4,
       {12, -32},
       {48, -48},
       {12, -48},
       {48, -32}},
      {"weights above 31 as 31",
       "DOT",
       "",
       "",
       "",
       40,
       {25.5, -30},
       {50, -50},
       {25.5, -50},
       {50, -30}},
  };
  for (const PullCase &c : cases) {
    SCOPED_TRACE(c.name);
    descriptor->components.clear();
    CGmCell cell = boxCell();
    CGmBorders &borders = *cell.GetBorders();
    setBorder(borders.left, c.left, c.weight);
    setBorder(borders.top, c.top, c.weight);
    setBorder(borders.right, c.right, c.weight);
    setBorder(borders.bottom, c.bottom, c.weight);
    setBorder(borders.diagonalDown, "CONTINUOUS");
    setBorder(borders.diagonalUp, "CONTINUOUS");
    ASSERT_EQ(DrawDiagonalDown(cell, descriptor.get()), 1);
    ASSERT_EQ(DrawDiagonalUp(cell, descriptor.get()), 1);
    ASSERT_EQ(drawn().size(), 2u);
    // Down runs from the top left to the bottom right, up from the bottom left to the top right.
    EXPECT_EQ(drawn()[0]->el.points, (Points{c.downStart, c.downEnd}));
    EXPECT_EQ(drawn()[1]->el.points, (Points{c.upStart, c.upEnd}));
  }
}

TEST_F(CellGraphicsTest, ABorderThatIsNotDrawnDoesNotPull) {
  CGmCell cell = boxCell();
  // If it counted, it would pull the start in by 3, to x = 13.
  cell.GetBorders()->left.msWeight = 6; // weight without a style word
  setBorder(cell.GetBorders()->diagonalDown, "CONTINUOUS");
  ASSERT_EQ(DrawDiagonalDown(cell, descriptor.get()), 1);
  EXPECT_EQ(drawn()[0]->el.points, (Points{{10, -30}, {50, -50}}));
}

TEST_F(CellGraphicsTest, DiagonalsWhosePulledEndsMeetOrCrossAreNotDrawn) {
  struct Case {
    const char *name;
    double width, height;
    int weight;
  };
  // Weight 4 pulls each end in by 2: on a width of 4 both come to x = 12, on 3 they cross at 12
  // and 11, and a height of 4 does the same downwards. The last row has no pull, but its ends
  // already lie at one height.
  const Case cases[] = {
      {"ends meet across", 4, 20, 4},
      {"ends cross across", 3, 20, 4},
      {"ends meet along", 40, 4, 4},
      {"no height", 40, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    CGmCell cell = boxCell();
    // The diagonals are measured on the merged size, so that is what the rows vary.
    cell.SetMergeWidth(c.width);
    cell.SetMergeHeight(c.height);
    CGmBorders &borders = *cell.GetBorders();
    for (CGmBorder *border : {&borders.left, &borders.top, &borders.right, &borders.bottom})
      setBorder(*border, "CONTINUOUS", c.weight);
    setBorder(borders.diagonalDown, "CONTINUOUS");
    setBorder(borders.diagonalUp, "CONTINUOUS");
    EXPECT_EQ(DrawDiagonalDown(cell, descriptor.get()), 0);
    EXPECT_EQ(DrawDiagonalUp(cell, descriptor.get()), 0);
  }
  EXPECT_TRUE(drawn().empty());
}

TEST_F(CellGraphicsTest, ACellWithoutDiagonalsDrawsNone) {
  EXPECT_EQ(DrawDiagonalDown(boxCell(), descriptor.get()), 0);
  EXPECT_EQ(DrawDiagonalUp(boxCell(), descriptor.get()), 0);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(CellGraphicsTest, DiagonalColourFollowsLineClrOptAndKeepsItsWeight) {
  struct Case {
    int lineClrOpt;
    int thinColorIndex;
    int colour;
  };
  // Option 1 takes the index nearest to the border's own red, option 2 the ThinColorIndex when it
  // is 0 to 255. An index outside that range, or another option, leaves -1.
  const Case cases[] = {
      {1, 12, kRedIndex}, {2, 12, 12}, {2, 255, 255}, {2, 256, -1},
      {2, -1, -1},        {2, -5, -1}, {0, 12, -1},   {3, 12, -1},
  };
  options.BorderLayer = "Borders";
  options.BorderLayerId = 21;
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.lineClrOpt << " " << c.thinColorIndex);
    descriptor->components.clear();
    options.LineClrOpt = c.lineClrOpt;
    options.ThinColorIndex = c.thinColorIndex;
    CGmCell cell = boxCell();
    // The style word makes the diagonal drawn but does not dash it: the line keeps the active
    // style.
    setBorder(cell.GetBorders()->diagonalUp, "DASHED", 3, kRed);
    ASSERT_EQ(DrawDiagonalUp(cell, descriptor.get()), 1);
    const MSElement &line = drawn()[0]->el;
    EXPECT_EQ(line.type, LINE_ELM);
    EXPECT_EQ(line.color, c.colour);
    EXPECT_EQ(line.weight, 3);
    EXPECT_EQ(line.style, kActiveStyle);
    EXPECT_EQ(line.level, 21u);
  }
}

struct HatchCase {
  const char *kind;
  int weight;
  int style;
  std::size_t passes;
};

TEST_F(CellGraphicsTest, HatchKindsSetWeightStyleAndPasses) {
  options.ImageLayerId = 33; // used without an ImageLayer name
  // The kind is matched whatever its letter case. Kinds with two passes repeat their lines a
  // quarter turn further on.
  const HatchCase cases[] = {
      {"LINE", 0, 0, 1}, {"PLAST", 2, 0, 1}, {"DOTS", 0, 1, 2},
      {"NET", 0, 0, 2},  {"dots", 0, 1, 2},  {"Net", 0, 0, 2},
  };
  for (const HatchCase &c : cases) {
    SCOPED_TRACE(c.kind);
    descriptor->components.clear();
    EXPECT_EQ(DrawCellPattern(patternCell(c.kind), descriptor.get()), 1);
    const auto hatches = drawn();
    ASSERT_EQ(hatches.size(), c.passes);
    for (std::size_t pass = 0; pass < hatches.size(); ++pass) {
      const MSElementDescr &hatch = *hatches[pass];
      EXPECT_TRUE(hatch.el.patternCell);
      ASSERT_FALSE(hatch.components.empty());
      ustation::forEachElement(hatch, [&](const MSElement &element) {
        // The level must hold for whatever the hatch contains, but colour, weight and style just
        // for its lines, hence the return between the checks.
        EXPECT_EQ(element.level, 33u);
        if (element.type != LINE_ELM)
          return;
        EXPECT_EQ(element.color, kBlueIndex);
        EXPECT_EQ(element.weight, c.weight);
        EXPECT_EQ(element.style, c.style);
        const DPoint3d &a = element.points[0];
        const DPoint3d &b = element.points[1];
        const double direction = std::atan2(b.y - a.y, b.x - a.x);
        // The sine is zero for a difference of 0 or of half a turn, so a line may be stored from
        // either end. The second pass is expected at 0.5 plus a quarter turn.
        EXPECT_NEAR(std::sin(direction - (0.5 + pass * fc_piover2P)), 0.0, 1e-9);
      });
    }
  }
}

TEST_F(CellGraphicsTest, UnknownHatchKindDrawsNothingButCountsAsDrawn) {
  // A kind that is set but unknown answers 1, an empty one 0.
  EXPECT_EQ(DrawCellPattern(patternCell("WAVES"), descriptor.get()), 1);
  EXPECT_EQ(DrawCellPattern(patternCell(""), descriptor.get()), 0);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(CellGraphicsTest, AHatchThatYieldsNoLinesAppendsNothing) {
  CGmCell cell = patternCell("NET");
  cell.GetInterior()->spacing = 0; // the hatching refuses
  // The kind is known, so the answer stays 1 even though no lines come of it.
  EXPECT_EQ(DrawCellPattern(cell, descriptor.get()), 1);
  EXPECT_TRUE(drawn().empty());
}

} // namespace
