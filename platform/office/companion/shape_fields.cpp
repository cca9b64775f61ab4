#include "platform/office/companion/shape_fields.h"

#include "platform/win/text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace office {

namespace {

constexpr double kGuideUnit = 100000; // adjustments in 1/100000 of a length
constexpr double kAngleUnit = 60000;  // angles in 1/60000 degree

double adjustment(const Adjustments &adjustments, std::int32_t index, double fallback) {
  return index <= adjustments.GetCount() ? adjustments.Item(index) : fallback;
}

bool isConnectorGeometry(const Shape &shape) { return shape.GetConnector(); }

// A block arrow's proportions: where the head's base lies along the arrow, and the shaft's
// half-thickness across it, as the receiver's polygons take them.
void setArrowAdjustments(const Shape &shape, ShapeRecordFields &fields) {
  const auto adjustments = shape.GetAdjustments();
  const double adj1 = adjustment(*adjustments, 1, 50000);
  const double adj2 = adjustment(*adjustments, 2, 50000);
  const std::int32_t type = fields.autoShapeType;
  const bool horizontal = type == kMsoShapeRightArrow || type == kMsoShapeLeftArrow;
  const double along = horizontal ? fields.width : fields.height;
  const double across = horizontal ? fields.height : fields.width;
  const double shorter = std::min(fields.width, fields.height);
  const double head = std::min(adj2, kGuideUnit * along / shorter) * shorter / kGuideUnit;
  const double shaft = across * adj1 / kGuideUnit;
  const bool headAtEnd = type == kMsoShapeRightArrow || type == kMsoShapeDownArrow;
  fields.adjustment1 = headAtEnd ? (along - head) / along : head / along;
  fields.adjustment2 = 0.5 - shaft / (2 * across);
}

// An arc: its angles turned to the receiver's sense (counter-clockwise), and its box the shown
// arc with its centre (the file's frame is the whole ellipse), mirrored as the shape is.
void setArc(const Shape &shape, ShapeRecordFields &fields) {
  const auto adjustments = shape.GetAdjustments();
  const double start = adjustment(*adjustments, 1, 16200000) / kAngleUnit;
  const double end = adjustment(*adjustments, 2, 0) / kAngleUnit;
  fields.adjustment1 = normalizedAngle(-start);
  fields.adjustment2 = normalizedAngle(-end);

  const double rx = fields.width / 2, ry = fields.height / 2;
  const double cx = fields.left + rx, cy = fields.top + ry;
  double sweep = std::fmod(end - start, 360.0);
  if (sweep <= 0)
    sweep += 360;
  double left = cx, top = cy, right = cx, bottom = cy;
  const auto include = [&](double degrees) {
    const double radians = degrees * 3.141592653589793 / 180;
    const double x = cx + rx * std::cos(radians), y = cy + ry * std::sin(radians);
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  };
  include(start);
  include(start + sweep);
  for (double quarter = std::ceil(start / 90) * 90; quarter < start + sweep; quarter += 90)
    include(quarter);
  if (shape.GetHorizontalFlip()) {
    const double mirroredLeft = 2 * cx - right;
    right = 2 * cx - left;
    left = mirroredLeft;
  }
  if (shape.GetVerticalFlip()) {
    const double mirroredTop = 2 * cy - bottom;
    bottom = 2 * cy - top;
    top = mirroredTop;
  }
  fields.left = left;
  fields.top = top;
  fields.width = right - left;
  fields.height = bottom - top;
}

void setConnector(const Shape &shape, ShapeRecordFields &fields) {
  fields.connector = 1;
  fields.connectorType = shape.GetConnectorType();
  const auto adjustments = shape.GetAdjustments();
  // A connector of two legs has its bend at the far end.
  fields.adjustment1 = adjustments->GetCount() > 0 ? adjustments->Item(1) / kGuideUnit
                       : fields.connectorType == kMsoConnectorStraight ? 0
                                                                       : 1;
}

} // namespace

double normalizedAngle(double degrees) {
  double angle = std::fmod(degrees, 360.0);
  if (angle <= -180)
    angle += 360;
  else if (angle > 180)
    angle -= 360;
  return angle;
}

bool isSentKind(const Shape &shape) {
  switch (shape.GetType()) {
  case kMsoLine:
  case kMsoPicture:
    return true;
  case kMsoTextBox:
    return shape.GetAutoShapeType() == kMsoShapeRectangle;
  case kMsoAutoShape:
    break;
  default:
    return false;
  }
  if (isConnectorGeometry(shape))
    return true;
  constexpr std::array kSent = {kMsoShapeRectangle, kMsoShapeRoundedRectangle, kMsoShapeOval,
                                kMsoShapeArc,       kMsoShapeRightArrow,       kMsoShapeLeftArrow,
                                kMsoShapeUpArrow,   kMsoShapeDownArrow};
  return std::find(kSent.begin(), kSent.end(), shape.GetAutoShapeType()) != kSent.end();
}

ShapeRecordFields shapeFieldsOf(const Shape &shape) {
  ShapeRecordFields fields;
  fields.left = shape.GetLeft();
  fields.top = shape.GetTop();
  fields.width = shape.GetWidth();
  fields.height = shape.GetHeight();
  fields.rotation = shape.GetRotation();
  // The receiver's horizontal flip mirrors top to bottom, its vertical flip left to right.
  fields.horizontalFlip = shape.GetVerticalFlip() ? 1 : 0;
  fields.verticalFlip = shape.GetHorizontalFlip() ? 1 : 0;
  fields.shapeType = shape.GetType();
  fields.autoShapeType = shape.GetAutoShapeType();

  const auto line = shape.GetLine();
  fields.lineShown = line->GetVisible() ? 1 : 0;
  fields.lineColor = line->GetForeColor();
  fields.lineWeight = line->GetWeight();
  fields.dashStyle = line->GetDashStyle();
  fields.beginArrowStyle = line->GetBeginArrowheadStyle();
  fields.beginArrowLength = line->GetBeginArrowheadLength();
  fields.beginArrowWidth = line->GetBeginArrowheadWidth();
  fields.endArrowStyle = line->GetEndArrowheadStyle();
  fields.endArrowLength = line->GetEndArrowheadLength();
  fields.endArrowWidth = line->GetEndArrowheadWidth();

  if (fields.shapeType != kMsoPicture) {
    const auto fill = shape.GetFill();
    fields.fillShown = fill->GetVisible() ? 1 : 0;
    fields.fillColor = fill->GetForeColor();
    fields.fillTransparency = fill->GetTransparency();
  }

  fields.horizontalAlignment = -4131;
  fields.verticalAlignment = -4160;
  if (const auto frame = shape.GetTextFrame()) {
    fields.text = win::ansiToWide(frame->GetText());
    fields.horizontalAlignment = frame->GetHorizontalAlignment();
    fields.verticalAlignment = frame->GetVerticalAlignment();
    const auto font = frame->GetFont();
    fields.fontName = font->GetName();
    fields.fontSize = font->GetSize();
    fields.bold = font->GetBold();
    fields.italic = font->GetItalic();
    fields.underline = font->GetUnderline();
    fields.textColor = font->GetColor();
  }

  if (fields.shapeType == kMsoPicture) {
    fields.autoShapeType = kMsoShapeRectangle;
  } else if (fields.shapeType == kMsoLine) {
    fields.autoShapeType = kMsoShapeMixed;
  } else if (isConnectorGeometry(shape)) {
    fields.autoShapeType = kMsoShapeMixed;
    setConnector(shape, fields);
  } else if (fields.autoShapeType == kMsoShapeRoundedRectangle) {
    fields.adjustment1 = adjustment(*shape.GetAdjustments(), 1, 16667) / kGuideUnit;
  } else if (fields.autoShapeType == kMsoShapeArc) {
    setArc(shape, fields);
  } else if (fields.autoShapeType >= kMsoShapeRightArrow &&
             fields.autoShapeType <= kMsoShapeDownArrow) {
    setArrowAdjustments(shape, fields);
  }
  return fields;
}

} // namespace office
