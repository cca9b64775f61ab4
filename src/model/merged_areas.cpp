#include <string>

#include "platform/win/text.h"
#include "src/model/cell_reference.h"
#include "src/model/table.h"
#include "src/model/uti_func.h"

namespace {

bool isSingle(const CGmCell &cell) {
  return win::equalsNoCase(cell.GetMergeArea(), cell.GetAddress());
}

// The first index of the run of cells up to `last` that share its merge area.
std::size_t runStartOf(const std::vector<CGmCell> &cells, std::size_t last) {
  const std::string area = cells[last].GetMergeArea();
  std::size_t first = last;
  while (first > 0 && win::equalsNoCase(cells[first - 1].GetMergeArea(), area)) {
    --first;
  }
  return first;
}

void joinCenteredRun(std::vector<CGmCell> &cells) {
  std::string letters;
  letters.reserve(cells.size());
  for (CGmCell &cell : cells) {
    const bool acrossSelection =
        cell.GetHorizontalAlignment() == office::kXlCenterAcrossSelection && isSingle(cell);
    if (acrossSelection && cell.GetText() != nullptr) {
      letters.push_back('A');
      cell.SetHorizontalAlignment(office::kXlCenter);
    } else {
      letters.push_back(acrossSelection ? 'B' : 'C');
    }
  }

  for (std::size_t p = letters.find("AB"); p != std::string::npos; p = letters.find("AB", p + 1)) {
    CGmCell &anchor = cells[p];
    CGmCell &next = cells[p + 1];
    if (isSingle(anchor)) {
      const std::string area = anchor.GetAddress() + ":" + next.GetAddress();
      const double width = anchor.GetWidth() + next.GetWidth();
      for (CGmCell *cell : {&anchor, &next}) {
        cell->SetMergeArea(area);
        cell->SetMergeWidth(width);
      }
    } else {
      const std::string currentArea = anchor.GetMergeArea();
      int row = 0;
      int column = 0;
      const bool parsed = ParseRangeStart(currentArea, row, column) == 1;
      const std::string firstCell =
          parsed ? CellAddress(row, column) : currentArea.substr(0, currentArea.find(':'));
      const std::string area = firstCell + ":" + next.GetAddress();
      const double width = anchor.GetMergeWidth() + next.GetWidth();
      // The cells sharing the area give the run's first cell: the area's column less the table's
      // first column misses it when the first cell's area starts left of the table or a row
      // does not hold one cell per column.
      for (std::size_t i = runStartOf(cells, p); i <= p + 1; ++i) {
        cells[i].SetMergeArea(area);
        cells[i].SetMergeWidth(width);
      }
    }
    next.SetText({});
    next.SetAuxText1({});
    next.SetAuxText2({});
    letters[p + 1] = 'A';
  }
}

struct EdgesToClear {
  bool top = false;
  bool bottom = false;
  bool left = false;
  bool right = false;
  bool diagonals = false;
};

// Edges of cell (r, k) inside the area (r1, k1)-(r2, k2), and the diagonals of every cell but
// the anchor; one row before one column before a block, as the cases overlap for a one-cell
// area.
EdgesToClear edgesInsideArea(int r1, int k1, int r2, int k2, int r, int k) {
  EdgesToClear clear;
  if (r1 == r && r == r2) {
    if (k == k1) {
      clear.right = true;
    } else if (k == k2) {
      clear.left = clear.diagonals = true;
    } else {
      clear.left = clear.right = clear.diagonals = true;
    }
    return clear;
  }
  if (k1 == k && k == k2) {
    if (r == r1) {
      clear.bottom = true;
    } else if (r == r2) {
      clear.top = clear.diagonals = true;
    } else {
      clear.top = clear.bottom = clear.diagonals = true;
    }
    return clear;
  }
  clear.top = r != r1;
  clear.bottom = r != r2;
  if (r == r1 && k == k2) {
    clear.left = true;
  } else if (k == k1) {
    clear.right = true;
  } else if (k == k2) {
    clear.left = true;
  } else {
    clear.left = clear.right = true;
  }
  clear.diagonals = !(r == r1 && k == k1);
  return clear;
}

} // namespace

void CGridmarq::ResolveCenterAcrossSelection() {
  for (CGridmarqRow &row : rows) {
    joinCenteredRun(row.cells);
  }
}

void CGridmarq::NormaliseMergedCells() {
  if (rows.empty() || rows.front().cells.empty()) {
    return;
  }
  for (CGridmarqRow &row : rows) {
    for (CGmCell &cell : row.cells) {
      cell.NormaliseMergedCell();
    }
  }
}

void CGmCell::NormaliseMergedCell() {
  // Most cells are not merged and carry their address as it is: the byte comparison settles
  // them before the one that ignores case.
  if (mergeArea_.empty() || address_.empty() || mergeArea_ == address_ ||
      win::equalsNoCase(mergeArea_, address_)) {
    return;
  }
  const std::size_t colon = mergeArea_.find(':');
  const std::string first =
      colon == std::string::npos ? std::string() : mergeArea_.substr(0, colon);
  const std::string last =
      colon == std::string::npos ? std::string() : mergeArea_.substr(colon + 1);
  if (!win::equalsNoCase(first, address_)) {
    SetText({});
  }
  if (first.empty() || last.empty()) {
    return;
  }
  int r1 = 0, k1 = 0, r2 = 0, k2 = 0, r = 0, k = 0;
  if (CUtiFunc::ParseCellRef(first, r1, k1) != 1 || CUtiFunc::ParseCellRef(last, r2, k2) != 1 ||
      CUtiFunc::ParseCellRef(address_, r, k) != 1) {
    return;
  }

  const EdgesToClear clear = edgesInsideArea(r1, k1, r2, k2, r, k);
  if (clear.top) {
    borders_.top.styleWord.clear();
  }
  if (clear.bottom) {
    borders_.bottom.styleWord.clear();
  }
  if (clear.left) {
    borders_.left.styleWord.clear();
  }
  if (clear.right) {
    borders_.right.styleWord.clear();
  }
  if (clear.diagonals) {
    borders_.diagonalDown.styleWord.clear();
    borders_.diagonalUp.styleWord.clear();
  }
}
