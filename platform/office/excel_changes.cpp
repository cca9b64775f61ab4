// The changes a workbook takes in memory: formats, values, sheets. Nothing is ever saved.

#include "platform/office/excel_objects.h"

#include <algorithm>

namespace office {

namespace {

// More cells than one change writes one by one (a whole column holds 1,048,576).
constexpr std::int64_t kMaxChangedCells = 1 << 21;

// Both corners belong to the block, hence the + 1: rows 2 to 4 by columns 1 to 2 give 3 * 2 = 6.
// The widening to 64 bits comes before the multiplication, as a whole sheet of 1,048,576 by 16,384
// cells overflows 32 bits.
std::int64_t cellCount(const CellBlock &block) {
  return (static_cast<std::int64_t>(block.lastRow) - block.firstRow + 1) *
         (static_cast<std::int64_t>(block.lastColumn) - block.firstColumn + 1);
}

} // namespace

// The cell's own format wins, then its row's, then its column's, then format 0, so the format
// table must never be empty. The reference points into that table and lasts only until a format is
// appended.
const CellFormat &ExcelWorkbook::formatAt(std::size_t index, std::int32_t row,
                                          std::int32_t column) const {
  const SheetData &data = data_.sheets[index];
  const auto &formats = data_.formats;
  if (const Cell *cell = findCell(index, row, column))
    return formats[cell->formatIndex];
  // The binary search relies on the rows being sorted by number.
  const auto rowInfo =
      std::lower_bound(data.rows.begin(), data.rows.end(), row,
                       [](const RowInfo &info, std::int32_t r) { return info.row < r; });
  if (rowInfo != data.rows.end() && rowInfo->row == row && rowInfo->formatIndex)
    return formats[*rowInfo->formatIndex];
  for (const ColumnSpan &span : data.columns)
    if (column >= span.first && column <= span.last && span.formatIndex)
      return formats[*span.formatIndex];
  return formats[0];
}

// Writers fetch the sheet through here, so what was derived from its old content is dropped first
// and worked out again on the next look-up. The higher count tells ranges to look up their
// top-left cell again.
SheetData &ExcelWorkbook::changeSheet(std::size_t index) {
  checkOpen();
  ++changes_;
  geometries_[index].reset();
  rowStarts_[index].clear();
  mergeIndexes_[index] = MergeIndex();
  return data_.sheets[index];
}

Cell &ExcelWorkbook::cellAt(std::size_t index, std::int32_t row, std::int32_t column) {
  // The found cell is read-only, so its position in the vector is used to reach the writable one.
  // changeSheet leaves the cells in place, which keeps the pointer good for the subtraction.
  if (const Cell *cell = findCell(index, row, column)) {
    std::vector<Cell> &cells = changeSheet(index).cells;
    return cells[static_cast<std::size_t>(cell - cells.data())];
  }
  // The new cell takes the format it showed empty, looked up before the change.
  Cell made;
  made.row = row;
  made.column = column;
  // The distance from the first format is the index; this holds only because formatAt returns a
  // reference into the table, not a copy.
  made.formatIndex = static_cast<std::uint32_t>(&formatAt(index, row, column) - &data_.formats[0]);
  auto &cells = changeSheet(index).cells;
  // Cells stay sorted by row, then column: (1,2) goes between (1,1) and (1,3). Inserting may move
  // the others, so a reference from an earlier cellAt call must not be kept.
  const auto at =
      std::lower_bound(cells.begin(), cells.end(), std::pair(row, column),
                       [](const Cell &cell, const std::pair<std::int32_t, std::int32_t> &position) {
                         return std::pair(cell.row, cell.column) < position;
                       });
  return *cells.insert(at, made);
}

void ExcelWorkbook::changeFormat(std::size_t index, const CellBlock &block,
                                 const std::function<void(CellFormat &)> &change) {
  // The limit is 2,097,152 cells: two whole columns still pass, three raise before anything is
  // changed.
  if (cellCount(block) > kMaxChangedCells)
    throw AutomationError(kXlErrorMethodFailed, "Not enough memory to change so many cells");
  // Cells sharing a format before share the changed one after.
  std::map<std::uint32_t, std::uint32_t> changed;
  for (std::int32_t row = block.firstRow; row <= block.lastRow; ++row)
    for (std::int32_t column = block.firstColumn; column <= block.lastColumn; ++column) {
      Cell &cell = cellAt(index, row, column);
      // With 10 formats and cells using 3, 3 and 5, the first cell adds format 10, the second
      // reuses it and the third adds 11.
      const auto [entry, added] = changed.try_emplace(cell.formatIndex, 0);
      if (added) {
        // The change works on a copy, so cells outside the block that share the format keep their
        // look.
        CellFormat format = data_.formats[cell.formatIndex];
        change(format);
        data_.formats.push_back(std::move(format));
        ++changes_;
        entry->second = static_cast<std::uint32_t>(data_.formats.size() - 1);
      }
      cell.formatIndex = entry->second;
    }
}

void ExcelWorkbook::setCellValue(std::size_t index, std::int32_t row, std::int32_t column,
                                 const Variant &value) {
  Cell &cell = cellAt(index, row, column);
  // Resetting first means an empty or missing value, which matches no branch below, clears the
  // cell; its format stays.
  cell.number = 0;
  cell.type = CellType::Empty;
  if (const auto *text = std::get_if<std::string>(&value)) {
    cell.type = CellType::Text;
    cell.textIndex = static_cast<std::uint32_t>(data_.texts.size());
    data_.texts.push_back(*text);
  } else if (const auto *flag = std::get_if<bool>(&value)) {
    cell.type = CellType::Boolean;
    cell.number = *flag ? 1 : 0;
  } else if (const auto *number = std::get_if<double>(&value)) {
    cell.type = CellType::Number;
    cell.number = *number;
  } else if (const auto *whole = std::get_if<std::int32_t>(&value)) {
    cell.type = CellType::Number;
    cell.number = *whole;
  } else if (const auto *shortWhole = std::get_if<std::int16_t>(&value)) {
    cell.type = CellType::Number;
    cell.number = *shortWhole;
  } else if (const auto *date = std::get_if<VariantDate>(&value)) {
    // A date is stored as its day number, so 1.5 is noon on 31 December 1899; the cell's format is
    // left alone.
    cell.type = CellType::Number;
    cell.number = date->value;
  }
}

// The per-sheet vectors run parallel to the sheets and must all grow here. The name is taken
// unchecked.
std::size_t ExcelWorkbook::addSheet(std::string name) {
  checkOpen();
  SheetData sheet;
  sheet.name = std::move(name);
  data_.sheets.push_back(std::move(sheet));
  selections_.emplace_back();
  visibility_.push_back(kXlSheetVisible);
  comments_.emplace_back();
  // The sheets may have moved: every sheet's geometry is worked out again.
  ++changes_;
  geometries_.clear();
  geometries_.resize(data_.sheets.size());
  rowStarts_.resize(data_.sheets.size());
  mergeIndexes_.resize(data_.sheets.size());
  return data_.sheets.size() - 1;
}

std::shared_ptr<_Worksheet> ExcelSheets::Add(const Variant &before, const Variant &after,
                                             const Variant &count, const Variant &type) {
  workbook_->checkOpen();
  for (const Variant *argument : {&before, &after, &count, &type})
    if (!std::holds_alternative<Missing>(*argument))
      throw AutomationError(kXlErrorMethodFailed, "Add method of Sheets class failed");
  // With three sheets the first try is "Sheet4", then "Sheet5" if that is taken in any letter
  // case.
  int number = static_cast<int>(workbook_->data().sheets.size());
  std::string name;
  do
    name = "Sheet" + std::to_string(++number);
  while (workbook_->sheetNamed(name));
  const std::size_t index = workbook_->addSheet(name);
  workbook_->activateSheet(index);
  return std::make_shared<ExcelWorksheet>(workbook_, index);
}

} // namespace office
