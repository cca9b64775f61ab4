#include "src/drawing/resolve_table_fonts.h"

#include "src/model/command_state.h"
#include "src/model/table.h"
#include "tests/drawing/font_map_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace drawingtest;

class ResolveTableFontsTest : public FontMapFixture {
protected:
  ResolveTableFontsTest() {
    table.options.UseFontOpt = 0;
    table.options.FontMap.add(ExcelFontMap("Arial", "Regular"));
    table.options.FontMap.add(ExcelFontMap("Calibri", "Bold"));
  }
  ~ResolveTableFontsTest() override { FuncState = kFuncCreate; }

  std::vector<int> numbers() const {
    std::vector<int> found;
    for (const ExcelFontMap &entry : table.options.FontMap)
      found.push_back(entry.fontNumber);
    return found;
  }

  CGridmarq table;
};

TEST_F(ResolveTableFontsTest, FontsFoundByFaceNameAskAndChangeNothing) {
  table.options.UseFontOpt = 1;
  const ExcelFontMapArray before = table.options.FontMap;
  ResolveTableFonts(table);
  EXPECT_EQ(table.options.FontMap, before);
  EXPECT_TRUE(logged("dialog").empty());
}

TEST_F(ResolveTableFontsTest, CreateShowsTheDialogAndTakesItsMapBack) {
  driver().answerDialog("Font Map", {Action::selectRows(244, {1}), Action::choose(247, "(SHX) txt"),
                                     Action::press(248), Action::enter()});
  ResolveTableFonts(table);
  EXPECT_EQ(logged("dialog"), std::vector<std::string>{"Font Map"});
  EXPECT_EQ(numbers(), (std::vector<int>{0, 100}));
  expectNoFailures();
}

TEST_F(ResolveTableFontsTest, EscStillHandsTheMergedMapBack) {
  ExcelFontMapArray::SaveEntry("Calibri", "Bold", "(SHX) simplex");
  driver().answerDialog("Font Map", {Action::esc()});
  ResolveTableFonts(table);
  EXPECT_EQ(numbers(), (std::vector<int>{0, 101}));
}

TEST_F(ResolveTableFontsTest, AnUpdateNeverShowsTheDialogAndTakesTheRegistryMap) {
  FuncState = kFuncUpdate;
  ExcelFontMapArray::SaveEntry("Calibri", "Bold", "(SHX) simplex");
  ExcelFontMapArray::SaveEntry("Arial", "Regular", "(TrueType) No Such Font");
  ResolveTableFonts(table);
  EXPECT_TRUE(logged("dialog").empty());
  EXPECT_EQ(numbers(), (std::vector<int>{0, 101}))
      << "a mapping to a missing font is not loaded: the active font instead";
}

TEST_F(ResolveTableFontsTest, OneFontForAll) {
  setPreference("ShowFontMap", 0);
  setPreference("UseSameTextStyle", 1);
  ResolveTableFonts(table);
  EXPECT_EQ(numbers(), (std::vector<int>{0, 0})) << "no SameTextStyle: the active font";

  setPreference("SameTextStyle", "(SHX) txt");
  ResolveTableFonts(table);
  EXPECT_EQ(numbers(), (std::vector<int>{100, 100}));

  setPreference("SameTextStyle", "");
  ResolveTableFonts(table);
  EXPECT_EQ(numbers(), (std::vector<int>{0, 0})) << "an empty value counts as the active font";
  EXPECT_TRUE(logged("dialog").empty());
}

} // namespace
