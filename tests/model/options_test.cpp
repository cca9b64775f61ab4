/*
 * Checks the two derived scale factors of GridmarqSetup, its Reset, and the values the command
 * state holds at load. The factor tests fill in points and drawing units and compare ScaleFactor
 * and TextSizeFactor with hand-computed results. expectDefaults holds the list of default values
 * and serves both the Reset test and the test of CurrentTable's options. The command state tests
 * read global variables, so they depend on no earlier test in the process leaving those changed.
 */
#include "src/model/options.h"

#include <gtest/gtest.h>

#include "src/model/command_state.h"
#include "src/model/table.h"

namespace {

TEST(ScaleFactorTest, DefaultsGiveOneAndTheTextHeightRatio) {
  const GridmarqSetup options;
  EXPECT_DOUBLE_EQ(options.ScaleFactor(), 1.0);
  EXPECT_DOUBLE_EQ(options.TextSizeFactor(), 0.69);
}

// One row of RatiosByOption: the two options, the points and units that form the cell and font
// ratios, and the two expected factors. A ratio is drawing units divided by Excel points.
struct FactorCase {
  const char *name;
  int cellScaleOpt;
  int fontScaleOpt;
  double cellExcelPoints;
  double cellDrawingUnits;
  double fontExcelPoints;
  double fontDrawingUnits;
  double scaleFactor;
  double textSizeFactor;
};

TEST(ScaleFactorTest, RatiosByOption) {
  // With CellScaleOpt 0 the font ratio sets the scale: 2 / 1 / 0.69, and the text factor stays
  // 0.69. With both options 1 the cell ratio is the scale, 2 / 1 = 2, and the text factor is the
  // font ratio over it, 3 / 2 = 1.5. A quotient that cannot be formed falls back to 1.0 for the
  // scale and 0.69 for the text. Zero cell units are no such case: they give a scale of 0.
  const FactorCase cases[] = {
      {"font ratio rules the table", 0, 0, 1, 1, 1, 2, 2.0 / 0.69, 0.69},
      {"font ratio rules both", 0, 1, 1, 1, 1, 2, 2.0 / 0.69, 0.69},
      {"cell ratio and font ratio", 1, 1, 1, 2, 1, 3, 2.0, 1.5},
      {"zero font points ignore the cell ratio", 1, 0, 1, 5, 0, 1, 1.0, 0.69},
      {"zero font units", 1, 1, 1, 5, 1, 0, 1.0, 0.69},
      {"zero cell points", 1, 1, 0, 5, 1, 2, 1.0, 2.0},
      {"zero cell units", 1, 1, 1, 0, 1, 2, 0.0, 0.69},
      {"negative cell ratio is taken", 1, 0, -2, 4, 1, 1, -2.0, 0.69},
  };
  for (const FactorCase &c : cases) {
    GridmarqSetup options;
    options.CellScaleOpt = c.cellScaleOpt;
    options.FontScaleOpt = c.fontScaleOpt;
    options.CellExcelPoints = c.cellExcelPoints;
    options.CellDrawingUnits = c.cellDrawingUnits;
    options.FontExcelPoints = c.fontExcelPoints;
    options.FontDrawingUnits = c.fontDrawingUnits;
    // The name is printed on failure, since the loop gives each row the same source line.
    EXPECT_NEAR(options.ScaleFactor(), c.scaleFactor, 1e-12) << c.name;
    EXPECT_NEAR(options.TextSizeFactor(), c.textSizeFactor, 1e-12) << c.name;
  }
}

TEST(ScaleFactorTest, ScaleOfTheFontRatioExample) {
  GridmarqSetup options;
  options.CellScaleOpt = 0;
  options.FontDrawingUnits = 2;
  options.FontExcelPoints = 1;
  // 2 / 0.69 is about 2.8986, hence the loose tolerance.
  EXPECT_NEAR(options.ScaleFactor(), 2.8986, 1e-4);
  EXPECT_DOUBLE_EQ(options.TextSizeFactor(), 0.69);
}

TEST(ScaleFactorTest, InfiniteRatiosFallBack) {
  GridmarqSetup options;
  // 1e300 / 1e-300 overflows a double to infinity, so the scale falls back to 1.0. The text factor
  // is then the font ratio 1 / 1 over that fallback, which is 1.0 and not 0.69.
  options.CellExcelPoints = 1e-300;
  options.CellDrawingUnits = 1e300;
  options.FontScaleOpt = 1;
  EXPECT_DOUBLE_EQ(options.ScaleFactor(), 1.0);
  EXPECT_DOUBLE_EQ(options.TextSizeFactor(), 1.0);
}

// The expected values are written out, so a changed default has to be changed here as well. Scale
// and Rotation are the exception: they are compared with a newly constructed object.
void expectDefaults(const GridmarqSetup &options) {
  const GridmarqSetup fresh;
  EXPECT_EQ(options.EditedFilePos, -1);
  EXPECT_EQ(options.Scale, fresh.Scale);
  EXPECT_EQ(options.Rotation, fresh.Rotation);
  EXPECT_EQ(options.CellExcelPoints, 1.0);
  EXPECT_EQ(options.CellDrawingUnits, 1.0);
  EXPECT_EQ(options.CellScaleIndex, 1);
  EXPECT_EQ(options.TextWFactor, 0.9);
  EXPECT_EQ(options.FontExcelPoints, 1.0);
  EXPECT_EQ(options.FontDrawingUnits, 1.0);
  EXPECT_EQ(options.FontScaleIndex, 1);
  EXPECT_EQ(options.CellScaleOpt, 1);
  EXPECT_EQ(options.FontScaleOpt, 0);
  EXPECT_EQ(options.BorderThinWeight, 0);
  EXPECT_EQ(options.BorderMediumWeight, 2);
  EXPECT_EQ(options.BorderThickWeight, 4);
  EXPECT_EQ(options.DoubleLineGap, 1);
  EXPECT_EQ(options.TextHeightRatio, 0.69);
  EXPECT_EQ(options.LeftMargin, 3.0);
  EXPECT_EQ(options.IndentStep, 9.0);
  EXPECT_EQ(options.TopMargin, 3.0);
  EXPECT_EQ(options.ThinColorIndex, -1);
  EXPECT_EQ(options.ThickColorIndex, -1);
  EXPECT_EQ(options.RegularColorIndex, -1);
  EXPECT_EQ(options.BoldColorIndex, -1);
  EXPECT_EQ(options.LineClrOpt, 1);
  EXPECT_EQ(options.TextClrOpt, 1);
  EXPECT_EQ(options.UseFontOpt, 1);
  EXPECT_EQ(options.OnlyPrintArea, 0);
  EXPECT_EQ(options.ImportObj, 255);
  EXPECT_EQ(options.BorderLayer, "");
  EXPECT_EQ(options.TextLayer, "");
  EXPECT_EQ(options.AutoShapeLayer, "");
  EXPECT_EQ(options.ImageLayer, "");
  EXPECT_EQ(options.BorderLayerId, 0u);
  EXPECT_EQ(options.TextLayerId, 0u);
  EXPECT_EQ(options.AutoShapeLayerId, 0u);
  EXPECT_EQ(options.ImageLayerId, 0u);
  EXPECT_EQ(options.RasterPrefix, "");
  EXPECT_TRUE(options.FontMap.empty());
}

TEST(OptionsTest, ResetRestoresEveryField) {
  GridmarqSetup options;
  // Shows that a new object already has the defaults, so the second call below proves that Reset
  // leads back to the same state.
  expectDefaults(options);
  options.EditedFilePos = 42;
  options.Scale = {2, 3, 4};
  // Turns the matrix away from the one a new object has; otherwise the comparison of Rotation
  // would pass without Reset touching it.
  mdlRMatrix_fromAngle(&options.Rotation, 1.0);
  options.CellExcelPoints = 5;
  options.TextWFactor = 1.2;
  options.FontScaleOpt = 1;
  options.BorderThickWeight = 9;
  options.ThinColorIndex = 3;
  options.ImportObj = 1;
  options.BorderLayer = "Borders";
  options.TextLayer = "Texts";
  options.AutoShapeLayer = "Shapes";
  options.ImageLayer = "Images";
  options.BorderLayerId = 7;
  options.TextLayerId = 8;
  options.AutoShapeLayerId = 9;
  options.ImageLayerId = 10;
  options.RasterPrefix = "AB";
  options.FontMap.AddIfMissing("Arial", false, false);
  options.Reset();
  expectDefaults(options);
}

// Depends on the globals still being as loaded: a test that runs earlier and leaves CurrentSetup
// or CurrentTable changed makes this one fail.
TEST(CommandStateTest, LoadValues) {
  EXPECT_EQ(FuncState, 0);
  EXPECT_EQ(GetCurrentSetup(), nullptr);
  EXPECT_EQ(measuringView, -1);
  EXPECT_EQ(pendingDescriptor, nullptr);
  EXPECT_EQ(idleFlag, 1);
  EXPECT_EQ(CurrentTable.GetRowCount(), 0);
  expectDefaults(CurrentTable.options);
}

TEST(CommandStateTest, CurrentSetupIsWhatGetCurrentSetupAnswers) {
  CurrentSetup = &CurrentTable.options;
  EXPECT_EQ(GetCurrentSetup(), &CurrentTable.options);
  // CurrentSetup outlives the test, so it goes back to null for tests that expect no current
  // options.
  CurrentSetup = nullptr;
}

} // namespace
