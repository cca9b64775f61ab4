/*
 * Covers a table's lifetime, its reset and its archiving. Storing and loading share one Serialize,
 * with each list written as a count followed by its items, so both branches must keep the same
 * order. Rows and shape texts are archived; the shapes, the options and the two names are not.
 */
#include "src/model/table.h"

#include <cstdint>

#include "platform/classlib/archive.h"
#include "src/model/command_state.h"
#include "src/model/shape.h"

CGridmarq::CGridmarq() = default;

CGridmarq::~CGridmarq() {
  // CurrentSetup may point at another table's options, which must stay current.
  if (CurrentSetup == &options) {
    CurrentSetup = nullptr;
  }
}

int CGridmarq::GetColumnCount() const {
  // Later rows are not looked at, so a row of another length goes unnoticed.
  return rows.empty() ? 0 : static_cast<int>(rows.front().cells.size());
}

// The range address and worksheet name stay. The options are reset in place, so a CurrentSetup
// that points at them remains valid.
void CGridmarq::Empty() {
  rows.clear();
  shapes.clear();
  shapeTexts.clear();
  options.Reset();
}

namespace {

void serializeCells(classlib::Archive &archive, std::vector<CGmCell> &cells) {
  if (archive.isStoring()) {
    archive.writeCount(static_cast<std::uint32_t>(cells.size()));
    for (CGmCell &cell : cells) {
      cell.Serialize(archive);
    }
    return;
  }
  // Grown as cells are read, so a count the data cannot hold allocates nothing for it.
  const std::uint32_t count = archive.readCount();
  // Cells are read into a local list, so the old ones stay in place if reading throws.
  std::vector<CGmCell> loaded;
  for (std::uint32_t i = 0; i < count; ++i) {
    loaded.emplace_back().Serialize(archive);
  }
  cells = std::move(loaded);
}

} // namespace

void CGridmarqRow::Serialize(classlib::Archive &archive) { serializeCells(archive, cells); }

void CGridmarq::Serialize(classlib::Archive &archive) {
  if (archive.isStoring()) {
    archive.writeCount(static_cast<std::uint32_t>(rows.size()));
    for (CGridmarqRow &row : rows) {
      row.Serialize(archive);
    }
  } else {
    const std::uint32_t count = archive.readCount();
    std::vector<CGridmarqRow> loaded;
    for (std::uint32_t i = 0; i < count; ++i) {
      loaded.emplace_back().Serialize(archive);
    }
    rows = std::move(loaded);
  }
  // Comes after the rows in both directions, because the archive is read in the order it was
  // written.
  serializeCells(archive, shapeTexts);
}
