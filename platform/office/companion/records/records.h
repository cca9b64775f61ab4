#pragma once

// The two blocks the companion sends with WM_COPYDATA: one per cell (13,016 bytes) and one per
// drawing object (1,096 bytes). Little-endian; doubles IEEE 754; integers signed 32-bit; flags one
// byte; narrow texts NUL-terminated UTF-8 within their field, cut on a character boundary; wide
// texts NUL-terminated UTF-16 within their field.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace office {

inline constexpr std::size_t kCellRecordSize = 13016;
inline constexpr std::size_t kShapeRecordSize = 1096;

// Excel's LineStyle, Weight and Color of one edge.
struct BorderTriple {
  std::int32_t lineStyle = -4142;
  std::int32_t weight = 2;
  std::int32_t color = 0;
};

struct CellRecordFields {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double mergeWidth = 0;
  double mergeHeight = 0;
  double fontSize = 0;
  std::int32_t orientation = -4128;
  std::int32_t indentLevel = 0;
  std::int32_t horizontalAlignment = 1;
  std::int32_t verticalAlignment = -4107;
  std::int32_t fillColor = 0;
  std::int32_t fillColorIndex = -4142;
  std::int32_t pattern = -4142;
  std::int32_t patternColor = 0;
  std::int32_t underline = -4142;
  std::int32_t fontColor = 0;
  bool wrapText = false;
  bool bold = false;
  bool italic = false;
  BorderTriple leftBorder;
  BorderTriple topBorder;
  BorderTriple rightBorder;
  BorderTriple bottomBorder;
  BorderTriple diagonalDown; // top left to bottom right
  BorderTriple diagonalUp;   // bottom left to top right
  std::string address;       // $B$2; empty: a cell to skip
  std::string mergeArea;
  std::u16string text;
  std::string auxText2;
  std::string auxText1;
  std::string fontName;
  std::string rangeAddress; // the whole selected range
  std::string worksheetName;
};

struct ShapeRecordFields {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double rotation = 0;
  double fontSize = 0;
  double lineWeight = 0;
  double fillTransparency = 0;
  double adjustment1 = 0;
  double adjustment2 = 0;
  std::int32_t lineShown = 0;
  std::int32_t lineColor = 0;
  std::int32_t dashStyle = 0;
  std::int32_t beginArrowStyle = 0;
  std::int32_t beginArrowLength = 0;
  std::int32_t beginArrowWidth = 0;
  std::int32_t endArrowStyle = 0;
  std::int32_t endArrowLength = 0;
  std::int32_t endArrowWidth = 0;
  std::int32_t fillColor = 0;
  std::int32_t fillShown = 0;
  std::int32_t horizontalFlip = 0;
  std::int32_t verticalFlip = 0;
  std::int32_t shapeType = 0;     // 1 AutoShape, 3 chart, 9 line, 13 picture, 17 text box
  std::int32_t autoShapeType = 0; // -2 mixed, 1 rectangle, 5 rounded, 9 oval, 25 arc, 33-36
  std::int32_t horizontalAlignment = 0;
  std::int32_t verticalAlignment = 0;
  std::int32_t underline = -4142;
  std::int32_t textColor = 0;
  std::int32_t connector = 0;
  std::int32_t connectorType = 0;
  bool bold = false;
  bool italic = false;
  std::string pictureFile;
  std::string fontName;
  std::u16string text;
};

using CellRecord = std::array<std::byte, kCellRecordSize>;
using ShapeRecord = std::array<std::byte, kShapeRecordSize>;

// Unused bytes are zero; a text longer than its field is cut to fit with its NUL, and counted in
// cutTexts when one is given.
CellRecord EncodeCellRecord(const CellRecordFields &cell, std::size_t *cutTexts = nullptr);
ShapeRecord EncodeShapeRecord(const ShapeRecordFields &shape, std::size_t *cutTexts = nullptr);

// Cell after cell into one record, each time the bytes EncodeCellRecord gives: only what the last
// texts left behind is cleared, not the whole record.
class CellRecordEncoder {
public:
  const CellRecord &encode(const CellRecordFields &cell, std::size_t *cutTexts = nullptr);

private:
  CellRecord record_{};
  std::array<std::size_t, 8> textsUsed_{}; // bytes each text field holds, in record order
};

} // namespace office
