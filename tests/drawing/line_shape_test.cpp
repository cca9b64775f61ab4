/*
 * Checks the geometry of lines, arrowheads and elbow connectors, and the elements they add to a
 * parent cell. Sheet coordinates grow downwards and drawing coordinates upwards, so a y of 20
 * becomes -20. Heads are worked out first, and each gives a base point where the line has to stop;
 * the line between the two base points is drawn last. The plain geometry tests look at the shapes'
 * fields, while the fixture tests call Draw and read the collected elements, clearing the parent
 * between drawings.
 */
#include "src/drawing/arrow_shape.h"
#include "src/drawing/connector_shape.h"
#include "src/drawing/line_shape.h"

#include "tests/drawing/shape_drawing_fixture.h"

#include <cmath>

namespace {

using drawingtest::ExpectPoint;

class LineShapeTest : public drawingtest::ShapeDrawingTest {};

// The box spans x 10 to 110 and y -20 to -80. As the table shows, the first flag swaps the two y
// values and the second swaps the two x values, so start and end trade places only when both are
// set.
TEST(LineShapeGeometry, EndPointsFollowTheFlips) {
  const struct {
    int horizontal, vertical;
    double x0, y0, x1, y1;
  } cases[] = {{0, 0, 10, -20, 110, -80},
               {1, 0, 10, -80, 110, -20},
               {0, 1, 110, -20, 10, -80},
               {1, 1, 110, -80, 10, -20}};
  for (const auto &c : cases) {
    CLineShape line(10, 20, 100, 60, 0, c.horizontal, c.vertical);
    SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical);
    ExpectPoint(line.startPoint, c.x0, c.y0);
    ExpectPoint(line.endPoint, c.x1, c.y1);
  }
}

// Below weight 1 the codes 1, 2 and 3 give 5.25, 7.5 and 11.25 whatever the weight. From 1 on,
// twice the weight is added: code 3 at weight 2 gives 11.25 + 4 = 15.25. Codes out of range, such
// as 7 and -1, count as 2.
TEST(ArrowShapeGeometry, SizesFromCodesAndWeight) {
  // Tip at the origin pointing along +x: the back lies at -length, the corners at +-width/2.
  const struct {
    int widthCode, lengthCode;
    double weight, length, width;
  } cases[] = {{2, 2, 0.75, 7.5, 7.5},    {3, 3, 2.0, 15.25, 15.25}, {1, 1, 0.5, 5.25, 5.25},
               {1, 3, 0.99, 11.25, 5.25}, {3, 1, 1.0, 7.25, 13.25},  {7, -1, 0, 7.5, 7.5}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.widthCode << "/" << c.lengthCode << " w" << c.weight);
    CArrowShape arrow({0, 0, 0}, 0, 2, c.widthCode, c.lengthCode, c.weight, 0, nullptr);
    ASSERT_EQ(arrow.vertices.size(), 4u);
    ExpectPoint(arrow.vertices[0], 0, 0);
    ExpectPoint(arrow.vertices[1], -c.length, c.width / 2);
    ExpectPoint(arrow.vertices[2], -c.length, -c.width / 2);
    ExpectPoint(arrow.vertices[3], 0, 0);
    // The base point is the middle of the back edge, where the shortened line begins.
    DPoint3d base;
    arrow.GetBasePoint(base);
    ExpectPoint(base, -c.length, 0);
  }
}

// The outline and the base point depend on the style. For the filled stealth head the line reaches
// into the notch, at two thirds of the length: 5.25 * 2 / 3 = 3.5. For open heads, diamonds and
// ovals it runs to the tip or centre.
TEST(ArrowShapeGeometry, OutlinesOfEachStyle) {
  const double pi = 3.1415926535897922;
  // A short, narrow stealth head on a line of weight 0.5: notch 3.5 before the tip.
  CArrowShape stealth({0, 0, 0}, 0, 4, 1, 1, 0.5, 0, nullptr);
  ASSERT_EQ(stealth.vertices.size(), 5u);
  ExpectPoint(stealth.vertices[2], -3.5, 0);
  ExpectPoint(stealth.basePoint, -3.5, 0);

  // Open: two strokes through the tip; the line runs to the tip.
  CArrowShape open({5, 5, 0}, pi * 0.5, 3, 2, 2, 0.75, 0, nullptr);
  ASSERT_EQ(open.vertices.size(), 3u);
  ExpectPoint(open.vertices[0], 5 - 3.75, 5 - 7.5);
  ExpectPoint(open.vertices[1], 5, 5);
  ExpectPoint(open.vertices[2], 5 + 3.75, 5 - 7.5);
  ExpectPoint(open.basePoint, 5, 5);

  // Diamond: size 7.5 below weight 1 whatever the codes, centred on the tip.
  for (int code : {1, 3}) {
    CArrowShape diamond({0, 0, 0}, 0, 5, code, 4 - code, 0.75, 0, nullptr);
    ASSERT_EQ(diamond.vertices.size(), 5u);
    ExpectPoint(diamond.vertices[0], 3.75, 0);
    ExpectPoint(diamond.vertices[1], 0, 3.75);
    ExpectPoint(diamond.vertices[2], -3.75, 0);
    ExpectPoint(diamond.vertices[3], 0, -3.75);
    ExpectPoint(diamond.basePoint, 0, 0);
  }

  // Oval: the centre and the radius (3.75 below weight 1, else weight + 3.75).
  CArrowShape oval({1, 2, 0}, 0, 6, 2, 2, 1.5, 0, nullptr);
  ASSERT_EQ(oval.vertices.size(), 2u);
  ExpectPoint(oval.vertices[0], 1, 2);
  // The second vertex of an oval isn't a position; its x holds the radius, here 1.5 + 3.75 = 5.25.
  EXPECT_DOUBLE_EQ(oval.vertices[1].x, 5.25);
  CArrowShape small({0, 0, 0}, 0, 6, 2, 2, 0.5, 0, nullptr);
  EXPECT_DOUBLE_EQ(small.vertices[1].x, 3.75);
}

// At weight 0.75 the triangle is 7.5 long, so the line stops at 100 - 7.5 = 92.5 and doesn't show
// through the tip. The head is drawn first, in the line's colour, and the weight is cut down to 0.
TEST_F(LineShapeTest, AnEndTriangleShortensTheLine) {
  CLineShape line(0, 0, 100, 0, 0, 0, 0);
  line.lineWeight = 0.75;
  line.endStyle = 2;
  line.lineColour = 0x0000FF;
  EXPECT_EQ(line.Draw(&parent_), 1);
  const auto elements = drawn();
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0]->type, SHAPE_ELM);
  EXPECT_TRUE(elements[0]->filled);
  EXPECT_EQ(elements[1]->type, LINE_ELM);
  ExpectPoint(elements[1]->points.at(0), 0, 0);
  ExpectPoint(elements[1]->points.at(1), 92.5, 0);
  EXPECT_EQ(elements[0]->color, elements[1]->color);
  EXPECT_EQ(elements[1]->weight, 0);
}

TEST_F(LineShapeTest, ElementsComeBeginHeadEndHeadThenLine) {
  CLineShape line(0, 0, 100, 50, 0, 0, 0);
  line.beginStyle = 6;
  line.endStyle = 3;
  line.Draw(&parent_);
  const auto elements = drawn();
  // One ellipse for the oval, two strokes for the open head and the line itself make four.
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[0]->type, ELLIPSE_ELM);
  EXPECT_EQ(elements[1]->type, LINE_ELM);
  EXPECT_EQ(elements[2]->type, LINE_ELM);
  EXPECT_EQ(elements[3]->type, LINE_ELM);
  // The oval's line starts at its centre, the open head's at the tip: the whole line.
  ExpectPoint(elements[3]->points.at(0), 0, 0);
  ExpectPoint(elements[3]->points.at(1), 100, -50);
}

// Weights lose their fraction and stop at 31: 3.7 gives 3 and 40 gives 31. Style 1 draws no head.
// An invisible line still draws its head, so the fourth case leaves one element and the last
// leaves none.
TEST_F(LineShapeTest, WeightsAndVisibility) {
  const struct {
    double weight;
    int visible;
    int beginStyle;
    std::size_t elements;
    int elementWeight;
  } cases[] = {
      {0.9, 1, 1, 1, 0}, {3.7, 1, 1, 1, 3}, {40, 1, 1, 1, 31}, {1, 0, 2, 1, 1}, {1, 0, 1, 0, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.weight);
    parent_.components.clear();
    CLineShape line(0, 0, 100, 0, 0, 0, 0);
    line.lineWeight = c.weight;
    line.lineVisible = c.visible;
    line.beginStyle = c.beginStyle;
    line.Draw(&parent_);
    ASSERT_EQ(drawn().size(), c.elements);
    // The last case draws nothing, so there is no first element to look at.
    if (c.elements) {
      EXPECT_EQ(drawn()[0]->weight, c.elementWeight);
    }
  }
}

// With no length there is no direction, so both heads take +x, and the second corner lies at 5 -
// 7.5 = -2.5. In the second part the two heads need 15 of a line only 10 long, so the line between
// them is dropped and just the heads remain.
TEST_F(LineShapeTest, ZeroLengthLinesAndHeadsThatMeetDrawNoLine) {
  CLineShape point(5, 5, 0, 0, 0, 0, 0);
  point.beginStyle = 2;
  point.endStyle = 2;
  point.Draw(&parent_);
  auto elements = drawn();
  ASSERT_EQ(elements.size(), 2u);
  // Both heads point along +x.
  ExpectPoint(elements[1]->points.at(0), 5, -5);
  ExpectPoint(elements[1]->points.at(1), -2.5, -5 + 3.75);

  parent_.components.clear();
  CLineShape shortLine(0, 0, 10, 0, 0, 0, 0);
  shortLine.beginStyle = 2;
  shortLine.endStyle = 2;
  shortLine.Draw(&parent_);
  elements = drawn();
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0]->type, SHAPE_ELM);
  EXPECT_EQ(elements[1]->type, SHAPE_ELM);
}

// A quarter turn about (50, 0) takes the end from (100, 0) to (50, 50) and the base point from
// 92.5 to 42.5 above the centre. Turning about the middle of the shortened line, 46.25, would move
// every x away from 50.
TEST_F(LineShapeTest, TurnsAboutTheMidpointOfTheUnshortenedLine) {
  CLineShape still(0, 0, 100, 0, 1e-7, 0, 0);
  still.Draw(&parent_);
  ExpectPoint(drawn()[0]->points.at(1), 100, 0);

  parent_.components.clear();
  CLineShape turned(0, 0, 100, 0, 90, 0, 0);
  turned.endStyle = 2;
  turned.Draw(&parent_);
  const auto elements = drawn();
  ASSERT_EQ(elements.size(), 2u);
  ExpectPoint(elements[0]->points.at(0), 50, 50, 1e-9);
  ExpectPoint(elements[1]->points.at(0), 50, -50, 1e-9);
  ExpectPoint(elements[1]->points.at(1), 50, 42.5, 1e-9);
}

TEST_F(LineShapeTest, NothingWithoutTheDrawingObjectsBitOrWithNonFiniteGeometry) {
  // Clears the bit worth 16 and leaves the others set. Draw still returns 1, so its result doesn't
  // tell whether anything was added.
  current_.options.ImportObj = 255 & ~16;
  CLineShape line(0, 0, 100, 0, 0, 0, 0);
  line.endStyle = 2;
  CConnectorShape elbow(0, 0, 100, 50, 0, 0, 0, 2, 0.5);
  EXPECT_EQ(line.Draw(&parent_), 1);
  EXPECT_EQ(elbow.Draw(&parent_), 1);
  EXPECT_TRUE(drawn().empty());

  // The bit is set again, so that the bad coordinates are the one remaining reason for an empty
  // result.
  current_.options.ImportObj = 255;
  CLineShape bad(0, NAN, 100, 0, 0, 0, 0);
  EXPECT_EQ(bad.Draw(&parent_), 1);
  CConnectorShape badElbow(0, 0, INFINITY, 50, 0, 0, 0, 2, 0.5);
  EXPECT_EQ(badElbow.Draw(&parent_), 1);
  EXPECT_TRUE(drawn().empty());
}

// The adjustment is the share of the width, measured from the start point, at which the middle leg
// stands. Starting at x 100 and going left, 0.25 puts it at 75. At 0 or 1 an outer leg has no
// length and is left out, which gives two legs instead of three.
TEST_F(LineShapeTest, ElbowLegsForFlipsAndAdjustments) {
  const struct {
    int horizontal, vertical;
    double adjustment;
    std::vector<DPoint3d> corners; // the path's points
  } cases[] = {
      {0, 0, 0.5, {{0, 0, 0}, {50, 0, 0}, {50, -50, 0}, {100, -50, 0}}},
      {0, 0, 0, {{0, 0, 0}, {0, -50, 0}, {100, -50, 0}}},
      {0, 0, 1, {{0, 0, 0}, {100, 0, 0}, {100, -50, 0}}},
      {1, 0, 0.25, {{0, -50, 0}, {25, -50, 0}, {25, 0, 0}, {100, 0, 0}}},
      {0, 1, 0.25, {{100, 0, 0}, {75, 0, 0}, {75, -50, 0}, {0, -50, 0}}},
      {1, 1, 0.5, {{100, -50, 0}, {50, -50, 0}, {50, 0, 0}, {0, 0, 0}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical << " " << c.adjustment);
    parent_.components.clear();
    CConnectorShape elbow(0, 0, 100, 50, 0, c.horizontal, c.vertical, 2, c.adjustment);
    EXPECT_EQ(elbow.Draw(&parent_), 1);
    const auto elements = drawn();
    // A path of n points gives n - 1 separate line elements.
    ASSERT_EQ(elements.size(), c.corners.size() - 1);
    for (std::size_t i = 0; i < elements.size(); ++i) {
      ExpectPoint(elements[i]->points.at(0), c.corners[i].x, c.corners[i].y);
      ExpectPoint(elements[i]->points.at(1), c.corners[i + 1].x, c.corners[i + 1].y);
    }
  }
}

// Two heads come first and then three legs, five elements in all. Each head shortens its own leg
// by 7.5: the first leg starts at x 7.5 and the last one ends at 92.5.
TEST_F(LineShapeTest, ElbowArrowheadsPointAlongTheirLegs) {
  CConnectorShape elbow(0, 0, 100, 50, 0, 0, 0, 3, 0.5);
  elbow.endStyle = 2;
  elbow.beginStyle = 2;
  elbow.Draw(&parent_);
  auto elements = drawn();
  ASSERT_EQ(elements.size(), 5u);
  // Begin head points along -x at (0, 0), end head along +x at (100, -50).
  ExpectPoint(elements[0]->points.at(1), 7.5, -3.75);
  ExpectPoint(elements[1]->points.at(1), 92.5, -50 + 3.75);
  ExpectPoint(elements[2]->points.at(0), 7.5, 0);
  ExpectPoint(elements[4]->points.at(1), 92.5, -50);

  // Adjustment 0: the first leg has no length, the begin head points along the vertical leg.
  parent_.components.clear();
  // The begin head points up, away from the connector, so its back lies at y -7.5, where the
  // vertical leg now starts.
  CConnectorShape upright(0, 0, 100, 50, 0, 0, 0, 2, 0);
  upright.beginStyle = 2;
  upright.Draw(&parent_);
  elements = drawn();
  ASSERT_EQ(elements.size(), 3u);
  ExpectPoint(elements[0]->points.at(1), -3.75, -7.5);
  ExpectPoint(elements[1]->points.at(0), 0, -7.5);
  ExpectPoint(elements[1]->points.at(1), 0, -50);
}

// The same box as in the first flip case gives the same end points, and the adjustment of 0.5 has
// no effect on a straight connector.
TEST_F(LineShapeTest, ConnectorTypeOneIsAStraightLine) {
  CConnectorShape straight(10, 20, 100, 60, 0, 0, 0, 1, 0.5);
  straight.Draw(&parent_);
  const auto elements = drawn();
  ASSERT_EQ(elements.size(), 1u);
  ExpectPoint(elements[0]->points.at(0), 10, -20);
  ExpectPoint(elements[0]->points.at(1), 110, -80);
}

} // namespace
