#include "src/model/border_line_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/ustation/output.h"
#include "src/model/command_state.h"
#include "src/model/line_end_index.h"
#include "src/model/options.h"
#include "src/model/table.h"

namespace {

constexpr int kDoubleKind = 4;
constexpr const char *kParsingText = "Parsing the borders:";
constexpr const char *kProcessingText = "Processing the borders:";

const CGmCell &cellWithoutBorders() {
  static const CGmCell cell;
  return cell;
}

// Double borders are drawn as two plain lines in the border's colour.
CGmLine doubleLine(const CGmBorder &border, int row, int column, DPoint3d start, DPoint3d end) {
  CGmLine line;
  line.colour = border.colour;
  line.start = start;
  line.end = end;
  line.row = row;
  line.column = column;
  return line;
}

CGmLine singleLine(const CGmBorder &border, int row, int column, DPoint3d start, DPoint3d end) {
  CGmLine line = doubleLine(border, row, column, start, end);
  line.styleWord = border.styleWord;
  line.msLineStyle = border.msLineStyle;
  line.msWeight = border.msWeight;
  return line;
}

bool isDoubleKind(int kind) { return kind == kDoubleKind; }

// The kinds of the three other edges that meet one end of an edge: the one crossing it on its
// before side, the one that continues it, the one crossing it on its after side.
struct Corner {
  int crossBefore;
  int continuation;
  int crossAfter;
};

// One edge of a cell in its own axes: it runs along from its first corner to its last, and lies
// at across. A double edge's first line lies on its before side (left of a vertical edge, above
// a horizontal one). The steps (+1 or -1) give the directions in the model.
struct Edge {
  const CGmBorder &border;
  int kind;
  double across;
  double first;
  double last;
  double alongStep;
  double beforeStep;
  Corner firstCorner;
  Corner lastCorner;
};

using PointOf = DPoint3d (*)(double along, double across);

DPoint3d verticalPoint(double along, double across) { return {across, along, 0}; }
DPoint3d horizontalPoint(double along, double across) { return {along, across, 0}; }

// One end of a single line by the kinds meeting at its corner: where two doubles meet it stops
// half a gap short, where one double crosses it runs on half a gap. inward points into the line.
double singleEnd(double at, double inward, const Corner &corner) {
  const int kindSum = corner.crossBefore + corner.continuation + corner.crossAfter;
  if (kindSum >= 2 * kDoubleKind) {
    return at + inward;
  }
  if ((kindSum == kDoubleKind || kindSum == kDoubleKind + 1) &&
      !isDoubleKind(corner.continuation)) {
    return at - inward;
  }
  return at;
}

// One end of a double's line on the before side: short of a double crossing on that side, at
// the corner where a double continues it, on to the far line of a double crossing beyond.
double beforeLineEnd(double at, double inward, const Corner &corner) {
  if (isDoubleKind(corner.crossBefore)) {
    return at + inward;
  }
  if (isDoubleKind(corner.continuation)) {
    return at;
  }
  if (isDoubleKind(corner.crossAfter)) {
    return at - inward;
  }
  return at;
}

// One end of a double's line on the after side.
double afterLineEnd(double at, double inward, const Corner &corner) {
  if (isDoubleKind(corner.crossAfter)) {
    return at + inward;
  }
  if (isDoubleKind(corner.crossBefore) && !isDoubleKind(corner.continuation)) {
    return at - inward;
  }
  return at;
}

void appendEdge(std::vector<CGmLine> &lines, const Edge &edge, int row, int column, double half,
                PointOf point) {
  const double firstInward = edge.alongStep * half;
  const double lastInward = -edge.alongStep * half;
  if (isDoubleKind(edge.kind)) {
    const double before = edge.across + edge.beforeStep * half;
    const double after = edge.across - edge.beforeStep * half;
    lines.push_back(
        doubleLine(edge.border, row, column,
                   point(beforeLineEnd(edge.first, firstInward, edge.firstCorner), before),
                   point(beforeLineEnd(edge.last, lastInward, edge.lastCorner), before)));
    lines.push_back(
        doubleLine(edge.border, row, column,
                   point(afterLineEnd(edge.first, firstInward, edge.firstCorner), after),
                   point(afterLineEnd(edge.last, lastInward, edge.lastCorner), after)));
  } else if (edge.kind != 0) {
    lines.push_back(
        singleLine(edge.border, row, column,
                   point(singleEnd(edge.first, firstInward, edge.firstCorner), edge.across),
                   point(singleEnd(edge.last, lastInward, edge.lastCorner), edge.across)));
  }
}

const CGmBorder &noBorder() {
  static const CGmBorder border;
  return border;
}

// A cell as the corners of its edges see it: its place and borders, with their kinds read once.
// The sentinels past a row's last cell and below the last row stand for no cell of their own:
// made from the cell they follow, they have no width (no height) and carry its right (bottom)
// border as their left (top) one and no other.
struct BorderedCell {
  const CGmCell *cell;
  bool pastRight; // a sentinel past the cell
  bool below;     // a sentinel below the cell
  int left;
  int top;
  int bottom;
  int right;

  bool own() const { return !pastRight && !below; }
  double x() const { return cell->GetLeft() + (pastRight ? cell->GetWidth() : 0.0); }
  double y() const { return cell->GetTop() + (below ? cell->GetHeight() : 0.0); }
  double width() const { return pastRight ? 0.0 : cell->GetWidth(); }
  double height() const { return below ? 0.0 : cell->GetHeight(); }
  const CGmBorder &leftBorder() const {
    return own()                 ? cell->GetBorders()->left
           : pastRight && !below ? cell->GetBorders()->right
                                 : noBorder();
  }
  const CGmBorder &topBorder() const {
    return own()                 ? cell->GetBorders()->top
           : below && !pastRight ? cell->GetBorders()->bottom
                                 : noBorder();
  }
  const CGmBorder &bottomBorder() const { return own() ? cell->GetBorders()->bottom : noBorder(); }
  const CGmBorder &rightBorder() const { return own() ? cell->GetBorders()->right : noBorder(); }
};

// The table is far larger than the cache and its cells are read one after another: asking for a
// later cell's edges early hides the wait for memory.
void prefetchEdges(const CGmCell &cell) {
  const CGmBorders &borders = *cell.GetBorders();
  __builtin_prefetch(&borders.top);
  __builtin_prefetch(&borders.bottom);
  __builtin_prefetch(&borders.left);
  __builtin_prefetch(&borders.right);
}

BorderedCell borderedCell(const CGmCell &cell, bool pastRight = false, bool below = false) {
  BorderedCell bordered{&cell, pastRight, below, 0, 0, 0, 0};
  bordered.left = bordered.leftBorder().kind();
  bordered.top = bordered.topBorder().kind();
  bordered.bottom = bordered.bottomBorder().kind();
  bordered.right = bordered.rightBorder().kind();
  return bordered;
}

// A cell with its four neighbours, a missing one being a cell without borders.
struct Neighbourhood {
  const BorderedCell &cell;
  const BorderedCell &left;
  const BorderedCell &right;
  const BorderedCell &upper;
  const BorderedCell &lower;
};

// On an edge two cells share, the later cell's border (right-hand, lower) wins unless it has
// none.
bool leftFromNeighbour(int column, const Neighbourhood &at) {
  return column > 0 && at.cell.left == 0 && at.left.right != 0;
}
bool topFromNeighbour(int row, const Neighbourhood &at) {
  return row > 0 && at.cell.top == 0 && at.upper.bottom != 0;
}
int leftKind(int column, const Neighbourhood &at) {
  return leftFromNeighbour(column, at) ? at.left.right : at.cell.left;
}
int topKind(int row, const Neighbourhood &at) {
  return topFromNeighbour(row, at) ? at.upper.bottom : at.cell.top;
}

// How many lines an edge of the kind becomes.
int linesOfKind(int kind) { return isDoubleKind(kind) ? 2 : kind != 0 ? 1 : 0; }

void parseLeftEdge(std::vector<CGmLine> &vertical, int row, int column, const Neighbourhood &at) {
  const double half = CurrentSetup->DoubleLineGap * 0.5;
  const double x0 = at.cell.x();
  const double y0 = -at.cell.y();
  const double y1 = y0 - at.cell.height();
  // The left edge meets the cell's own top border.
  appendEdge(
      vertical,
      {.border = leftFromNeighbour(column, at) ? at.left.rightBorder() : at.cell.leftBorder(),
       .kind = leftKind(column, at),
       .across = x0,
       .first = y0,
       .last = y1,
       .alongStep = -1.0,
       .beforeStep = -1.0,
       .firstCorner = {.crossBefore = at.left.top,
                       .continuation = at.upper.left,
                       .crossAfter = at.cell.top},
       .lastCorner = {.crossBefore = at.left.bottom,
                      .continuation = at.lower.left,
                      .crossAfter = at.cell.bottom}},
      row, column, half, verticalPoint);
}

void parseTopEdge(std::vector<CGmLine> &horizontal, int row, int column, const Neighbourhood &at) {
  const double half = CurrentSetup->DoubleLineGap * 0.5;
  const double x0 = at.cell.x();
  const double x1 = x0 + at.cell.width();
  const double y0 = -at.cell.y();
  // The top edge meets the left border that won.
  appendEdge(horizontal,
             {.border = topFromNeighbour(row, at) ? at.upper.bottomBorder() : at.cell.topBorder(),
              .kind = topKind(row, at),
              .across = y0,
              .first = x0,
              .last = x1,
              .alongStep = 1.0,
              .beforeStep = 1.0,
              .firstCorner = {.crossBefore = at.upper.left,
                              .continuation = at.left.top,
                              .crossAfter = leftKind(column, at)},
              .lastCorner = {.crossBefore = at.upper.right,
                             .continuation = at.right.top,
                             .crossAfter = at.cell.right}},
             row, column, half, horizontalPoint);
}

} // namespace

int ParseCellBorders(std::vector<CGmLine> &horizontal, std::vector<CGmLine> &vertical, int row,
                     int column, const CGmCell &cell, const CGmCell &leftNeighbour,
                     const CGmCell &rightNeighbour, const CGmCell &upperNeighbour,
                     const CGmCell &lowerNeighbour) {
  const BorderedCell own = borderedCell(cell);
  const BorderedCell left = borderedCell(leftNeighbour);
  const BorderedCell right = borderedCell(rightNeighbour);
  const BorderedCell upper = borderedCell(upperNeighbour);
  const BorderedCell lower = borderedCell(lowerNeighbour);
  const Neighbourhood at{own, left, right, upper, lower};
  parseLeftEdge(vertical, row, column, at);
  parseTopEdge(horizontal, row, column, at);
  return 1;
}

namespace {

// Works through a run of lines from the last to the first: a line whose ends coincide, or that
// names no cell, is passed over and kept; a slanted line goes to the output as it is; any other
// line absorbs every touching line below it, then goes to the output, and `moved` learns its
// index in the run after the removals. Returns the lines passed over, in run order.
template <typename Moved>
std::vector<CGmLine> absorbTouching(std::vector<CGmLine> &lines, std::vector<CGmLine> &output,
                                    Moved moved) {
  const int count = static_cast<int>(lines.size());
  std::vector<char> alive(count, 1);
  LineEndIndex index(lines);
  int living = count;
  int passedOver = 0;
  for (int i = count - 1; i >= 0; --i) {
    if (!alive[i]) {
      continue;
    }
    CGmLine &line = lines[i];
    const bool horizontal = line.IsHorizontal();
    const bool vertical = line.IsVertical();
    if (horizontal && vertical) {
      ++passedOver;
      continue;
    }
    if (!horizontal && !vertical) {
      output.push_back(std::move(line));
      alive[i] = 0;
      --living;
      continue;
    }
    if (line.row < 0 || line.column < 0) {
      ++passedOver;
      continue;
    }
    for (int absorbed = index.nextAbsorbed(i, i, alive); absorbed >= 0;
         absorbed = index.nextAbsorbed(i, absorbed, alive)) {
      line.Merge(lines[absorbed]);
      alive[absorbed] = 0;
      --living;
    }
    const int indexAfterRemovals = living - passedOver - 1;
    output.push_back(std::move(line));
    alive[i] = 0;
    --living;
    moved(indexAfterRemovals);
  }
  std::vector<CGmLine> kept;
  for (int i = 0; i < count; ++i) {
    if (alive[i]) {
      kept.push_back(std::move(lines[i]));
    }
  }
  return kept;
}

int percentOf(std::int64_t part, std::int64_t whole) {
  return static_cast<int>(part * 100 / whole);
}

// The processing's progress: lines done out of all the lines.
struct ProcessingProgress {
  ustation::CompletionBar *bar;
  std::int64_t horizontalCount;
  std::int64_t total;

  void show(std::int64_t done) const {
    if (bar != nullptr) {
      mdlDialog_updateCompletionBar(bar, kProcessingText, percentOf(done, total));
    }
  }
};

// Joins the horizontal lines of one row, which start at runStart among all of them; answers the
// lines passed over.
std::vector<CGmLine> joinRow(std::vector<CGmLine> &run, std::vector<CGmLine> &output,
                             std::int64_t runStart, const ProcessingProgress &progress) {
  return absorbTouching(run, output, [&](int indexInRun) {
    progress.show(progress.horizontalCount - (runStart + indexInRun));
  });
}

// Joins the vertical lines of one column, its last line first; stillListed counts the vertical
// lines of the columns still to come.
void joinColumn(std::vector<CGmLine> &group, std::vector<CGmLine> &output, std::int64_t stillListed,
                const ProcessingProgress &progress) {
  absorbTouching(group, output, [&](int indexInGroup) {
    progress.show(progress.total - indexInGroup - stillListed);
  });
}

} // namespace

int ProcessBorderLines(std::vector<CGmLine> &output, std::vector<CGmLine> &horizontal,
                       std::vector<CGmLine> &vertical, ustation::CompletionBar *bar) {
  const std::int64_t horizontalCount = static_cast<std::int64_t>(horizontal.size());
  const std::int64_t verticalCount = static_cast<std::int64_t>(vertical.size());
  const ProcessingProgress progress{bar, horizontalCount, horizontalCount + verticalCount};
  output.reserve(output.size() + horizontal.size() + vertical.size());

  // Horizontal lines join only within their row: runs of one row, from the last run up.
  std::vector<std::vector<CGmLine>> keptByRun;
  std::size_t runEnd = horizontal.size();
  while (runEnd > 0) {
    std::size_t runStart = runEnd - 1;
    while (runStart > 0 && horizontal[runStart - 1].row == horizontal[runEnd - 1].row) {
      --runStart;
    }
    std::vector<CGmLine> run(std::make_move_iterator(horizontal.begin() + runStart),
                             std::make_move_iterator(horizontal.begin() + runEnd));
    keptByRun.push_back(joinRow(run, output, static_cast<std::int64_t>(runStart), progress));
    runEnd = runStart;
  }
  horizontal.clear();
  for (auto run = keptByRun.rbegin(); run != keptByRun.rend(); ++run) {
    std::move(run->begin(), run->end(), std::back_inserter(horizontal));
  }

  // Vertical lines join within their column, the columns in the order they first appear.
  std::vector<int> columnOrder;
  std::unordered_map<int, std::vector<int>> indexesOfColumn;
  for (int i = 0; i < static_cast<int>(vertical.size()); ++i) {
    std::vector<int> &indexes = indexesOfColumn[vertical[i].column];
    if (indexes.empty()) {
      columnOrder.push_back(vertical[i].column);
    }
    indexes.push_back(i);
  }
  std::int64_t stillListed = verticalCount;
  for (int column : columnOrder) {
    const std::vector<int> &indexes = indexesOfColumn[column];
    std::vector<CGmLine> group;
    group.reserve(indexes.size());
    for (auto at = indexes.rbegin(); at != indexes.rend(); ++at) {
      group.push_back(std::move(vertical[*at]));
    }
    stillListed -= static_cast<std::int64_t>(indexes.size());
    joinColumn(group, output, stillListed, progress);
  }
  vertical.clear();
  return 1;
}

int CGridmarq::BuildBorderLines(std::vector<CGmLine> &lines, ustation::CompletionBar *bar) const {
  const int rowCount = GetRowCount();
  const int columnCount = GetColumnCount();
  if (rowCount < 1 || columnCount < 1) {
    return 0;
  }

  // The rows with their sentinels, as references into the table, so that the table stays as it
  // is.
  std::vector<std::vector<BorderedCell>> grid;
  grid.reserve(rows.size() + 1);
  constexpr std::size_t kCellsAhead = 2;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<CGmCell> &rowCells = rows[r].cells;
    const std::vector<CGmCell> *nextCells = r + 1 < rows.size() ? &rows[r + 1].cells : nullptr;
    std::vector<BorderedCell> &cells = grid.emplace_back();
    cells.reserve(rowCells.size() + 1);
    for (std::size_t k = 0; k < rowCells.size(); ++k) {
      const std::size_t ahead = k + kCellsAhead;
      if (ahead < rowCells.size()) {
        prefetchEdges(rowCells[ahead]);
      } else if (nextCells != nullptr && ahead - rowCells.size() < nextCells->size()) {
        prefetchEdges((*nextCells)[ahead - rowCells.size()]);
      }
      cells.push_back(borderedCell(rowCells[k]));
    }
    if (!rowCells.empty()) {
      cells.push_back(borderedCell(rowCells.back(), true));
    }
  }
  std::vector<BorderedCell> &sentinelRow = grid.emplace_back();
  for (const BorderedCell &cell : grid[grid.size() - 2]) {
    sentinelRow.push_back(borderedCell(*cell.cell, cell.pastRight, true));
  }

  const BorderedCell none = borderedCell(cellWithoutBorders());
  auto neighbourhood = [&](std::size_t r, std::size_t k) {
    const std::vector<BorderedCell> &cells = grid[r];
    return Neighbourhood{cells[k], k > 0 ? cells[k - 1] : none,
                         k + 1 < cells.size() ? cells[k + 1] : none,
                         (r > 0 && k < grid[r - 1].size()) ? grid[r - 1][k] : none,
                         (r + 1 < grid.size() && k < grid[r + 1].size()) ? grid[r + 1][k] : none};
  };

  // The kinds of the edges tell how many lines each row and each column holds; the lines
  // themselves are made a row or a column at a time, as they are joined, so that they never
  // stand all at once.
  const std::int64_t cellsToParse =
      static_cast<std::int64_t>(rowCount + 1) * static_cast<std::int64_t>(columnCount + 1);
  std::int64_t parsed = 0;
  std::vector<std::int64_t> rowLines(grid.size(), 0);
  std::vector<std::int64_t> columnLines;
  std::vector<std::size_t> firstRowOfColumn;
  for (std::size_t r = 0; r < grid.size(); ++r) {
    for (std::size_t k = 0; k < grid[r].size(); ++k) {
      const Neighbourhood at = neighbourhood(r, k);
      rowLines[r] += linesOfKind(topKind(static_cast<int>(r), at));
      if (const int vertical = linesOfKind(leftKind(static_cast<int>(k), at)); vertical > 0) {
        if (k >= columnLines.size()) {
          columnLines.resize(k + 1, 0);
          firstRowOfColumn.resize(k + 1, 0);
        }
        if (columnLines[k] == 0) {
          firstRowOfColumn[k] = r;
        }
        columnLines[k] += vertical;
      }
      ++parsed;
      if (bar != nullptr) {
        mdlDialog_updateCompletionBar(bar, kParsingText, percentOf(parsed, cellsToParse));
      }
    }
  }
  if (bar != nullptr) {
    mdlDialog_updateCompletionBar(bar, kProcessingText, 0);
  }
  std::int64_t horizontalCount = 0;
  for (const std::int64_t count : rowLines) {
    horizontalCount += count;
  }
  std::int64_t verticalCount = 0;
  for (const std::int64_t count : columnLines) {
    verticalCount += count;
  }
  const ProcessingProgress progress{bar, horizontalCount, horizontalCount + verticalCount};

  // As ProcessBorderLines joins them: the rows from the last up, then the columns in the order
  // their first lines come, each column's lines from its last.
  std::vector<CGmLine> run;
  std::int64_t runStart = horizontalCount;
  for (std::size_t r = grid.size(); r-- > 0;) {
    if (rowLines[r] == 0) {
      continue;
    }
    run.clear();
    for (std::size_t k = 0; k < grid[r].size(); ++k) {
      const std::size_t ahead = k + kCellsAhead;
      if (ahead < grid[r].size()) {
        prefetchEdges(*grid[r][ahead].cell);
      } else if (r > 0 && ahead - grid[r].size() < grid[r - 1].size()) {
        prefetchEdges(*grid[r - 1][ahead - grid[r].size()].cell);
      }
      parseTopEdge(run, static_cast<int>(r), static_cast<int>(k), neighbourhood(r, k));
    }
    runStart -= rowLines[r];
    joinRow(run, lines, runStart, progress);
  }
  std::vector<std::size_t> columnOrder;
  for (std::size_t k = 0; k < columnLines.size(); ++k) {
    if (columnLines[k] > 0) {
      columnOrder.push_back(k);
    }
  }
  std::stable_sort(columnOrder.begin(), columnOrder.end(), [&](std::size_t a, std::size_t b) {
    return firstRowOfColumn[a] < firstRowOfColumn[b];
  });
  std::int64_t stillListed = verticalCount;
  std::vector<CGmLine> group;
  // Made once for the longest column: a large buffer growing and freed step by step moves
  // malloc's mmap threshold while the other drawing threads allocate.
  if (!columnLines.empty()) {
    group.reserve(
        static_cast<std::size_t>(*std::max_element(columnLines.begin(), columnLines.end())));
  }
  constexpr std::size_t kRowsAhead = 4;
  for (const std::size_t k : columnOrder) {
    group.clear();
    for (std::size_t r = 0; r < grid.size(); ++r) {
      if (r + kRowsAhead < grid.size() && k < grid[r + kRowsAhead].size()) {
        prefetchEdges(*grid[r + kRowsAhead][k].cell);
      }
      if (k < grid[r].size()) {
        parseLeftEdge(group, static_cast<int>(r), static_cast<int>(k), neighbourhood(r, k));
      }
    }
    std::reverse(group.begin(), group.end());
    stillListed -= columnLines[k];
    joinColumn(group, lines, stillListed, progress);
  }
  return 1;
}
