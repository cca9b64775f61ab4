/*
 * Checks how a table's cell borders become drawn lines, from single edges to long random lists.
 * BuildBorderLines reads the cells and appends to the output, while ProcessBorderLines, also
 * tested on its own, joins touching lines of the same look. Most tests fill a grid, set borders by
 * edge number and compare the resulting segments exactly and in order. Cell tops grow downwards
 * but line coordinates grow upwards, so the expected y values are zero or negative apart from the
 * offsets of double lines. Current options are in force for the length of a test, and the progress
 * tests read the log after clearing it.
 */
#include "src/model/border_line_builder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/ustation/output.h"
#include "platform/win/observable_log.h"
#include "src/model/table.h"
#include "tests/model/current_options.h"
#include "tests/support/scoped_platform_root.h"

namespace {

using modeltest::ScopedCurrentOptions;

// Red sits in the low byte and blue in the third, as in a Windows COLORREF.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;

// Edges are numbered as in Excel: 7 left, 8 top, 9 bottom, 10 right. An edge that is never set
// keeps an empty style word and draws nothing.
void setBorder(CGmCell &cell, int edge, const char *word = "CONTINUOUS", std::uint32_t colour = 0) {
  CGmBorder &border = *cell.GetBorders()->GetBorder(edge);
  border.styleWord = word;
  border.colour = colour;
}

// A table of rows × columns cells, 20 points wide and 10 high, from (0, 0).
void fillGrid(CGridmarq &table, int rows, int columns) {
  // The cell of row 1 and column 2 gets left 40 and top 10, so its upper left corner appears in
  // the lines as (40, -10).
  for (int r = 0; r < rows; ++r) {
    CGridmarqRow row;
    for (int k = 0; k < columns; ++k) {
      CGmCell cell;
      cell.SetLeft(20.0 * k);
      cell.SetTop(10.0 * r);
      cell.SetWidth(20);
      cell.SetHeight(10);
      row.cells.push_back(cell);
    }
    table.rows.push_back(row);
  }
}

struct Segment {
  double x0, y0, x1, y1;
  // Compares doubles exactly, which works because the expected coordinates are whole or half
  // numbers that a double holds without rounding.
  friend bool operator==(const Segment &, const Segment &) = default;
};

// Lets a failed comparison print coordinates instead of raw bytes.
std::ostream &operator<<(std::ostream &out, const Segment &s) {
  return out << "(" << s.x0 << "," << s.y0 << ")-(" << s.x1 << "," << s.y1 << ")";
}

// Keeps the order of the lines, so a comparison also fixes the order in which they are drawn.
std::vector<Segment> segmentsOf(const std::vector<CGmLine> &lines) {
  std::vector<Segment> segments;
  for (const CGmLine &line : lines) {
    segments.push_back({line.start.x, line.start.y, line.end.x, line.end.y});
  }
  return segments;
}

class BorderLinesTest : public ::testing::Test {
protected:
  std::vector<CGmLine> build(const CGridmarq &table) {
    std::vector<CGmLine> lines;
    // Expects 1, so it suits tables that have cells; the empty ones call BuildBorderLines
    // themselves. The null pointer means no progress bar.
    EXPECT_EQ(table.BuildBorderLines(lines, nullptr), 1);
    return lines;
  }

  // Gives each test its own options, which it may change, as the double border test does with the
  // gap.
  ScopedCurrentOptions current;
};

TEST_F(BorderLinesTest, SingleCellWithFourBordersGivesFourLines) {
  CGridmarq table;
  fillGrid(table, 1, 1);
  for (int edge : {7, 8, 9, 10}) {
    setBorder(table.rows[0].cells[0], edge);
  }
  const std::vector<CGmLine> lines = build(table);
  // Horizontal lines come first, from the lowest to the highest, then the vertical ones from left
  // to right.
  const std::vector<Segment> expected = {
      {0, -10, 20, -10}, {0, 0, 20, 0}, {0, 0, 0, -10}, {20, 0, 20, -10}};
  EXPECT_EQ(segmentsOf(lines), expected);
  EXPECT_EQ(lines[0].row, 1);
  EXPECT_EQ(lines[0].column, 0);
  EXPECT_EQ(lines[3].row, 0);
  EXPECT_EQ(lines[3].column, 1);
  EXPECT_EQ(lines[1].styleWord, "CONTINUOUS");
}

TEST_F(BorderLinesTest, TouchingTopsOfTheSameLookJoin) {
  CGridmarq table;
  fillGrid(table, 1, 3);
  for (CGmCell &cell : table.rows[0].cells) {
    setBorder(cell, 8, "DOT", kRed);
  }
  EXPECT_EQ(segmentsOf(build(table)), (std::vector<Segment>{{0, 0, 60, 0}}));

  // A different colour in the middle breaks the run on both sides. The pieces come out from right
  // to left, because the list is worked from its end.
  table.rows[0].cells[1].GetBorders()->top.colour = kBlue;
  EXPECT_EQ(segmentsOf(build(table)),
            (std::vector<Segment>{{40, 0, 60, 0}, {20, 0, 40, 0}, {0, 0, 20, 0}}));

  table.rows[0].cells[1].GetBorders()->top.colour = kRed;
  // Style words are compared without regard to case, and a different msLineStyle alone doesn't
  // keep the lines apart.
  table.rows[0].cells[1].GetBorders()->top.styleWord = "dot";
  table.rows[0].cells[1].GetBorders()->top.msLineStyle = 4;
  EXPECT_EQ(build(table).size(), 1u);
}

TEST_F(BorderLinesTest, VerticalSegmentsJoinDownwards) {
  CGridmarq table;
  fillGrid(table, 3, 1);
  for (CGridmarqRow &row : table.rows) {
    setBorder(row.cells[0], 7);
  }
  EXPECT_EQ(segmentsOf(build(table)), (std::vector<Segment>{{0, 0, 0, -30}}));
}

TEST_F(BorderLinesTest, RightHandCellsLeftBorderWinsOnASharedEdge) {
  CGridmarq table;
  fillGrid(table, 1, 2);
  setBorder(table.rows[0].cells[0], 10, "CONTINUOUS", kRed);
  setBorder(table.rows[0].cells[1], 7, "CONTINUOUS", kBlue);
  std::vector<CGmLine> lines = build(table);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].colour, kBlue);
  EXPECT_EQ(segmentsOf(lines), (std::vector<Segment>{{20, 0, 20, -10}}));

  // An empty style word means no border, so the right border of the left cell shows through on the
  // shared edge.
  table.rows[0].cells[1].GetBorders()->left.styleWord.clear();
  lines = build(table);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].colour, kRed);
}

TEST_F(BorderLinesTest, LowerCellsTopBorderWinsOnASharedEdge) {
  CGridmarq table;
  fillGrid(table, 2, 1);
  // Both borders lie on y = -10; one line comes out, with the look of the lower cell.
  setBorder(table.rows[0].cells[0], 9, "CONTINUOUS", kRed);
  setBorder(table.rows[1].cells[0], 8, "DASHED", kBlue);
  std::vector<CGmLine> lines = build(table);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].colour, kBlue);
  EXPECT_EQ(lines[0].styleWord, "DASHED");
}

TEST_F(BorderLinesTest, DoubleLeftBorderIsTwoLinesAGapApart) {
  CGridmarq table;
  fillGrid(table, 1, 1);
  CGmCell &cell = table.rows[0].cells[0];
  cell.SetLeft(100);
  cell.SetTop(50);
  setBorder(cell, 7, "Double", kRed);
  cell.GetBorders()->left.msWeight = 3;
  cell.GetBorders()->left.msLineStyle = 2;
  std::vector<CGmLine> lines = build(table);
  // The gap of 1 is split evenly around the edge at x = 100, giving 99.5 and 100.5.
  EXPECT_EQ(segmentsOf(lines),
            (std::vector<Segment>{{99.5, -50, 99.5, -60}, {100.5, -50, 100.5, -60}}));
  // The two parts are plain lines: the style word, line style and weight of the double border are
  // dropped and only its colour is kept.
  for (const CGmLine &line : lines) {
    EXPECT_EQ(line.styleWord, "");
    EXPECT_EQ(line.msLineStyle, 0);
    EXPECT_EQ(line.msWeight, 0);
    EXPECT_EQ(line.colour, kRed);
  }
  EXPECT_DOUBLE_EQ(lines[1].start.x - lines[0].start.x, 1.0);

  // The gap is read anew at each build: with 4, the lines move 2 to each side of 100.
  current.options.DoubleLineGap = 4;
  lines = build(table);
  EXPECT_EQ(segmentsOf(lines), (std::vector<Segment>{{98, -50, 98, -60}, {102, -50, 102, -60}}));
}

TEST_F(BorderLinesTest, DoubleCornerMeetsItsOwnDoubleTop) {
  CGridmarq table;
  fillGrid(table, 1, 1);
  setBorder(table.rows[0].cells[0], 7, "Double");
  setBorder(table.rows[0].cells[0], 8, "Double");
  const std::vector<CGmLine> lines = build(table);
  // The top's lower and upper lines, then the left's outer and inner lines; the outer lines
  // meet at (-0.5, 0.5), the inner ones at (0.5, -0.5).
  EXPECT_EQ(segmentsOf(lines), (std::vector<Segment>{{0.5, -0.5, 20, -0.5},
                                                     {-0.5, 0.5, 20, 0.5},
                                                     {-0.5, 0.5, -0.5, -10},
                                                     {0.5, -0.5, 0.5, -10}}));
}

struct CornerCase {
  const char *name;
  bool ownTopDouble;
  bool leftTopDouble;
  bool upperLeftDouble;
  // Offset from the corner at y = -10, upwards positive. With 0.5 the line runs up to the far line
  // of a double at -9.5; with -0.5 it stops at the near one, at -10.5.
  double startY;
};

TEST_F(BorderLinesTest, SingleLeftBorderAtADoubleCorner) {
  const CornerCase cases[] = {
      {"no double", false, false, false, 0},
      {"own top double", true, false, false, 0.5},
      {"left neighbour's top double", false, true, false, 0.5},
      {"upper neighbour's left double", false, false, true, 0},
      {"two doubles", true, true, false, -0.5},
      {"three doubles", true, true, true, -0.5},
  };
  for (const CornerCase &c : cases) {
    CGridmarq table;
    // The corner under test is (20, -10), the only point where four cells meet, so neighbours on
    // each side can bring a double border to it.
    fillGrid(table, 2, 2);
    CGmCell &cell = table.rows[1].cells[1];
    setBorder(cell, 7);
    if (c.ownTopDouble) {
      setBorder(cell, 8, "Double");
    }
    if (c.leftTopDouble) {
      setBorder(table.rows[1].cells[0], 8, "Double");
    }
    if (c.upperLeftDouble) {
      setBorder(table.rows[0].cells[1], 7, "Double");
    }
    const std::vector<CGmLine> lines = build(table);
    const CGmLine *left = nullptr;
    for (const CGmLine &line : lines) {
      // The exact x leaves out the halves of a double border at 19.5 and 20.5, and the row leaves
      // out the line above the corner.
      if (line.row == 1 && line.column == 1 && line.IsVertical() && line.start.x == 20) {
        left = &line;
      }
    }
    // Has to be an ASSERT: the next lines read through the pointer.
    ASSERT_NE(left, nullptr) << c.name;
    EXPECT_DOUBLE_EQ(left->start.y, -10 + c.startY) << c.name;
    EXPECT_DOUBLE_EQ(left->end.y, -20) << c.name;
  }
}

TEST_F(BorderLinesTest, TableWithoutCellsGivesNothing) {
  CGridmarq table;
  std::vector<CGmLine> lines;
  EXPECT_EQ(table.BuildBorderLines(lines, nullptr), 0);
  // A table with a row but no cells is refused in the same way as one without rows.
  table.rows.resize(1);
  EXPECT_EQ(table.BuildBorderLines(lines, nullptr), 0);
  EXPECT_TRUE(lines.empty());
}

TEST_F(BorderLinesTest, LinesAreAppendedAndTheTableIsLeftAsItWas) {
  CGridmarq table;
  fillGrid(table, 2, 2);
  for (CGridmarqRow &row : table.rows) {
    for (CGmCell &cell : row.cells) {
      for (int edge : {7, 8, 9, 10}) {
        setBorder(cell, edge);
      }
    }
  }
  // Starts with one line already in the list, which has to stay in front of the new ones.
  std::vector<CGmLine> lines(1);
  EXPECT_EQ(table.BuildBorderLines(lines, nullptr), 1);
  const std::vector<CGmLine> again = build(table);
  EXPECT_EQ(lines.size(), again.size() + 1);
  EXPECT_EQ(segmentsOf({lines.begin() + 1, lines.end()}), segmentsOf(again));
  // A grid of two by two has three horizontal and three vertical grid lines, each joined over two
  // cells into one.
  EXPECT_EQ(again.size(), 6u);
  EXPECT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.rows[0].cells.size(), 2u);
}

// A cell's bottom is drawn as the top of the cell below it, so the cells with none below draw no
// bottom, and an empty last row ends the table without one.
TEST_F(BorderLinesTest, ShortAndEmptyRowsStayInsideTheirRows) {
  CGridmarq table;
  fillGrid(table, 3, 3);
  // Leaves three cells in the first row, one in the second and none in the third.
  table.rows[1].cells.resize(1);
  table.rows[2].cells.clear();
  for (CGridmarqRow &row : table.rows) {
    for (CGmCell &cell : row.cells) {
      for (int edge : {7, 8, 9, 10}) {
        setBorder(cell, edge);
      }
    }
  }
  // The line at y = -10 is the top of the lone cell in row 1, so it ends at x = 20. The verticals
  // at 0 and 20 run down through both rows, those at 40 and 60 through the first only.
  const std::vector<Segment> expected = {{0, -10, 20, -10}, {0, 0, 60, 0},    {0, 0, 0, -20},
                                         {20, 0, 20, -20},  {40, 0, 40, -10}, {60, 0, 60, -10}};
  EXPECT_EQ(segmentsOf(build(table)), expected);
}

TEST(BorderLinesProgressTest, BarCountsTheParsedCells) {
  testsupport::ScopedPlatformRoot root;
  ScopedCurrentOptions current;
  CGridmarq table;
  fillGrid(table, 2, 3);
  setBorder(table.rows[0].cells[0], 8);
  ustation::CompletionBar bar("Borders");
  // Drops what was logged so far, so that the comparison sees just the messages of this build.
  win::ObservableLog::instance().clear();
  std::vector<CGmLine> lines;
  ASSERT_EQ(table.BuildBorderLines(lines, &bar), 1);
  const std::vector<std::string> shown = win::ObservableLog::instance().textsOf("completionBar");
  std::vector<std::string> expected;
  // Twelve steps for this grid, each shown as 100 * k / 12 cut to a whole number: 8.33 gives 8 and
  // 16.67 gives 16.
  for (int percent : {8, 16, 25, 33, 41, 50, 58, 66, 75, 83, 91, 100}) {
    expected.push_back(std::to_string(percent) + "%: Parsing the borders:");
  }
  expected.push_back("0%: Processing the borders:");
  expected.push_back("100%: Processing the borders:");
  EXPECT_EQ(shown, expected);
}

TEST(BorderLinesProgressTest, BarFollowsTheLinesMoved) {
  testsupport::ScopedPlatformRoot root;
  ScopedCurrentOptions current;
  // Lines made here differ only in place, so nothing in their look prevents a join.
  auto line = [](int row, int column, double x0, double y0, double x1, double y1) {
    CGmLine made;
    made.row = row;
    made.column = column;
    made.start = {x0, y0, 0};
    made.end = {x1, y1, 0};
    return made;
  };
  // Two horizontal lines that join, one vertical line on its own.
  std::vector<CGmLine> horizontal = {line(0, 0, 0, 0, 1, 0), line(0, 1, 1, 0, 2, 0)};
  std::vector<CGmLine> vertical = {line(0, 0, 0, 0, 0, -1)};
  ustation::CompletionBar bar("Borders");
  win::ObservableLog::instance().clear();
  std::vector<CGmLine> output;
  EXPECT_EQ(ProcessBorderLines(output, horizontal, vertical, &bar), 1);
  EXPECT_EQ(segmentsOf(output), (std::vector<Segment>{{0, 0, 2, 0}, {0, 0, 0, -1}}));
  // The joined line accounts for two of the three input lines, thus 200 / 3 cut to 66; the
  // vertical one completes the count.
  EXPECT_EQ(
      win::ObservableLog::instance().textsOf("completionBar"),
      (std::vector<std::string>{"66%: Processing the borders:", "100%: Processing the borders:"}));
}

TEST(BorderLineTest, DirectionAndMerge) {
  CGmLine line;
  line.start = {0, 0, 0};
  line.end = {1, 0, 0};
  EXPECT_TRUE(line.IsHorizontal());
  EXPECT_FALSE(line.IsVertical());

  CGmLine before = line;
  before.start = {-2, 0, 0};
  before.end = {0, 0, 0};
  CGmLine after = line;
  // Ends that differ by rounding noise such as 1e-15 still touch, while the gap of 0.001 tested
  // below is too wide.
  after.start = {1, 1e-15, 0};
  after.end = {3, 0, 0};
  // A merge works at either end: this one moves the start back to -2 and the next moves the end on
  // to 3. The line passed in isn't changed.
  EXPECT_TRUE(line.Merge(before));
  EXPECT_EQ(line.start.x, -2);
  EXPECT_TRUE(line.Merge(after));
  EXPECT_EQ(line.end.x, 3);
  EXPECT_EQ(before.start.x, -2);

  CGmLine apart = after;
  apart.start = {3.001, 0, 0};
  apart.end = {4, 0, 0};
  EXPECT_FALSE(line.Merge(apart));

  // Touches the line's end at (3, 0), so the direction alone is what prevents the merge.
  CGmLine upright;
  upright.start = {3, 0, 0};
  upright.end = {3, -1, 0};
  EXPECT_FALSE(line.Merge(upright));

  CGmLine heavier = apart;
  // Moved to touch the line's end, so that the weight is the only thing left to refuse it.
  heavier.start = {3, 0, 0};
  heavier.msWeight = 2;
  EXPECT_FALSE(line.Merge(heavier));

  // Slanted lines never merge, even when they touch and share a slope.
  CGmLine slanted;
  slanted.start = {0, 0, 0};
  slanted.end = {1, 1, 0};
  CGmLine touching = slanted;
  touching.start = {1, 1, 0};
  touching.end = {2, 2, 0};
  EXPECT_FALSE(slanted.Merge(touching));
}

// The joining rules run literally, with removals from the lists, for comparison.
void processLiterally(std::vector<CGmLine> &output, std::vector<CGmLine> horizontal,
                      std::vector<CGmLine> vertical) {
  // Works the list from its end and moves finished lines to output. Lines that are too short to
  // have a direction, or that have a negative row or column, stay in the list and are never drawn.
  auto work = [&](std::vector<CGmLine> &list, bool stopAtOtherRow) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
      if (i >= static_cast<int>(list.size())) {
        continue;
      }
      CGmLine &line = list[i];
      const bool h = line.IsHorizontal();
      const bool v = line.IsVertical();
      // A line that counts as both horizontal and vertical is a mere point.
      if (h && v) {
        continue;
      }
      if (!h && !v) {
        output.push_back(line);
        list.erase(list.begin() + i);
        continue;
      }
      if (line.row < 0 || line.column < 0) {
        continue;
      }
      for (int j = i - 1; j >= 0; --j) {
        // Stops at the first line of another row, so a horizontal line can't join one of its own
        // row listed beyond that break.
        if (stopAtOtherRow && list[j].row != list[i].row) {
          break;
        }
        // The search goes on downwards with the line already grown. Lines passed over earlier
        // aren't tried again, even if the grown line would now touch them, so the order of the
        // list affects the result.
        if (list[i].Merge(list[j])) {
          list.erase(list.begin() + j);
          // The removed entry stood before the current line, which has therefore moved down by one
          // place.
          --i;
        }
      }
      output.push_back(list[i]);
      list.erase(list.begin() + i);
    }
  };
  work(horizontal, true);
  while (!vertical.empty()) {
    // Columns are taken in the order in which they first appear. At least the front line leaves
    // the list in each pass, so the loop ends.
    const int column = vertical.front().column;
    std::vector<CGmLine> group;
    // Collecting from the back reverses the group, and work() starts from the back again, so
    // vertical lines are handled in their original order.
    for (int i = static_cast<int>(vertical.size()) - 1; i >= 0; --i) {
      if (vertical[i].column == column) {
        group.push_back(vertical[i]);
        vertical.erase(vertical.begin() + i);
      }
    }
    work(group, false);
  }
}

// Short lists, whose runs are searched one by one, then long ones, whose runs are filed, then
// long ones whose lines mostly touch the line listed next, as a table's edges do.
TEST(BorderLinesJoinTest, MatchesTheLiteralRulesOnRandomLines) {
  // A fixed seed and a plain remainder give the same lists with every standard library; the
  // results of the standard distributions may differ between libraries.
  std::mt19937 random(20240501);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 400; ++round) {
    // Rounds 0 to 299 have up to 39 lines a list, the later ones 100 to 399, and the last 40 are
    // chained as well.
    const bool chained = round >= 360;
    std::vector<CGmLine> lists[2];
    for (int which = 0; which < 2; ++which) {
      const int count = round < 300 ? pick(40) : 100 + pick(300);
      int row = pick(3) - 1;
      for (int n = 0; n < count; ++n) {
        CGmLine line;
        // Keeps the row for about four lines, or 64 when chained, so that horizontal lists have
        // runs within which lines can join. The row can be -1, which covers lines that are never
        // drawn.
        if (pick(chained ? 64 : 4) == 0) {
          row = pick(3) - 1;
        }
        line.row = which == 0 ? row : pick(3);
        line.column = which == 0                ? pick(3)
                      : chained && pick(8) != 0 ? 1
                                                : pick(4) - (pick(8) == 0 ? 1 : 0);
        line.colour = static_cast<std::uint32_t>(pick(2));
        // The two spellings count as the same look, whereas the colour and weight drawn beside
        // them do prevent joins.
        line.styleWord = pick(2) == 0 ? "DOT" : "dot";
        line.msWeight = pick(5) == 0 ? 1 : 0;
        // When chained, line n runs from n to n + 1 and meets the next one; one time in six it
        // starts at n + 1 and shrinks to a point.
        const double a = chained ? n + (pick(6) == 0 ? 1 : 0) : pick(6);
        const double b = chained ? n + 1 : pick(6);
        const double at = chained && pick(8) != 0 ? 0 : pick(3);
        // Mostly lines of the list's direction, some degenerate, slanted or a hair off.
        const double hair = pick(6) == 0 ? 1e-15 : 0;
        if (pick(10) == 0) {
          line.start = {a, b, 0};
          line.end = {b, a + 1, 0};
        } else if (which == 0) {
          line.start = {a + hair, at, 0};
          line.end = {b, at + hair, 0};
        } else {
          line.start = {at, a, 0};
          line.end = {at + hair, b + hair, 0};
        }
        lists[which].push_back(line);
      }
    }
    std::vector<CGmLine> expected;
    processLiterally(expected, lists[0], lists[1]);
    std::vector<CGmLine> output;
    std::vector<CGmLine> horizontal = lists[0];
    std::vector<CGmLine> vertical = lists[1];
    ProcessBorderLines(output, horizontal, vertical, nullptr);
    // Compares places and order, not the looks. ASSERT ends the test at the first round that
    // differs, since later rounds would add little.
    ASSERT_EQ(segmentsOf(output), segmentsOf(expected)) << "round " << round;
    // The vertical list is emptied completely, including the lines that were never drawn.
    EXPECT_TRUE(vertical.empty());
  }
}

} // namespace
