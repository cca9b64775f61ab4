/*
 * Checks the shape base class and how a table owns its shapes. The shape tests cover the
 * translation of dash styles, the base Draw and the rotation of an element. The table tests put
 * CountedShape objects into a table and count destructor calls when the table is destroyed or
 * emptied.
 */
#include "src/model/shape.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ustation/element.h"
#include "src/model/command_state.h"
#include "src/model/table.h"

namespace {

TEST(ShapeTest, LineStyleFromOfficeDashStyle) {
  const struct {
    int dash;
    const char *word;
    int lineStyle;
  } cases[] = {{1, "CONTINUOUS", 0}, {2, "DOT", 1},     {3, "DOT", 1},     {4, "DASHED", 3},
               {7, "DASHED", 3},     {5, "DASHDOT", 4}, {8, "DASHDOT", 4}, {6, "DIVIDE", 6}};
  for (const auto &c : cases) {
    CGmShape shape;
    shape.SetLineStyle(c.dash);
    EXPECT_EQ(shape.lineStyleWord, c.word) << c.dash;
    EXPECT_EQ(shape.lineStyle, c.lineStyle) << c.dash;
  }
  // An unknown dash style, here 9, changes nothing: the word and number set by style 4 remain.
  CGmShape shape;
  shape.SetLineStyle(4);
  shape.SetLineStyle(9);
  EXPECT_EQ(shape.lineStyleWord, "DASHED");
  EXPECT_EQ(shape.lineStyle, 3);
}

// The base class reports 1 and adds no component to the parent.
TEST(ShapeTest, BaseDrawsNothing) {
  CGmShape shape;
  MSElementDescr parent;
  EXPECT_EQ(shape.Draw(&parent), 1);
  EXPECT_TRUE(parent.components.empty());
}

TEST(ShapeTest, RotateAboutTurnsCounterClockwiseAboutTheCentre) {
  MSElement line;
  line.points = {{2, 1, 0}, {3, 1, 0}};
  // The point (2,1) lies at (1,0) from the centre; a quarter turn makes that (0,1), which gives
  // (1,2).
  CGmShape::RotateAbout(&line, {1, 1, 0}, 90);
  ASSERT_EQ(line.points.size(), 2u);
  EXPECT_NEAR(line.points[0].x, 1, 1e-12);
  EXPECT_NEAR(line.points[0].y, 2, 1e-12);
  EXPECT_NEAR(line.points[1].x, 1, 1e-12);
  EXPECT_NEAR(line.points[1].y, 3, 1e-12);

  MSElement still = line;
  // An angle this close to zero leaves the element exactly as it was, so the comparison needs no
  // tolerance.
  CGmShape::RotateAbout(&still, {0, 0, 0}, 5e-7);
  EXPECT_EQ(still, line);
}

// Counts its destructions.
class CountedShape : public CGmShape {
public:
  explicit CountedShape(int &destroyed) : destroyed_(destroyed) {}
  ~CountedShape() override { ++destroyed_; }

private:
  // Refers to a counter of the test, which must outlive the shape; the tests declare it ahead of
  // the table for that reason.
  int &destroyed_;
};

TEST(TableTest, DestroyingDeletesEachShapeOnceAndClearsItsOwnOptions) {
  int destroyed = 0;
  {
    CGridmarq table;
    table.shapes.push_back(std::make_unique<CountedShape>(destroyed));
    table.shapes.push_back(std::make_unique<CountedShape>(destroyed));
    // The table is about to be destroyed while its options are current. Its destructor has to
    // clear the pointer, or CurrentSetup would dangle.
    CurrentSetup = &table.options;
  }
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(CurrentSetup, nullptr);
}

TEST(TableTest, EmptyClearsContentAndResetsOptions) {
  int destroyed = 0;
  CGridmarq table;
  table.rows.resize(1);
  table.shapes.push_back(std::make_unique<CountedShape>(destroyed));
  table.shapeTexts.resize(1);
  table.options.ImportObj = 3;
  table.options.FontMap.AddIfMissing("Arial", true, false);
  table.Empty();
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(table.rows.empty());
  EXPECT_TRUE(table.shapes.empty());
  EXPECT_TRUE(table.shapeTexts.empty());
  EXPECT_EQ(table.options.ImportObj, 255);
  EXPECT_TRUE(table.options.FontMap.empty());
}

} // namespace
