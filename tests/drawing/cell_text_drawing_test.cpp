/*
 * Checks DrawCellText from the cell's text, font and alignment to the elements it appends to
 * table_. One line becomes a text element, two or more a text node with a component for each line;
 * drawnOnly() draws a cell and hands back that one element. Colours, levels and margins come from
 * the fixture's options(), while weights and character shifts are stored as preferences, which
 * stay for later rows unless a test starts afresh. table_ has to be cleared before another
 * drawnOnly(), which expects to find exactly one element.
 */
#include "src/drawing/cell_text.h"

#include "platform/ustation/design_model.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/fonts.h"
#include "platform/ustation/geometry.h"
#include "platform/ustation/session.h"
#include "src/drawing/drawing_cache.h"
#include "src/model/uti_func.h"
#include "tests/drawing/cell_text_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using drawingtest::CellTextFixture;

constexpr std::uint32_t kRed = 0x0000FF;

class DrawCellTextTest : public CellTextFixture {
protected:
  // The one element the cell's text drew; fails when it drew another number of elements.
  const MSElementDescr &drawnOnly(const CGmCell &cell) {
    // EXPECT and not ASSERT, which would return without a value. An empty table_ is therefore
    // handed back itself, as back() on an empty vector is undefined. The reference points into
    // table_, so use it before the next clear().
    EXPECT_EQ(DrawCellText(cell, table_), 1);
    EXPECT_EQ(table_.components.size(), 1U);
    if (table_.components.empty())
      return table_;
    return *table_.components.back();
  }

  std::vector<std::u16string> nodeLines(const MSElementDescr &node) {
    std::vector<std::u16string> lines;
    for (const auto &component : node.components)
      lines.push_back(component->el.text);
    return lines;
  }

  static RotMatrix turnedBy(double radians) {
    RotMatrix rotation;
    mdlRMatrix_fromAngle(&rotation, radians);
    return rotation;
  }
};

TEST_F(DrawCellTextTest, OneLineIsOneTextElementOfTheWholeText) {
  CGmCell cell = textCell(u"Total");
  cell.GetFont()->italic = 1;
  const MSElement &text = drawnOnly(cell).el;
  EXPECT_EQ(text.type, TEXT_ELM);
  EXPECT_EQ(text.text, u"\uFEFFTotal") << "the mark stays, whatever the font";
  EXPECT_EQ(text.origin, (DPoint3d{13, -23, 0}));
  EXPECT_EQ(text.rotation, RotMatrix{});
  EXPECT_EQ(text.textSize, (TextSizeParam{1, 10, 10}));
  EXPECT_EQ(text.textParam.font, 0);
  EXPECT_EQ(text.textParam.just, 0);
  EXPECT_TRUE(text.textParam.italic);
  EXPECT_FALSE(text.textParam.bold);
  EXPECT_FALSE(text.textParam.underline);
  EXPECT_DOUBLE_EQ(text.textParam.underlineSpacing, 0);
  EXPECT_DOUBLE_EQ(text.textParam.lineSpacing, 7.5);
  EXPECT_EQ(text.level, ustation::DesignModel::kDefaultLevelId) << "the active level";
}

TEST_F(DrawCellTextTest, SizeFromTheFontSizeAndWidthFactorWithUnderlineSpacing) {
  options().TextWFactor = 0.9;
  CGmCell cell = textCell(u"u");
  cell.GetFont()->size = 12;
  cell.GetFont()->underline = 1;
  // The width follows the height by the factor, 12 * 0.9 = 10.8; the underline spacing is a fifth
  // of the height, 2.4, and 0 for text without an underline.
  const MSElement &text = drawnOnly(cell).el;
  EXPECT_EQ(text.textSize.height, 12);
  EXPECT_DOUBLE_EQ(text.textSize.width, 12 * 0.9);
  EXPECT_TRUE(text.textParam.underline);
  EXPECT_DOUBLE_EQ(text.textParam.underlineSpacing, 12 * 0.2);
}

TEST_F(DrawCellTextTest, RotationByOrientation) {
  // Turned text still has its origin at the cell's left and top, so the justification changes with
  // the turn: it decides which corner of the text lies there.
  const struct {
    int orientation;
    RotMatrix rotation;
    int just;
  } cases[] = {
      {office::kXlHorizontal, RotMatrix{}, 0},
      {office::kXlUpward, turnedBy(fc_piover2P), 12},
      {office::kXlDownward, turnedBy(-fc_piover2P), 2},
  };
  for (const auto &c : cases) {
    table_.components.clear();
    CGmCell cell = textCell(u"up");
    cell.SetOrientation(c.orientation);
    const MSElement &text = drawnOnly(cell).el;
    EXPECT_EQ(text.rotation, c.rotation) << c.orientation;
    EXPECT_EQ(text.textParam.just, c.just) << c.orientation;
  }
}

TEST_F(DrawCellTextTest, TwoOrMoreLinesAreOneTextNode) {
  const MSFont *arial = ustation::findFont(std::string("Arial"));
  // Without this font the TrueType rows would fail for a reason of their own, so the test stops
  // here.
  ASSERT_NE(arial, nullptr);
  // The leading mark is dropped for DGN and SHX fonts and kept for TrueType. Where it stays, it
  // stands before the first space, so trimming does not reach that space. A line feed at the end
  // adds no empty line.
  const struct {
    const char *name;
    std::u16string text;
    const char *font;
    std::vector<std::u16string> lines;
  } cases[] = {
      {"DGN font loses the mark", u"A\nB", "STANDARD", {u"A", u"B"}},
      {"SHX font loses the mark", u"A\nB", "simplex", {u"A", u"B"}},
      {"TrueType keeps the mark", u"A\nB", "Arial", {u"\uFEFFA", u"B"}},
      {"lines trimmed", u"  A  \n B \n", "STANDARD", {u"A", u"B"}},
      {"spaces after the mark stay in TrueType", u" A\nB", "Arial", {u"\uFEFF A", u"B"}},
  };
  for (const auto &c : cases) {
    table_.components.clear();
    CGmCell cell = textCell(c.text);
    cell.GetFont()->name = c.font;
    const MSElementDescr &node = drawnOnly(cell);
    EXPECT_EQ(node.el.type, TEXT_NODE_ELM) << c.name;
    EXPECT_EQ(nodeLines(node), c.lines) << c.name;
  }
}

TEST_F(DrawCellTextTest, NodeLinesAreSpacedByThreeQuartersOfTheHeight) {
  CGmCell cell = textCell(u"A\nB\nC");
  // Aligned to the bottom, the node starts at y = -47 instead of -23, and its justification is 2
  // instead of 0.
  cell.SetVerticalAlignment(office::kXlBottom);
  const MSElementDescr &node = drawnOnly(cell);
  EXPECT_EQ(node.el.origin, (DPoint3d{13, -47, 0}));
  EXPECT_EQ(node.el.textParam.just, 2);
  EXPECT_DOUBLE_EQ(node.el.textParam.lineSpacing, 7.5);
  ASSERT_EQ(node.components.size(), 3U);
  // The height of 10 and the spacing of 7.5 make 17.5 from line to line.
  EXPECT_DOUBLE_EQ(node.components[0]->el.origin.y - node.components[1]->el.origin.y, 17.5);
  EXPECT_DOUBLE_EQ(node.components[1]->el.origin.y - node.components[2]->el.origin.y, 17.5);
}

TEST_F(DrawCellTextTest, WrappedTextInTheCellWidth) {
  CGmCell cell = textCell(u"aaaa bbbb cccc");
  cell.SetWrapText(1);
  cell.SetMergeWidth(143);
  EXPECT_EQ(drawnOnly(cell).el.type, TEXT_ELM) << "fits whole";
  table_.components.clear();
  // Too narrow for two words, so each word gets its own line and the spaces at the breaks are
  // gone.
  cell.SetMergeWidth(63);
  EXPECT_EQ(nodeLines(drawnOnly(cell)), (std::vector<std::u16string>{u"aaaa", u"bbbb", u"cccc"}));
}

TEST_F(DrawCellTextTest, ColourAndWeightByTextColourOption) {
  options().RegularColorIndex = 5;
  options().BoldColorIndex = 7;
  setPreference("DefaultTextWeight", "2");
  setPreference("BoldLineWeight", "6");
  const int nearestRed = NearestColorIndex(kRed);
  // Option 1 takes the font's own colour, option 2 the regular or bold index, the others -1. Under
  // option 2 the colour alone tells bold text apart: it keeps the regular weight 2 and loses the
  // bold flag, where the other options give weight 6 and the flag.
  const struct {
    int option;
    bool bold;
    int colour;
    int weight;
    bool boldFlag;
  } cases[] = {
      {1, false, nearestRed, 2, false}, {1, true, nearestRed, 6, true}, {2, false, 5, 2, false},
      {2, true, 7, 2, false},           {0, false, -1, 2, false},       {0, true, -1, 6, true},
      {3, true, -1, 6, true},
  };
  for (const auto &c : cases) {
    options().TextClrOpt = c.option;
    table_.components.clear();
    CGmCell cell = textCell(u"c");
    cell.GetFont()->colour = kRed;
    cell.GetFont()->bold = c.bold ? 1 : 0;
    const MSElement &text = drawnOnly(cell).el;
    EXPECT_EQ(text.color, c.colour) << c.option << c.bold;
    EXPECT_EQ(text.weight, c.weight) << c.option << c.bold;
    EXPECT_EQ(text.textParam.bold, c.boldFlag) << c.option << c.bold;
  }
}

TEST_F(DrawCellTextTest, ColourIndexesOutsideTheTableLeaveByLevel) {
  options().TextClrOpt = 2;
  // Only 0 to 255 is taken as an index. The bold cell reads BoldColorIndex, the others
  // RegularColorIndex, so a -1 in the one not read does no harm.
  const struct {
    int regular;
    int bold;
    bool boldCell;
    int colour;
  } cases[] = {
      {5, -1, true, -1},
      {256, 7, false, -1},
      {255, 7, false, 255},
      {0, -1, false, 0},
  };
  for (const auto &c : cases) {
    options().RegularColorIndex = c.regular;
    options().BoldColorIndex = c.bold;
    table_.components.clear();
    CGmCell cell = textCell(u"c");
    cell.GetFont()->bold = c.boldCell ? 1 : 0;
    EXPECT_EQ(drawnOnly(cell).el.color, c.colour) << c.regular << "/" << c.bold;
  }
}

TEST_F(DrawCellTextTest, WeightsAreWholeNumbersFromMinusOneTo31) {
  // A value counts as the whole number it starts with, so 7.9 gives 7 and thin gives 0, and is
  // then held to -1 to 31, even where it is too large for an int. A preference that is not there
  // gives -1.
  const struct {
    std::optional<std::string> stored;
    int weight;
  } cases[] = {
      {std::nullopt, -1},  {"-1", -1},  {"-7", -1}, {"0", 0},   {"3", 3},
      {" 12", 12},         {"7.9", 7},  {"31", 31}, {"32", 31}, {"400", 31},
      {"99999999999", 31}, {"thin", 0}, {"", 0},
  };
  // The missing row has to come first, because stored preferences stay for the rows after it.
  for (const auto &c : cases) {
    if (c.stored) {
      setPreference("DefaultTextWeight", *c.stored);
      setPreference("BoldLineWeight", *c.stored);
    }
    for (const int bold : {0, 1}) {
      table_.components.clear();
      // Two lines, so that the weight is checked on the node and on its lines.
      CGmCell cell = textCell(u"w\nw");
      cell.GetFont()->bold = bold;
      const MSElementDescr &node = drawnOnly(cell);
      EXPECT_EQ(node.el.weight, c.weight) << c.stored.value_or("missing") << bold;
      for (const auto &line : node.components)
        EXPECT_EQ(line->el.weight, c.weight) << c.stored.value_or("missing") << bold;
    }
  }
}

TEST_F(DrawCellTextTest, LevelByTextLayer) {
  const LevelId level = ustation::DesignModel::kDefaultLevelId + 5;
  options().TextLayerId = level;
  // The id is set in both rounds; without a name it is ignored and the default level stays.
  for (const bool named : {false, true}) {
    options().TextLayer = named ? "Texts" : "";
    const LevelId expected = named ? level : ustation::DesignModel::kDefaultLevelId;
    table_.components.clear();
    EXPECT_EQ(drawnOnly(textCell(u"one")).el.level, expected) << named;
    table_.components.clear();
    const MSElementDescr &node = drawnOnly(textCell(u"one\ntwo"));
    EXPECT_EQ(node.el.level, expected) << named;
    for (const auto &line : node.components)
      EXPECT_EQ(line->el.level, expected) << named;
  }
}

TEST_F(DrawCellTextTest, ShiftCharacterMovesTheTextDownOrRight) {
  options().CellDrawingUnits = 3;
  options().CellExcelPoints = 2;
  // 3 drawing units for 2 points give 1.5, so the 2 shift points below become a move of 3.
  const double scale = options().ScaleFactor();
  ASSERT_DOUBLE_EQ(scale, 1.5);
  setPreference("HasShiftChar", 1);
  // In UTF-8: a dollar sign, a space, a percent sign, U+00E9 and U+1F600. The last takes two
  // UTF-16 units in the cell's text, and U+1F601 below shares the first of them, so whole
  // characters have to be compared.
  setPreference("ShiftChar", "$ %\xC3\xA9\xF0\x9F\x98\x80");
  setPreference("ShiftPoints", "2");
  // One listed character in the text is enough. Horizontal text moves down, which is negative y;
  // turned text moves right, whichever way it is turned.
  const struct {
    std::u16string text;
    int orientation;
    double dx;
    double dy;
  } cases[] = {
      {u"50%", office::kXlHorizontal, 0, -3},
      {u"$5", office::kXlHorizontal, 0, -3},
      {u"50%", office::kXlUpward, 3, 0},
      {u"50%", office::kXlDownward, 3, 0},
      {u"caf\u00E9", office::kXlHorizontal, 0, -3},
      {u"\U0001F600", office::kXlHorizontal, 0, -3},
      {u"a b", office::kXlHorizontal, 0, 0},          // spaces of ShiftChar are skipped
      {u"\u00E3", office::kXlHorizontal, 0, 0},       // shares a UTF-8 lead byte with \u00E9
      {u"\u00C3\u00A9", office::kXlHorizontal, 0, 0}, // the bytes of \u00E9 as characters
      {u"\U0001F601", office::kXlHorizontal, 0, 0},
      {u"50", office::kXlHorizontal, 0, 0},
  };
  for (const auto &c : cases) {
    table_.components.clear();
    CGmCell cell = textCell(c.text);
    cell.SetOrientation(c.orientation);
    // Left and top: (13, -23) unshifted in every orientation.
    const DPoint3d origin = drawnOnly(cell).el.origin;
    EXPECT_DOUBLE_EQ(origin.x - 13, c.dx) << c.orientation;
    EXPECT_DOUBLE_EQ(origin.y + 23, c.dy) << c.orientation;
  }
}

TEST_F(DrawCellTextTest, ShiftNeedsTheSwitchTheCharactersAndAFiniteDistance) {
  // The distance is the number the text starts with, so 2.5pt counts as 2.5, and a negative one
  // moves the text up. Text without a number, nan, inf and 1e999, which overflows a double, give
  // no shift.
  const struct {
    std::optional<int> hasShiftChar;
    std::optional<std::string> shiftChar;
    std::optional<std::string> shiftPoints;
    double dy;
  } cases[] = {
      {1, "%", "2", -2},         {1, "%", "-1.5", 1.5},
      {1, "%", " 2.5pt", -2.5},  {std::nullopt, "%", "2", 0},
      {0, "%", "2", 0},          {1, std::nullopt, "2", 0},
      {1, "", "2", 0},           {1, "  ", "2", 0},
      {1, "%", std::nullopt, 0}, {1, "%", "", 0},
      {1, "%", "two", 0},        {1, "%", "nan", 0},
      {1, "%", "inf", 0},        {1, "%", "1e999", 0},
  };
  for (const auto &c : cases) {
    // Each row starts without stored preferences; otherwise a row with a missing one would find
    // what an earlier row left.
    testsupport::ScopedPlatformRoot fresh;
    if (c.hasShiftChar)
      setPreference("HasShiftChar", *c.hasShiftChar);
    if (c.shiftChar)
      setPreference("ShiftChar", *c.shiftChar);
    if (c.shiftPoints)
      setPreference("ShiftPoints", *c.shiftPoints);
    table_.components.clear();
    const DPoint3d origin = drawnOnly(textCell(u"9%")).el.origin;
    EXPECT_DOUBLE_EQ(origin.y, -23 + c.dy)
        << c.shiftChar.value_or("-") << " " << c.shiftPoints.value_or("-");
    EXPECT_DOUBLE_EQ(origin.x, 13);
  }
}

TEST_F(DrawCellTextTest, NoTextOrNoRoomDrawsNothing) {
  options().LeftMargin = 3;
  options().TopMargin = 3;
  options().IndentStep = 9;
  // The left margin of 3 and one indent of 9 take 12: a width of 5 is too small, a width of 12
  // still passes. The height is held to the top margin in the same way, 2.5 and 3 against 3.
  const struct {
    const char *name;
    bool text;
    double mergeWidth;
    double mergeHeight;
    int indent;
    int answer;
  } cases[] = {
      {"no text", false, 100, 30, 0, 0},
      {"margin and indent wider than the cell", true, 5, 30, 1, 0},
      {"margin and indent as wide as the cell", true, 12, 30, 1, 1},
      {"lower than the top margin", true, 100, 2.5, 0, 0},
      {"as high as the top margin", true, 100, 3, 0, 1},
  };
  for (const auto &c : cases) {
    table_.components.clear();
    CGmCell cell = textCell(u"x");
    if (!c.text)
      cell.SetText(u"");
    cell.SetMergeWidth(c.mergeWidth);
    cell.SetMergeHeight(c.mergeHeight);
    cell.SetIndentLevel(c.indent);
    EXPECT_EQ(DrawCellText(cell, table_), c.answer) << c.name;
    // The answer serves as the count too, since a drawn cell adds one element.
    EXPECT_EQ(table_.components.size(), static_cast<std::size_t>(c.answer)) << c.name;
  }
}

TEST_F(DrawCellTextTest, WhatTheModelRefusesAppendsNothingAndTheTableStaysAddable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char *name;
    std::u16string text;
    double size;
    double left;
  } cases[] = {
      {"lines without text", u"\n\n", 10, 10},
      {"size zero", u"x", 0, 10},
      {"size not a number", u"x\ny", nan, 10},
      {"left edge not a number", u"x", 10, nan},
      {"left edge not a number, two lines", u"x\ny", 10, nan},
  };
  // The answer is 1 because these cells have text and room, even though no element comes of them.
  // The table is not cleared between rows, so anything an earlier row left would show as well.
  for (const auto &c : cases) {
    CGmCell cell = textCell(c.text);
    cell.GetFont()->size = c.size;
    cell.SetLeft(c.left);
    EXPECT_EQ(DrawCellText(cell, table_), 1) << c.name;
    EXPECT_TRUE(table_.components.empty()) << c.name;
  }
  DrawCellText(textCell(u"good"), table_);
  EXPECT_EQ(table_.components.size(), 1U);
  // Refused elements must not spoil the table: with one good text in it, adding it to the model
  // still gives a non-zero result.
  EXPECT_NE(mdlElmdscr_add(&table_), 0U);
}

TEST_F(DrawCellTextTest, TextPreferencesHoldForTheOutermostDrawing) {
  setPreference("DefaultTextWeight", "4");
  {
    // The weight read for the first draw is kept while this object lives, so storing 9 changes
    // nothing until it ends.
    ScopedDrawingCache drawing;
    EXPECT_EQ(drawnOnly(textCell(u"a")).el.weight, 4);
    setPreference("DefaultTextWeight", "9");
    table_.components.clear();
    EXPECT_EQ(drawnOnly(textCell(u"a")).el.weight, 4) << "remembered for the drawing";
    {
      // An inner scope shares what the outer one remembered instead of reading anew.
      ScopedDrawingCache nested;
      table_.components.clear();
      EXPECT_EQ(drawnOnly(textCell(u"a")).el.weight, 4) << "in a nested scope";
    }
  }
  table_.components.clear();
  EXPECT_EQ(drawnOnly(textCell(u"a")).el.weight, 9) << "read at every call outside a drawing";
}

} // namespace
