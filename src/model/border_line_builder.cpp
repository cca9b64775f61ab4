#include "src/model/border_line_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/ustation/output.h"
#include "src/model/command_state.h"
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

// One end of a single line by the kinds meeting at its corner: where two doubles meet it stops
// half a gap short, where one double crosses it runs on half a gap. inward points into the line.
double singleEnd(double at, double inward, int kindSum, bool continuedByDouble) {
  if (kindSum >= 2 * kDoubleKind) {
    return at + inward;
  }
  if ((kindSum == kDoubleKind || kindSum == kDoubleKind + 1) && !continuedByDouble) {
    return at - inward;
  }
  return at;
}

} // namespace

int ParseCellBorders(std::vector<CGmLine> &horizontal, std::vector<CGmLine> &vertical, int row,
                     int column, const CGmCell &cell, const CGmCell &leftNeighbour,
                     const CGmCell &rightNeighbour, const CGmCell &upperNeighbour,
                     const CGmCell &lowerNeighbour) {
  const double half = CurrentSetup->DoubleLineGap * 0.5;
  const double x0 = cell.GetLeft();
  const double x1 = x0 + cell.GetWidth();
  const double y0 = -cell.GetTop();
  const double y1 = y0 - cell.GetHeight();

  int left = cell.GetBorderKind(kEdgeLeft);
  const int right = cell.GetBorderKind(kEdgeRight);
  int top = cell.GetBorderKind(kEdgeTop);
  const int bottom = cell.GetBorderKind(kEdgeBottom);
  const int leftTop = leftNeighbour.GetBorderKind(kEdgeTop);
  const int leftBottom = leftNeighbour.GetBorderKind(kEdgeBottom);
  const int rightTop = rightNeighbour.GetBorderKind(kEdgeTop);
  const int upperLeft = upperNeighbour.GetBorderKind(kEdgeLeft);
  const int upperRight = upperNeighbour.GetBorderKind(kEdgeRight);
  const int lowerLeft = lowerNeighbour.GetBorderKind(kEdgeLeft);

  // On a shared vertical edge the right-hand cell's left border wins.
  const CGmBorder *leftBorder = &cell.GetBorders()->left;
  if (column > 0 && leftBorder->styleWord.empty() &&
      !leftNeighbour.GetBorders()->right.styleWord.empty()) {
    leftBorder = &leftNeighbour.GetBorders()->right;
    left = leftBorder->kind();
  }

  if (isDoubleKind(left)) {
    double outerStart = y0;
    if (isDoubleKind(leftTop)) {
      outerStart = y0 - half;
    } else if (isDoubleKind(upperLeft)) {
      outerStart = y0;
    } else if (isDoubleKind(top)) {
      outerStart = y0 + half;
    }
    double outerEnd = y1;
    if (isDoubleKind(leftBottom)) {
      outerEnd = y1 + half;
    } else if (isDoubleKind(lowerLeft)) {
      outerEnd = y1;
    } else if (isDoubleKind(bottom)) {
      outerEnd = y1 - half;
    }
    double innerStart = y0;
    if (isDoubleKind(top)) {
      innerStart = y0 - half;
    } else if (isDoubleKind(leftTop) && !isDoubleKind(upperLeft)) {
      innerStart = y0 + half;
    }
    double innerEnd = y1;
    if (isDoubleKind(bottom)) {
      innerEnd = y1 + half;
    } else if (isDoubleKind(leftBottom) && !isDoubleKind(lowerLeft)) {
      innerEnd = y1 - half;
    }
    vertical.push_back(
        doubleLine(*leftBorder, row, column, {x0 - half, outerStart, 0}, {x0 - half, outerEnd, 0}));
    vertical.push_back(
        doubleLine(*leftBorder, row, column, {x0 + half, innerStart, 0}, {x0 + half, innerEnd, 0}));
  } else if (left != 0) {
    const double start = singleEnd(y0, -half, leftTop + top + upperLeft, isDoubleKind(upperLeft));
    const double end =
        singleEnd(y1, half, bottom + lowerLeft + leftBottom, isDoubleKind(lowerLeft));
    vertical.push_back(singleLine(*leftBorder, row, column, {x0, start, 0}, {x0, end, 0}));
  }

  // On a shared horizontal edge the lower cell's top border wins.
  const CGmBorder *topBorder = &cell.GetBorders()->top;
  if (row > 0 && topBorder->styleWord.empty() &&
      !upperNeighbour.GetBorders()->bottom.styleWord.empty()) {
    topBorder = &upperNeighbour.GetBorders()->bottom;
    top = topBorder->kind();
  }

  if (isDoubleKind(top)) {
    double upperStart = x0;
    if (isDoubleKind(upperLeft)) {
      upperStart = x0 + half;
    } else if (isDoubleKind(leftTop)) {
      upperStart = x0;
    } else if (isDoubleKind(left)) {
      upperStart = x0 - half;
    }
    double upperEnd = x1;
    if (isDoubleKind(upperRight)) {
      upperEnd = x1 - half;
    } else if (isDoubleKind(rightTop)) {
      upperEnd = x1;
    } else if (isDoubleKind(right)) {
      upperEnd = x1 + half;
    }
    double lowerStart = x0;
    if (isDoubleKind(left)) {
      lowerStart = x0 + half;
    } else if (!isDoubleKind(leftTop) && isDoubleKind(upperLeft)) {
      lowerStart = x0 - half;
    }
    double lowerEnd = x1;
    if (isDoubleKind(right)) {
      lowerEnd = x1 - half;
    } else if (!isDoubleKind(rightTop) && isDoubleKind(upperRight)) {
      lowerEnd = x1 + half;
    }
    horizontal.push_back(
        doubleLine(*topBorder, row, column, {upperStart, y0 + half, 0}, {upperEnd, y0 + half, 0}));
    horizontal.push_back(
        doubleLine(*topBorder, row, column, {lowerStart, y0 - half, 0}, {lowerEnd, y0 - half, 0}));
  } else if (top != 0) {
    const double start = singleEnd(x0, half, left + upperLeft + leftTop, isDoubleKind(leftTop));
    const double end = singleEnd(x1, -half, right + rightTop + upperRight, isDoubleKind(rightTop));
    horizontal.push_back(singleLine(*topBorder, row, column, {start, y0, 0}, {end, y0, 0}));
  }
  return 1;
}

namespace {

// Finds the lines a line can absorb by their ends. Ends are filed in buckets far wider than the
// host's tolerance, so two ends equal within it lie in the same or neighbouring buckets; every
// candidate is then tested exactly. Lines too far out (or not finite) for buckets are searched
// one by one.
class TouchIndex {
public:
  explicit TouchIndex(const std::vector<CGmLine> &lines) : lines_(lines) {
    for (const CGmLine &line : lines) {
      if (!fileable(line.start) || !fileable(line.end)) {
        filed_ = false;
        return;
      }
    }
    byStart_.file(lines, &CGmLine::start);
    byEnd_.file(lines, &CGmLine::end);
  }

  // The highest living line below `below` that the line at `current` can absorb; -1 if none.
  // Lines at `current` and above are never asked about again.
  int nextAbsorbed(int current, int below, const std::vector<char> &alive) {
    const CGmLine &line = lines_[current];
    if (!filed_) {
      for (int i = below - 1; i >= 0; --i) {
        if (alive[i] && line.CanMerge(lines_[i])) {
          return i;
        }
      }
      return -1;
    }
    int best = -1;
    best = bestNear(byEnd_, line.start, current, below, best, alive);
    best = bestNear(byStart_, line.end, current, below, best, alive);
    return best;
  }

private:
  using Key = std::pair<std::int64_t, std::int64_t>;

  static constexpr double kBucketsPerPoint = 1024.0;
  static constexpr double kFileableLimit = 1e12;
  // How near a bucket's edge (in bucket widths) an end must lie to look into the neighbour.
  static constexpr double kEdgeMargin = 1e-6;
  static_assert(fc_nearZeroP * kBucketsPerPoint < kEdgeMargin);

  // Line positions by bucket: sorted keys, each with its positions in ascending order; a
  // bucket's end shrinks as its last positions die.
  struct Buckets {
    std::vector<Key> keys;
    std::vector<int> positions;
    std::vector<std::size_t> begins;
    std::vector<std::size_t> ends;

    void file(const std::vector<CGmLine> &lines, DPoint3d CGmLine::*end) {
      std::vector<std::pair<Key, int>> filed;
      filed.reserve(lines.size());
      for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        filed.emplace_back(keyOf(lines[i].*end), i);
      }
      std::sort(filed.begin(), filed.end());
      positions.reserve(filed.size());
      for (const auto &[key, position] : filed) {
        if (keys.empty() || keys.back() != key) {
          keys.push_back(key);
          begins.push_back(positions.size());
          ends.push_back(positions.size());
        }
        positions.push_back(position);
        ++ends.back();
      }
    }

    // The bucket of a key, or none.
    std::optional<std::size_t> find(const Key &key) const {
      const auto found = std::lower_bound(keys.begin(), keys.end(), key);
      if (found == keys.end() || *found != key) {
        return std::nullopt;
      }
      return static_cast<std::size_t>(found - keys.begin());
    }
  };

  static bool fileable(const DPoint3d &point) {
    return std::isfinite(point.x) && std::isfinite(point.y) &&
           std::fabs(point.x) < kFileableLimit && std::fabs(point.y) < kFileableLimit;
  }

  static Key keyOf(const DPoint3d &point) {
    return {static_cast<std::int64_t>(std::floor(point.x * kBucketsPerPoint)),
            static_cast<std::int64_t>(std::floor(point.y * kBucketsPerPoint))};
  }

  // The neighbouring buckets worth a look along one axis: -1, 0 or +1 beside the own one.
  static std::pair<int, int> reachOf(double coordinate) {
    const double scaled = coordinate * kBucketsPerPoint;
    const double within = scaled - std::floor(scaled);
    return {within < kEdgeMargin ? -1 : 0, within > 1.0 - kEdgeMargin ? 1 : 0};
  }

  int bestNear(Buckets &buckets, const DPoint3d &point, int current, int below, int best,
               const std::vector<char> &alive) {
    if (!fileable(point)) {
      return best;
    }
    const Key centre = keyOf(point);
    const auto [fromX, toX] = reachOf(point.x);
    const auto [fromY, toY] = reachOf(point.y);
    for (int dx = fromX; dx <= toX; ++dx) {
      for (int dy = fromY; dy <= toY; ++dy) {
        const std::optional<std::size_t> bucket =
            buckets.find({centre.first + dx, centre.second + dy});
        if (!bucket) {
          continue;
        }
        const std::size_t begin = buckets.begins[*bucket];
        std::size_t &end = buckets.ends[*bucket];
        while (end > begin &&
               (buckets.positions[end - 1] >= current || !alive[buckets.positions[end - 1]])) {
          --end;
        }
        for (std::size_t at = end; at > begin && buckets.positions[at - 1] > best; --at) {
          const int position = buckets.positions[at - 1];
          if (position < below && alive[position] && lines_[current].CanMerge(lines_[position])) {
            best = position;
            break;
          }
        }
      }
    }
    return best;
  }

  const std::vector<CGmLine> &lines_;
  bool filed_ = true;
  Buckets byStart_;
  Buckets byEnd_;
};

// Works through a run of lines from the last to the first: a line whose ends coincide, or that
// names no cell, is passed over and kept; a slanted line goes to the output as it is; any other
// line absorbs every touching line below it, then goes to the output, and `moved` learns its
// index in the run after the removals. Returns the lines passed over, in run order.
std::vector<CGmLine> absorbTouching(std::vector<CGmLine> &lines, std::vector<CGmLine> &output,
                                    const std::function<void(int)> &moved) {
  const int count = static_cast<int>(lines.size());
  std::vector<char> alive(count, 1);
  TouchIndex index(lines);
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
      output.push_back(line);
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
    output.push_back(line);
    alive[i] = 0;
    --living;
    if (moved) {
      moved(indexAfterRemovals);
    }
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

} // namespace

int ProcessBorderLines(std::vector<CGmLine> &output, std::vector<CGmLine> &horizontal,
                       std::vector<CGmLine> &vertical, ustation::CompletionBar *bar) {
  const std::int64_t horizontalCount = static_cast<std::int64_t>(horizontal.size());
  const std::int64_t verticalCount = static_cast<std::int64_t>(vertical.size());
  const std::int64_t total = horizontalCount + verticalCount;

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
    keptByRun.push_back(absorbTouching(run, output, [&](int indexInRun) {
      if (bar != nullptr) {
        const std::int64_t index = static_cast<std::int64_t>(runStart) + indexInRun;
        mdlDialog_updateCompletionBar(bar, kProcessingText,
                                      percentOf(horizontalCount - index, total));
      }
    }));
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
    absorbTouching(group, output, [&](int indexInGroup) {
      if (bar != nullptr) {
        mdlDialog_updateCompletionBar(bar, kProcessingText,
                                      percentOf(total - indexInGroup - stillListed, total));
      }
    });
  }
  vertical.clear();
  return 1;
}

namespace {

// A zero-width cell past the row's last cell that carries its right border as its left.
CGmCell rightSentinelOf(const CGmCell &last) {
  CGmCell cell;
  cell.SetLeft(last.GetLeft() + last.GetWidth());
  cell.SetTop(last.GetTop());
  cell.SetHeight(last.GetHeight());
  cell.GetBorders()->left = last.GetBorders()->right;
  return cell;
}

// A zero-height cell below a cell of the last row that carries its bottom border as its top.
CGmCell bottomSentinelOf(const CGmCell &above) {
  CGmCell cell;
  cell.SetLeft(above.GetLeft());
  cell.SetTop(above.GetTop() + above.GetHeight());
  cell.SetWidth(above.GetWidth());
  cell.GetBorders()->top = above.GetBorders()->bottom;
  return cell;
}

} // namespace

int CGridmarq::BuildBorderLines(std::vector<CGmLine> &lines, ustation::CompletionBar *bar) const {
  const int rowCount = GetRowCount();
  const int columnCount = GetColumnCount();
  if (rowCount < 1 || columnCount < 1) {
    return 0;
  }

  // The rows with their sentinels, as references into the table and into the sentinel cells,
  // so that the table stays as it is.
  std::vector<CGmCell> rightSentinels;
  rightSentinels.reserve(rows.size());
  std::vector<std::vector<const CGmCell *>> grid;
  grid.reserve(rows.size() + 1);
  for (const CGridmarqRow &row : rows) {
    std::vector<const CGmCell *> &cells = grid.emplace_back();
    cells.reserve(row.cells.size() + 1);
    for (const CGmCell &cell : row.cells) {
      cells.push_back(&cell);
    }
    if (!row.cells.empty()) {
      cells.push_back(&rightSentinels.emplace_back(rightSentinelOf(row.cells.back())));
    }
  }
  std::vector<CGmCell> bottomSentinels;
  bottomSentinels.reserve(grid.back().size());
  std::vector<const CGmCell *> &sentinelRow = grid.emplace_back();
  for (const CGmCell *cell : grid[grid.size() - 2]) {
    sentinelRow.push_back(&bottomSentinels.emplace_back(bottomSentinelOf(*cell)));
  }

  const std::int64_t cellsToParse =
      static_cast<std::int64_t>(rowCount + 1) * static_cast<std::int64_t>(columnCount + 1);
  std::int64_t parsed = 0;
  std::vector<CGmLine> horizontal;
  std::vector<CGmLine> vertical;
  const CGmCell &none = cellWithoutBorders();
  for (std::size_t r = 0; r < grid.size(); ++r) {
    const std::vector<const CGmCell *> &cells = grid[r];
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const CGmCell &left = k > 0 ? *cells[k - 1] : none;
      const CGmCell &right = k + 1 < cells.size() ? *cells[k + 1] : none;
      const CGmCell &upper = (r > 0 && k < grid[r - 1].size()) ? *grid[r - 1][k] : none;
      const CGmCell &lower =
          (r + 1 < grid.size() && k < grid[r + 1].size()) ? *grid[r + 1][k] : none;
      ParseCellBorders(horizontal, vertical, static_cast<int>(r), static_cast<int>(k), *cells[k],
                       left, right, upper, lower);
      ++parsed;
      if (bar != nullptr) {
        mdlDialog_updateCompletionBar(bar, kParsingText, percentOf(parsed, cellsToParse));
      }
    }
  }
  if (bar != nullptr) {
    mdlDialog_updateCompletionBar(bar, kProcessingText, 0);
  }
  ProcessBorderLines(lines, horizontal, vertical, bar);
  return 1;
}
