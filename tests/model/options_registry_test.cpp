/*
 * Checks how the current options record is filled from the registry and written back. Two global
 * settings steer both directions: CurrentSetup points to the record, and FuncState tells whether a
 * create, an edit or an update is under way. A create reads the product section and writes
 * nothing, an edit reads and writes the current options section, and an update reads nothing and
 * writes two values. The tests store values, call ReadOptions or WriteCurrentOptions, and compare
 * the record or the stored values.
 */
#include "src/model/options_registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/ustation/design_model.h"
#include "platform/ustation/session.h"
#include "src/model/command_state.h"
#include "src/model/link_info.h"
#include "src/model/options.h"
#include "src/model/registry_store.h"
#include "tests/model/current_options.h"
#include "tests/model/registry_values.h"
#include "tests/support/scoped_platform_root.h"

namespace {

using modeltest::storedValue;

constexpr const char *kProduct = "Gridmarq";
constexpr const char *kCurrent = "Gridmarq\\CurrentOptions";

class OptionsRegistryTest : public ::testing::Test {
protected:
  // FuncState is global and would carry over into the next test, so it is put back here; the
  // pointer to the record is cleared by the member below.
  ~OptionsRegistryTest() override { FuncState = kFuncCreate; }

  static void setString(const char *section, const char *entry, const char *text) {
    CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
    CRegistry::WriteProfileString(section, entry, text);
  }
  static void setInt(const char *section, const char *entry, int value) {
    CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
    CRegistry::WriteProfileInt(section, entry, value);
  }

  GridmarqSetup &options() { return current.options; }

  // Members are destroyed in reverse order, so the options record goes first and the platform root
  // last.
  testsupport::ScopedPlatformRoot root;
  modeltest::ScopedCurrentOptions current;
};

// With nothing stored, the level names and ids come from the active level and the other fields
// from defaults. The rotation is compared with a fresh record, since reading must leave it at its
// starting value.
TEST_F(OptionsRegistryTest, EmptyRegistryGivesDefaultsOnTheActiveLevel) {
  FuncState = kFuncCreate;
  ReadOptions();
  const GridmarqSetup fresh;
  for (const std::string *name : {&options().BorderLayer, &options().TextLayer,
                                  &options().AutoShapeLayer, &options().ImageLayer}) {
    EXPECT_EQ(*name, "Default");
  }
  for (std::uint32_t id : {options().BorderLayerId, options().TextLayerId,
                           options().AutoShapeLayerId, options().ImageLayerId}) {
    EXPECT_EQ(id, ustation::DesignModel::kDefaultLevelId);
  }
  EXPECT_EQ(options().LineClrOpt, 1);
  EXPECT_EQ(options().TextClrOpt, 1);
  EXPECT_EQ(options().UseFontOpt, 1);
  EXPECT_EQ(options().ImportObj, 255);
  EXPECT_EQ(options().ThinColorIndex, -1);
  EXPECT_EQ(options().BoldColorIndex, -1);
  EXPECT_EQ(options().CellScaleIndex, 1);
  EXPECT_EQ(options().CellDrawingUnits, 1.0);
  EXPECT_EQ(options().CellExcelPoints, 1.0);
  EXPECT_EQ(options().CellScaleOpt, 1);
  EXPECT_EQ(options().FontScaleOpt, 0);
  EXPECT_EQ(options().TextWFactor, 0.9);
  EXPECT_EQ(options().BorderThinWeight, 0);
  EXPECT_EQ(options().BorderMediumWeight, 2);
  EXPECT_EQ(options().BorderThickWeight, 4);
  EXPECT_EQ(options().Rotation, fresh.Rotation);
  EXPECT_EQ(options().LeftMargin, 3.0);
  EXPECT_EQ(options().TopMargin, 3.0);
  EXPECT_EQ(options().OnlyPrintArea, 0);
}

// A name that the model lacks creates the level, and a known name gives the id of the existing
// one. A text that ends in a star, alone or after other characters, means the active level.
TEST_F(OptionsRegistryTest, LevelTexts) {
  ustation::DesignModel &model = ustation::Session::instance().activeModel();
  const std::uint32_t walls = *model.createLevel(u"Walls");
  setString(kProduct, "BorderLayer", "Brand New");
  setString(kProduct, "TextLayer", "Walls");
  setString(kProduct, "AutoShapeLayer", "x*");
  setString(kProduct, "ImageLayer", "*");
  ReadOptions();
  const ustation::Level *created = model.findLevel(u"Brand New");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(options().BorderLayer, "Brand New");
  EXPECT_EQ(options().BorderLayerId, created->id);
  EXPECT_EQ(options().TextLayer, "Walls");
  EXPECT_EQ(options().TextLayerId, walls);
  EXPECT_EQ(options().AutoShapeLayer, "Default");
  EXPECT_EQ(options().AutoShapeLayerId, ustation::DesignModel::kDefaultLevelId);
  EXPECT_EQ(options().ImageLayerId, ustation::DesignModel::kDefaultLevelId);
}

TEST_F(OptionsRegistryTest, ActiveLevelWithoutANameLeavesTheNameEmpty) {
  // No level has this id, so there is a number to keep but no name to go with it; the id must
  // still reach the record.
  ustation::Session::instance().setActiveParam(ACTIVEPARAM_LEVEL, 999);
  ReadOptions();
  EXPECT_EQ(options().BorderLayer, "");
  EXPECT_EQ(options().BorderLayerId, 999u);
}

// Stored 0 means -1, and a missing value gives -1 as well, as RegularColorIndex shows. The shift
// by one lets the index -1 be stored as a plain 0.
TEST_F(OptionsRegistryTest, ColourIndexesAreStoredPlusOne) {
  setInt(kProduct, "ThinColorIndex", 0);
  setInt(kProduct, "ThickColorIndex", 5);
  setInt(kProduct, "BoldColorIndex", 256);
  ReadOptions();
  EXPECT_EQ(options().ThinColorIndex, -1);
  EXPECT_EQ(options().ThickColorIndex, 4);
  EXPECT_EQ(options().RegularColorIndex, -1);
  EXPECT_EQ(options().BoldColorIndex, 255);
}

// The stored value is the index plus one in 32 bits, so the ends of the int range wrap and every
// index comes back as it was written.
TEST_F(OptionsRegistryTest, ColourIndexesAtTheEndsOfTheIntRangeRoundTrip) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Worked in 32 bits: the largest int plus one is 0x80000000, the smallest plus one is
  // 0x80000001, and -2 plus one is -1, or 0xFFFFFFFF.
  const struct {
    std::int32_t index;
    win::DWORD stored;
  } cases[] = {{kMax, 0x80000000u}, {kMin, 0x80000001u}, {-1, 0u}, {-2, 0xFFFFFFFFu}};
  for (const auto &c : cases) {
    // An edit is needed here, because a create writes nothing and an edit reads the same section
    // that it writes.
    FuncState = kFuncEdit;
    options().ThinColorIndex = c.index;
    WriteCurrentOptions(nullptr);
    EXPECT_EQ(storedValue(kCurrent, "ThinColorIndex")->number, c.stored) << c.index;
    // Overwrites the field so that the comparison below can succeed only through the value read
    // back.
    options().ThinColorIndex = 0;
    ReadOptions();
    EXPECT_EQ(options().ThinColorIndex, c.index);
  }
}

// Leading blanks, a sign and an exponent are accepted and trailing text is ignored. Without a
// number at the start the default 1.0 applies, but "0" is a real value and is kept. "inf" and
// "nan" also give the default, although the C function strtod would accept both.
TEST_F(OptionsRegistryTest, RealsAreReadAsTheirLeadingNumber) {
  const struct {
    const char *text;
    double value;
  } cases[] = {{"2.5", 2.5}, {" 3e1", 30.0}, {"2.5abc", 2.5}, {"+0.25", 0.25},
               {"-4", -4.0}, {"0", 0.0},     {"abc", 1.0},    {"", 1.0},
               {"inf", 1.0}, {"nan", 1.0},   {"+-1", 1.0}};
  for (const auto &c : cases) {
    setString(kProduct, "CellExcelPoints", c.text);
    ReadOptions();
    EXPECT_EQ(options().CellExcelPoints, c.value) << '"' << c.text << '"';
  }
}

// A string is not converted where a number is expected, even if it holds digits. For the border
// weight the default is the value already in the record, so 6 stays.
TEST_F(OptionsRegistryTest, StringWhereANumberIsReadGivesTheDefault) {
  setString(kProduct, "ImportObj", "12");
  setString(kProduct, "BorderThickWeight", "7");
  options().BorderThickWeight = 6;
  ReadOptions();
  EXPECT_EQ(options().ImportObj, 255);
  EXPECT_EQ(options().BorderThickWeight, 6);
}

// The border weights fall back on the record's own fields, not on fixed numbers. The 0, 2 and 4
// expected from an empty registry are therefore the values of a fresh record.
TEST_F(OptionsRegistryTest, MissingBorderWeightsKeepTheFields) {
  options().BorderThinWeight = 5;
  options().BorderMediumWeight = 6;
  setInt(kProduct, "BorderThickWeight", 9);
  ReadOptions();
  EXPECT_EQ(options().BorderThinWeight, 5);
  EXPECT_EQ(options().BorderMediumWeight, 6);
  EXPECT_EQ(options().BorderThickWeight, 9);
}

// A quarter turn has cosine 0 and sine 1, with the minus sign in the first row. The tolerance is
// there because the cosine of 90 degrees does not come out as exactly 0 in floating point, yet the
// angle written back must still read "90".
TEST_F(OptionsRegistryTest, RotationRoundTripsInDegrees) {
  FuncState = kFuncEdit;
  setString(kCurrent, "RotationDegree", "90");
  ReadOptions();
  EXPECT_NEAR(options().Rotation.form3d[0][0], 0.0, 1e-12);
  EXPECT_NEAR(options().Rotation.form3d[1][0], 1.0, 1e-12);
  EXPECT_NEAR(options().Rotation.form3d[0][1], -1.0, 1e-12);
  WriteCurrentOptions(nullptr);
  EXPECT_EQ(storedValue(kCurrent, "RotationDegree")->text, "90");
}

// An edit takes ImportObj from the current options section, but the text width factor and the
// margins come from the product section even then: TextWFactor is 0.5, not 0.7.
TEST_F(OptionsRegistryTest, EditReadsTheCurrentOptionsKeyUnlessGlobal) {
  FuncState = kFuncEdit;
  setInt(kProduct, "ImportObj", 1);
  setInt(kCurrent, "ImportObj", 2);
  setString(kProduct, "TextWFactor", "0.5");
  setString(kCurrent, "TextWFactor", "0.7");
  setString(kProduct, "LeftMargin", "4");
  setString(kProduct, "TopMargin", "5");
  ReadOptions();
  EXPECT_EQ(options().ImportObj, 2);
  EXPECT_EQ(options().TextWFactor, 0.5);
  EXPECT_EQ(options().LeftMargin, 4.0);
  EXPECT_EQ(options().TopMargin, 5.0);

  // With this flag the edit reads the product section instead, so ImportObj changes from 2 to 1.
  setInt(kProduct, "UseGlobalOption", 1);
  ReadOptions();
  EXPECT_EQ(options().ImportObj, 1);

  // A create reads the product section even with the flag off.
  FuncState = kFuncCreate;
  setInt(kProduct, "UseGlobalOption", 0);
  ReadOptions();
  EXPECT_EQ(options().ImportObj, 1);
}

// Both sections hold other values, so any read at all would show; an update has to keep the
// options already in the record.
TEST_F(OptionsRegistryTest, UpdateReadsNothing) {
  FuncState = kFuncUpdate;
  setInt(kProduct, "ImportObj", 1);
  setInt(kCurrent, "ImportObj", 2);
  options().ImportObj = 17;
  options().BorderLayer = "Snapshot";
  ReadOptions();
  EXPECT_EQ(options().ImportObj, 17);
  EXPECT_EQ(options().BorderLayer, "Snapshot");
}

TEST_F(OptionsRegistryTest, WithoutCurrentOptionsNothingIsReadOrWritten) {
  // Without a record both functions must return before touching anything, and the missing link
  // must do no harm either.
  CurrentSetup = nullptr;
  FuncState = kFuncEdit;
  ReadOptions();
  WriteCurrentOptions(nullptr);
  EXPECT_FALSE(storedValue(kCurrent, "ImportObj").has_value());
}

TEST_F(OptionsRegistryTest, CreateWritesNothing) {
  FuncState = kFuncCreate;
  WriteCurrentOptions(nullptr);
  EXPECT_FALSE(storedValue(kCurrent, "ImportObj").has_value());
}

// The link is passed in to show that an update leaves UseRangeName out even when a range name is
// at hand.
TEST_F(OptionsRegistryTest, UpdateWritesOnlyWhatTheCompanionReads) {
  FuncState = kFuncUpdate;
  options().ImportObj = 3;
  options().OnlyPrintArea = 1;
  xlslinkinfo link;
  link.range = "Names";
  WriteCurrentOptions(&link);
  EXPECT_EQ(storedValue(kCurrent, "ImportObj")->number, 3u);
  EXPECT_EQ(storedValue(kCurrent, "OnlyPrintArea")->number, 1u);
  EXPECT_FALSE(storedValue(kCurrent, "UseRangeName").has_value());
  EXPECT_FALSE(storedValue(kCurrent, "BorderLayer").has_value());
}

// The flag tells a named range from a cell address; an empty range counts as no name. The passes
// share one value, so each write has to replace the one before.
TEST_F(OptionsRegistryTest, RangeNameFlagFromTheLink) {
  FuncState = kFuncEdit;
  const struct {
    const char *range;
    unsigned flag;
  } cases[] = {{"Totals", 1}, {"$A$1:$B$2", 0}, {"", 0}};
  for (const auto &c : cases) {
    xlslinkinfo link;
    link.range = c.range;
    WriteCurrentOptions(&link);
    EXPECT_EQ(storedValue(kCurrent, "UseRangeName")->number, c.flag) << c.range;
  }
}

// One expected registry value. Text is left empty for numbers and number is 0 for strings, so both
// fields can be compared for every type.
struct WrittenValue {
  const char *name;
  win::DWORD type;
  const char *text;
  win::DWORD number;
};

TEST_F(OptionsRegistryTest, EditWritesTheValueTable) {
  FuncState = kFuncEdit;
  GridmarqSetup &o = options();
  o.BorderLayer = "Borders";
  // An empty level name is stored as "*", which reads back as the active level.
  o.TextLayer = "";
  o.AutoShapeLayer = "Shapes";
  o.ImageLayer = "";
  // Reals are stored as text with six significant digits, so this becomes "1.23457". Very small
  // and large ones use an exponent, as in "1e-05" and "1e+06".
  o.CellExcelPoints = 1.23456789;
  o.CellDrawingUnits = 0.0001;
  o.CellScaleIndex = 3;
  o.CellScaleOpt = 0;
  o.FontExcelPoints = 1e-5;
  o.FontDrawingUnits = 1e6;
  o.FontScaleIndex = 4;
  o.FontScaleOpt = 1;
  o.LineClrOpt = 2;
  o.TextClrOpt = 2;
  // The four colour indexes are stored plus one: -1, 4, 0 and 255 become 0, 5, 1 and 256.
  o.ThinColorIndex = -1;
  o.ThickColorIndex = 4;
  o.RegularColorIndex = 0;
  o.BoldColorIndex = 255;
  o.UseFontOpt = 0;
  o.BorderThinWeight = 1;
  o.BorderMediumWeight = 3;
  o.BorderThickWeight = 5;
  o.ImportObj = 7;
  o.OnlyPrintArea = 1;
  // The matrix is built from radians, but the stored value is in degrees, so "45" is expected.
  mdlRMatrix_fromAngle(&o.Rotation, 45.0 * 3.1415926535897922 / 180.0);
  WriteCurrentOptions(nullptr);

  const WrittenValue expected[] = {
      {"ImportObj", win::REG_DWORD, "", 7},
      {"OnlyPrintArea", win::REG_DWORD, "", 1},
      {"BorderLayer", win::REG_SZ, "Borders", 0},
      {"TextLayer", win::REG_SZ, "*", 0},
      {"AutoShapeLayer", win::REG_SZ, "Shapes", 0},
      {"ImageLayer", win::REG_SZ, "*", 0},
      {"CellExcelPoints", win::REG_SZ, "1.23457", 0},
      {"CellDrawingUnits", win::REG_SZ, "0.0001", 0},
      {"CellScaleIndex", win::REG_DWORD, "", 3},
      {"CellScaleOpt", win::REG_DWORD, "", 0},
      {"FontExcelPoints", win::REG_SZ, "1e-05", 0},
      {"FontDrawingUnits", win::REG_SZ, "1e+06", 0},
      {"FontScaleIndex", win::REG_DWORD, "", 4},
      {"FontScaleOpt", win::REG_DWORD, "", 1},
      {"LineClrOpt", win::REG_DWORD, "", 2},
      {"TextClrOpt", win::REG_DWORD, "", 2},
      {"ThinColorIndex", win::REG_DWORD, "", 0},
      {"ThickColorIndex", win::REG_DWORD, "", 5},
      {"RegularColorIndex", win::REG_DWORD, "", 1},
      {"BoldColorIndex", win::REG_DWORD, "", 256},
      {"UseFontOpt", win::REG_DWORD, "", 0},
      {"BorderThinWeight", win::REG_DWORD, "", 1},
      {"BorderMediumWeight", win::REG_DWORD, "", 3},
      {"BorderThickWeight", win::REG_DWORD, "", 5},
      {"RotationDegree", win::REG_SZ, "45", 0},
  };
  for (const WrittenValue &value : expected) {
    const auto stored = storedValue(kCurrent, value.name);
    // Stops the test at a missing value, since the lines below look inside the result.
    ASSERT_TRUE(stored.has_value()) << value.name;
    EXPECT_EQ(stored->type, value.type) << value.name;
    EXPECT_EQ(stored->text, value.text) << value.name;
    EXPECT_EQ(stored->number, value.number) << value.name;
  }
  // An edit does not write the factor and the margin, which it reads from the product section.
  // UseRangeName is absent because no link was passed.
  EXPECT_FALSE(storedValue(kCurrent, "TextWFactor").has_value());
  EXPECT_FALSE(storedValue(kCurrent, "LeftMargin").has_value());
  EXPECT_FALSE(storedValue(kCurrent, "UseRangeName").has_value());

  // What the edit wrote comes back when the companion's begin message is read.
  GridmarqSetup readBack;
  // A fresh record replaces the edited one, so the values compared below come from the registry
  // and not from the assignments above.
  CurrentSetup = &readBack;
  ReadOptions();
  EXPECT_EQ(readBack.BorderLayer, "Borders");
  EXPECT_EQ(readBack.TextLayer, "Default");
  // The digits cut off when writing are lost, so the expected value is the rounded one.
  EXPECT_DOUBLE_EQ(readBack.CellExcelPoints, 1.23457);
  EXPECT_EQ(readBack.CellScaleOpt, 0);
  EXPECT_EQ(readBack.ThinColorIndex, -1);
  EXPECT_EQ(readBack.ThickColorIndex, 4);
  EXPECT_EQ(readBack.BoldColorIndex, 255);
  EXPECT_EQ(readBack.UseFontOpt, 0);
  EXPECT_EQ(readBack.BorderThickWeight, 5);
  EXPECT_EQ(readBack.ImportObj, 7);
  EXPECT_EQ(readBack.OnlyPrintArea, 1);
  EXPECT_NEAR(mdlRMatrix_toAngle(&readBack.Rotation), 45.0 * 3.1415926535897922 / 180.0, 1e-9);
}

} // namespace
