#pragma once

// The cell record: the block of one WM_COPYDATA message that carries one cell of the selected
// range, and its decoded form.

#include "src/exchange/record_reader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

inline constexpr std::size_t kCellRecordSize = 13016;

namespace cellrecord {
inline constexpr RecordField kLeft{8, 8}, kTop{16, 8}, kWidth{24, 8}, kHeight{32, 8};
inline constexpr RecordField kMergeWidth{40, 8}, kMergeHeight{48, 8}, kFontSize{56, 8};
inline constexpr RecordField kOrientation{64, 4}, kIndentLevel{68, 4};
inline constexpr RecordField kHorizontalAlignment{72, 4}, kVerticalAlignment{76, 4};
inline constexpr RecordField kFillColor{80, 4}, kFillColorIndex{84, 4};
inline constexpr RecordField kPattern{88, 4}, kPatternColor{92, 4};
inline constexpr RecordField kUnderline{96, 4}, kFontColor{100, 4};
inline constexpr RecordField kWrapText{104, 1}, kBold{105, 1}, kItalic{106, 1};
// Border triples (LineStyle, Weight, Color) in the record's order.
inline constexpr RecordField kLeftBorder{108, 12}, kTopBorder{120, 12}, kRightBorder{132, 12};
inline constexpr RecordField kBottomBorder{144, 12}, kDiagonalDown{156, 12}, kDiagonalUp{168, 12};
inline constexpr RecordField kAddress{180, 32}, kMergeArea{212, 64}, kText{276, 8192};
inline constexpr RecordField kAuxText2{8468, 1024}, kAuxText1{9492, 3072};
inline constexpr RecordField kFontName{12564, 256};
inline constexpr RecordField kRangeAddress{12820, 64}, kWorksheetName{12884, 132};

static_assert(kWrapText.offset == kFontColor.end() && kLeftBorder.offset == 108);
static_assert(kDiagonalUp.end() == kAddress.offset && kMergeArea.end() == kText.offset);
static_assert(kText.end() == kAuxText2.offset && kAuxText2.end() == kAuxText1.offset);
static_assert(kAuxText1.end() == kFontName.offset && kFontName.end() == kRangeAddress.offset);
static_assert(kRangeAddress.end() == kWorksheetName.offset);
static_assert(kWorksheetName.end() == kCellRecordSize);
} // namespace cellrecord

// Excel's LineStyle, Weight and Color of one edge.
struct xlsborderinfo {
  std::int32_t lineStyle = 0;
  std::int32_t weight = 0;
  std::int32_t color = 0;
};

// One cell record, decoded. The narrow texts are views into the block, valid while it is.
struct xlscellinfo {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double mergeWidth = 0;
  double mergeHeight = 0;
  double fontSize = 0;
  std::int32_t orientation = 0;
  std::int32_t indentLevel = 0;
  std::int32_t horizontalAlignment = 0;
  std::int32_t verticalAlignment = 0;
  std::int32_t fillColor = 0;
  std::int32_t fillColorIndex = 0;
  std::int32_t pattern = 0;
  std::int32_t patternColor = 0;
  std::int32_t underline = 0;
  std::int32_t fontColor = 0;
  bool wrapText = false;
  bool bold = false;
  bool italic = false;
  xlsborderinfo leftBorder;
  xlsborderinfo topBorder;
  xlsborderinfo rightBorder;
  xlsborderinfo bottomBorder;
  xlsborderinfo diagonalDown;
  xlsborderinfo diagonalUp;
  std::string_view address;
  std::string_view mergeArea;
  std::u16string text;
  std::string_view auxText2;
  std::string_view auxText1;
  std::string_view fontName;
  std::string_view rangeAddress;
  std::string_view worksheetName;

  // Geometry and font size are all finite numbers.
  bool hasFiniteNumbers() const;
};

// Nothing unless the block is exactly one cell record long.
std::optional<xlscellinfo> DecodeCellRecord(std::span<const std::byte> block);
