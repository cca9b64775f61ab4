#include "src/drawing/drawing_cache.h"

#include "platform/ustation/design_model.h"
#include "platform/ustation/session.h"
#include "src/model/registry_store.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(DrawingCacheTest, TextPreferencesHoldForTheDrawing) {
  testsupport::ScopedPlatformRoot root;
  auto setWeight = [](int weight) {
    CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
    CRegistry::WriteProfileString("Gridmarq", "DefaultTextWeight", std::to_string(weight));
  };
  setWeight(3);
  {
    ScopedDrawingCache drawing;
    EXPECT_EQ(DrawingTextPreferences().regularWeight, 3);
    setWeight(5);
    EXPECT_EQ(DrawingTextPreferences().regularWeight, 3); // read once for the drawing
  }
  EXPECT_EQ(DrawingTextPreferences().regularWeight, 5);
}

} // namespace
