#include "src/drawing/polygon_shape.h"

#include <cmath>
#include <vector>

#include "tests/drawing/shape_drawing_fixture.h"
#include "tests/drawing/table_drawing_fixture.h"

namespace {

using drawingtest::ExpectPoint;
using drawingtest::kBlueIndex;
using drawingtest::kRedIndex;

struct Point2 {
  double x, y;
};

void expectVertices(const std::vector<DPoint3d> &actual, const std::vector<Point2> &expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectPoint(actual[i], expected[i].x, expected[i].y);
  }
}

struct VertexCase {
  int autoShapeType;
  double rotation;
  std::vector<Point2> vertices;
};

TEST(PolygonShapeGeometry, RectanglesAndBlockArrowsInTheirBox) {
  // Box left 10, top 20, width 100, height 50; arrows with adjustments 0.3 and 0.4.
  const VertexCase cases[] = {
      {1, 0, {{10, -20}, {110, -20}, {110, -70}, {10, -70}, {10, -20}}},
      {1, 90, {{35, -95}, {35, 5}, {85, 5}, {85, -95}, {35, -95}}},
      {33,
       0,
       {{10, -40}, {40, -40}, {40, -20}, {110, -45}, {40, -70}, {40, -50}, {10, -50}, {10, -40}}},
      {34,
       0,
       {{110, -50}, {40, -50}, {40, -70}, {10, -45}, {40, -20}, {40, -40}, {110, -40}, {110, -50}}},
      {35,
       0,
       {{50, -70}, {50, -35}, {10, -35}, {60, -20}, {110, -35}, {70, -35}, {70, -70}, {50, -70}}},
      {36,
       0,
       {{70, -20}, {70, -35}, {110, -35}, {60, -70}, {10, -35}, {50, -35}, {50, -20}, {70, -20}}},
  };
  for (const VertexCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.autoShapeType << " at " << c.rotation);
    CPolygonShape polygon(10, 20, 100, 50, c.rotation, 0.3, 0.4, c.autoShapeType);
    EXPECT_EQ(polygon.AutoShapeType, c.autoShapeType);
    EXPECT_EQ(polygon.rotation, 0); // turned into the vertices
    expectVertices(polygon.vertices, c.vertices);
  }
}

TEST(PolygonShapeGeometry, BlockArrowTipsTurnWithTheShape) {
  const struct {
    int autoShapeType;
    double tipX, tipY;
  } cases[] = {{33, 60, 5}, {34, 60, -95}, {35, 35, -45}, {36, 85, -45}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.autoShapeType);
    CPolygonShape arrow(10, 20, 100, 50, 90, 0.3, 0.4, c.autoShapeType);
    ASSERT_EQ(arrow.vertices.size(), 8u);
    ExpectPoint(arrow.vertices[3], c.tipX, c.tipY);
    ExpectPoint(arrow.vertices[7], arrow.vertices[0].x, arrow.vertices[0].y);
  }
}

TEST(PolygonShapeGeometry, RoundedRectangleRadius) {
  const struct {
    double width, height, adjustment, radius;
  } cases[] = {
      {100, 50, 0.3, 15}, {100, 50, -0.3, 15},
      {50, 100, 0.3, 15}, {100, 50, 0.7, 25}, // at most half the smaller side
      {100, 50, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.adjustment);
    CPolygonShape rounded(10, 20, c.width, c.height, 30, c.adjustment, 0, 5);
    const double r = c.radius;
    const double right = 10 + c.width;
    const double bottom = -20 - c.height;
    expectVertices(rounded.vertices, {{10 + r, -20},
                                      {right - r, -20},
                                      {right, -20 - r},
                                      {right, bottom + r},
                                      {right - r, bottom},
                                      {10 + r, bottom},
                                      {10, bottom + r},
                                      {10, -20 - r},
                                      {10 + r, -20}});
    EXPECT_EQ(rounded.rotation, 30); // turned when drawn
    ExpectPoint(rounded.centre, 10 + c.width / 2, -20 - c.height / 2);
  }
}

TEST(PolygonShapeGeometry, ShapeTypesWithoutARuleHaveNoVertices) {
  CPolygonShape other(10, 20, 100, 50, 0, 0.3, 0.4, 7);
  EXPECT_TRUE(other.vertices.empty());
}

class PolygonShapeTest : public drawingtest::ShapeDrawingTest {
protected:
  PolygonShapeTest() {
    drawingtest::setTestColourTable();
    current_.options.AutoShapeLayerId = 17;
  }

  // A red line of weight 2.7 and a blue fill.
  static void paint(CPolygonShape &polygon) {
    polygon.lineColour = 0x0000FF;
    polygon.fillColour = 0xFF0000;
    polygon.lineWeight = 2.7;
  }
};

TEST_F(PolygonShapeTest, FillAndOutlineByTheirFlags) {
  const struct {
    const char *name;
    int fillShown, lineVisible;
    double transparency;
    std::uint32_t fillColour;
    bool filled, outlined;
  } cases[] = {
      {"filled and outlined", 1, 1, 0, 0xFF0000, true, true},
      {"line hidden", 1, 0, 0, 0xFF0000, true, false},
      {"fill hidden", 0, 1, 0, 0xFF0000, false, true},
      {"both hidden", 0, 0, 0, 0xFF0000, false, false},
      {"half transparent", 1, 1, 0.5, 0xFF0000, false, true},
      {"white", 1, 1, 0, 0xFFFFFF, false, true},
      {"white with a top byte", 1, 1, 0, 0x80FFFFFF, false, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    parent_.components.clear();
    CPolygonShape polygon(10, 20, 100, 50, 0, 0, 0, 1);
    paint(polygon);
    polygon.fillShown = c.fillShown;
    polygon.lineVisible = c.lineVisible;
    polygon.fillTransparency = c.transparency;
    polygon.fillColour = c.fillColour;
    EXPECT_EQ(polygon.Draw(&parent_), 1);
    const auto elements = drawn();
    ASSERT_EQ(elements.size(), (c.filled ? 1u : 0u) + (c.outlined ? 1u : 0u));
    std::size_t next = 0;
    if (c.filled) {
      const MSElement &fill = *elements[next++];
      EXPECT_EQ(fill.type, SHAPE_ELM);
      EXPECT_TRUE(fill.filled);
      EXPECT_EQ(fill.color, kBlueIndex);
      EXPECT_EQ(fill.weight, 2);
      EXPECT_EQ(fill.level, 17u);
      EXPECT_EQ(fill.points, polygon.vertices);
    }
    if (c.outlined) {
      const MSElement &outline = *elements[next++];
      EXPECT_EQ(outline.type, SHAPE_ELM);
      EXPECT_FALSE(outline.filled);
      EXPECT_EQ(outline.color, kRedIndex);
      EXPECT_EQ(outline.weight, 2);
      EXPECT_EQ(outline.level, 17u);
      EXPECT_EQ(outline.points, polygon.vertices);
    }
  }
}

TEST_F(PolygonShapeTest, RoundedRectangleIsFourSidesAndFourCornersNeverFilled) {
  CPolygonShape rounded(10, 20, 100, 50, 0, 0.3, 0, 5);
  paint(rounded);
  rounded.lineVisible = 0; // drawn all the same
  EXPECT_EQ(rounded.Draw(&parent_), 1);
  const auto elements = drawn();
  ASSERT_EQ(elements.size(), 8u);
  const std::vector<DPoint3d> &v = rounded.vertices;
  const DPoint3d corners[4] = {
      {v[1].x, v[2].y}, {v[4].x, v[3].y}, {v[5].x, v[6].y}, {v[8].x, v[7].y}};
  for (std::size_t side = 0; side < 4; ++side) {
    SCOPED_TRACE(side);
    const MSElement &line = *elements[2 * side];
    const MSElement &arc = *elements[2 * side + 1];
    EXPECT_EQ(line.type, LINE_ELM);
    EXPECT_EQ(line.points, (std::vector<DPoint3d>{v[2 * side], v[2 * side + 1]}));
    EXPECT_EQ(arc.type, ARC_ELM);
    ExpectPoint(arc.origin, corners[side].x, corners[side].y);
    EXPECT_NEAR(arc.primaryAxis, 15, 1e-9);
    EXPECT_NEAR(std::fabs(arc.sweepAngle), fc_piover2P, 1e-9);
    for (const MSElement *element : {&line, &arc}) {
      EXPECT_FALSE(element->filled);
      EXPECT_EQ(element->color, kRedIndex);
      EXPECT_EQ(element->level, 17u);
    }
  }
}

TEST_F(PolygonShapeTest, RoundedRectangleOfRadiusZeroIsFourLines) {
  CPolygonShape square(10, 20, 100, 50, 0, 0, 0, 5);
  EXPECT_EQ(square.Draw(&parent_), 1);
  const auto elements = drawn();
  ASSERT_EQ(elements.size(), 4u);
  for (const MSElement *element : elements)
    EXPECT_EQ(element->type, LINE_ELM);
}

TEST_F(PolygonShapeTest, RoundedRectangleTurnsAboutItsCentre) {
  CPolygonShape rounded(10, 20, 100, 50, 90, 0.3, 0, 5);
  EXPECT_EQ(rounded.Draw(&parent_), 1);
  const auto elements = drawn();
  ASSERT_EQ(elements.size(), 8u);
  // The top side from (25, -20) to (95, -20) turned a quarter about (60, -45).
  ExpectPoint(elements[0]->points[0], 35, -80);
  ExpectPoint(elements[0]->points[1], 35, -10);
}

TEST_F(PolygonShapeTest, NothingDrawableOrLeftOut) {
  CPolygonShape other(10, 20, 100, 50, 0, 0, 0, 7);
  EXPECT_EQ(other.Draw(&parent_), 0);
  CPolygonShape tooFew(10, 20, 100, 50, 0, 0, 0, 1);
  tooFew.vertices.resize(3);
  EXPECT_EQ(tooFew.Draw(&parent_), 0);
  EXPECT_TRUE(drawn().empty());

  current_.options.ImportObj = 0xFF & ~kImportShapes;
  CPolygonShape left(10, 20, 100, 50, 0, 0, 0, 1);
  EXPECT_EQ(left.Draw(&parent_), 1);
  EXPECT_EQ(other.Draw(&parent_), 1);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(PolygonShapeTest, AnOutlineTheModelRefusesAppendsNothing) {
  CPolygonShape broken(NAN, 20, 100, 50, 0, 0, 0, 1);
  EXPECT_EQ(broken.Draw(&parent_), 1);
  EXPECT_TRUE(drawn().empty());
}

} // namespace
