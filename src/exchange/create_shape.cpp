// The receiver's choice of a drawing-object class for one drawing-object record, and the texts
// of the objects that carry one.

#include "platform/office/excel_interfaces.h"
#include "src/drawing/arc_shape.h"
#include "src/drawing/connector_shape.h"
#include "src/drawing/line_shape.h"
#include "src/drawing/oval_shape.h"
#include "src/drawing/picture_shape.h"
#include "src/drawing/polygon_shape.h"
#include "src/exchange/shape_record.h"
#include "src/exchange/signal_dialog.h"
#include "src/model/table.h"
#include "src/model/uti_func.h"

#include <cmath>
#include <vector>

namespace {

constexpr std::int32_t kShapeTypeAutoShape = 1;
constexpr std::int32_t kShapeTypeLine = 9;
constexpr std::int32_t kShapeTypeTextBox = 17;
// Office gives this value to objects without a single auto shape type, such as lines and
// connectors, so the branches that test it also look at the shape type or the connector flag.
constexpr std::int32_t kAutoShapeMixed = -2;
constexpr std::int32_t kAutoShapeOval = 9;
constexpr std::int32_t kAutoShapeArc = 25;

bool isBlockArrow(std::int32_t autoShapeType) {
  // The range test works because Office numbers the right, left, up and down arrows consecutively,
  // right first and down last.
  return autoShapeType >= kAutoShapeRightArrow && autoShapeType <= kAutoShapeDownArrow;
}

// Mirrors a turned outline as if before its turn: across the line through the centre at the
// axis angle (radians).
void mirrorAcross(std::vector<DPoint3d> &vertices, const DPoint3d &centre, double axisAngle) {
  // Unit vector along the mirror axis.
  const double ux = std::cos(axisAngle), uy = std::sin(axisAngle);
  for (DPoint3d &v : vertices) {
    const double dx = v.x - centre.x, dy = v.y - centre.y;
    // Length of the offset's part along the axis. The reflection keeps that part and reverses the
    // rest, which is twice the part minus the offset: with the centre at the origin and axis angle
    // 0, (3, 2) has along = 3 and becomes (3, -2).
    const double along = dx * ux + dy * uy;
    v.x = centre.x + 2 * along * ux - dx;
    v.y = centre.y + 2 * along * uy - dy;
  }
}

// A block arrow mirrored across its pointing axis points the other way; along it, it is
// symmetric. The horizontal flip mirrors top to bottom, the vertical one left to right.
void mirrorBlockArrow(CPolygonShape &arrow, const xlsshapeinfo &record, double rotation) {
  const bool pointsAlongX =
      arrow.AutoShapeType == kAutoShapeRightArrow || arrow.AutoShapeType == kAutoShapeLeftArrow;
  const bool mirrored = pointsAlongX ? record.verticalFlip != 0 : record.horizontalFlip != 0;
  if (!mirrored)
    return;
  // Record tops grow downwards while drawing y grows upwards, hence the minus signs: left 10, top
  // 20, width 40, height 10 give the centre (30, -25).
  const DPoint3d centre{record.left + record.width * 0.5, -record.top - record.height * 0.5, 0};
  const double turn = rotation * fc_piover180P;
  // The vertices are already turned, so the axis turns with them. An arrow along x needs the axis
  // at a right angle to it: for an unturned right arrow centred at (30, -25), the tip (50, -25)
  // moves to (10, -25). An up or down arrow is mirrored across its turned horizontal line instead.
  mirrorAcross(arrow.vertices, centre, pointsAlongX ? turn + fc_piover2P : turn);
}

// Shared by the polygon and the oval, which have the same field names. Only visibility, colours
// and fill are taken over; the record's dash style and line weight are not.
template <class Filled> void setFillFields(Filled &shape, const xlsshapeinfo &record) {
  shape.lineVisible = record.lineShown;
  shape.lineColour = static_cast<std::uint32_t>(record.lineColor);
  shape.fillColour = static_cast<std::uint32_t>(record.fillColor);
  shape.fillTransparency = record.fillTransparency;
  shape.fillShown = record.fillShown;
}

// Also serves the connector, which is passed as its CLineShape base.
void setLineFields(CLineShape &line, const xlsshapeinfo &record) {
  line.lineColour = static_cast<std::uint32_t>(record.lineColor);
  line.lineVisible = record.lineShown;
  line.SetLineStyle(record.dashStyle);
  line.lineWeight = record.lineWeight;
  line.beginStyle = record.beginArrowStyle;
  line.beginLengthCode = record.beginArrowLength;
  line.beginWidthCode = record.beginArrowWidth;
  line.endStyle = record.endArrowStyle;
  line.endLengthCode = record.endArrowLength;
  line.endWidthCode = record.endArrowWidth;
}

} // namespace

// Takes the first branch that fits, so their order matters: the picture test stands before the
// oval test, for instance. The old object is dropped at once, and a record that fits no branch
// leaves the pointer null, which callers must expect. Texts go to targetTable_, which must be set
// when a rectangle or an oval carries one.
void CSignalDlg::CreateShape(std::unique_ptr<CGmShape> &shape, const xlsshapeinfo &record) {
  shape.reset();
  // The angle changes sign with the y direction: Office counts rotation clockwise, the drawing
  // counter-clockwise.
  const double r = -record.rotation;
  const double l = record.left, t = record.top, w = record.width, h = record.height;
  const std::int32_t type = record.shapeType;
  const std::int32_t autoShape = record.autoShapeType;
  // The text becomes a separate cell in the table's shapeTexts rather than part of the shape, and
  // an empty text adds nothing.
  const auto addShapeText = [&](double left, double top, double width, double height) {
    CGmCell cell;
    if (FillShapeTextCell(cell, record, left, top, width, height))
      targetTable_->shapeTexts.push_back(cell);
  };

  if (autoShape == kAutoShapeMixed && type == kShapeTypeLine) {
    auto line =
        std::make_unique<CLineShape>(l, t, w, h, r, record.horizontalFlip, record.verticalFlip);
    setLineFields(*line, record);
    shape = std::move(line);
  } else if (type == kShapeTypeAutoShape && autoShape == kAutoShapeMixed && record.connector) {
    auto connector =
        std::make_unique<CConnectorShape>(l, t, w, h, r, record.horizontalFlip, record.verticalFlip,
                                          record.connectorType, record.adjustment1);
    setLineFields(*connector, record);
    shape = std::move(connector);
  } else if ((autoShape == kAutoShapeRectangle &&
              (type == kShapeTypeAutoShape || type == kShapeTypeTextBox)) ||
             (type == kShapeTypeAutoShape &&
              (autoShape == kAutoShapeRoundedRectangle || isBlockArrow(autoShape)))) {
    // The constructor receives no flips, unlike those of lines, connectors and arcs, so block
    // arrows are mirrored afterwards.
    auto polygon = std::make_unique<CPolygonShape>(l, t, w, h, r, record.adjustment1,
                                                   record.adjustment2, autoShape);
    setFillFields(*polygon, record);
    // Rectangles and text boxes hand on their text over the full frame; a block arrow's text is
    // not carried over.
    if (isBlockArrow(autoShape))
      mirrorBlockArrow(*polygon, record, r);
    else
      addShapeText(l, t, w, h);
    shape = std::move(polygon);
  } else if (type == kOfficeShapePicture ||
             (autoShape == kAutoShapeMixed && type == kOfficeShapeChart)) {
    // A picture whatever its AutoShapeType: one cropped to an oval is still a picture.
    shape = std::make_unique<CPictureShape>(l, t, w, h, r, record.pictureFile, type);
  } else if (autoShape == kAutoShapeOval) {
    auto oval = std::make_unique<COvalShape>(l, t, w, h, r);
    setFillFields(*oval, record);
    shape = std::move(oval);
    // The text frame is the largest rectangle of the oval's proportions that fits inside it: each
    // side is 1/√2 = 0.7071 of the full one, and the margin is (1 - 0.7071) / 2 = 0.14645. An oval
    // 100 wide and 50 high gets a frame 70.71 by 35.355, moved in by 14.645 and 7.3225.
    addShapeText(l + w * 0.14645, t + h * 0.14645, w * 0.7071, h * 0.7071);
  } else if (autoShape == kAutoShapeArc &&
             CUtiFunc::IsEqual(record.adjustment1, record.adjustment2)) {
    // Equal adjustments leave no distinct start and end, so the arc is drawn as a closed oval
    // outline.
    auto oval = std::make_unique<COvalShape>(l, t, w, h, r);
    oval->lineVisible = record.lineShown;
    oval->lineColour = static_cast<std::uint32_t>(record.lineColor);
    // Switched off explicitly, since setFillFields is not called here and an arc is to show its
    // line only.
    oval->fillShown = 0;
    shape = std::move(oval);
  } else if (autoShape == kAutoShapeArc) {
    // The adjustments give the arc's two ends, and the flips go to the constructor; neither fill
    // nor text is taken over.
    auto arc = std::make_unique<CArcShape>(l, t, w, h, r, record.adjustment1, record.adjustment2,
                                           record.horizontalFlip, record.verticalFlip);
    arc->lineVisible = record.lineShown;
    arc->lineColour = static_cast<std::uint32_t>(record.lineColor);
    shape = std::move(arc);
  }
}

// Returns 0 and leaves the cell untouched when the record has no text, else fills it and returns
// 1. The frame comes from the caller because an oval's text area is smaller than its record.
int CSignalDlg::FillShapeTextCell(CGmCell &cell, const xlsshapeinfo &record, double left,
                                  double top, double width, double height) const {
  if (record.text.empty())
    return 0;
  cell.SetLeft(left);
  cell.SetTop(top);
  cell.SetWidth(width);
  cell.SetHeight(height);
  // The merge size equals the cell's own size, so both describe the same whole frame.
  cell.SetMergeWidth(width);
  cell.SetMergeHeight(height);
  cell.SetHorizontalAlignment(record.horizontalAlignment);
  cell.SetVerticalAlignment(record.verticalAlignment);
  // Wrapping is always on, which keeps long text within the width of the shape.
  cell.SetWrapText(1);
  CGmFont &font = *cell.GetFont();
  font.bold = record.bold ? 1 : 0;
  font.italic = record.italic ? 1 : 0;
  font.colour = static_cast<std::uint32_t>(record.textColor);
  // Both "none" and 0 mean no underline; every other style, double included, becomes a plain 1.
  font.underline = record.underline == office::kXlNone || record.underline == 0 ? 0 : 1;
  // Scaled by the table's text factor: size 10 with a factor of 2 is stored as 20.
  font.size = record.fontSize * targetTable_->options.TextSizeFactor();
  font.name = record.fontName;
  cell.SetText(record.text);
  cell.SetAuxText2("");
  cell.SetAuxText1("");
  return 1;
}
