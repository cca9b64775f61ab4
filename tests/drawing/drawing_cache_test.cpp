#include "src/drawing/drawing_cache.h"

#include "platform/ustation/design_model.h"
#include "platform/ustation/session.h"
#include "src/model/font_map.h"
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

// Remembered by font and style apart: a font named like another with a style's letters is its
// own entry.
TEST(DrawingCacheTest, MappedFontNumbersHoldPerFontAndStyle) {
  testsupport::ScopedPlatformRoot root;
  auto entry = [](const char *name, const char *style, int number) {
    ExcelFontMap map(name, style);
    map.SetMSFont("Font", number, 1);
    return map;
  };
  ExcelFontMapArray map;
  map.add(entry("Arial", "Bold", 7));
  map.add(entry("ArialB", "Regular", 8));
  map.add(entry("Arial", "Regular", 9));
  ScopedDrawingCache drawing;
  EXPECT_EQ(DrawingMappedFontNumber(map, "Arial", true, false), 7);
  EXPECT_EQ(DrawingMappedFontNumber(map, "ArialB", false, false), 8);
  EXPECT_EQ(DrawingMappedFontNumber(map, "Arial", false, false), 9);
  EXPECT_EQ(DrawingMappedFontNumber(map, "Arial", false, true), -1);
  map[0].SetMSFont("Font", 70, 1);
  EXPECT_EQ(DrawingMappedFontNumber(map, "Arial", true, false), 7); // remembered for the drawing
}

} // namespace
