#pragma once

#include "platform/ustation/element.h"
#include "tests/model/current_options.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace drawingtest {

// A machine of its own, current options and an empty parent cell to draw drawing objects into.
class ShapeDrawingTest : public ::testing::Test {
protected:
  ShapeDrawingTest() { parent_.el.type = CELL_HEADER_ELM; }

  std::vector<const MSElement *> drawn() const {
    std::vector<const MSElement *> elements;
    for (const auto &component : parent_.components)
      elements.push_back(&component->el);
    return elements;
  }

  testsupport::ScopedPlatformRoot root_;
  modeltest::ScopedCurrentOptions current_;
  MSElementDescr parent_;
};

inline void ExpectPoint(const DPoint3d &actual, double x, double y, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, x, tolerance);
  EXPECT_NEAR(actual.y, y, tolerance);
  EXPECT_NEAR(actual.z, 0, tolerance);
}

} // namespace drawingtest
