// What a range changes in its open workbook: cells inserted, values, merges, formats,
// comments and fitted sizes. Nothing is ever saved.

#include "platform/office/excel_objects.h"
#include "platform/office/xlsx/a1_reference.h"
#include "platform/office/xlsx/cell_text.h"
#include "platform/win/observable_log.h"

#include <algorithm>

namespace office {

namespace {

[[noreturn]] void throwMethodFailed(const std::string &method) {
  throw AutomationError(kXlErrorMethodFailed, method + " method of Range class failed");
}

// Reads an optional number: Missing gives the caller's default, integers pass unchanged and a
// double loses its fraction, so 2.9 gives 2. Text, booleans and other types throw a type mismatch.
std::int32_t wholeNumber(const Variant &value, std::int32_t missing) {
  if (std::holds_alternative<Missing>(value))
    return missing;
  if (const auto *number = std::get_if<std::int32_t>(&value))
    return *number;
  if (const auto *shortNumber = std::get_if<std::int16_t>(&value))
    return *shortNumber;
  // Converting a double outside the int32 range is undefined, hence the clamp: 1e12 becomes
  // 1000000000, which the callers' own checks then refuse.
  if (const auto *real = std::get_if<double>(&value))
    return static_cast<std::int32_t>(std::clamp(*real, -1e9, 1e9));
  throw AutomationError(kDispETypeMismatch, "Type mismatch");
}

// A handle to the comment at one position. It looks the comment up again on each call and keeps no
// iterator, because Insert replaces the sheet's comments and Delete removes entries.
class ExcelComment : public Comment {
public:
  ExcelComment(std::shared_ptr<ExcelWorkbook> workbook, std::size_t sheet, std::int32_t row,
               std::int32_t column)
      : workbook_(std::move(workbook)), sheet_(sheet), row_(row), column_(column) {}
  std::string GetText() const override { return entry()->second; }
  std::shared_ptr<Dispatch> GetParent() const override {
    entry();
    return std::make_shared<ExcelRange>(workbook_, sheet_, CellBlock{row_, column_, row_, column_});
  }
  void Delete() override { workbook_->comments(sheet_).erase(entry()); }

private:
  ExcelWorkbook::CommentMap::iterator entry() const {
    workbook_->checkOpen();
    auto &comments = workbook_->comments(sheet_);
    const auto found = comments.find({row_, column_});
    if (found == comments.end())
      throwDisconnected();
    return found;
  }

  std::shared_ptr<ExcelWorkbook> workbook_;
  std::size_t sheet_;
  std::int32_t row_, column_;
};

} // namespace

// Opens a gap the size of the block by pushing cells, merges and comments down or to the right.
// The loops over the old state come first and can refuse; changes start after them, so a refused
// insert leaves the sheet as it was.
void ExcelRange::Insert(const Variant &shift) {
  sheet();
  const std::int32_t height = block_.lastRow - block_.firstRow + 1;
  const std::int32_t width = block_.lastColumn - block_.firstColumn + 1;
  // Without a direction Excel shifts a block wider than tall down, any other to the right.
  const std::int32_t direction =
      wholeNumber(shift, width > height ? kXlShiftDown : kXlShiftToRight);
  if (direction != kXlShiftDown && direction != kXlShiftToRight)
    throwMethodFailed("Insert");
  const bool down = direction == kXlShiftDown;
  // A position moves when it lies in the block's columns (rows) at or past its first row
  // (column).
  auto moves = [&](std::int32_t row, std::int32_t column) {
    // With B2:C2 shifted down, B2 and C9 move while B1 and D5 stay.
    return down ? column >= block_.firstColumn && column <= block_.lastColumn &&
                      row >= block_.firstRow
                : row >= block_.firstRow && row <= block_.lastRow && column >= block_.firstColumn;
  };
  auto moved = [&](std::int32_t &row, std::int32_t &column) {
    (down ? row : column) += down ? height : width;
  };
  const SheetData &before = sheet();
  // A cell with content stops the insert when it would pass the sheet's edge. An Empty one does
  // not, and is dropped further down.
  for (const Cell &cell : before.cells)
    if (moves(cell.row, cell.column) &&
        (down ? cell.row + height > kMaxRows : cell.column + width > kMaxColumns) &&
        cell.type != CellType::Empty)
      throwMethodFailed("Insert");
  for (const CellBlock &merge : before.merges) {
    const bool inside =
        moves(merge.firstRow, merge.firstColumn) && moves(merge.lastRow, merge.lastColumn);
    // With B2:C2 shifted down, a merge B5:C6 has both corners moving and goes along, while B5:D5
    // has one and would be torn. A5:D5 has neither, as A and D lie outside the block's columns;
    // the last test catches it.
    const bool crossing =
        moves(merge.firstRow, merge.firstColumn) || moves(merge.lastRow, merge.lastColumn) ||
        (down ? merge.firstColumn < block_.firstColumn && merge.lastColumn >= block_.firstColumn &&
                    merge.lastRow >= block_.firstRow
              : merge.firstRow < block_.firstRow && merge.lastRow >= block_.firstRow &&
                    merge.lastColumn >= block_.firstColumn);
    if (crossing && !inside)
      throwMethodFailed("Insert");
  }

  SheetData &data = workbook_->changeSheet(sheet_);
  std::erase_if(data.cells, [&](Cell &cell) {
    if (!moves(cell.row, cell.column))
      return false;
    moved(cell.row, cell.column);
    return cell.row > kMaxRows || cell.column > kMaxColumns;
  });
  // Cells are kept by row, then column, and a shift can upset that: pushing A1 down while B1 stays
  // leaves A2 before B1.
  std::sort(data.cells.begin(), data.cells.end(), [](const Cell &a, const Cell &b) {
    return std::pair(a.row, a.column) < std::pair(b.row, b.column);
  });
  // One corner is enough to test, since a merge with one moving and one fixed corner was refused
  // above.
  for (CellBlock &merge : data.merges)
    if (moves(merge.firstRow, merge.firstColumn)) {
      moved(merge.firstRow, merge.firstColumn);
      moved(merge.lastRow, merge.lastColumn);
    }
  auto &comments = workbook_->comments(sheet_);
  // Map keys cannot be changed in place, and a moving comment may land on a key still in use: with
  // comments on A1 and A2, an insert at A1 sends the first to A2 before the second has reached A3.
  ExcelWorkbook::CommentMap shifted;
  for (auto &[position, text] : comments) {
    auto [row, column] = position;
    if (moves(row, column))
      moved(row, column);
    if (row <= kMaxRows && column <= kMaxColumns)
      shifted.emplace(std::pair(row, column), std::move(text));
  }
  comments = std::move(shifted);
  win::ObservableLog::instance().record("excel",
                                        "Insert " + data.name + "!" + absoluteAddress(block_));
}

std::shared_ptr<Range> ExcelRange::GetResize(const Variant &rows, const Variant &columns) const {
  sheet();
  // A missing argument keeps the present size, and the first cell stays put: B2 resized to 3 rows
  // and 2 columns gives B2:C4. The 64-bit sizes keep the sums below from overflowing.
  const std::int64_t height = wholeNumber(rows, block_.lastRow - block_.firstRow + 1);
  const std::int64_t width = wholeNumber(columns, block_.lastColumn - block_.firstColumn + 1);
  if (height < 1 || width < 1 || block_.firstRow + height - 1 > kMaxRows ||
      block_.firstColumn + width - 1 > kMaxColumns)
    throw AutomationError(kXlErrorMethodFailed, "Unable to get the Resize property");
  return std::make_shared<ExcelRange>(
      workbook_, sheet_,
      CellBlock{block_.firstRow, block_.firstColumn,
                static_cast<std::int32_t>(block_.firstRow + height - 1),
                static_cast<std::int32_t>(block_.firstColumn + width - 1)});
}

void ExcelRange::SetValue(const Variant &value) {
  sheet();
  const std::int64_t cells = static_cast<std::int64_t>(block_.lastRow - block_.firstRow + 1) *
                             (block_.lastColumn - block_.firstColumn + 1);
  // The limit counts cells, not rows: one full column of kMaxRows cells passes, and two are
  // refused before the first write.
  if (cells > kMaxRows)
    throw AutomationError(kXlErrorMethodFailed, "Unable to set the Value property");
  for (std::int32_t row = block_.firstRow; row <= block_.lastRow; ++row)
    for (std::int32_t column = block_.firstColumn; column <= block_.lastColumn; ++column)
      workbook_->setCellValue(sheet_, row, column, value);
}

VariantArray ExcelRange::GetValueArray() const {
  sheet();
  const std::int64_t cells = static_cast<std::int64_t>(block_.lastRow - block_.firstRow + 1) *
                             (block_.lastColumn - block_.firstColumn + 1);
  if (cells > kMaxRows)
    throw AutomationError(kXlErrorMethodFailed, "Not enough memory to read so many cells");
  VariantArray values;
  for (std::int32_t row = block_.firstRow; row <= block_.lastRow; ++row) {
    auto &line = values.emplace_back();
    for (std::int32_t column = block_.firstColumn; column <= block_.lastColumn; ++column)
      line.push_back(valueAt(row, column));
  }
  return values;
}

void ExcelRange::SetValueArray(const VariantArray &values) {
  sheet();
  const auto height = static_cast<std::size_t>(block_.lastRow - block_.firstRow + 1);
  const auto width = static_cast<std::size_t>(block_.lastColumn - block_.firstColumn + 1);
  // The array must match the block exactly: A1:B3 takes three lines of two values. A ragged array
  // is refused before any cell is written.
  if (values.size() != height || std::any_of(values.begin(), values.end(), [&](const auto &line) {
        return line.size() != width;
      }))
    throw AutomationError(kXlErrorMethodFailed, "Unable to set the Value property");
  for (std::size_t r = 0; r < height; ++r)
    for (std::size_t c = 0; c < width; ++c)
      workbook_->setCellValue(sheet_, block_.firstRow + static_cast<std::int32_t>(r),
                              block_.firstColumn + static_cast<std::int32_t>(c), values[r][c]);
}

void ExcelRange::Merge() {
  const SheetData &data = sheet();
  // Two blocks overlap when each starts no later than the other ends, in rows and in columns.
  // A1:B2 and B2:C3 share B2 and are refused; A1:B2 and C1:D2 are not.
  for (const CellBlock &merge : data.merges)
    if (merge.firstRow <= block_.lastRow && merge.lastRow >= block_.firstRow &&
        merge.firstColumn <= block_.lastColumn && merge.lastColumn >= block_.firstColumn)
      throwMethodFailed("Merge");
  // Tested after the overlap check, so a single cell inside an existing merge still fails, while a
  // free one returns with no change and no log entry.
  if (block_.firstRow == block_.lastRow && block_.firstColumn == block_.lastColumn)
    return;
  // Only the top-left value stays, as Excel keeps it once its alert is answered.
  SheetData &changed = workbook_->changeSheet(sheet_);
  // Covered cells stay in the list as Empty instead of being erased, which keeps their
  // formatIndex.
  for (Cell &cell : changed.cells)
    if (block_.contains(cell.row, cell.column) &&
        (cell.row != block_.firstRow || cell.column != block_.firstColumn))
      cell.type = CellType::Empty;
  changed.merges.push_back(block_);
  win::ObservableLog::instance().record("excel",
                                        "Merge " + changed.name + "!" + absoluteAddress(block_));
}

// The common way in for the setters below and, through StyleTarget, for fonts, fills and borders.
// Each area is changed in turn, then one log entry names them all. The callback may run on several
// formats, so it should set values outright.
void ExcelRange::changeFormat(const std::function<void(CellFormat &)> &change) {
  std::string address;
  for (const CellBlock &area : areas()) {
    workbook_->changeFormat(sheet_, area, change);
    address += (address.empty() ? "" : ",") + absoluteAddress(area);
  }
  win::ObservableLog::instance().record("excel", "Format " + sheet().name + "!" + address);
}

void ExcelRange::SetHorizontalAlignment(std::int32_t alignment) {
  changeFormat([&](CellFormat &format) { format.horizontalAlignment = alignment; });
}

void ExcelRange::SetVerticalAlignment(std::int32_t alignment) {
  changeFormat([&](CellFormat &format) { format.verticalAlignment = alignment; });
}

void ExcelRange::SetWrapText(bool wrapText) {
  changeFormat([&](CellFormat &format) { format.wrapText = wrapText; });
}

std::shared_ptr<Comment> ExcelRange::GetComment() const {
  sheet();
  if (!workbook_->comments(sheet_).contains({block_.firstRow, block_.firstColumn}))
    return nullptr;
  return std::make_shared<ExcelComment>(workbook_, sheet_, block_.firstRow, block_.firstColumn);
}

std::shared_ptr<Comment> ExcelRange::AddComment(const Variant &text) {
  sheet();
  const auto *given = std::get_if<std::string>(&text);
  if (given == nullptr && !std::holds_alternative<Missing>(text))
    throw AutomationError(kDispETypeMismatch, "Type mismatch");
  // try_emplace leaves an existing comment's text untouched when the position is taken; added is
  // then false and the call fails. A missing text gives an empty comment.
  const auto [entry, added] = workbook_->comments(sheet_).try_emplace(
      {block_.firstRow, block_.firstColumn}, given ? *given : std::string());
  if (!added)
    throwMethodFailed("AddComment");
  return std::make_shared<ExcelComment>(workbook_, sheet_, block_.firstRow, block_.firstColumn);
}

// Gathers a size per column or row from the cells, then writes the sizes. Plain cells are refused
// because they do not say which of the two is meant.
void ExcelRange::AutoFit() {
  const SheetData &data = sheet();
  if (kind_ == Kind::Cells)
    throwMethodFailed("AutoFit");
  const bool columns = kind_ == Kind::Columns;
  const int digit = workbook_->data().maxDigitWidth;
  // Widest text per column in characters, most lines per row.
  std::map<std::int32_t, std::size_t> fit;
  for (const Cell &cell : data.cells) {
    // A column or row with no cell passing this test gets no entry in fit and so keeps its size.
    if (cell.type == CellType::Empty || !block_.contains(cell.row, cell.column))
      continue;
    // The large width replaces the column's own, so that its present size does not limit the text
    // being measured.
    const std::string text = displayedCellText(workbook_->data(), cell, 1 << 20);
    std::size_t widest = 0, lines = 1, start = 0;
    // Measures line by line: "ab\ncdef" gives 2 - 0 = 2, then 7 - 3 = 4, so widest is 4 and lines
    // is 2. The last line has no newline and is measured before the loop ends.
    for (std::size_t end = text.find('\n');; end = text.find('\n', start)) {
      widest = std::max(widest, (end == std::string::npos ? text.size() : end) - start);
      if (end == std::string::npos)
        break;
      ++lines;
      start = end + 1;
    }
    std::size_t &best = fit[columns ? cell.column : cell.row];
    best = std::max(best, columns ? widest : lines);
  }
  SheetData &changed = workbook_->changeSheet(sheet_);
  for (const auto &[position, size] : fit) {
    if (columns) {
      // The column alone in a span of its own, its width the characters and their padding.
      std::vector<ColumnSpan> spans;
      // With a digit width of 7, ten characters give 10 + 5.0 / 7, about 10.71.
      ColumnSpan own{position, position, static_cast<double>(size) + 5.0 / digit, false, {}};
      // Rebuilds the list with the fitted column cut out: column 3 in a span 1 to 5 leaves 1 to 2,
      // 3 alone, and 4 to 5. The outer pieces keep their width, and the fitted column keeps the
      // hidden flag and format.
      for (const ColumnSpan &span : changed.columns) {
        if (position < span.first || position > span.last) {
          spans.push_back(span);
          continue;
        }
        own.hidden = span.hidden;
        own.formatIndex = span.formatIndex;
        if (span.first < position)
          spans.push_back({span.first, position - 1, span.width, span.hidden, span.formatIndex});
        spans.push_back(own);
        if (span.last > position)
          spans.push_back({position + 1, span.last, span.width, span.hidden, span.formatIndex});
      }
      // clang 14 cannot capture a structured binding.
      const auto column = position;
      // A column that lay in no span has not been added yet; it goes at the end, and the sort puts
      // it in place.
      if (std::none_of(spans.begin(), spans.end(),
                       [column](const ColumnSpan &span) { return span.first == column; }))
        spans.push_back(own);
      std::sort(spans.begin(), spans.end(),
                [](const ColumnSpan &a, const ColumnSpan &b) { return a.first < b.first; });
      changed.columns = std::move(spans);
    } else {
      const double height = changed.defaultRowHeight * static_cast<double>(size);
      // The binary search relies on rows being sorted by row number, and inserting a new entry at
      // the found place keeps them so.
      auto at =
          std::lower_bound(changed.rows.begin(), changed.rows.end(), position,
                           [](const RowInfo &info, std::int32_t row) { return info.row < row; });
      if (at == changed.rows.end() || at->row != position)
        at = changed.rows.insert(at, RowInfo{position, {}, false, {}});
      at->height = height;
    }
  }
}

} // namespace office
