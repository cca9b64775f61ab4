#include "src/drawing/drawing_cache.h"

#include "platform/ustation/design_model.h"
#include "platform/ustation/session.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kRed = 0x0000FF;

TEST(DrawingCacheTest, ColourIndexesHoldForTheOutermostDrawing) {
  testsupport::ScopedPlatformRoot root;
  auto *model = mdlModelRef_getActive();
  model->setColor(3, {255, 0, 0});
  const int before = DrawingColorIndex(kRed);
  EXPECT_EQ(before, 3);
  {
    ScopedDrawingCache drawing;
    EXPECT_EQ(DrawingColorIndex(kRed), 3);
    model->setColor(3, {0, 0, 255});
    model->setColor(40, {255, 0, 0});
    EXPECT_EQ(DrawingColorIndex(kRed), 3); // remembered for the drawing
    {
      ScopedDrawingCache nested;
      EXPECT_EQ(DrawingColorIndex(kRed), 3);
    }
    EXPECT_EQ(DrawingColorIndex(kRed), 3); // the nested scope left the values
  }
  EXPECT_EQ(DrawingColorIndex(kRed), 40); // outside a drawing: the table as it is
}

} // namespace
