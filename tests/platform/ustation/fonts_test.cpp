/*
 * Checks the font table, text widths and text boxes by comparing what the platform functions
 * answer with worked numbers or with a second measurement. One helper turns a font name into its
 * table entry, whose number goes into the text parameters, and the other builds a text element at
 * the fixed origin (100, 50, 0). In a size triple the second member is the character width and the
 * third the height.
 */
#include "platform/ustation/design_model.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/fonts.h"
#include "platform/ustation/session.h"
#include "platform/ustation/text_metrics.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

// Throws on an unknown name, so a missing font ends the test instead of being dereferenced as
// null. The reference is to the entry found, not to a copy.
const MSFont &font(const std::string &name) {
  const MSFont *found = ustation::findFont(name);
  if (!found)
    throw std::runtime_error("font missing: " + name);
  return *found;
}

MSElement text(const std::u16string &s, int fontNumber, int just, double width = 10,
               double height = 10) {
  MSElement element;
  TextParam params;
  params.font = fontNumber;
  params.just = just;
  EXPECT_EQ(
      mdlText_createWide(&element, nullptr, s, {100, 50, 0}, nullptr, {1, width, height}, params),
      ustation::kSuccess);
  return element;
}

TEST(FontTable, KindsAndNumbers) {
  EXPECT_TRUE(mdlFontMgr_isUstnFont(font("STANDARD")));
  EXPECT_EQ(font("STANDARD").number, 0u);
  EXPECT_TRUE(mdlFontMgr_isShxFont(font("simplex")));
  EXPECT_TRUE(mdlFontMgr_isTrueTypeFont(font("Liberation Sans")));
  EXPECT_GE(font("Liberation Sans").number, kFirstTrueTypeFontNumber);
}

TEST(FontTable, OfficeNamesStandForMetricCompatibleFamilies) {
  const struct {
    const char *office, *family;
  } cases[] = {{"Arial", "Liberation Sans"},
               {"Times New Roman", "Liberation Serif"},
               {"Courier New", "Liberation Mono"},
               {"Calibri", "Carlito"}};
  for (const auto &c : cases) {
    const MSFont &office = font(c.office);
    EXPECT_TRUE(mdlFontMgr_isTrueTypeFont(office)) << c.office;
    // The two names share one font file but keep separate numbers, so entries must not be folded
    // together because their files are equal.
    EXPECT_EQ(office.regularFile, font(c.family).regularFile) << c.office;
    EXPECT_NE(office.number, font(c.family).number) << c.office;
  }
}

TEST(FontTable, TraversalInNumberOrderStopsOnAnswer) {
  std::vector<std::uint32_t> numbers;
  mdlFontMgr_traverseAvailableFonts([&](const MSFont &f) {
    numbers.push_back(f.number);
    return 0;
  });
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
  EXPECT_EQ(numbers.size(), ustation::availableFonts().size());
  // A nonzero answer ends the traversal and becomes its result: the first font gets 0, the second
  // 32768, and no third call follows.
  int seen = 0;
  EXPECT_EQ(
      mdlFontMgr_traverseAvailableFonts([&](const MSFont &) { return ++seen == 2 ? 32768 : 0; }),
      32768);
  EXPECT_EQ(seen, 2);
}

TEST(FontTable, NameListModelGivesNumbers) {
  testsupport::ScopedPlatformRoot root;
  auto list = mdlText_getFontNameListModel(mdlModelRef_getActive());
  ASSERT_TRUE(list);
  const int row = mdlListModel_search(list.get(), "Arial", 0, 0);
  ASSERT_GE(row, 0);
  long value = -1;
  ASSERT_EQ(mdlListCell_getValue(mdlListModel_getCellAtIndexes(list.get(), row, 0), &value),
            ustation::kSuccess);
  EXPECT_EQ(static_cast<std::uint32_t>(value), font("Arial").number);
  // The search minds case and reports a miss as -1, which is why row 0 counts as found above.
  EXPECT_EQ(mdlListModel_search(list.get(), "arial", 0, 0), -1);
  EXPECT_EQ(mdlListModel_getCellAtIndexes(list.get(), 100000, 0), nullptr);
  mdlListModel_destroy(list);
  EXPECT_FALSE(list);
}

// Advances of Liberation Sans (metric-compatible with Arial), 2048 units per em.
TEST(TextExtents, TrueTypeWidthsFromTheFontsAdvances) {
  testsupport::ScopedPlatformRoot root;
  const int arial = static_cast<int>(font("Arial").number);
  // The advances of H, e, l, l and o add up to 4667 units, so at character width 10 the text
  // measures about 22.79.
  const double expected = (1479 + 1139 + 455 + 455 + 1139) / 2048.0 * 10;
  EXPECT_NEAR(ustation::textWidth(u"Hello", {1, 10, 10}, {arial}), expected, 1e-9);
  EXPECT_NEAR(ustation::textWidth(u"\uFEFFHello", {1, 10, 10}, {arial}), expected, 1e-9);
  EXPECT_NEAR(ustation::textWidth(u"Hello", {1, 20, 10}, {arial}), 2 * expected, 1e-9);
}

// Texts measured on several threads at once, while their characters are first looked up, have
// the widths they have when measured alone after: ASCII, accented and mixed.
TEST(TextExtents, WidthsMeasuredOnSeveralThreadsAtOnce) {
  testsupport::ScopedPlatformRoot root;
  const int arial = static_cast<int>(font("Arial").number);
  std::vector<std::u16string> texts;
  for (int i = 0; i < 200; ++i)
    texts.push_back(u"#" + std::u16string(1, static_cast<char16_t>(u'!' + i % 90)) +
                    (i % 3 ? u"~|" : u"\u00e9t\u00e9") +
                    std::u16string(static_cast<std::size_t>(i % 5), u'{'));
  // Each thread fills its own row, sized beforehand, so no lock is needed and no row moves. The
  // threads join at the end of the inner block, before the widths are compared.
  std::vector<std::vector<double>> widths(4, std::vector<double>(texts.size()));
  {
    std::vector<std::jthread> threads;
    for (auto &into : widths)
      threads.emplace_back([&] {
        for (std::size_t i = 0; i < texts.size(); ++i)
          into[i] = ustation::textWidth(texts[i], {1, 10, 10}, {arial});
      });
  }
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (const auto &measured : widths)
      ASSERT_EQ(measured[i], ustation::textWidth(texts[i], {1, 10, 10}, {arial})) << i;
}

// One measurer going back and forth between fonts and styles gives each text the width it has
// measured alone.
TEST(TextExtents, AMeasurerOfManyTextsInTurnsOfFontAndStyle) {
  testsupport::ScopedPlatformRoot root;
  const int fonts[] = {static_cast<int>(font("Arial").number),
                       static_cast<int>(font("Times New Roman").number),
                       static_cast<int>(font("Courier New").number),
                       0,
                       100,
                       999999};
  // The measurer lives through all rounds, so whatever it keeps from one text meets another font
  // or style in the next. Between the last text of one font and the first of the next, font, bold
  // and italic all change at once.
  ustation::TextMeasurer measurer;
  for (int round = 0; round < 3; ++round)
    for (int number : fonts)
      for (const bool bold : {false, true})
        for (const bool italic : {true, false}) {
          MSElement e = text(u"Width\u00e9 mW", number, 0, 7 + round);
          e.textParam.bold = bold;
          e.textParam.italic = italic;
          EXPECT_EQ(measurer.width(e), ustation::textWidth(e.text, e.textSize, e.textParam))
              << number << bold << italic;
        }
}

TEST(TextExtents, FixedAdvanceForTheHostsOwnAndShxFonts) {
  // Three characters, the space included, at width 2 give six fixed advances; the height 3 plays
  // no part.
  for (int number : {0, 100})
    EXPECT_DOUBLE_EQ(ustation::textWidth(u"A B", {1, 2, 3}, {number}), 3 * 2 * kFixedAdvance);
}

TEST(TextExtents, BoxFollowsJustificationAndRotation) {
  testsupport::ScopedPlatformRoot root;
  std::array<DPoint3d, 5> box;
  // Left top: the box hangs below and right of the origin.
  ASSERT_EQ(mdlText_extractShape(&box, text(u"AB", 0, 0), 0), ustation::kSuccess);
  // Two characters of width 10 make a box 20 wide and 10 high. Points start at the lower left and
  // run counter-clockwise; the fifth closes the shape.
  EXPECT_EQ(box[0], (DPoint3d{100, 40, 0}));
  EXPECT_EQ(box[1], (DPoint3d{120, 40, 0}));
  EXPECT_EQ(box[2], (DPoint3d{120, 50, 0}));
  EXPECT_EQ(box[4], box[0]);
  // Right bottom.
  mdlText_extractShape(&box, text(u"AB", 0, 14), 0);
  EXPECT_EQ(box[0], (DPoint3d{80, 50, 0}));
  EXPECT_EQ(box[2], (DPoint3d{100, 60, 0}));
  // Centre centre turned a quarter: the width runs up.
  MSElement turned = text(u"AB", 0, 7);
  mdlRMatrix_fromAngle(&turned.rotation, std::numbers::pi / 2);
  mdlText_extractShape(&box, turned, 0);
  // Unturned, the lower left corner lies (-10, -5) from the origin. The quarter turn takes it to
  // (5, -10), hence (105, 40), and the lower right corner from (10, -5) to (5, 10), hence y 60.
  EXPECT_NEAR(box[0].x, 105, 1e-9);
  EXPECT_NEAR(box[0].y, 40, 1e-9);
  EXPECT_NEAR(box[1].y, 60, 1e-9);
  EXPECT_EQ(mdlText_extractShape(&box, turned, 8), ustation::kError);
}

} // namespace
