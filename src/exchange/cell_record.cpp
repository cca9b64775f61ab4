/*
 * Turns one fixed-size binary block into a cell structure by reading each field at its fixed
 * offset through a RecordReader. The decoder checks the block's length and nothing about the
 * values, so NaN or infinite sizes come through until hasFiniteNumbers is asked.
 */
#include "src/exchange/cell_record.h"

#include <cmath>

namespace {

// Splits a 12-byte field into three 32-bit integers: the left border at offset 108 has its line
// style at 108, weight at 112 and color at 116.
xlsborderinfo readBorder(const RecordReader &reader, RecordField triple) {
  return {reader.int32({triple.offset, 4}), reader.int32({triple.offset + 4, 4}),
          reader.int32({triple.offset + 8, 4})};
}

} // namespace

bool xlscellinfo::hasFiniteNumbers() const {
  for (double value : {left, top, width, height, mergeWidth, mergeHeight, fontSize})
    if (!std::isfinite(value))
      return false;
  return true;
}

std::optional<xlscellinfo> DecodeCellRecord(std::span<const std::byte> block) {
  // The exact match keeps every field read inside the block, since the last field ends at 12884 +
  // 132 = 13016.
  if (block.size() != kCellRecordSize)
    return std::nullopt;
  using namespace cellrecord;
  const RecordReader r(block);
  // Built in place and filled through a reference, so the large structure is not copied into the
  // optional.
  std::optional<xlscellinfo> decoded(std::in_place);
  xlscellinfo &c = *decoded;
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
  return decoded;
}
