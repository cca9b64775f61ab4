/*
 * Checks the table model from the inside out: cells, borders, interiors, the table's counts, and
 * storing and loading through an archive. Borders are converted from Excel values with the weights
 * of the current options, so tests that convert or load a border first make options current with
 * ScopedCurrentOptions. archivedCell supplies the filled cell that the archive tests store.
 * CurrentSetup is shared by the whole process, and the tests that set it themselves must put it
 * back.
 */
#include "src/model/table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/classlib/archive.h"
#include "tests/model/current_options.h"

namespace {

using modeltest::ScopedCurrentOptions;

TEST(CellTest, NewCellHasTheInitialValues) {
  const CGmCell cell;
  EXPECT_EQ(cell.GetText(), nullptr);
  EXPECT_EQ(cell.GetAddress(), "");
  EXPECT_EQ(cell.GetMergeArea(), "");
  EXPECT_EQ(cell.GetOrientation(), -4128);
  EXPECT_EQ(cell.GetHorizontalAlignment(), -4131);
  EXPECT_EQ(cell.GetVerticalAlignment(), -4107);
  // The Excel border indexes run from 5 to 10, and the six borders start out alike.
  for (int edge = 5; edge <= 10; ++edge) {
    const CGmBorder &border = *cell.GetBorders()->GetBorder(edge);
    EXPECT_EQ(border.styleWord, "") << edge;
    EXPECT_EQ(border.colour, 0xFFFFFFu) << edge;
    EXPECT_EQ(border.excelLineStyle, 1) << edge;
    EXPECT_EQ(border.excelWeight, 2) << edge;
  }
  EXPECT_EQ(cell.GetFont()->name, "Arial");
  EXPECT_EQ(cell.GetFont()->size, 10000.0);
  EXPECT_EQ(cell.GetInterior()->colorIndex, -4142);
  EXPECT_EQ(cell.GetInterior()->spacing, 1.0);
  EXPECT_EQ(cell.GetInterior()->angle, 10.0);
  EXPECT_EQ(cell.GetInterior()->hatchKind, "");
}

TEST(CellTest, BordersAnswerByExcelIndex) {
  CGmBorders borders;
  EXPECT_EQ(borders.GetBorder(5), &borders.diagonalDown);
  EXPECT_EQ(borders.GetBorder(6), &borders.diagonalUp);
  EXPECT_EQ(borders.GetBorder(7), &borders.left);
  EXPECT_EQ(borders.GetBorder(8), &borders.top);
  EXPECT_EQ(borders.GetBorder(9), &borders.bottom);
  EXPECT_EQ(borders.GetBorder(10), &borders.right);
  // Just outside the range on either side the answer is null, so a caller with an unchecked index
  // must test for it.
  EXPECT_EQ(borders.GetBorder(4), nullptr);
  EXPECT_EQ(borders.GetBorder(11), nullptr);
}

TEST(CellTest, TextIsStoredBehindTheMarkAndTerminated) {
  CGmCell cell;
  cell.SetText(u"ab");
  const char16_t *text = cell.GetText();
  ASSERT_NE(text, nullptr);
  // A non-empty text carries U+FEFF in front, so its first character is at index 1.
  EXPECT_EQ(text[0], u'\uFEFF');
  EXPECT_EQ(text[1], u'a');
  EXPECT_EQ(text[2], u'b');
  EXPECT_EQ(text[3], u'\0');

  // An empty text is stored as no text at all: GetText returns null, not a lone mark.
  cell.SetText(u"");
  EXPECT_EQ(cell.GetText(), nullptr);
}

TEST(CellTest, CopiesOwnTheirText) {
  auto source = std::make_unique<CGmCell>();
  source->SetText(u"kept");
  source->SetAddress("$B$2");
  CGmCell assigned;
  assigned = *source;
  CGmCell constructed(*source);
  // The source is destroyed before the copies are read, so a copy that merely shared its buffer
  // would be caught.
  source.reset();
  EXPECT_EQ(std::u16string(assigned.GetText()), u"\uFEFFkept");
  EXPECT_EQ(std::u16string(constructed.GetText()), u"\uFEFFkept");
  EXPECT_EQ(assigned.GetAddress(), "$B$2");

  CGmCell &self = assigned;
  // Assigning a cell to itself must not release the text before it is copied.
  assigned = self;
  EXPECT_EQ(std::u16string(assigned.GetText()), u"\uFEFFkept");

  CGmCell empty;
  // Assigning a cell without text must drop the text held so far.
  assigned = empty;
  EXPECT_EQ(assigned.GetText(), nullptr);
}

// -4171 and -4170 are kept; the other values tried, the angle 90 among them, turn into -4128.
TEST(CellTest, OrientationKeepsOnlyUpwardAndDownward) {
  const struct {
    int given;
    int stored;
  } cases[] = {{-4171, -4171}, {-4170, -4170}, {-4128, -4128},
               {-4166, -4128}, {90, -4128},    {0, -4128}};
  for (const auto &c : cases) {
    CGmCell cell;
    cell.SetOrientation(c.given);
    EXPECT_EQ(cell.GetOrientation(), c.stored) << c.given;
  }
}

// The kind is 4 for the double word, 1 for any other word, and 0 without a word. An index that
// names no border, here 3, gives 0 too.
TEST(CellTest, BorderKindOfEachEdge) {
  CGmCell cell;
  cell.GetBorders()->left.styleWord = "CONTINUOUS";
  cell.GetBorders()->top.styleWord = "double";
  cell.GetBorders()->right.styleWord = "Double";
  EXPECT_EQ(cell.GetBorderKind(7), 1);
  EXPECT_EQ(cell.GetBorderKind(8), 4);
  EXPECT_EQ(cell.GetBorderKind(10), 4);
  EXPECT_EQ(cell.GetBorderKind(9), 0);
  EXPECT_EQ(cell.GetBorderKind(3), 0);
}

// The word must match in full, ignoring case. The byte 0x02 shares its low five bits with 'b'
// (0x62), so a comparison that folded case by masking bits would accept "Dou\x02le". The bytes
// above 0x7F check that non-ASCII text is simply another word.
TEST(CellTest, OnlyTheDoubleWordInAnyCaseIsADoubleBorder) {
  const std::pair<const char *, int> cases[] = {{"DOUBLE", 4},      {"dOuBlE", 4}, {"Doubl", 1},
                                                {"Doubles", 1},     {"D0uble", 1}, {"Dou\x02le", 1},
                                                {"Dou\xC3\x9F", 1}, {"", 0}};
  for (const auto &[word, kind] : cases) {
    CGmBorder border;
    border.styleWord = word;
    EXPECT_EQ(border.kind(), kind) << word;
  }
}

struct WeightCase {
  int excelWeight;
  int expected;
};

// Excel weights 2, -4138 and 4 pick the thin, medium and thick weight of the current options. The
// three are set to different values here so that a mix-up shows.
TEST(BorderConvertTest, WeightFollowsTheCurrentOptions) {
  ScopedCurrentOptions current;
  current.options.BorderThinWeight = 1;
  current.options.BorderMediumWeight = 3;
  current.options.BorderThickWeight = 7;
  const WeightCase cases[] = {{2, 1}, {-4138, 3}, {4, 7}, {1, 0}, {99, 0}};
  for (const WeightCase &c : cases) {
    CGmBorder border;
    // Starts at 9 to show that an unknown weight writes 0 instead of leaving the old value.
    border.msWeight = 9;
    border.excelWeight = c.excelWeight;
    border.ConvertExcelStyle();
    EXPECT_EQ(border.msWeight, c.expected) << c.excelWeight;
  }
}

// The double style sets the word and no line style, and 13 and -4142 set neither; for those rows
// the expected values are the ones a new border has.
TEST(BorderConvertTest, StyleWordAndLineStyleFromTheExcelLineStyle) {
  ScopedCurrentOptions current;
  const struct {
    int excelLineStyle;
    const char *word;
    int lineStyle;
  } cases[] = {
      {1, "CONTINUOUS", 0}, {-4118, "DOT", 1},    {-4115, "DASHED", 3}, {4, "DASHDOT", 4},
      {5, "DIVIDE", 6},     {-4119, "Double", 0}, {13, "", 0},          {-4142, "", 0},
  };
  for (const auto &c : cases) {
    CGmBorder border;
    border.excelLineStyle = c.excelLineStyle;
    border.ConvertExcelStyle();
    EXPECT_EQ(border.styleWord, c.word) << c.excelLineStyle;
    EXPECT_EQ(border.msLineStyle, c.lineStyle) << c.excelLineStyle;
  }
}

TEST(BorderConvertTest, DoubleAndUnknownStylesKeepWhatWasThere) {
  ScopedCurrentOptions current;
  CGmBorder border;
  border.styleWord = "DOT";
  border.msLineStyle = 1;
  // The double style replaces the word but keeps line style 1 from before. The unknown style 13
  // then starts from that result and leaves both alone.
  border.excelLineStyle = -4119;
  border.ConvertExcelStyle();
  EXPECT_EQ(border.styleWord, "Double");
  EXPECT_EQ(border.msLineStyle, 1);

  border.excelLineStyle = 13;
  border.ConvertExcelStyle();
  EXPECT_EQ(border.styleWord, "Double");
  EXPECT_EQ(border.msLineStyle, 1);
}

// Two borders look the same when colour, weight and word agree, with the case of the word ignored.
// The line style is not compared: 5 against the initial value still counts as the same.
TEST(BorderTest, SameLookComparesColourWeightAndWord) {
  CGmBorder a;
  a.styleWord = "dot";
  CGmBorder b;
  b.styleWord = "DOT";
  b.msLineStyle = 5;
  EXPECT_TRUE(a.IsSameLook(b));
  b.msWeight = 1;
  EXPECT_FALSE(a.IsSameLook(b));
  // The weight is made equal again so that the colour alone decides the next check.
  b.msWeight = 0;
  b.colour = 0xFF;
  EXPECT_FALSE(a.IsSameLook(b));
}

// Angles are in radians: 1.5708 is 90 degrees, 0.7854 is 45 and 5.4978 is 315. They are compared
// exactly, so the constants in SetPattern must keep these digits.
TEST(InteriorTest, PatternsGiveTheirHatches) {
  const struct {
    int pattern;
    const char *kind;
    double spacing;
    double angle;
  } cases[] = {
      {-4166, "PLAST", 4, 1.5707963267949},
      {-4162, "PLAST", 4, 0.78539816339745},
      {-4128, "PLAST", 4, 0},
      {-4121, "PLAST", 4, 5.49778714378215},
      {-4126, "DOTS", 2, 0},
      {10, "DOTS", 2, 0},
      {-4125, "DOTS", 3, 0},
      {-4124, "DOTS", 4, 0},
      {17, "DOTS", 5, 0},
      {18, "DOTS", 8, 0},
      {11, "LINE", 3, 0},
      {12, "LINE", 3, 1.5707963267949},
      {13, "LINE", 3, 5.49778714378215},
      {14, "LINE", 3, 0.78539816339745},
      {15, "NET", 4, 0},
      {16, "NET", 3, 0.78539816339745},
      {9, "NET", 3, 0.78539816339745},
  };
  for (const auto &c : cases) {
    CGmInterior interior;
    interior.SetPattern(c.pattern, 0x123456);
    EXPECT_EQ(interior.hatchKind, c.kind) << c.pattern;
    EXPECT_EQ(interior.spacing, c.spacing) << c.pattern;
    EXPECT_EQ(interior.angle, c.angle) << c.pattern;
    EXPECT_EQ(interior.patternColour, 0x123456u) << c.pattern;
  }
}

// A pattern without a hatch clears the kind and nothing else. Spacing 3, angle 0 and the green of
// pattern 11 stay, so hatchKind has to be looked at before the other fields mean anything.
TEST(InteriorTest, OtherPatternsOnlyClearTheHatchKind) {
  for (int pattern : {1, -4142, -4105, 99}) {
    CGmInterior interior;
    interior.SetPattern(11, 0x00FF00);
    interior.SetPattern(pattern, 0xFF0000);
    EXPECT_EQ(interior.hatchKind, "") << pattern;
    EXPECT_EQ(interior.spacing, 3) << pattern;
    EXPECT_EQ(interior.angle, 0) << pattern;
    EXPECT_EQ(interior.patternColour, 0x00FF00u) << pattern;
  }
  // On a new interior the initial spacing and angle survive in the same way.
  CGmInterior fresh;
  fresh.SetPattern(1, 0xFF);
  EXPECT_EQ(fresh.spacing, 1.0);
  EXPECT_EQ(fresh.angle, 10.0);
}

// A table's destructor may clear CurrentSetup only when it points to that table's own options.
TEST(TableTest, DestroyingAnotherTableKeepsTheCurrentOptions) {
  CGridmarq current;
  CurrentSetup = &current.options;
  { CGridmarq other; }
  EXPECT_EQ(CurrentSetup, &current.options);
  CurrentSetup = nullptr;
}

TEST(TableTest, CountsRowsAndColumnsOfTheFirstRow) {
  CGridmarq table;
  EXPECT_EQ(table.GetRowCount(), 0);
  // Without rows the column count is 0; the first row must not be touched then.
  EXPECT_EQ(table.GetColumnCount(), 0);
  table.rows.resize(2);
  table.rows[0].cells.resize(3);
  table.rows[1].cells.resize(1);
  EXPECT_EQ(table.GetRowCount(), 2);
  // The first row alone decides: 3, although the second row has one cell.
  EXPECT_EQ(table.GetColumnCount(), 3);
}

// Gives many fields values other than the initial ones, so that a field lost in the archive would
// show. The text is set as well, because the round trip must leave it out.
CGmCell archivedCell() {
  CGmCell cell;
  cell.SetAddress("$B$2");
  cell.SetMergeArea("$B$2:$C$2");
  cell.SetOrientation(-4171);
  cell.SetAuxText1("one");
  cell.SetAuxText2("two");
  cell.SetText(u"not archived");
  cell.SetWrapText(1);
  cell.SetHeight(15);
  cell.SetWidth(48);
  cell.SetMergeWidth(96);
  cell.SetMergeHeight(15);
  cell.SetLeft(48);
  cell.SetTop(15);
  cell.SetHorizontalAlignment(-4108);
  cell.SetIndentLevel(2);
  cell.SetVerticalAlignment(-4160);
  cell.GetBorders()->top.excelLineStyle = -4119;
  cell.GetBorders()->top.colour = 0xFF;
  cell.GetFont()->name = "Calibri";
  cell.GetFont()->bold = 1;
  cell.GetFont()->size = 7.59;
  cell.GetInterior()->fillColour = 0x00FF00;
  cell.GetInterior()->colorIndex = 4;
  return cell;
}

TEST(TableArchiveTest, TableRoundTripsItsCellsButNotTexts) {
  // Loading converts each border again, which needs current options; without them the load throws.
  ScopedCurrentOptions current;
  CGridmarq table;
  table.rows.resize(2);
  // The rows differ in length and mix filled with new cells, so a wrong count or a skipped field
  // would shift what is read after it.
  table.rows[0].cells = {archivedCell(), CGmCell()};
  table.rows[1].cells = {archivedCell()};
  table.shapeTexts = {archivedCell()};

  classlib::Archive store;
  table.Serialize(store);
  classlib::Archive load(store.bytes());
  CGridmarq loaded;
  loaded.Serialize(load);
  // Nothing left over means that reading took exactly as many bytes as storing wrote.
  EXPECT_EQ(load.remaining(), 0u);

  ASSERT_EQ(loaded.GetRowCount(), 2);
  ASSERT_EQ(loaded.GetColumnCount(), 2);
  ASSERT_EQ(loaded.shapeTexts.size(), 1u);
  const CGmCell &cell = loaded.rows[1].cells[0];
  // The source cell had a text, but texts are not archived.
  EXPECT_EQ(cell.GetText(), nullptr);
  EXPECT_EQ(cell.GetAddress(), "$B$2");
  EXPECT_EQ(cell.GetMergeArea(), "$B$2:$C$2");
  EXPECT_EQ(cell.GetOrientation(), -4171);
  EXPECT_EQ(cell.GetAuxText1(), "one");
  EXPECT_EQ(cell.GetAuxText2(), "two");
  EXPECT_EQ(cell.GetMergeWidth(), 96);
  EXPECT_EQ(cell.GetIndentLevel(), 2);
  EXPECT_EQ(cell.GetVerticalAlignment(), -4160);
  // Reading converts the border style again.
  EXPECT_EQ(cell.GetBorders()->top.styleWord, "Double");
  EXPECT_EQ(cell.GetBorders()->top.colour, 0xFFu);
  EXPECT_EQ(cell.GetFont()->name, "Calibri");
  EXPECT_EQ(cell.GetFont()->bold, 1);
  EXPECT_EQ(cell.GetFont()->size, 7.59);
  EXPECT_EQ(cell.GetInterior()->fillColour, 0x00FF00u);

  // Storing the loaded table again must give the same bytes. This also covers archived fields that
  // are not compared one by one above.
  classlib::Archive again;
  loaded.Serialize(again);
  EXPECT_EQ(again.bytes(), store.bytes());
}

// Storing a border works without current options; loading one throws.
TEST(TableArchiveTest, ABorderIsRefusedWhileNoOptionsAreCurrent) {
  classlib::Archive store;
  CGmBorder().Serialize(store);
  classlib::Archive load(store.bytes());
  CGmBorder loaded;
  EXPECT_THROW(loaded.Serialize(load), classlib::ArchiveException);
}

// With colour index -4142 or 2 the stored fill colour 0xABCDEF comes back as 0. The round trip
// above uses index 4 and keeps its colour.
TEST(TableArchiveTest, FillOfNoColourOrWhiteReadsAsZero) {
  for (int colorIndex : {-4142, 2}) {
    CGmInterior interior;
    interior.fillColour = 0xABCDEF;
    interior.colorIndex = colorIndex;
    classlib::Archive store;
    interior.Serialize(store);
    classlib::Archive load(store.bytes());
    CGmInterior loaded;
    loaded.Serialize(load);
    EXPECT_EQ(loaded.fillColour, 0u) << colorIndex;
  }
}

// Five bytes are cut from the end, so loading fails after much of the table has been read. The
// target must still have its own 3 rows, so loaded rows may replace the old ones only once reading
// has succeeded.
TEST(TableArchiveTest, TruncatedTableFailsAndKeepsTheRows) {
  ScopedCurrentOptions current;
  CGridmarq table;
  table.rows.resize(1);
  table.rows[0].cells = {archivedCell()};
  classlib::Archive store;
  table.Serialize(store);
  std::vector<std::uint8_t> bytes = store.bytes();
  bytes.resize(bytes.size() - 5);

  CGridmarq target;
  target.rows.resize(3);
  classlib::Archive load(bytes);
  EXPECT_THROW(target.Serialize(load), classlib::ArchiveException);
  EXPECT_EQ(target.GetRowCount(), 3);
}

} // namespace
