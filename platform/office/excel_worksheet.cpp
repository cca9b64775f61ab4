/*
 * Implements a worksheet's automation interface: activation, name, visibility, ranges and page
 * setup. An ExcelWorksheet is only a workbook pointer and a sheet index; the state lives in the
 * ExcelWorkbook, so two objects for the same sheet see each other's changes. Range text passes
 * through findName, splitSheetReference and parseBlockReference before it becomes an ExcelRange.
 */
#include "platform/office/excel_objects.h"
#include "platform/office/excel_shapes.h"
#include "platform/office/xlsx/a1_reference.h"
#include "platform/win/text.h"

#include <algorithm>

namespace office {

namespace {

// Being noreturn, it lets GetRange use a pointer or optional right after the check that calls it.
[[noreturn]] void throwRangeFailed() {
  throw AutomationError(kXlErrorMethodFailed, "Method 'Range' of object '_Worksheet' failed");
}

} // namespace

ExcelWorksheet::ExcelWorksheet(std::shared_ptr<ExcelWorkbook> workbook, std::size_t index)
    : workbook_(std::move(workbook)), index_(index) {}

void ExcelWorksheet::Activate() {
  workbook_->checkOpen();
  if (!workbook_->isActive() || workbook_->visibility(index_) != kXlSheetVisible)
    throw AutomationError(kXlErrorMethodFailed, "Activate method of Worksheet class failed");
  workbook_->activateSheet(index_);
}

std::string ExcelWorksheet::GetName() const {
  workbook_->checkOpen();
  return workbook_->sheet(index_).name;
}

// The sheet's own name is no conflict, so "data" can become "Data" although the search ignores
// case. An empty name is refused with the same error as a duplicate.
void ExcelWorksheet::SetName(const std::string &name) {
  workbook_->checkOpen();
  const auto other = workbook_->sheetNamed(name);
  if (name.empty() || (other && *other != index_))
    throw AutomationError(kXlErrorMethodFailed,
                          "Cannot rename a sheet to the same name as another sheet");
  workbook_->changeSheet(index_).name = name;
}

std::int32_t ExcelWorksheet::GetVisible() const {
  workbook_->checkOpen();
  return workbook_->visibility(index_);
}

void ExcelWorksheet::SetVisible(std::int32_t visible) {
  workbook_->checkOpen();
  // Any value other than the two hidden states makes the sheet visible.
  const std::int32_t state = visible == kXlSheetHidden       ? kXlSheetHidden
                             : visible == kXlSheetVeryHidden ? kXlSheetVeryHidden
                                                             : kXlSheetVisible;
  // At least one other sheet must stay visible. Of two visible sheets the first can be hidden,
  // since the count is 1; hiding the second then counts 0 and fails.
  if (state != kXlSheetVisible) {
    std::size_t visibleSheets = 0;
    for (std::size_t i = 0; i < workbook_->data().sheets.size(); ++i)
      visibleSheets += workbook_->visibility(i) == kXlSheetVisible && i != index_ ? 1 : 0;
    if (visibleSheets == 0)
      throw AutomationError(kXlErrorMethodFailed,
                            "Unable to set the Visible property of the Worksheet class");
  }
  workbook_->setVisibility(index_, state);
}

std::int32_t ExcelWorksheet::GetIndex() const {
  workbook_->checkOpen();
  return static_cast<std::int32_t>(index_ + 1);
}

// Accepts strings only: one address or name, a comma-separated list when cell2 is missing, or two
// corners. Everything that cannot be resolved ends in the same error.
std::shared_ptr<Range> ExcelWorksheet::GetRange(const Variant &cell1, const Variant &cell2) const {
  workbook_->checkOpen();
  const WorkbookData &data = workbook_->data();
  const std::string ownName = data.sheets[index_].name;

  // An address or a defined name of this sheet (a sheet's own names first).
  auto resolve = [&](const std::string &text) -> CellBlock {
    // Names are tried before addresses, so a defined name wins over an address spelled the same
    // way. Its stored reference, like the text of an address, may name this sheet but no other.
    const DefinedName *named = workbook_->findName(text, index_);
    const std::string reference = named != nullptr ? named->reference : text;
    auto [sheet, address] = splitSheetReference(reference);
    if (!sheet.empty() && !win::equalsNoCase(sheet, ownName))
      throwRangeFailed();
    const auto block = parseBlockReference(address);
    if (!block)
      throwRangeFailed();
    return *block;
  };

  const auto *first = std::get_if<std::string>(&cell1);
  if (first == nullptr)
    throwRangeFailed();
  if (first->find(',') != std::string::npos && std::holds_alternative<Missing>(cell2)) {
    std::vector<CellBlock> areas;
    // Each piece is resolved by itself, so "A1,C3:D4" gives two areas and names can be mixed in.
    // For the last piece comma is npos, and substr cuts the oversized length down to the rest of
    // the text.
    for (std::size_t start = 0;;) {
      const std::size_t comma = first->find(',', start);
      areas.push_back(resolve(first->substr(start, comma - start)));
      if (comma == std::string::npos)
        break;
      start = comma + 1;
    }
    return std::make_shared<ExcelRange>(workbook_, index_, std::move(areas));
  }
  CellBlock block = resolve(*first);
  if (!std::holds_alternative<Missing>(cell2)) {
    const auto *second = std::get_if<std::string>(&cell2);
    if (second == nullptr)
      throwRangeFailed();
    const CellBlock other = resolve(*second);
    // The smallest block around both: "B5" and "D2" give rows 2 to 5 and columns 2 to 4, that is
    // B2:D5.
    block = {std::min(block.firstRow, other.firstRow),
             std::min(block.firstColumn, other.firstColumn), std::max(block.lastRow, other.lastRow),
             std::max(block.lastColumn, other.lastColumn)};
  }
  return std::make_shared<ExcelRange>(workbook_, index_, block);
}

std::shared_ptr<Range> ExcelWorksheet::GetUsedRange() const {
  workbook_->checkOpen();
  const SheetData &sheet = workbook_->sheet(index_);
  if (sheet.cells.empty())
    return std::make_shared<ExcelRange>(workbook_, index_, CellBlock{});
  // The cells are sorted by row, so the first and last give the rows, but the columns need a full
  // pass. They start inverted so that the first cell sets both. Cells B2, D2 and A5 give A2:D5. A
  // stored cell counts whatever its type, even Empty.
  CellBlock block{sheet.cells.front().row, kMaxColumns, sheet.cells.back().row, 1};
  for (const Cell &cell : sheet.cells) {
    block.firstColumn = std::min(block.firstColumn, cell.column);
    block.lastColumn = std::max(block.lastColumn, cell.column);
  }
  return std::make_shared<ExcelRange>(workbook_, index_, block);
}

std::shared_ptr<Range> ExcelWorksheet::GetCells() const {
  workbook_->checkOpen();
  return std::make_shared<ExcelRange>(workbook_, index_, CellBlock{1, 1, kMaxRows, kMaxColumns});
}

namespace {

class ExcelPageSetup : public PageSetup {
public:
  ExcelPageSetup(std::shared_ptr<ExcelWorkbook> workbook, std::size_t index)
      : workbook_(std::move(workbook)), index_(index) {}
  // Gives the print area only if the sheet has its own Print_Area. findName may return one of the
  // whole workbook instead, and that reads as none set.
  std::string GetPrintArea() const override {
    workbook_->checkOpen();
    const DefinedName *area = workbook_->findName("Print_Area", index_);
    if (area == nullptr || !area->localSheet)
      return {};
    // Each area without its sheet, as Excel gives the property.
    std::string text;
    std::size_t start = 0;
    const std::string &reference = area->reference;
    while (start <= reference.size()) {
      // An odd number of quotes since start means the comma lies inside a quoted name; a doubled
      // quote adds two and changes nothing. In "'a,b'!$A$1:$B$2,'a,b'!$D$1" the first comma
      // follows one quote and is skipped, the second follows two and separates, giving
      // "$A$1:$B$2,$D$1".
      std::size_t comma = reference.find(',', start);
      // A comma inside a quoted sheet name separates nothing.
      while (comma != std::string::npos &&
             std::count(reference.begin() + static_cast<std::ptrdiff_t>(start),
                        reference.begin() + static_cast<std::ptrdiff_t>(comma), '\'') %
                     2 !=
                 0)
        comma = reference.find(',', comma + 1);
      const std::string part =
          reference.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      text += (text.empty() ? "" : ",") + splitSheetReference(part).second;
      if (comma == std::string::npos)
        break;
      start = comma + 1;
    }
    return text;
  }

private:
  std::shared_ptr<ExcelWorkbook> workbook_;
  std::size_t index_;
};

} // namespace

std::shared_ptr<PageSetup> ExcelWorksheet::GetPageSetup() const {
  workbook_->checkOpen();
  return std::make_shared<ExcelPageSetup>(workbook_, index_);
}

std::shared_ptr<Shapes> ExcelWorksheet::GetShapes() const {
  workbook_->checkOpen();
  return std::make_shared<ExcelShapes>(workbook_, index_);
}

std::shared_ptr<_Workbook> ExcelWorksheet::GetParent() const {
  workbook_->checkOpen();
  // The workbook object itself, not a copy, so changes made through it show in this sheet.
  return workbook_;
}

} // namespace office
