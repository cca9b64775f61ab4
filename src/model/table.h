#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/model/cell.h"
#include "src/model/options.h"

namespace classlib {
class Archive;
}

class CGmShape;
class CGmLine;
namespace ustation {
class CompletionBar;
}

// One row of a table: cells in column order.
class CGridmarqRow {
public:
  CGridmarqRow() = default;
  CGridmarqRow(const CGridmarqRow &) = default;
  CGridmarqRow(CGridmarqRow &&) noexcept = default;
  CGridmarqRow &operator=(const CGridmarqRow &) = default;
  CGridmarqRow &operator=(CGridmarqRow &&) noexcept = default;
  virtual ~CGridmarqRow() = default;

  // The cell count, then each cell.
  virtual void Serialize(classlib::Archive &archive);

  std::vector<CGmCell> cells;
};

// One Excel range in memory: rows of cells, the worksheet's drawing objects and their texts,
// and the table's options.
class CGridmarq {
public:
  CGridmarq();
  CGridmarq(const CGridmarq &) = delete;
  CGridmarq &operator=(const CGridmarq &) = delete;
  // Clears CurrentSetup when it names this table's options.
  virtual ~CGridmarq();

  int GetRowCount() const { return static_cast<int>(rows.size()); }
  // Cells of row 0; 0 without rows.
  int GetColumnCount() const;

  // Turns every centre-across-selection run of a row into a merged area with centred text.
  void ResolveCenterAcrossSelection();
  // Makes every merged area one box (CGmCell::NormaliseMergedCell on every cell).
  void NormaliseMergedCells();
  // Appends the table's border lines, every shared edge once and touching segments joined;
  // 0 when the table has no cells.
  int BuildBorderLines(std::vector<CGmLine> &lines, ustation::CompletionBar *bar) const;

  // Rows, drawing objects and their texts emptied, options reset.
  void Empty();

  // The row count and rows, then the shape-text count and shape texts.
  virtual void Serialize(classlib::Archive &archive);

  std::string rangeAddress;
  std::string worksheetName;
  std::vector<CGridmarqRow> rows;
  std::vector<std::unique_ptr<CGmShape>> shapes;
  std::vector<CGmCell> shapeTexts;
  GridmarqSetup options;
};
