/*
 * Answers questions about a block of cells in a workbook held in memory: address, size, place on
 * the sheet, value, displayed text, merge and formatting. For content and formatting the block's
 * first cell speaks for the whole, and it is cached together with its format until the workbook's
 * change count moves. Fonts, fills and borders are handed out as objects holding a copy of that
 * cell's style and a shared hold on the range. A write through such an object goes to the range's
 * changeFormat first and then into the copy.
 */
#include "platform/office/excel_objects.h"
#include "platform/office/xlsx/a1_reference.h"
#include "platform/office/xlsx/cell_text.h"
#include "platform/office/xlsx/number_format.h"
#include "platform/win/observable_log.h"

#include <algorithm>
#include <functional>

namespace office {

namespace {

// Where a style object writes: every cell of its range.
struct StyleTarget {
  std::shared_ptr<ExcelRange> range;
  // shared_from_this needs a range already owned by a shared_ptr; without one it throws
  // std::bad_weak_ptr. The cast drops const because the getters that create style objects are
  // const, while formatting through them is not.
  explicit StyleTarget(const ExcelRange &of)
      : range(std::const_pointer_cast<ExcelRange>(of.shared_from_this())) {}
  void change(const std::function<void(CellFormat &)> &change) const {
    range->changeFormat(change);
  }
};

// A snapshot: getters answer from style_ without going back to the workbook, so a change made
// through another Font object does not show here.
class ExcelFont : public Font {
public:
  ExcelFont(FontStyle style, StyleTarget target)
      : style_(std::move(style)), target_(std::move(target)) {}
  std::string GetName() const override { return style_.name; }
  double GetSize() const override { return style_.size; }
  bool GetBold() const override { return style_.bold; }
  bool GetItalic() const override { return style_.italic; }
  std::int32_t GetUnderline() const override { return style_.underline; }
  std::int32_t GetColor() const override { return style_.color; }
  std::int32_t GetColorIndex() const override { return style_.colorIndex; }
  void SetBold(bool bold) override {
    target_.change([&](CellFormat &format) { format.font.bold = bold; });
    style_.bold = bold;
  }
  void SetItalic(bool italic) override {
    target_.change([&](CellFormat &format) { format.font.italic = italic; });
    style_.italic = italic;
  }

private:
  FontStyle style_;
  StyleTarget target_;
};

// Accepts palette indexes 1 to 56 and kXlNone, and kXlAutomatic just when the caller permits it:
// fills pass false, borders pass true. So 0 and 57 throw for both, and they do so before anything
// is written.
void checkColorIndex(std::int32_t colorIndex, bool automaticAllowed) {
  if ((colorIndex < 1 || colorIndex > 56) && colorIndex != kXlNone &&
      !(automaticAllowed && colorIndex == kXlAutomatic))
    throw AutomationError(kXlErrorMethodFailed, "Unable to set the ColorIndex property");
}

class ExcelInterior : public Interior {
public:
  ExcelInterior(FillStyle style, StyleTarget target) : style_(style), target_(std::move(target)) {}
  std::int32_t GetColor() const override { return style_.color; }
  std::int32_t GetColorIndex() const override { return style_.colorIndex; }
  std::int32_t GetPattern() const override { return style_.pattern; }
  std::int32_t GetPatternColor() const override { return style_.patternColor; }
  std::int32_t GetPatternColorIndex() const override { return style_.patternColorIndex; }
  void SetColorIndex(std::int32_t colorIndex) override {
    checkColorIndex(colorIndex, false);
    // A colour gives a solid fill; none takes the fill away.
    const std::int32_t pattern = colorIndex == kXlNone ? kXlNone : 1;
    target_.change([&](CellFormat &format) {
      // Index and pattern change together; an index of 3 beside a pattern left at kXlNone would
      // describe a colour on a cell without a fill.
      format.fill.colorIndex = colorIndex;
      format.fill.pattern = pattern;
    });
    style_.colorIndex = colorIndex;
    style_.pattern = pattern;
  }

private:
  FillStyle style_;
  StyleTarget target_;
};

// One edge of a Borders object, which it lives in (its Item shares the Borders' ownership).
class ExcelBorder : public Border {
public:
  ExcelBorder(BorderStyle style, const StyleTarget &target, std::size_t slot)
      : style_(style), target_(&target), slot_(slot) {}
  std::int32_t GetLineStyle() const override { return style_.lineStyle; }
  std::int32_t GetWeight() const override { return style_.weight; }
  std::int32_t GetColor() const override { return style_.color; }
  std::int32_t GetColorIndex() const override { return style_.colorIndex; }
  void SetLineStyle(std::int32_t lineStyle) override {
    change([&](BorderStyle &border) { border.lineStyle = lineStyle; });
  }
  void SetWeight(std::int32_t weight) override {
    // xlHairline, xlThin, xlMedium, xlThick; a weight draws a continuous line where none was.
    if (weight != kXlHairline && weight != kXlThin && weight != kXlMedium && weight != kXlThick)
      throw AutomationError(kXlErrorMethodFailed,
                            "Unable to set the Weight property of the Border class");
    // The presence test runs inside the edit, so it is decided for each BorderStyle the edit is
    // given: an edge without a line becomes continuous, while one already dashed keeps its dashes.
    change([&](BorderStyle &border) {
      border.weight = weight;
      if (!border.present())
        border.lineStyle = kXlContinuous;
    });
  }
  void SetColorIndex(std::int32_t colorIndex) override {
    checkColorIndex(colorIndex, true);
    change([&](BorderStyle &border) { border.colorIndex = colorIndex; });
  }

private:
  // Applies the edit to this edge's slot in the range's formats and then to the copy the getters
  // read. If the range throws, the copy keeps its old look. An edit must not depend on running
  // once.
  void change(const std::function<void(BorderStyle &)> &edit) {
    target_->change([&](CellFormat &format) { edit(format.borders[slot_]); });
    edit(style_);
  }

  BorderStyle style_;
  const StyleTarget *target_;
  std::size_t slot_;
};

class ExcelBorders : public Borders, public std::enable_shared_from_this<ExcelBorders> {
public:
  // The edges get the address of the member target_, not of the parameter, which has been moved
  // from and is gone once the constructor returns.
  ExcelBorders(const std::array<BorderStyle, 6> &edges, StyleTarget target)
      : target_(std::move(target)), edges_{ExcelBorder(edges[0], target_, 0),
                                           ExcelBorder(edges[1], target_, 1),
                                           ExcelBorder(edges[2], target_, 2),
                                           ExcelBorder(edges[3], target_, 3),
                                           ExcelBorder(edges[4], target_, 4),
                                           ExcelBorder(edges[5], target_, 5)} {}
  ExcelBorders(const ExcelBorders &) = delete; // its edges point at its target
  ExcelBorders &operator=(const ExcelBorders &) = delete;
  std::shared_ptr<Border> Item(std::int32_t index) const override {
    if (index < kXlDiagonalDown || index > kXlEdgeRight)
      throw AutomationError(kXlErrorMethodFailed,
                            "Unable to get the Item property of the Borders class");
    // This is the aliasing constructor of shared_ptr: the caller gets a pointer to one edge but
    // shares ownership of the whole ExcelBorders, so the edge and the target it points at outlive
    // the caller's Borders pointer. The object must itself be owned by a shared_ptr, as GetBorders
    // arranges.
    return {std::const_pointer_cast<ExcelBorders>(shared_from_this()),
            const_cast<ExcelBorder *>(&edges_[borderSlot(index)])};
  }

private:
  StyleTarget target_;
  std::array<ExcelBorder, 6> edges_;
};

} // namespace

ExcelRange::ExcelRange(std::shared_ptr<ExcelWorkbook> workbook, std::size_t sheet, CellBlock block,
                       Kind kind)
    : workbook_(std::move(workbook)), sheet_(sheet), block_(block), kind_(kind) {}

// The list must hold at least one block, since front() on an empty vector is undefined. The first
// block becomes block_, which supplies row, column, value and format.
ExcelRange::ExcelRange(std::shared_ptr<ExcelWorkbook> workbook, std::size_t sheet,
                       std::vector<CellBlock> areas)
    : workbook_(std::move(workbook)), sheet_(sheet), block_(areas.front()), kind_(Kind::Cells),
      areas_(std::move(areas)) {
  // A list of one is dropped, so that an empty areas_ means a single block, the case GetAddress
  // and GetMergeArea test for.
  if (areas_.size() == 1)
    areas_.clear();
}

void ExcelRange::Select() {
  workbook_->checkOpen();
  if (!workbook_->isActive() || workbook_->activeSheetIndex() != sheet_)
    throw AutomationError(kXlErrorMethodFailed, "Select method of Range class failed");
  workbook_->select(sheet_, block_);
  win::ObservableLog::instance().record("excel",
                                        "Select " + sheet().name + "!" + absoluteAddress(block_));
}

std::string ExcelRange::GetAddress() const {
  sheet();
  if (areas_.empty())
    return absoluteAddress(block_);
  std::string address;
  for (const CellBlock &area : areas_)
    address += (address.empty() ? "" : ",") + absoluteAddress(area);
  return address;
}

std::int32_t ExcelRange::GetRow() const {
  sheet();
  return block_.firstRow;
}

std::int32_t ExcelRange::GetColumn() const {
  sheet();
  return block_.firstColumn;
}

std::shared_ptr<Range> ExcelRange::GetRows() const {
  sheet();
  // Same cells, other Kind: for 10 rows by 3 columns GetCount answers 10 here, 3 through
  // GetColumns and 30 for plain cells. AutoFit depends on the Kind too.
  return std::make_shared<ExcelRange>(workbook_, sheet_, block_, Kind::Rows);
}

std::shared_ptr<Range> ExcelRange::GetColumns() const {
  sheet();
  return std::make_shared<ExcelRange>(workbook_, sheet_, block_, Kind::Columns);
}

std::int32_t ExcelRange::GetCount() const {
  sheet();
  const std::int64_t rows = block_.lastRow - block_.firstRow + 1;
  const std::int64_t columns = block_.lastColumn - block_.firstColumn + 1;
  const std::int64_t count = kind_ == Kind::Rows      ? rows
                             : kind_ == Kind::Columns ? columns
                                                      : rows * columns;
  // A block of 1048576 rows by 16384 columns has 17179869184 cells, so the product is formed in 64
  // bits and capped at 2147483647.
  return static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
}

std::shared_ptr<Range> ExcelRange::Item(std::int32_t row, std::int32_t column) const {
  sheet();
  // Positions count from 1 at the block's first cell and may lie outside the block: from row 5, an
  // argument of 1 gives row 5, 7 gives 11 and 0 gives 4. The 64-bit sum keeps a huge argument from
  // overflowing before the range check.
  const std::int64_t r = static_cast<std::int64_t>(block_.firstRow) + row - 1;
  const std::int64_t c = static_cast<std::int64_t>(block_.firstColumn) + column - 1;
  if (r < 1 || r > kMaxRows || c < 1 || c > kMaxColumns)
    throw AutomationError(kXlErrorMethodFailed,
                          "Unable to get the Item property of the Range class");
  const auto rr = static_cast<std::int32_t>(r), cc = static_cast<std::int32_t>(c);
  return std::make_shared<ExcelRange>(workbook_, sheet_, CellBlock{rr, cc, rr, cc});
}

std::shared_ptr<_Worksheet> ExcelRange::GetWorksheet() const {
  sheet();
  return std::make_shared<ExcelWorksheet>(workbook_, sheet_);
}

// Looks the first cell and its format up once per state of the workbook. The cached pointers lead
// into data the workbook owns, so they hold just while its change count stays the same; altering
// cells or formats without moving that count would leave them stale.
void ExcelRange::lookTopLeft() const {
  sheet();
  if (topLeftChanges_ == workbook_->changes())
    return;
  topLeftCell_ = workbook_->findCell(sheet_, block_.firstRow, block_.firstColumn);
  topLeftFormat_ = topLeftCell_ != nullptr ? &workbook_->data().formats[topLeftCell_->formatIndex]
                                           : &formatAt(block_.firstRow, block_.firstColumn);
  // Recorded last, so a lookup that throws is not taken for a finished one.
  topLeftChanges_ = workbook_->changes();
}

const Cell *ExcelRange::topLeftCell() const {
  lookTopLeft();
  return topLeftCell_;
}

const CellFormat &ExcelRange::topLeftFormat() const {
  lookTopLeft();
  return *topLeftFormat_;
}

Variant ExcelRange::GetValue() const { return valueAt(block_.firstRow, block_.firstColumn); }

Variant ExcelRange::valueAt(std::int32_t row, std::int32_t column) const {
  sheet();
  const Cell *cell = row == block_.firstRow && column == block_.firstColumn
                         ? topLeftCell()
                         : workbook_->findCell(sheet_, row, column);
  if (cell == nullptr)
    return std::monostate{};
  const WorkbookData &data = workbook_->data();
  switch (cell->type) {
  case CellType::Empty:
    return std::monostate{};
  case CellType::Boolean:
    return cell->number != 0;
  case CellType::Text:
  case CellType::Error:
    return data.texts[cell->textIndex];
  case CellType::Number:
    // In the 1900 system serial 1 (1 January 1900) becomes 2, serial 59 becomes 60, serial 61 (1
    // March) stays 61 and 0.5 stays 0.5. In the 1904 system serial 0 is 1 January 1904 and becomes
    // 1462.
    if (workbook_->isDateFormat(cell->formatIndex)) {
      // Serials from 1 January to 29 February 1900 count Excel's 29 February; automation dates
      // do not. A time of day alone (below 1) is on day 0 in both.
      double date = cell->number + (data.date1904 ? 1462 : 0);
      if (!data.date1904 && cell->number >= 1 && cell->number < 61)
        date += 1;
      return VariantDate{date};
    }
    return cell->number;
  }
  return std::monostate{};
}

std::string ExcelRange::GetText() const {
  const Cell *cell = topLeftCell();
  if (cell == nullptr)
    return {};
  const SheetGeometry &geometry = workbook_->geometry(sheet_);
  int pixels = 0;
  // A merged cell is shown across its whole merge, so the widths of the merged columns add up:
  // three columns of 64 pixels give 192.
  if (const CellBlock *merge = workbook_->mergeAt(sheet_, block_.firstRow, block_.firstColumn))
    for (std::int32_t column = merge->firstColumn; column <= merge->lastColumn; ++column)
      pixels += geometry.columnPixels(column);
  else
    pixels = geometry.columnPixels(block_.firstColumn);
  return displayedCellText(workbook_->data(), *cell, pixels);
}

std::string ExcelRange::GetNumberFormat() const { return topLeftFormat().numberFormat; }

double ExcelRange::GetLeft() const {
  sheet();
  return workbook_->geometry(sheet_).left(block_.firstColumn);
}

double ExcelRange::GetTop() const {
  sheet();
  return workbook_->geometry(sheet_).top(block_.firstRow);
}

double ExcelRange::GetWidth() const {
  sheet();
  return workbook_->geometry(sheet_).width(block_.firstColumn, block_.lastColumn);
}

double ExcelRange::GetHeight() const {
  sheet();
  return workbook_->geometry(sheet_).height(block_.firstRow, block_.lastRow);
}

bool ExcelRange::GetMergeCells() const {
  sheet();
  return workbook_->mergeAt(sheet_, block_.firstRow, block_.firstColumn) != nullptr;
}

std::shared_ptr<Range> ExcelRange::GetMergeArea() const {
  sheet();
  if (const CellBlock *merge = workbook_->mergeAt(sheet_, block_.firstRow, block_.firstColumn))
    return std::make_shared<ExcelRange>(workbook_, sheet_, *merge);
  // A plain block is its own merge area: ranges do not change.
  if (areas_.empty() && kind_ == Kind::Cells)
    return std::const_pointer_cast<ExcelRange>(shared_from_this());
  return std::make_shared<ExcelRange>(workbook_, sheet_, block_);
}

std::shared_ptr<Font> ExcelRange::GetFont() const {
  return std::make_shared<ExcelFont>(topLeftFormat().font, StyleTarget(*this));
}

std::shared_ptr<Interior> ExcelRange::GetInterior() const {
  return std::make_shared<ExcelInterior>(topLeftFormat().fill, StyleTarget(*this));
}

std::shared_ptr<Borders> ExcelRange::GetBorders() const {
  sheet();
  const std::int32_t row = block_.firstRow, column = block_.firstColumn;
  // A copy, so the neighbours' edges filled in below change what is reported and leave the stored
  // format alone.
  std::array<BorderStyle, 6> edges = topLeftFormat().borders;
  // An edge the cell does not draw itself shows its neighbour's facing edge, as Excel reports.
  struct Neighbour {
    std::int32_t edge, rowStep, columnStep, facing;
  };
  // Each entry names an edge, the step to the cell on that side and that cell's edge facing back.
  // Diagonals are absent, as no neighbour shares them.
  constexpr Neighbour kNeighbours[] = {{kXlEdgeLeft, 0, -1, kXlEdgeRight},
                                       {kXlEdgeRight, 0, 1, kXlEdgeLeft},
                                       {kXlEdgeTop, -1, 0, kXlEdgeBottom},
                                       {kXlEdgeBottom, 1, 0, kXlEdgeTop}};
  // For B2 without a left line, the step (0, -1) leads to A2, whose right edge is used if it has
  // one. The bounds test comes first, so A1 does not ask for row or column 0.
  for (const Neighbour &neighbour : kNeighbours) {
    BorderStyle &own = edges[borderSlot(neighbour.edge)];
    const std::int32_t r = row + neighbour.rowStep, c = column + neighbour.columnStep;
    if (!own.present() && r >= 1 && r <= kMaxRows && c >= 1 && c <= kMaxColumns)
      if (const BorderStyle &other = formatAt(r, c).borders[borderSlot(neighbour.facing)];
          other.present())
        own = other;
  }
  // A later write goes to the range's own edge, even where the look reported came from a
  // neighbour.
  return std::make_shared<ExcelBorders>(edges, StyleTarget(*this));
}

std::int32_t ExcelRange::GetHorizontalAlignment() const {
  return topLeftFormat().horizontalAlignment;
}

std::int32_t ExcelRange::GetVerticalAlignment() const { return topLeftFormat().verticalAlignment; }

bool ExcelRange::GetWrapText() const { return topLeftFormat().wrapText; }

std::int32_t ExcelRange::GetIndentLevel() const { return topLeftFormat().indentLevel; }

std::int32_t ExcelRange::GetOrientation() const { return topLeftFormat().orientation; }

} // namespace office
