#include "platform/office/companion/records/records.h"

#include "platform/win/text.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <string_view>

namespace office {

namespace {

// A field of a record: where it starts and how many bytes it takes.
struct Field {
  std::size_t offset;
  std::size_t size;
  constexpr std::size_t end() const { return offset + size; }
};

namespace cell {
constexpr Field kLeft{8, 8}, kTop{16, 8}, kWidth{24, 8}, kHeight{32, 8};
constexpr Field kMergeWidth{40, 8}, kMergeHeight{48, 8}, kFontSize{56, 8};
constexpr Field kOrientation{64, 4}, kIndentLevel{68, 4};
constexpr Field kHorizontalAlignment{72, 4}, kVerticalAlignment{76, 4};
constexpr Field kFillColor{80, 4}, kFillColorIndex{84, 4}, kPattern{88, 4}, kPatternColor{92, 4};
constexpr Field kUnderline{96, 4}, kFontColor{100, 4};
constexpr Field kWrapText{104, 1}, kBold{105, 1}, kItalic{106, 1};
constexpr Field kLeftBorder{108, 12}, kTopBorder{120, 12}, kRightBorder{132, 12};
constexpr Field kBottomBorder{144, 12}, kDiagonalDown{156, 12}, kDiagonalUp{168, 12};
constexpr Field kAddress{180, 32}, kMergeArea{212, 64}, kText{276, 8192};
constexpr Field kAuxText2{8468, 1024}, kAuxText1{9492, 3072}, kFontName{12564, 256};
constexpr Field kRangeAddress{12820, 64}, kWorksheetName{12884, 132};
static_assert(kDiagonalUp.end() == kAddress.offset);
static_assert(kText.end() == kAuxText2.offset && kAuxText1.end() == kFontName.offset);
static_assert(kWorksheetName.end() == kCellRecordSize && kCellRecordSize == 13016);
} // namespace cell

namespace shape {
constexpr Field kLeft{8, 8}, kTop{16, 8}, kWidth{24, 8}, kHeight{32, 8}, kRotation{40, 8};
constexpr Field kFontSize{48, 8}, kLineWeight{56, 8}, kFillTransparency{72, 8};
constexpr Field kAdjustment1{80, 8}, kAdjustment2{88, 8};
constexpr Field kLineShown{96, 4}, kLineColor{100, 4}, kDashStyle{104, 4};
constexpr Field kBeginArrowStyle{108, 4}, kBeginArrowLength{112, 4}, kBeginArrowWidth{116, 4};
constexpr Field kEndArrowStyle{120, 4}, kEndArrowLength{124, 4}, kEndArrowWidth{128, 4};
constexpr Field kFillColor{132, 4}, kFillShown{136, 4};
constexpr Field kHorizontalFlip{140, 4}, kVerticalFlip{144, 4};
constexpr Field kShapeType{148, 4}, kAutoShapeType{152, 4};
constexpr Field kHorizontalAlignment{156, 4}, kVerticalAlignment{160, 4};
constexpr Field kUnderline{164, 4}, kTextColor{168, 4}, kConnector{172, 4}, kConnectorType{176, 4};
constexpr Field kBold{180, 1}, kItalic{181, 1};
constexpr Field kPictureFile{182, 260}, kFontName{442, 128}, kText{570, 526};
static_assert(kBold.offset == kConnectorType.end() && kPictureFile.end() == kFontName.offset);
static_assert(kText.end() == kShapeRecordSize && kShapeRecordSize == 1096);
} // namespace shape

class RecordWriter {
public:
  RecordWriter(std::span<std::byte> record, std::size_t *cutTexts)
      : record_(record), cutTexts_(cutTexts) {}

  void putInt32(Field field, std::int32_t value) {
    putLittleEndian(field, static_cast<std::uint32_t>(value), 4);
  }
  void putDouble(Field field, double value) {
    putLittleEndian(field, std::bit_cast<std::uint64_t>(value), 8);
  }
  void putFlag(Field field, bool value) {
    record_[field.offset] = value ? std::byte{1} : std::byte{0};
  }
  void putBorder(Field field, const BorderTriple &border) {
    putInt32({field.offset, 4}, border.lineStyle);
    putInt32({field.offset + 4, 4}, border.weight);
    putInt32({field.offset + 8, 4}, border.color);
  }
  // At most size - 1 bytes, whole characters only; the rest of the field is zero once the first
  // `used` bytes are (the bytes written before). The bytes the field now uses.
  std::size_t putText(Field field, const std::string &text, std::size_t used = 0) {
    // ASCII that fits goes as it is; anything else through the conversion that cuts it.
    if (text.size() < field.size &&
        std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
      return putBytes(field, text, used);
    const std::u16string wide = win::ansiToWide(text);
    const std::string fitted = win::wcstombs(wide, field.size - 1);
    if (win::ansiToWide(fitted).size() < wide.size())
      countCut();
    return putBytes(field, fitted, used);
  }
  // At most size / 2 - 1 code units, never half a surrogate pair; `used` as for putText.
  std::size_t putWideText(Field field, const std::u16string &text, std::size_t used = 0) {
    const bool plain = text.size() < field.size / 2 &&
                       std::none_of(text.begin(), text.end(),
                                    [](char16_t c) { return c >= 0xD800 && c <= 0xDFFF; });
    std::u16string cut;
    if (!plain)
      cut = win::mbstowcs(win::wideToAnsi(text), field.size / 2 - 1);
    const std::u16string &fitted = plain ? text : cut;
    if (fitted.size() < text.size())
      countCut();
    for (std::size_t i = 0; i < fitted.size(); ++i)
      putLittleEndian({field.offset + 2 * i, 2}, fitted[i], 2);
    return clearAfter(field, 2 * fitted.size(), used);
  }

private:
  void countCut() {
    if (cutTexts_ != nullptr)
      ++*cutTexts_;
  }
  std::size_t putBytes(Field field, std::string_view bytes, std::size_t used) {
    std::memcpy(record_.data() + field.offset, bytes.data(), bytes.size());
    return clearAfter(field, bytes.size(), used);
  }
  std::size_t clearAfter(Field field, std::size_t written, std::size_t used) {
    if (used > written)
      std::memset(record_.data() + field.offset + written, 0, used - written);
    return written;
  }
  void putLittleEndian(Field field, std::uint64_t value, std::size_t bytes) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(record_.data() + field.offset, &value, bytes);
    } else {
      for (std::size_t i = 0; i < bytes; ++i)
        record_[field.offset + i] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
    }
  }

  std::span<std::byte> record_;
  std::size_t *cutTexts_;
};

} // namespace

const CellRecord &CellRecordEncoder::encode(const CellRecordFields &c, std::size_t *cutTexts) {
  RecordWriter w(record_, cutTexts);
  using namespace cell;
  w.putDouble(kLeft, c.left);
  w.putDouble(kTop, c.top);
  w.putDouble(kWidth, c.width);
  w.putDouble(kHeight, c.height);
  w.putDouble(kMergeWidth, c.mergeWidth);
  w.putDouble(kMergeHeight, c.mergeHeight);
  w.putDouble(kFontSize, c.fontSize);
  w.putInt32(kOrientation, c.orientation);
  w.putInt32(kIndentLevel, c.indentLevel);
  w.putInt32(kHorizontalAlignment, c.horizontalAlignment);
  w.putInt32(kVerticalAlignment, c.verticalAlignment);
  w.putInt32(kFillColor, c.fillColor);
  w.putInt32(kFillColorIndex, c.fillColorIndex);
  w.putInt32(kPattern, c.pattern);
  w.putInt32(kPatternColor, c.patternColor);
  w.putInt32(kUnderline, c.underline);
  w.putInt32(kFontColor, c.fontColor);
  w.putFlag(kWrapText, c.wrapText);
  w.putFlag(kBold, c.bold);
  w.putFlag(kItalic, c.italic);
  w.putBorder(kLeftBorder, c.leftBorder);
  w.putBorder(kTopBorder, c.topBorder);
  w.putBorder(kRightBorder, c.rightBorder);
  w.putBorder(kBottomBorder, c.bottomBorder);
  w.putBorder(kDiagonalDown, c.diagonalDown);
  w.putBorder(kDiagonalUp, c.diagonalUp);
  auto &[address, mergeArea, text, auxText2, auxText1, fontName, rangeAddress, worksheetName] =
      textsUsed_;
  address = w.putText(kAddress, c.address, address);
  mergeArea = w.putText(kMergeArea, c.mergeArea, mergeArea);
  text = w.putWideText(kText, c.text, text);
  auxText2 = w.putText(kAuxText2, c.auxText2, auxText2);
  auxText1 = w.putText(kAuxText1, c.auxText1, auxText1);
  fontName = w.putText(kFontName, c.fontName, fontName);
  rangeAddress = w.putText(kRangeAddress, c.rangeAddress, rangeAddress);
  worksheetName = w.putText(kWorksheetName, c.worksheetName, worksheetName);
  return record_;
}

CellRecord EncodeCellRecord(const CellRecordFields &cell, std::size_t *cutTexts) {
  CellRecordEncoder encoder;
  return encoder.encode(cell, cutTexts);
}

ShapeRecord EncodeShapeRecord(const ShapeRecordFields &s, std::size_t *cutTexts) {
  ShapeRecord record{};
  RecordWriter w(record, cutTexts);
  using namespace shape;
  w.putDouble(kLeft, s.left);
  w.putDouble(kTop, s.top);
  w.putDouble(kWidth, s.width);
  w.putDouble(kHeight, s.height);
  w.putDouble(kRotation, s.rotation);
  w.putDouble(kFontSize, s.fontSize);
  w.putDouble(kLineWeight, s.lineWeight);
  w.putDouble(kFillTransparency, s.fillTransparency);
  w.putDouble(kAdjustment1, s.adjustment1);
  w.putDouble(kAdjustment2, s.adjustment2);
  w.putInt32(kLineShown, s.lineShown);
  w.putInt32(kLineColor, s.lineColor);
  w.putInt32(kDashStyle, s.dashStyle);
  w.putInt32(kBeginArrowStyle, s.beginArrowStyle);
  w.putInt32(kBeginArrowLength, s.beginArrowLength);
  w.putInt32(kBeginArrowWidth, s.beginArrowWidth);
  w.putInt32(kEndArrowStyle, s.endArrowStyle);
  w.putInt32(kEndArrowLength, s.endArrowLength);
  w.putInt32(kEndArrowWidth, s.endArrowWidth);
  w.putInt32(kFillColor, s.fillColor);
  w.putInt32(kFillShown, s.fillShown);
  w.putInt32(kHorizontalFlip, s.horizontalFlip);
  w.putInt32(kVerticalFlip, s.verticalFlip);
  w.putInt32(kShapeType, s.shapeType);
  w.putInt32(kAutoShapeType, s.autoShapeType);
  w.putInt32(kHorizontalAlignment, s.horizontalAlignment);
  w.putInt32(kVerticalAlignment, s.verticalAlignment);
  w.putInt32(kUnderline, s.underline);
  w.putInt32(kTextColor, s.textColor);
  w.putInt32(kConnector, s.connector);
  w.putInt32(kConnectorType, s.connectorType);
  w.putFlag(kBold, s.bold);
  w.putFlag(kItalic, s.italic);
  w.putText(kPictureFile, s.pictureFile);
  w.putText(kFontName, s.fontName);
  w.putWideText(kText, s.text);
  return record;
}

} // namespace office
