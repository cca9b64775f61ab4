/*
 * Checks how arcs and ovals work out their geometry and what they append to the parent descriptor.
 * Angles are sorted into quadrants, FitEllipse enlarges the arc's box to that of the whole
 * ellipse, and the constructor and Draw are tested on the result. Shapes are given with y growing
 * downwards, while drawn points have y negated. The fixture's parent_ gathers the elements that
 * drawn() lists, so tests that loop clear it between rows.
 */
#include "src/drawing/arc_shape.h"
#include "src/drawing/oval_shape.h"

#include "platform/win/observable_log.h"
#include "tests/drawing/shape_drawing_fixture.h"

#include <cmath>

namespace {

using drawingtest::ExpectPoint;

constexpr double kPi = 3.1415926535897922;

class ArcOvalShapeTest : public drawingtest::ShapeDrawingTest {
protected:
  static std::vector<std::string> messages() {
    return win::ObservableLog::instance().textsOf("message");
  }
};

TEST_F(ArcOvalShapeTest, QuadrantsOfAngles) {
  // Each quadrant owns its lower bound: 90 is in 2, 180 in 3, -90 in 4. Whole turns drop out, so
  // 765 counts as 45 and -3645 as -45. An angle a hair below a bound is rounded to it, as -1e-7 to
  // 0.
  const struct {
    double angle;
    int quadrant;
  } cases[] = {{0, 1},     {360, 1},    {90, 2},          {180, 3},       {-180, 3}, {-90, 4},
               {-1e-7, 1}, {45, 1},     {135, 2},         {-135, 3},      {-45, 4},  {720 + 45, 1},
               {1e300, 1}, {-1e300, 1}, {179.9999995, 3}, {-3600 - 45, 4}};
  for (const auto &c : cases)
    EXPECT_EQ(CArcShape::GetQuadrant(c.angle), c.quadrant) << c.angle;
  EXPECT_TRUE(messages().empty());
  for (double bad : {INFINITY, -INFINITY, NAN}) {
    // Emptied for each value, so the count of one proves that this value logged its own message.
    win::ObservableLog::instance().clear();
    EXPECT_EQ(CArcShape::GetQuadrant(bad), -1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("Failed to round the angle: ", 0), 0u) << messages()[0];
  }
}

TEST_F(ArcOvalShapeTest, FitEllipseRowByRow) {
  // Box 0, 0, 10, 10 for each pair of quadrants; a, b, cx, cy as the fitted box gives them.
  const double c30 = std::cos(30 * kPi / 180), s30 = 0.5;
  const double c60 = 0.5, s60 = std::sin(60 * kPi / 180);
  // The given box covers the arc and the ellipse's centre. From 30 to 120 the arc reaches c30 * a
  // right of the centre and c60 * a left of it, so 10 = a * (c30 + c60); it passes 90, so b is the
  // full height and the centre lies on the bottom edge, cy = 10. With both angles in one quadrant
  // and the end below the start, the whole ellipse fills the box: a = b = 5.
  const struct {
    double start, end;
    double a, b, cx, cy;
  } cases[] = {
      {30, 60, 10 / c30, 10 / s60, 0, 10},
      {60, 30, 5, 5, 5, 5},
      {30, 120, 10 / (c30 + c60), 10, c60 * 10 / (c30 + c60), 10},
      {30, -150, 10 / (c30 + 1), 10 / (s30 + 1), 10 / (c30 + 1), 10 / (s30 + 1)},
      {30, -60, 10 / (c30 + 1), 5, 10 / (c30 + 1), 5},
      {120, 30, 5, 10 / (s60 + 1), 5, s60 * 10 / (s60 + 1)},
      {120, 150, 10 / c30, 10 / s60, 10, 10},
      {150, 120, 5, 5, 5, 5},
      {120, -150, 10, 10 / (s30 + s60), 10, s60 * 10 / (s30 + s60)},
      {120, -30, 10 / (c30 + 1), 10 / (s60 + 1), 10 / (c30 + 1), s60 * 10 / (s60 + 1)},
      {-150, 30, 10 / (c30 + 1), 10 / (s30 + 1), c30 * 10 / (c30 + 1), s30 * 10 / (s30 + 1)},
      {-150, 120, 10 / (c30 + 1), 5, c30 * 10 / (c30 + 1), 5},
      {-150, -120, 10 / c30, 10 / s60, 10, 0},
      {-120, -150, 5, 5, 5, 5},
      {-150, -60, 10 / (c60 + c30), 10, c30 * 10 / (c60 + c30), 0},
      {-60, 30, 10, 10 / (s60 + s30), 0, s30 * 10 / (s60 + s30)},
      {-60, 120, 10 / (c60 + 1), 10 / (s60 + 1), c60 * 10 / (c60 + 1), 10 / (s60 + 1)},
      {-60, -150, 5, 10 / (s60 + 1), 5, 10 / (s60 + 1)},
      {-60, -30, 10 / c30, 10 / s60, 0, 0},
      {-30, -60, 5, 5, 5, 5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
    // Fresh copies for each row, because the call overwrites its arguments: the box becomes the
    // ellipse's, and the angles go in as degrees and come back as radians.
    double left = 0, top = 0, width = 10, height = 10, start = c.start, end = c.end;
    CArcShape::FitEllipse(left, top, width, height, start, end);
    EXPECT_NEAR(width, 2 * c.a, 1e-9);
    EXPECT_NEAR(height, 2 * c.b, 1e-9);
    EXPECT_NEAR(left, c.cx - c.a, 1e-9);
    EXPECT_NEAR(top, c.cy - c.b, 1e-9);
    EXPECT_GE(start, -kPi);
    EXPECT_LE(start, kPi);
  }
  // An angle that is not a number leaves no ellipse: the sizes, 3 and 4 before the call, must come
  // back zero.
  double left = 1, top = 2, width = 3, height = 4, start = NAN, end = 10;
  CArcShape::FitEllipse(left, top, width, height, start, end);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}

TEST_F(ArcOvalShapeTest, ArcFlips) {
  const struct {
    int horizontal, vertical;
    double cx, cy;
  } cases[] = {{0, 0, 10, -20 - 60}, {1, 0, 10, -20}, {0, 1, 10 + 100, -20 - 60}};
  // The horizontal flip takes the centre from the bottom edge, y = -80, to the top edge, -20; the
  // vertical one takes it from the left edge, x = 10, to the right edge, 110.
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical);
    parent_.components.clear();
    CArcShape arc(10, 20, 100, 60, 0, 90, 0, c.horizontal, c.vertical);
    EXPECT_NEAR(arc.xRadius, 100, 1e-9);
    EXPECT_NEAR(arc.yRadius, 60, 1e-9);
    ExpectPoint(arc.centre, c.cx, c.cy, 1e-9);
    EXPECT_EQ(arc.Draw(&parent_), 1);
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0]->type, ARC_ELM);
    EXPECT_NEAR(drawn()[0]->sweepAngle, kPi / 2, 1e-9);
    EXPECT_EQ(drawn()[0]->weight, 0);
  }
}

TEST_F(ArcOvalShapeTest, SweepsRunTheRestOfTheTurnAndAcrossZero) {
  // One quadrant, end below start: the whole ellipse's box, a sweep of a turn less the gap.
  CArcShape rest(0, 0, 10, 10, 0, 30, 60, 0, 0);
  EXPECT_NEAR(rest.xRadius, 5, 1e-9);
  rest.Draw(&parent_);
  ASSERT_EQ(drawn().size(), 1u);
  EXPECT_NEAR(drawn()[0]->sweepAngle, 2 * kPi - (kPi / 3 - kPi / 6), 1e-9);

  parent_.components.clear();
  CArcShape across(0, 0, 10, 10, 0, 45, -45, 0, 0);
  across.Draw(&parent_);
  ASSERT_EQ(drawn().size(), 1u);
  // Across zero only the bounds are held: a positive sweep of one turn at most.
  EXPECT_GT(drawn()[0]->sweepAngle, 0);
  EXPECT_LE(drawn()[0]->sweepAngle, 2 * kPi);
}

TEST_F(ArcOvalShapeTest, ZeroSizeNonFiniteHiddenAndMaskedArcs) {
  CArcShape flat(0, 0, 0, 10, 0, 90, 0, 0, 0);
  EXPECT_EQ(flat.Draw(&parent_), 0);
  CArcShape bad(0, 0, 10, 10, NAN, 90, 0, 0, 0);
  EXPECT_EQ(bad.Draw(&parent_), 0);
  CArcShape hidden(0, 0, 10, 10, 0, 90, 0, 0, 0);
  hidden.lineVisible = 0;
  EXPECT_EQ(hidden.Draw(&parent_), 1);
  // With this bit cleared Draw answers 1 whatever the size, so the flat arc that gave 0 above now
  // counts as done.
  current_.options.ImportObj = 255 & ~16;
  EXPECT_EQ(flat.Draw(&parent_), 1);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(ArcOvalShapeTest, ArcsTurnAboutTheCentreOfTheirBox) {
  // The offset of the ellipse centre from the box centre, (-50, -30), turns into (30, -50).
  CArcShape arc(0, 0, 100, 60, 90, 90, 0, 0, 0);
  arc.Draw(&parent_);
  ASSERT_EQ(drawn().size(), 1u);
  // The ellipse centre (0, -60) turned a quarter about the box centre (50, -30).
  ExpectPoint(drawn()[0]->origin, 80, -80, 1e-9);
}

TEST_F(ArcOvalShapeTest, OvalFillAndOutline) {
  // The fill is appended before the outline, and only when it is opaque, shown and not white. The
  // colour's top byte is ignored, so 0xAAFFFFFF is white too.
  const struct {
    double transparency;
    std::uint32_t fill;
    int shown, visible;
    std::size_t elements;
    bool firstFilled;
  } cases[] = {{0, 0x00FF00, 1, 1, 2, true},   {0.5, 0x00FF00, 1, 1, 1, false},
               {0, 0xFFFFFF, 1, 1, 1, false},  {0, 0xAAFFFFFF, 1, 1, 1, false},
               {0, 0x00FF00, 0, 1, 1, false},  {0, 0x00FF00, 1, 0, 1, true},
               {0.5, 0x00FF00, 1, 0, 0, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.transparency << " " << c.fill << " " << c.shown << c.visible);
    parent_.components.clear();
    COvalShape oval(10, 20, 40, 20, 30);
    oval.fillTransparency = c.transparency;
    oval.fillColour = c.fill;
    oval.fillShown = c.shown;
    oval.lineVisible = c.visible;
    EXPECT_EQ(oval.Draw(&parent_), 1);
    const auto elements = drawn();
    ASSERT_EQ(elements.size(), c.elements);
    if (!elements.empty()) {
      EXPECT_EQ(elements[0]->filled, c.firstFilled);
      // The box's centre, (10 + 40 / 2, -(20 + 20 / 2)), which the turn of 30 leaves in place.
      ExpectPoint(elements[0]->origin, 30, -30);
      EXPECT_NEAR(elements[0]->primaryAxis, 20, 1e-9);
      EXPECT_NEAR(elements[0]->secondaryAxis, 10, 1e-9);
    }
  }
}

TEST_F(ArcOvalShapeTest, ZeroSizeNonFiniteAndMaskedOvals) {
  COvalShape flat(0, 0, 10, 0, 0);
  EXPECT_EQ(flat.Draw(&parent_), 0);
  COvalShape bad(0, INFINITY, 10, 10, 0);
  EXPECT_EQ(bad.Draw(&parent_), 0);
  COvalShape badTurn(0, 0, 10, 10, NAN);
  EXPECT_EQ(badTurn.Draw(&parent_), 0);
  // The mask is tested before the size here as well: the same flat oval now answers 1.
  current_.options.ImportObj = 255 & ~16;
  EXPECT_EQ(flat.Draw(&parent_), 1);
  EXPECT_TRUE(drawn().empty());
}

} // namespace
