/*
 * Describes the drawing-object block as offset and size pairs and declares the structure it is
 * decoded into. Doubles come first, then 32-bit integers, two flag bytes and the texts, without
 * gaps from kFillTransparency on. A new or moved field has to be changed in the constants, the
 * structure, DecodeShapeRecord and the sender alike, because a block of another length is not
 * taken as this record.
 */
#pragma once

// The drawing-object record: the block of one WM_COPYDATA message that carries one drawing
// object of the worksheet, and its decoded form.

#include "src/exchange/record_reader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The end of the last field, kText: 570 + 526 = 1096.
inline constexpr std::size_t kShapeRecordSize = 1096;

namespace shaperecord {
// Offsets count from the start of the block. No field covers its first 8 bytes; kLeft takes bytes
// 8 to 15 and kTop starts at 16.
inline constexpr RecordField kLeft{8, 8}, kTop{16, 8}, kWidth{24, 8}, kHeight{32, 8};
inline constexpr RecordField kRotation{40, 8}, kFontSize{48, 8}, kLineWeight{56, 8};
// Bytes 64 to 71, between kLineWeight and kFillTransparency, are not decoded either.
inline constexpr RecordField kFillTransparency{72, 8}, kAdjustment1{80, 8}, kAdjustment2{88, 8};
inline constexpr RecordField kLineShown{96, 4}, kLineColor{100, 4}, kDashStyle{104, 4};
inline constexpr RecordField kBeginArrowStyle{108, 4}, kBeginArrowLength{112, 4};
inline constexpr RecordField kBeginArrowWidth{116, 4}, kEndArrowStyle{120, 4};
inline constexpr RecordField kEndArrowLength{124, 4}, kEndArrowWidth{128, 4};
inline constexpr RecordField kFillColor{132, 4}, kFillShown{136, 4};
inline constexpr RecordField kHorizontalFlip{140, 4}, kVerticalFlip{144, 4};
inline constexpr RecordField kShapeType{148, 4}, kAutoShapeType{152, 4};
inline constexpr RecordField kHorizontalAlignment{156, 4}, kVerticalAlignment{160, 4};
inline constexpr RecordField kUnderline{164, 4}, kTextColor{168, 4};
inline constexpr RecordField kConnector{172, 4}, kConnectorType{176, 4};
inline constexpr RecordField kBold{180, 1}, kItalic{181, 1};
// The texts follow the flags without padding. kText has room for 263 UTF-16 units of two bytes
// each.
inline constexpr RecordField kPictureFile{182, 260}, kFontName{442, 128}, kText{570, 526};

// These stop the build when a group of fields shifts against the next: 56 + 8 + 8 = 72 here, then
// 88 + 8 = 96 and 176 + 4 = 180.
static_assert(kLineWeight.end() + 8 == kFillTransparency.offset);
static_assert(kAdjustment2.end() == kLineShown.offset && kConnectorType.end() == kBold.offset);
static_assert(kItalic.end() == kPictureFile.offset && kPictureFile.end() == kFontName.offset);
static_assert(kFontName.end() == kText.offset && kText.end() == kShapeRecordSize);
} // namespace shaperecord

// One drawing-object record, decoded.
struct xlsshapeinfo {
  // The ten doubles are what isUsable checks.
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
  // The integers are kept as sent and isUsable does not look at them, so code that uses them must
  // cope with unknown values.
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
  std::int32_t shapeType = 0;
  std::int32_t autoShapeType = 0;
  std::int32_t horizontalAlignment = 0;
  std::int32_t verticalAlignment = 0;
  std::int32_t underline = 0;
  std::int32_t textColor = 0;
  std::int32_t connector = 0;
  std::int32_t connectorType = 0;
  bool bold = false;
  bool italic = false;
  std::string pictureFile;
  std::string fontName;
  std::u16string text;

  // Every number finite, and the box's width and height not negative.
  bool isUsable() const;
};

// Nothing unless the block is exactly one drawing-object record long.
std::optional<xlsshapeinfo> DecodeShapeRecord(std::span<const std::byte> block);
