/*
 * Checks two steps that prepare merged cells of a table. ResolveCenterAcrossSelection turns runs
 * of cells centred across a selection into merge areas with a shared width. NormaliseMergedCells
 * then applies to areas, removing borders that lie inside them and the texts of cells other than
 * the first. The tests build rows from letter strings or single cells and compare area, width,
 * alignment, text and borders afterwards.
 */
#include "src/model/table.h"

#include <gtest/gtest.h>

#include <string>

#include "src/model/cell_reference.h"

namespace {

// A single cell at a worksheet row and column, 10 points wide.
CGmCell singleCell(int row, int column, double width = 10) {
  CGmCell cell;
  // A merge area equal to the cell's own address marks a cell that is not merged, so both are set
  // alike.
  cell.SetAddress(CellAddress(row, column));
  cell.SetMergeArea(CellAddress(row, column));
  cell.SetWidth(width);
  cell.SetMergeWidth(width);
  cell.SetText(u"t");
  cell.SetAuxText1("aux1");
  cell.SetAuxText2("aux2");
  return cell;
}

// One row at worksheet row 1 from column `firstColumn`, one cell per letter: A centred across
// the selection with a text, B centred across without text, C left aligned with a text.
CGridmarqRow rowOfLetters(const std::string &letters, int firstColumn = 1) {
  CGridmarqRow row;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // Widths grow by one per cell, so a sum tells which cells were joined: the first two give 10 +
    // 11 = 21, the next two 12 + 13 = 25.
    CGmCell cell = singleCell(1, firstColumn + static_cast<int>(i), 10.0 + static_cast<double>(i));
    if (letters[i] != 'C') {
      cell.SetHorizontalAlignment(office::kXlCenterAcrossSelection);
    }
    if (letters[i] == 'B') {
      // An empty text is read back as null by GetText, as the lone B in "CB" shows.
      cell.SetText(u"");
    }
    row.cells.push_back(cell);
  }
  return row;
}

struct LettersCase {
  const char *letters;
  // Merge area of each cell after the run is resolved; empty: the cell's own address.
  std::vector<std::string> areas;
  std::vector<double> mergeWidths;
  std::vector<int> alignments;
  std::vector<bool> texts;
};

// A run is an A followed by at least one B, and it ends at the next A, a C or the end of the row.
// All its cells get the same area and the summed width, so "ABB" gives 10 + 11 + 12 = 33 three
// times. The first cell changes to -4108, Excel's plain centring, while the joined ones keep 7. A
// lone A is centred too but keeps its area, and a B with no A before it stays as it was.
TEST(CenterAcrossSelectionTest, LetterStrings) {
  const LettersCase cases[] = {
      {"AB", {"$A$1:$B$1", "$A$1:$B$1"}, {21, 21}, {-4108, 7}, {true, false}},
      {"ABB",
       {"$A$1:$C$1", "$A$1:$C$1", "$A$1:$C$1"},
       {33, 33, 33},
       {-4108, 7, 7},
       {true, false, false}},
      {"ABAB",
       {"$A$1:$B$1", "$A$1:$B$1", "$C$1:$D$1", "$C$1:$D$1"},
       {21, 21, 25, 25},
       {-4108, 7, -4108, 7},
       {true, false, true, false}},
      {"ABBC",
       {"$A$1:$C$1", "$A$1:$C$1", "$A$1:$C$1", ""},
       {33, 33, 33, 13},
       {-4108, 7, 7, -4131},
       {true, false, false, true}},
      {"AC", {"", ""}, {10, 11}, {-4108, -4131}, {true, true}},
      {"CB", {"", ""}, {10, 11}, {-4131, 7}, {true, false}},
      {"BA", {"", ""}, {10, 11}, {7, -4108}, {false, true}},
  };
  for (const LettersCase &c : cases) {
    CGridmarq table;
    table.rows.push_back(rowOfLetters(c.letters));
    table.ResolveCenterAcrossSelection();
    const std::vector<CGmCell> &cells = table.rows[0].cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const std::string area = c.areas[i].empty() ? cells[i].GetAddress() : c.areas[i];
      EXPECT_EQ(cells[i].GetMergeArea(), area) << c.letters << " cell " << i;
      EXPECT_EQ(cells[i].GetMergeWidth(), c.mergeWidths[i]) << c.letters << " cell " << i;
      EXPECT_EQ(cells[i].GetHorizontalAlignment(), c.alignments[i]) << c.letters << " cell " << i;
      EXPECT_EQ(cells[i].GetText() != nullptr, c.texts[i]) << c.letters << " cell " << i;
    }
  }
}

// Joining clears the auxiliary texts of the second cell as well, while the first cell keeps its
// own.
TEST(CenterAcrossSelectionTest, JoinedCellsLoseTheirTexts) {
  CGridmarq table;
  table.rows.push_back(rowOfLetters("AB"));
  table.rows[0].cells[1].SetText(u"");
  table.ResolveCenterAcrossSelection();
  const CGmCell &joined = table.rows[0].cells[1];
  EXPECT_EQ(joined.GetAuxText1(), "");
  EXPECT_EQ(joined.GetAuxText2(), "");
  EXPECT_EQ(table.rows[0].cells[0].GetAuxText1(), "aux1");
}

TEST(CenterAcrossSelectionTest, BAfterAMergedCellStaysAlone) {
  CGridmarq table;
  CGridmarqRow row = rowOfLetters("CB");
  // The first cell has a text and the right alignment and would start a run, but it already
  // belongs to an area of two rows. It therefore keeps its alignment, and the B beside it is not
  // joined.
  row.cells[0].SetMergeArea("$A$1:$A$2");
  row.cells[0].SetHorizontalAlignment(office::kXlCenterAcrossSelection);
  table.rows.push_back(row);
  table.ResolveCenterAcrossSelection();
  EXPECT_EQ(table.rows[0].cells[1].GetMergeArea(), "$B$1");
  EXPECT_EQ(table.rows[0].cells[0].GetHorizontalAlignment(), office::kXlCenterAcrossSelection);
}

TEST(CenterAcrossSelectionTest, MergeAreaInOtherCaseCountsAsSingle) {
  CGridmarq table;
  CGridmarqRow row = rowOfLetters("AB");
  // The comparison of area and address ignores case. Otherwise this cell would count as merged and
  // the B would stay alone.
  row.cells[0].SetMergeArea("$a$1");
  table.rows.push_back(row);
  table.ResolveCenterAcrossSelection();
  EXPECT_EQ(table.rows[0].cells[0].GetMergeArea(), "$A$1:$B$1");
}

TEST(CenterAcrossSelectionTest, RunsOfLaterColumnsAndRows) {
  CGridmarq table;
  table.rows.push_back(rowOfLetters("CABB", 3));
  CGridmarqRow second = rowOfLetters("ABBC", 3);
  for (CGmCell &cell : second.cells) {
    // Moves the cell to row 2 and keeps its column letter: "$C$1" becomes "$C$2". Taking one
    // character is enough because the columns run from C to F.
    const std::string address = "$" + cell.GetAddress().substr(1, 1) + "$2";
    cell.SetAddress(address);
    cell.SetMergeArea(address);
  }
  table.rows.push_back(second);
  table.ResolveCenterAcrossSelection();
  EXPECT_EQ(table.rows[0].cells[0].GetMergeArea(), "$C$1");
  // The run starts at index 1 of a row that begins at column C, so its area starts at D: areas
  // come from the cells' addresses, not from their index in the row.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(table.rows[0].cells[i].GetMergeArea(), "$D$1:$F$1") << i;
  }
  for (int i = 0; i <= 2; ++i) {
    EXPECT_EQ(table.rows[1].cells[i].GetMergeArea(), "$C$2:$E$2") << i;
  }
  EXPECT_EQ(table.rows[1].cells[3].GetMergeArea(), "$F$2");
}

TEST(CenterAcrossSelectionTest, RangeStartingInsideAMergedAreaKeepsOneAreaPerRun) {
  // The table stands from column C, its first cell in an area that starts left of it: the run's
  // column less the area's first column points past the row (from A) or one cell past the run's
  // start, still inside the row (from B).
  for (const char *firstArea : {"$A$1:$C$1", "$B$1:$C$1"}) {
    CGridmarq table;
    CGridmarqRow first = rowOfLetters("C", 3);
    first.cells[0].SetMergeArea(firstArea);
    table.rows.push_back(first);
    // The four C cells take columns C to F, so the run starts at G with index 4 and its widths are
    // 14, 15 and 16.
    table.rows.push_back(rowOfLetters("CCCCABB", 3));
    table.ResolveCenterAcrossSelection();
    const std::vector<CGmCell> &cells = table.rows[1].cells;
    for (int i = 4; i <= 6; ++i) {
      EXPECT_EQ(cells[i].GetMergeArea(), "$G$1:$I$1") << firstArea << " cell " << i;
      EXPECT_EQ(cells[i].GetMergeWidth(), 14 + 15 + 16) << firstArea << " cell " << i;
    }
    // Cells before the run must not be drawn into an area, whichever column the first cell's area
    // starts in.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(cells[i].GetMergeArea(), cells[i].GetAddress()) << firstArea << " cell " << i;
    }
  }
}

// Both steps must cope with a table that has no first row to look at.
TEST(CenterAcrossSelectionTest, TableWithoutRowsIsLeft) {
  CGridmarq table;
  table.ResolveCenterAcrossSelection();
  table.NormaliseMergedCells();
  EXPECT_EQ(table.GetRowCount(), 0);
}

void setAllBorders(CGmCell &cell) {
  for (int edge = 5; edge <= 10; ++edge) {
    cell.GetBorders()->GetBorder(edge)->styleWord = "CONTINUOUS";
  }
}

// Which of top, bottom, left, right, diagonal down and diagonal up are still there.
std::string bordersLeft(const CGmCell &cell) {
  std::string left;
  // The order of these pairs fixes the order of letters in the expected strings, so "TBLDU" means
  // that the right border alone is gone.
  for (const auto &[edge, letter] :
       {std::pair{8, 'T'}, {9, 'B'}, {7, 'L'}, {10, 'R'}, {5, 'D'}, {6, 'U'}}) {
    if (cell.GetBorderKind(edge) != 0) {
      left.push_back(letter);
    }
  }
  return left;
}

struct MergedCase {
  const char *area;
  const char *address;
  const char *bordersKept;
  bool textKept;
};

// A cell keeps a border where it touches the matching edge of its area, and the diagonals stay
// with the first cell. In $a$1:$c$3 the columns are 33 to 35, so $A$1 at column 1 shares just the
// top row and keeps "T". When area or address cannot be read, or the area is a single cell, the
// borders stay. The text is judged apart from that: it goes when the address is not the area's
// start, even for "$A1", and stays when the area is empty.
TEST(NormaliseMergedCellTest, BordersInsideTheAreaGo) {
  // Lower-case column letters count past Z, so $a$1:$c$3 lies right of column A.
  const MergedCase cases[] = {
      {"$A$1:$C$1", "$A$1", "TBLDU", true},  {"$A$1:$C$1", "$B$1", "TB", false},
      {"$A$1:$C$1", "$C$1", "TBR", false},   {"$A$1:$A$3", "$A$1", "TLRDU", true},
      {"$A$1:$A$3", "$A$2", "LR", false},    {"$A$1:$A$3", "$A$3", "BLR", false},
      {"$A$1:$C$3", "$A$1", "TLDU", true},   {"$A$1:$C$3", "$B$1", "T", false},
      {"$A$1:$C$3", "$C$1", "TR", false},    {"$A$1:$C$3", "$A$2", "L", false},
      {"$A$1:$C$3", "$B$2", "", false},      {"$A$1:$C$3", "$C$2", "R", false},
      {"$A$1:$C$3", "$A$3", "BL", false},    {"$A$1:$C$3", "$B$3", "B", false},
      {"$A$1:$C$3", "$C$3", "BR", false},    {"$a$1:$c$3", "$A$1", "T", true},
      {"$A$1:$A$1", "$A$1", "TBLDU", true},  {"$A$1", "$A$1", "TBLRDU", true},
      {"$A$1", "$B$1", "TBLRDU", false},     {"$AAA$1:$B$1", "$B$1", "TBLRDU", false},
      {"$A$1:$B$1", "$A1", "TBLRDU", false}, {"", "$A$1", "TBLRDU", true},
  };
  for (const MergedCase &c : cases) {
    CGmCell cell;
    cell.SetAddress(c.address);
    cell.SetMergeArea(c.area);
    cell.SetText(u"x");
    setAllBorders(cell);
    cell.NormaliseMergedCell();
    EXPECT_EQ(bordersLeft(cell), c.bordersKept) << c.area << " " << c.address;
    EXPECT_EQ(cell.GetText() != nullptr, c.textKept) << c.area << " " << c.address;
  }
}

// Unlike joining a run, this step clears the main text alone.
TEST(NormaliseMergedCellTest, AuxTextsStay) {
  CGmCell cell = singleCell(1, 2);
  cell.SetMergeArea("$A$1:$B$1");
  cell.NormaliseMergedCell();
  EXPECT_EQ(cell.GetText(), nullptr);
  EXPECT_EQ(cell.GetAuxText1(), "aux1");
  EXPECT_EQ(cell.GetAuxText2(), "aux2");
}

// Together the four cells keep the outline of the area and nothing between them, apart from the
// diagonals of the first cell, which is also the one that keeps its text.
TEST(NormaliseMergedCellsTest, TwoByTwoAreaIsOneBox) {
  CGridmarq table;
  for (int row = 1; row <= 2; ++row) {
    CGridmarqRow cells;
    for (int column = 1; column <= 2; ++column) {
      CGmCell cell = singleCell(row, column);
      cell.SetMergeArea("$A$1:$B$2");
      setAllBorders(cell);
      cells.cells.push_back(cell);
    }
    table.rows.push_back(cells);
  }
  table.NormaliseMergedCells();
  EXPECT_EQ(bordersLeft(table.rows[0].cells[0]), "TLDU");
  EXPECT_EQ(bordersLeft(table.rows[0].cells[1]), "TR");
  EXPECT_EQ(bordersLeft(table.rows[1].cells[0]), "BL");
  EXPECT_EQ(bordersLeft(table.rows[1].cells[1]), "BR");
  EXPECT_NE(table.rows[0].cells[0].GetText(), nullptr);
  EXPECT_EQ(table.rows[0].cells[1].GetText(), nullptr);
  EXPECT_EQ(table.rows[1].cells[0].GetText(), nullptr);
  EXPECT_EQ(table.rows[1].cells[1].GetText(), nullptr);
}

} // namespace
