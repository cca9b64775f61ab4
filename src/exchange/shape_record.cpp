/*
 * Decodes one raw block into an xlsshapeinfo and judges whether its numbers can be used. Decoding
 * checks the length alone and takes the values as they come, so a caller must ask isUsable before
 * relying on the geometry, as ReceiveShapeRecord does.
 */
#include "src/exchange/shape_record.h"

#include <cmath>

bool xlsshapeinfo::isUsable() const {
  // The test of the box at the end would catch a NaN width, but not an infinite one, nor a bad
  // position or rotation.
  for (double value : {left, top, width, height, rotation, fontSize, lineWeight, fillTransparency,
                       adjustment1, adjustment2})
    if (!std::isfinite(value))
      return false;
  // Zero passes, since a level line has a box without height.
  return width >= 0 && height >= 0;
}

std::optional<xlsshapeinfo> DecodeShapeRecord(std::span<const std::byte> block) {
  // With the exact length every field lies inside the block, so a zero read below was really sent.
  if (block.size() != kShapeRecordSize)
    return std::nullopt;
  using namespace shaperecord;
  const RecordReader r(block);
  xlsshapeinfo s;
  s.left = r.float64(kLeft);
  s.top = r.float64(kTop);
  s.width = r.float64(kWidth);
  s.height = r.float64(kHeight);
  s.rotation = r.float64(kRotation);
  s.fontSize = r.float64(kFontSize);
  s.lineWeight = r.float64(kLineWeight);
  s.fillTransparency = r.float64(kFillTransparency);
  s.adjustment1 = r.float64(kAdjustment1);
  s.adjustment2 = r.float64(kAdjustment2);
  s.lineShown = r.int32(kLineShown);
  s.lineColor = r.int32(kLineColor);
  s.dashStyle = r.int32(kDashStyle);
  s.beginArrowStyle = r.int32(kBeginArrowStyle);
  s.beginArrowLength = r.int32(kBeginArrowLength);
  s.beginArrowWidth = r.int32(kBeginArrowWidth);
  s.endArrowStyle = r.int32(kEndArrowStyle);
  s.endArrowLength = r.int32(kEndArrowLength);
  s.endArrowWidth = r.int32(kEndArrowWidth);
  s.fillColor = r.int32(kFillColor);
  s.fillShown = r.int32(kFillShown);
  s.horizontalFlip = r.int32(kHorizontalFlip);
  s.verticalFlip = r.int32(kVerticalFlip);
  s.shapeType = r.int32(kShapeType);
  s.autoShapeType = r.int32(kAutoShapeType);
  s.horizontalAlignment = r.int32(kHorizontalAlignment);
  s.verticalAlignment = r.int32(kVerticalAlignment);
  s.underline = r.int32(kUnderline);
  s.textColor = r.int32(kTextColor);
  s.connector = r.int32(kConnector);
  s.connectorType = r.int32(kConnectorType);
  s.bold = r.flag(kBold);
  s.italic = r.flag(kItalic);
  // The reader returns a view into the block; the assignment copies it, so the record can outlive
  // the message.
  s.pictureFile = r.text(kPictureFile);
  s.fontName = r.text(kFontName);
  s.text = r.wideText(kText);
  return s;
}
