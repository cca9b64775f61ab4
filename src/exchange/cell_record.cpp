#include "src/exchange/cell_record.h"

#include "src/exchange/signal_dialog.h"
#include "src/model/command_state.h"
#include "src/model/table.h"

#include <cmath>

namespace {

// Excel's "none" in colour indexes and underline styles.
constexpr std::int32_t kExcelNone = -4142;

xlsborderinfo readBorder(const RecordReader &reader, RecordField triple) {
  return {reader.int32({triple.offset, 4}), reader.int32({triple.offset + 4, 4}),
          reader.int32({triple.offset + 8, 4})};
}

void setBorder(CGmBorder &border, const xlsborderinfo &triple) {
  border.excelLineStyle = triple.lineStyle;
  border.excelWeight = triple.weight;
  border.colour = static_cast<std::uint32_t>(triple.color);
  border.ConvertExcelStyle();
}

// Excel colour indexes that leave a cell without a fill colour of its own.
bool keepsNoFillColour(std::int32_t colorIndex) {
  constexpr std::int32_t kColorIndexWhite = 2;
  constexpr std::int32_t kColorIndexAutomatic = -4105;
  return colorIndex == kExcelNone || colorIndex == kColorIndexWhite ||
         colorIndex == kColorIndexAutomatic;
}

} // namespace

bool xlscellinfo::hasFiniteNumbers() const {
  for (double value : {left, top, width, height, mergeWidth, mergeHeight, fontSize})
    if (!std::isfinite(value))
      return false;
  return true;
}

std::optional<xlscellinfo> DecodeCellRecord(std::span<const std::byte> block) {
  if (block.size() != kCellRecordSize)
    return std::nullopt;
  using namespace cellrecord;
  const RecordReader r(block);
  xlscellinfo c;
  c.left = r.float64(kLeft);
  c.top = r.float64(kTop);
  c.width = r.float64(kWidth);
  c.height = r.float64(kHeight);
  c.mergeWidth = r.float64(kMergeWidth);
  c.mergeHeight = r.float64(kMergeHeight);
  c.fontSize = r.float64(kFontSize);
  c.orientation = r.int32(kOrientation);
  c.indentLevel = r.int32(kIndentLevel);
  c.horizontalAlignment = r.int32(kHorizontalAlignment);
  c.verticalAlignment = r.int32(kVerticalAlignment);
  c.fillColor = r.int32(kFillColor);
  c.fillColorIndex = r.int32(kFillColorIndex);
  c.pattern = r.int32(kPattern);
  c.patternColor = r.int32(kPatternColor);
  c.underline = r.int32(kUnderline);
  c.fontColor = r.int32(kFontColor);
  c.wrapText = r.flag(kWrapText);
  c.bold = r.flag(kBold);
  c.italic = r.flag(kItalic);
  c.leftBorder = readBorder(r, kLeftBorder);
  c.topBorder = readBorder(r, kTopBorder);
  c.rightBorder = readBorder(r, kRightBorder);
  c.bottomBorder = readBorder(r, kBottomBorder);
  c.diagonalDown = readBorder(r, kDiagonalDown);
  c.diagonalUp = readBorder(r, kDiagonalUp);
  c.address = r.text(kAddress);
  c.mergeArea = r.text(kMergeArea);
  c.text = r.wideText(kText);
  c.auxText2 = r.text(kAuxText2);
  c.auxText1 = r.text(kAuxText1);
  c.fontName = r.text(kFontName);
  c.rangeAddress = r.text(kRangeAddress);
  c.worksheetName = r.text(kWorksheetName);
  return c;
}

void CSignalDlg::FillCell(CGmCell &cell, const xlscellinfo &record) const {
  cell.SetLeft(record.left);
  cell.SetTop(record.top);
  cell.SetWidth(record.width);
  cell.SetHeight(record.height);
  cell.SetMergeWidth(record.mergeWidth);
  cell.SetMergeHeight(record.mergeHeight);

  cell.SetOrientation(record.orientation);
  cell.SetIndentLevel(record.indentLevel);
  cell.SetHorizontalAlignment(record.horizontalAlignment);
  cell.SetVerticalAlignment(record.verticalAlignment);
  cell.SetWrapText(record.wrapText ? 1 : 0);

  CGmInterior &interior = *cell.GetInterior();
  interior.colorIndex = record.fillColorIndex;
  if (!keepsNoFillColour(record.fillColorIndex))
    interior.fillColour = static_cast<std::uint32_t>(record.fillColor);
  interior.SetPattern(record.pattern, static_cast<std::uint32_t>(record.patternColor));

  CGmFont &font = *cell.GetFont();
  font.bold = record.bold ? 1 : 0;
  font.italic = record.italic ? 1 : 0;
  font.colour = static_cast<std::uint32_t>(record.fontColor);
  font.underline = record.underline == kExcelNone ? 0 : 1;
  font.size = record.fontSize * CurrentSetup->TextSizeFactor();
  font.name = record.fontName;
  targetTable_->options.FontMap.AddIfMissing(record.fontName, record.bold, record.italic);

  CGmBorders &borders = *cell.GetBorders();
  setBorder(borders.left, record.leftBorder);
  setBorder(borders.top, record.topBorder);
  setBorder(borders.right, record.rightBorder);
  setBorder(borders.bottom, record.bottomBorder);
  setBorder(borders.diagonalDown, record.diagonalDown);
  setBorder(borders.diagonalUp, record.diagonalUp);

  cell.SetAddress(record.address);
  cell.SetMergeArea(record.mergeArea);
  cell.SetText(record.text);
  cell.SetAuxText2(record.auxText2);
  cell.SetAuxText1(record.auxText1);
}
