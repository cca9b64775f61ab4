/*
 * Checks the steps that turn a cell's text into placed lines: the long face name, the font number,
 * the measured width, the split into lines, and the origin with its justification. Widths and
 * positions can be worked out by hand, because the character width, margins and cell box are plain
 * fixed numbers. Helpers in the derived fixtures build a new cell for a case, so no case sees what
 * another left in one. The measuring cases share two view settings instead, and these are set anew
 * for each case.
 */
#include "src/drawing/cell_text.h"

#include "platform/ustation/fonts.h"
#include "platform/ustation/session.h"
#include "src/drawing/drawing_cache.h"
#include "src/model/command_state.h"
#include "tests/drawing/cell_text_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using drawingtest::CellTextFixture;
using Lines = std::vector<std::u16string>;

// The whole name has to match: "Swis721" alone and "Swis721 BT" with a trailing space come back
// unchanged. A match returns the listed spelling, whatever the case of the input.
TEST(NormalizeFontFaceName, LongNamesOfShortOnesWithoutRegardToCase) {
  const struct {
    const char *face;
    const char *expected;
  } cases[] = {
      {"Swis721 BT", "Swiss 721 BT"},
      {"swis721 bt", "Swiss 721 BT"},
      {"SWIS721 BDCNOUL BT", "Swiss 721 Bold Condensed Outline BT"},
      {"UniversalMath1 BT", "Universal Math 1 BT"},
      {"BankGothic Lt BT", "Bank Gothic Light BT"},
      {"Swis721", "Swis721"},
      {"Swis721 BT ", "Swis721 BT "},
      {"Arial", "Arial"},
      {"", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(NormalizeFontFaceName(c.face), c.expected) << c.face;
}

class CellFontNumberTest : public CellTextFixture {
protected:
  CellFontNumberTest() { mdlParams_setActive(kActiveFont, ACTIVEPARAM_FONT); }

  // ENGINEERING has this number too, so only the found value tells a real match, {3, 1}, from the
  // fallback, {3, 0}.
  static constexpr int kActiveFont = 3;

  struct Answer {
    int number;
    int found;
    friend bool operator==(const Answer &, const Answer &) = default;
  };
  static Answer answerFor(const std::string &face, bool bold = false, bool italic = false) {
    CGmCell cell = textCell(u"x");
    cell.GetFont()->name = face;
    cell.GetFont()->bold = bold ? 1 : 0;
    cell.GetFont()->italic = italic ? 1 : 0;
    // No case expects -100, so a lookup that leaves its output number unset fails the comparison
    // instead of passing by chance.
    Answer answer{-100, -100};
    answer.found = GetCellFontNumber(cell, answer.number);
    return answer;
  }
};

TEST_F(CellFontNumberTest, ByFaceNameFromTheFontNameListElseTheActiveFont) {
  // The number is asked of the platform instead of being written into the table. The assertion has
  // to come first, because the table below dereferences the pointer.
  const MSFont *arial = ustation::findFont(std::string("Arial"));
  ASSERT_NE(arial, nullptr);
  const struct {
    const char *face;
    Answer expected;
  } cases[] = {
      {"STANDARD", {0, 1}},
      {"ENGINEERING", {3, 1}},
      {"simplex", {101, 1}},
      {"Arial", {static_cast<int>(arial->number), 1}},
      {"standard", {kActiveFont, 0}},   // the list is searched exactly
      {"Swis721 BT", {kActiveFont, 0}}, // looked up as "Swiss 721 BT", not here
      {"No Such Font", {kActiveFont, 0}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(answerFor(c.face), c.expected) << c.face;
    // The three calls cover the lookup outside a drawing, the first one inside it, and a repeat
    // that can be answered from the cache. The scope ends with the iteration, so the next face
    // starts outside a drawing again.
    ScopedDrawingCache drawing;
    EXPECT_EQ(answerFor(c.face), c.expected) << c.face << " through the cache";
    EXPECT_EQ(answerFor(c.face), c.expected) << c.face << " from the cache";
  }
}

// On this path found is 1 even where no entry gives a usable number and the active font stands in,
// unlike the font name list, which answers 0. Names match without regard to case, but "Swis721 BT"
// does not reach the "Swiss 721 BT" entry.
TEST_F(CellFontNumberTest, ThroughTheFontMapByStyleWithoutNormalising) {
  // With 0 the lookup goes through options().FontMap, which is filled below.
  options().UseFontOpt = 0;
  ExcelFontMap bold("Arial", "Bold");
  bold.SetMSFont("WORKING", 1, kFontTypeDgn);
  options().FontMap.add(bold);
  ExcelFontMap italic("Arial", "Italic");
  options().FontMap.add(italic); // unresolved: -1
  ExcelFontMap swiss("Swiss 721 BT", "Regular");
  swiss.SetMSFont("STANDARD", 0, kFontTypeDgn);
  options().FontMap.add(swiss);
  const struct {
    const char *face;
    bool bold;
    bool italic;
    Answer expected;
  } cases[] = {
      {"Arial", true, false, {1, 1}},
      {"arial", true, false, {1, 1}},
      {"Arial", false, true, {kActiveFont, 1}},
      {"Arial", false, false, {kActiveFont, 1}},
      {"Swis721 BT", false, false, {kActiveFont, 1}},
      {"Swiss 721 BT", false, false, {0, 1}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(answerFor(c.face, c.bold, c.italic), c.expected) << c.face << c.bold << c.italic;
}

class MeasureTextWidthTest : public CellTextFixture {};

// The width is the character count times the 7 in the size, so "abc" gives 21. A leading U+FEFF
// adds nothing and a surrogate pair counts once, which makes "a" with an emoji 14. Failure is
// reported as 0, the same as for an empty text.
TEST_F(MeasureTextWidthTest, WidthOfTheTextBoxInTheMeasuringView) {
  const TextSizeParam size{1, 7, 10};
  const TextParam params; // STANDARD: 7 a character
  const struct {
    std::u16string text;
    int view;
    int currentView;
    double expected;
  } cases[] = {
      {u"abc", -1, 0, 21},   {u"\uFEFFabc", -1, 0, 21}, {u"a\U0001F600", -1, 0, 14},
      {u"abc", 5, 0, 21},    {u"abc", 8, 0, 0}, // no such view
      {u"abc", -1, 9, 0},                       // the current view is none either
      {u"", -1, 0, 0},                          // no text element of an empty text
      {u"\uFEFF", -1, 0, 0},
  };
  for (const auto &c : cases) {
    // A measuringView of -1 defers to the current view; another value is used in its place, as 5
    // is here while the current view is 0.
    measuringView = c.view;
    tcbP->currentView = c.currentView;
    EXPECT_DOUBLE_EQ(MeasureTextWidth(c.text, size, params), c.expected)
        << c.view << "/" << c.currentView;
  }
  // A usable view again, so that the 0 expected below can come only from the zero width in the
  // size, whichever case ends the table.
  measuringView = -1;
  tcbP->currentView = 0;
  EXPECT_DOUBLE_EQ(MeasureTextWidth(u"abc", {1, 0, 10}, params), 0) << "a size the model refuses";
}

class SplitCellTextTest : public CellTextFixture {
protected:
  // Lines of the text in a cell of the merge width (horizontal) or merge height (rotated).
  Lines split(std::u16string_view text, bool wrap, double extent, bool rotated = false,
              int indent = 0) {
    CGmCell cell = textCell(text);
    cell.SetWrapText(wrap ? 1 : 0);
    cell.SetIndentLevel(indent);
    // Rotated text runs along the cell's height, so that is the extent that limits a line. The
    // other one keeps its value from textCell.
    if (rotated)
      cell.SetMergeHeight(extent);
    else
      cell.SetMergeWidth(extent);
    return SplitCellText(cell, kSize, TextParam{}, rotated);
  }
  // The width of 10 makes the expected breaks easy to count: the available width divided by 10 is
  // the number of characters that fit.
  static constexpr TextSizeParam kSize{1, 10, 10};
};

// Only the first line carries U+FEFF, even when that line is otherwise empty. A line feed at the
// end opens one more, empty line, and a carriage return stays in the text. Without wrapping the
// width has no effect.
TEST_F(SplitCellTextTest, ParagraphsAtLineFeeds) {
  const struct {
    std::u16string text;
    bool wrap;
    Lines expected;
  } cases[] = {
      {u"A", false, {u"\uFEFFA"}},
      {u"A\nB", false, {u"\uFEFFA", u"B"}},
      {u"A\n", false, {u"\uFEFFA", u""}},
      {u"\n", false, {u"\uFEFF", u""}},
      {u"A\r\nB", false, {u"\uFEFFA\r", u"B"}},
      {u"A\n\nB", true, {u"\uFEFFA", u"", u"B"}},
      {u"much too long for the cell", false, {u"\uFEFFmuch too long for the cell"}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(split(c.text, c.wrap, 100), c.expected);
  // A cell without text gives no lines at all, while a lone line feed gives two.
  EXPECT_TRUE(SplitCellText(CGmCell(), kSize, TextParam{}, false).empty()) << "no text";
}

// Available widths below are the extent less the margin of 3; every character is 10 wide.
// A surrogate pair is one character.
TEST_F(SplitCellTextTest, WrapsGreedilyAfterSpacesOrBeforeTheCharacterThatDoesNotFit) {
  // For "aaaa bbbb" at 53 there is room for 50: "aaaa " fills it and "bbbb" moves down. At 93 the
  // room is 90, just enough for nine characters, so an exact fit does not wrap. A line takes at
  // least one character even when there is no room, otherwise the split could not advance. At 28
  // the room is 25, so the pair after "ab" would reach 30 and moves down whole.
  const struct {
    const char *name;
    std::u16string text;
    double extent;
    Lines expected;
  } cases[] = {
      {"fits whole", u"aaaa bbbb", 100, {u"\uFEFFaaaa bbbb"}},
      {"exactly fits", u"aaaa bbbb", 93, {u"\uFEFFaaaa bbbb"}},
      {"break after the space", u"aaaa bbbb", 53, {u"\uFEFFaaaa ", u"bbbb"}},
      {"break after several spaces", u"aa   bb", 53, {u"\uFEFFaa   ", u"bb"}},
      {"the space does not fit", u"aaaaa bb", 53, {u"\uFEFFaaaaa", u" bb"}},
      {"last break that fits", u"a b c d e", 53, {u"\uFEFFa b ", u"c d e"}},
      {"unbroken run", u"abcdefghij", 43, {u"\uFEFFabcd", u"efgh", u"ij"}},
      {"word longer than a line", u"ab cdefghij", 43, {u"\uFEFFab ", u"cdef", u"ghij"}},
      {"each character too wide", u"abc", 8, {u"\uFEFFa", u"b", u"c"}},
      {"no room at all", u"ab", 3, {u"\uFEFFa", u"b"}},
      {"paragraphs wrap apart", u"abcde\nfg", 33, {u"\uFEFFabc", u"de", u"fg"}},
      {"spaces are never probed", u"      ", 33, {u"\uFEFF     ", u" "}},
      {"pair at a break", u"ab\U0001F600cd", 28, {u"\uFEFFab", u"\U0001F600c", u"d"}},
      {"pair ends the line", u"a\U0001F600bc", 23, {u"\uFEFFa\U0001F600", u"bc"}},
      {"pairs too wide", u"\U0001F600\U0001F601", 8, {u"\uFEFF\U0001F600", u"\U0001F601"}},
      {"pair after a space",
       u"ab \U0001F600\U0001F601",
       33,
       {u"\uFEFFab ", u"\U0001F600\U0001F601"}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(split(c.text, true, c.extent), c.expected) << c.name;
}

TEST_F(SplitCellTextTest, AvailableWidthByIndentOrRotation) {
  // Eight characters need 80 of the 88 left; a ninth would need 90.
  EXPECT_EQ(split(u"abcdefghij", true, 100, false, 1), (Lines{u"\uFEFFabcdefgh", u"ij"}))
      << "100 - 3 - 9";
  EXPECT_EQ(split(u"abcdefghij", true, 33, true), (Lines{u"\uFEFFabc", u"def", u"ghi", u"j"}))
      << "merge height 33 - 3";
  // The height leaves 297 for text 100 wide, hence one line. Were the width of 33 used, there
  // would be four.
  CGmCell cell = textCell(u"abcdefghij");
  cell.SetWrapText(1);
  cell.SetMergeWidth(33);
  cell.SetMergeHeight(300);
  EXPECT_EQ(SplitCellText(cell, kSize, TextParam{}, true).size(), 1U)
      << "rotated: the merge width does not count";
}

// The cap holds for paragraphs with and without wrapping and for the lines wrapped out of a single
// paragraph. What lies beyond it is dropped without an error. In the last case 13 less 3 leaves
// room for one character a line, so 2000 lines would be needed.
TEST_F(SplitCellTextTest, AtMost1024Lines) {
  std::u16string manyParagraphs;
  for (int i = 0; i < 2000; ++i)
    manyParagraphs += u"x\n";
  EXPECT_EQ(split(manyParagraphs, false, 100).size(), kMaxTextLines);
  EXPECT_EQ(split(manyParagraphs, true, 100).size(), kMaxTextLines);
  EXPECT_EQ(split(std::u16string(2000, u'y'), true, 13).size(), kMaxTextLines);
}

class JustifyTextTest : public CellTextFixture {
protected:
  // Three different values, so that a wrong margin or a missing indent shows up as its own offset
  // in the expected positions.
  JustifyTextTest() {
    options().LeftMargin = 3;
    options().TopMargin = 4;
    options().IndentStep = 9;
  }

  struct Placed {
    double x;
    double y;
    int just;
    friend bool operator==(const Placed &, const Placed &) = default;
  };
  // Lets the test library print a failed comparison as a position and justification instead of raw
  // bytes.
  friend std::ostream &operator<<(std::ostream &out, const Placed &p) {
    return out << "(" << p.x << ", " << p.y << ") just " << p.just;
  }

  // A cell at (10, 20), 100 x 30, indent level 1.
  Placed justify(int horizontal, int vertical, int orientation) {
    CGmCell cell = textCell(u"x");
    cell.SetHorizontalAlignment(horizontal);
    cell.SetVerticalAlignment(vertical);
    cell.SetOrientation(orientation);
    cell.SetIndentLevel(1);
    TextParam params;
    // The cell's top left corner in drawing coordinates, where y grows upwards: a top of 20
    // becomes -20, and moving down the cell makes y smaller.
    DPoint3d origin{10, -20, 0};
    if (orientation == office::kXlHorizontal)
      JustifyHorizontalText(kSize, params, origin, cell);
    else
      JustifyRotatedText(kSize, params, origin, cell);
    // Checked for every case, since the line spacing must not vary with alignment or orientation.
    EXPECT_DOUBLE_EQ(params.lineSpacing, 6.0);
    return {origin.x, origin.y, params.just};
  }
  static constexpr TextSizeParam kSize{1, 7, 8};
};

// Neither left, centre nor right; the tables expect it to be placed like left and top.
constexpr int kGeneral = 1;

// With an indent of 9, left is 10 + 3 + 9 = 22 and right is 110 - 3 - 9 = 98, while the centre of
// 60 ignores both margin and indent. Top is -20 - 4 = -24, the middle -35 and bottom -50 + 4 =
// -46. The justification steps by 6 across and by 1 down.
TEST_F(JustifyTextTest, HorizontalTextByAlignmentWithIndent) {
  const struct {
    int horizontal;
    int vertical;
    Placed expected;
  } cases[] = {
      {office::kXlLeft, office::kXlTop, {22, -24, 0}},
      {office::kXlLeft, office::kXlCenter, {22, -35, 1}},
      {office::kXlLeft, office::kXlBottom, {22, -46, 2}},
      {office::kXlCenter, office::kXlTop, {60, -24, 6}},
      {office::kXlCenter, office::kXlCenter, {60, -35, 7}},
      {office::kXlCenter, office::kXlBottom, {60, -46, 8}},
      {office::kXlRight, office::kXlTop, {98, -24, 12}},
      {office::kXlRight, office::kXlCenter, {98, -35, 13}},
      {office::kXlRight, office::kXlBottom, {98, -46, 14}},
      {kGeneral, kGeneral, {22, -24, 0}},
      {office::kXlCenterAcrossSelection, -4117, {22, -24, 0}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(justify(c.horizontal, c.vertical, office::kXlHorizontal), c.expected)
        << c.horizontal << "/" << c.vertical;
}

// The cell has indent level 1 here too, yet left is 10 + 3 = 13 and right 110 - 3 = 107. The axes
// of the justification swap: vertical alignment now picks 0, 6 or 12 and horizontal alignment adds
// 0 to 2. Upward, left and top give 12 + 0; downward both orders are reversed, giving 0 + 2.
TEST_F(JustifyTextTest, RotatedTextByOrientationWithoutIndent) {
  const struct {
    int orientation;
    int horizontal;
    int vertical;
    Placed expected;
  } cases[] = {
      {office::kXlUpward, office::kXlLeft, office::kXlTop, {13, -24, 12}},
      {office::kXlUpward, office::kXlLeft, office::kXlCenter, {13, -35, 6}},
      {office::kXlUpward, office::kXlLeft, office::kXlBottom, {13, -46, 0}},
      {office::kXlUpward, office::kXlCenter, office::kXlTop, {60, -24, 13}},
      {office::kXlUpward, office::kXlCenter, office::kXlCenter, {60, -35, 7}},
      {office::kXlUpward, office::kXlCenter, office::kXlBottom, {60, -46, 1}},
      {office::kXlUpward, office::kXlRight, office::kXlTop, {107, -24, 14}},
      {office::kXlUpward, office::kXlRight, office::kXlCenter, {107, -35, 8}},
      {office::kXlUpward, office::kXlRight, office::kXlBottom, {107, -46, 2}},
      {office::kXlDownward, office::kXlLeft, office::kXlTop, {13, -24, 2}},
      {office::kXlDownward, office::kXlLeft, office::kXlCenter, {13, -35, 8}},
      {office::kXlDownward, office::kXlLeft, office::kXlBottom, {13, -46, 14}},
      {office::kXlDownward, office::kXlCenter, office::kXlTop, {60, -24, 1}},
      {office::kXlDownward, office::kXlCenter, office::kXlCenter, {60, -35, 7}},
      {office::kXlDownward, office::kXlCenter, office::kXlBottom, {60, -46, 13}},
      {office::kXlDownward, office::kXlRight, office::kXlTop, {107, -24, 0}},
      {office::kXlDownward, office::kXlRight, office::kXlCenter, {107, -35, 6}},
      {office::kXlDownward, office::kXlRight, office::kXlBottom, {107, -46, 12}},
      {office::kXlDownward, kGeneral, kGeneral, {13, -24, 2}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(justify(c.horizontal, c.vertical, c.orientation), c.expected)
        << c.orientation << ": " << c.horizontal << "/" << c.vertical;
}

} // namespace
