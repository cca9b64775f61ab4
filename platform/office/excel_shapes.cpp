#include "platform/office/excel_shapes.h"

#include "platform/office/excel_objects.h"
#include "platform/office/xlsx/excel_colors.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace office {

namespace {

struct Preset {
  std::string_view name;
  std::int32_t autoShapeType;
  std::vector<std::pair<std::string_view, double>> guides; // defaults, in Adjustments order
};

const std::vector<Preset> &presets() {
  static const std::vector<Preset> table = {
      {"rect", kMsoShapeRectangle, {}},
      {"roundRect", kMsoShapeRoundedRectangle, {{"adj", 16667}}},
      {"ellipse", kMsoShapeOval, {}},
      {"arc", kMsoShapeArc, {{"adj1", 16200000}, {"adj2", 0}}},
      {"rightArrow", kMsoShapeRightArrow, {{"adj1", 50000}, {"adj2", 50000}}},
      {"leftArrow", kMsoShapeLeftArrow, {{"adj1", 50000}, {"adj2", 50000}}},
      {"upArrow", kMsoShapeUpArrow, {{"adj1", 50000}, {"adj2", 50000}}},
      {"downArrow", kMsoShapeDownArrow, {{"adj1", 50000}, {"adj2", 50000}}},
      {"straightConnector1", kMsoShapeMixed, {}},
      {"bentConnector2", kMsoShapeMixed, {}},
      {"curvedConnector2", kMsoShapeMixed, {}},
      {"bentConnector3", kMsoShapeMixed, {{"adj1", 50000}}},
      {"bentConnector4", kMsoShapeMixed, {{"adj1", 50000}, {"adj2", 50000}}},
      {"bentConnector5", kMsoShapeMixed, {{"adj1", 50000}, {"adj2", 50000}, {"adj3", 50000}}},
      {"curvedConnector3", kMsoShapeMixed, {{"adj1", 50000}}},
      {"curvedConnector4", kMsoShapeMixed, {{"adj1", 50000}, {"adj2", 50000}}},
      {"curvedConnector5", kMsoShapeMixed, {{"adj1", 50000}, {"adj2", 50000}, {"adj3", 50000}}},
  };
  return table;
}

const Preset *presetOf(const std::string &geometry) {
  for (const Preset &preset : presets())
    if (preset.name == geometry)
      return &preset;
  return nullptr;
}

std::int32_t arrowheadStyle(const std::string &type) {
  constexpr std::pair<std::string_view, std::int32_t> kStyles[] = {
      {"triangle", 2}, {"arrow", 3}, {"stealth", 4}, {"diamond", 5}, {"oval", 6}};
  for (const auto &[name, style] : kStyles)
    if (name == type)
      return style;
  return 1;
}

std::int32_t arrowheadSize(const std::string &size) {
  return size == "sm" ? 1 : size == "lg" ? 3 : 2;
}

// The Office dash of the same look.
std::int32_t dashStyle(const std::string &dash) {
  constexpr std::pair<std::string_view, std::int32_t> kDashes[] = {
      {"solid", 1},  {"sysDot", 3},    {"dot", 3},         {"sysDash", 10},
      {"dash", 4},   {"dashDot", 5},   {"sysDashDot", 12}, {"sysDashDotDot", 6},
      {"lgDash", 7}, {"lgDashDot", 8}, {"lgDashDotDot", 9}};
  for (const auto &[name, style] : kDashes)
    if (name == dash)
      return style;
  return 1;
}

class ExcelLineFormat : public LineFormat {
public:
  explicit ExcelLineFormat(DrawingLine line) : line_(std::move(line)) {}
  bool GetVisible() const override { return line_.visible; }
  std::int32_t GetForeColor() const override { return bgrFromRgb(line_.rgb); }
  double GetWeight() const override { return line_.width; }
  std::int32_t GetDashStyle() const override { return dashStyle(line_.dash); }
  std::int32_t GetBeginArrowheadStyle() const override { return arrowheadStyle(line_.headType); }
  std::int32_t GetBeginArrowheadLength() const override { return arrowheadSize(line_.headLength); }
  std::int32_t GetBeginArrowheadWidth() const override { return arrowheadSize(line_.headWidth); }
  std::int32_t GetEndArrowheadStyle() const override { return arrowheadStyle(line_.tailType); }
  std::int32_t GetEndArrowheadLength() const override { return arrowheadSize(line_.tailLength); }
  std::int32_t GetEndArrowheadWidth() const override { return arrowheadSize(line_.tailWidth); }

private:
  DrawingLine line_;
};

class ExcelFillFormat : public FillFormat {
public:
  explicit ExcelFillFormat(DrawingFill fill) : fill_(fill) {}
  bool GetVisible() const override { return fill_.visible; }
  std::int32_t GetForeColor() const override { return bgrFromRgb(fill_.rgb); }
  double GetTransparency() const override { return 1 - fill_.alpha; }

private:
  DrawingFill fill_;
};

class ExcelShapeFont : public Font {
public:
  explicit ExcelShapeFont(DrawingText text) : text_(std::move(text)) {}
  std::string GetName() const override { return text_.fontName; }
  double GetSize() const override { return text_.fontSize; }
  bool GetBold() const override { return text_.bold; }
  bool GetItalic() const override { return text_.italic; }
  std::int32_t GetUnderline() const override {
    return text_.underline == "none" ? kXlNone : text_.underline == "dbl" ? -4119 : 2;
  }
  std::int32_t GetColor() const override { return bgrFromRgb(text_.rgb); }
  std::int32_t GetColorIndex() const override { return kXlAutomatic; }
  // A drawing object's texts are read, never changed.
  void SetBold(bool) override { refuseChange("Bold"); }
  void SetItalic(bool) override { refuseChange("Italic"); }

private:
  [[noreturn]] static void refuseChange(const std::string &property) {
    throw AutomationError(kXlErrorMethodFailed,
                          "Unable to set the " + property + " property of the Font class");
  }

  DrawingText text_;
};

class ExcelTextFrame : public TextFrame {
public:
  explicit ExcelTextFrame(DrawingText text) : text_(std::move(text)) {}
  std::string GetText() const override { return text_.text; }
  std::int32_t GetHorizontalAlignment() const override {
    const std::string &align = text_.align;
    return align == "ctr"    ? -4108
           : align == "r"    ? -4152
           : align == "just" ? -4130
           : align == "dist" ? -4117
                             : -4131;
  }
  std::int32_t GetVerticalAlignment() const override {
    const std::string &anchor = text_.verticalAnchor;
    return anchor == "ctr"    ? -4108
           : anchor == "b"    ? -4107
           : anchor == "just" ? -4130
           : anchor == "dist" ? -4117
                              : -4160;
  }
  std::shared_ptr<Font> GetFont() const override { return std::make_shared<ExcelShapeFont>(text_); }

private:
  DrawingText text_;
};

class ExcelAdjustments : public Adjustments {
public:
  explicit ExcelAdjustments(std::vector<double> values) : values_(std::move(values)) {}
  std::int32_t GetCount() const override { return static_cast<std::int32_t>(values_.size()); }
  double Item(std::int32_t index) const override {
    if (index < 1 || index > GetCount())
      throw AutomationError(kEInvalidArg,
                            "The index into the specified collection is out of bounds.");
    return values_[static_cast<std::size_t>(index - 1)];
  }

private:
  std::vector<double> values_;
};

// The first column (or row) whose far edge lies beyond a position.
std::int32_t cellAt(double position, std::int32_t last, const auto &edge) {
  std::int32_t low = 1, high = last;
  while (low < high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (edge(middle + 1) > position)
      high = middle;
    else
      low = middle + 1;
  }
  return low;
}

class ExcelShape : public Shape {
public:
  ExcelShape(std::shared_ptr<ExcelWorkbook> workbook, std::size_t sheet,
             const DrawingObject &object, PointBox box)
      : workbook_(std::move(workbook)), sheet_(sheet), object_(object), box_(box) {}

  std::string GetName() const override { return check().name; }
  std::int32_t GetType() const override {
    if (check().geometry == "line" && (object_.kind == DrawingObject::Kind::Shape ||
                                       object_.kind == DrawingObject::Kind::Connector))
      return kMsoLine;
    switch (object_.kind) {
    case DrawingObject::Kind::Picture:
      return kMsoPicture;
    case DrawingObject::Kind::Group:
      return kMsoGroup;
    case DrawingObject::Kind::Chart:
      return kMsoChart;
    case DrawingObject::Kind::Connector:
      return kMsoAutoShape;
    case DrawingObject::Kind::Shape:
      break;
    }
    return object_.textBox ? kMsoTextBox : kMsoAutoShape;
  }
  std::int32_t GetAutoShapeType() const override {
    check();
    if (object_.kind == DrawingObject::Kind::Group || object_.kind == DrawingObject::Kind::Chart ||
        object_.geometry == "line")
      return kMsoShapeMixed;
    if (object_.kind == DrawingObject::Kind::Picture)
      return kMsoShapeRectangle;
    const Preset *preset = presetOf(object_.geometry);
    return preset != nullptr ? preset->autoShapeType : kMsoShapeNotPrimitive;
  }
  double GetLeft() const override { return check(), box_.left; }
  double GetTop() const override { return check(), box_.top; }
  double GetWidth() const override { return check(), box_.width; }
  double GetHeight() const override { return check(), box_.height; }
  double GetRotation() const override { return check().rotation; }
  bool GetHorizontalFlip() const override { return check().flipH; }
  bool GetVerticalFlip() const override { return check().flipV; }
  bool GetVisible() const override { return !check().hidden; }
  // The connector presets, whichever element carries them.
  bool GetConnector() const override {
    const Preset *preset = presetOf(check().geometry);
    return preset != nullptr && preset->autoShapeType == kMsoShapeMixed;
  }
  std::int32_t GetConnectorType() const override {
    const std::string &geometry = check().geometry;
    if (geometry.starts_with("bentConnector"))
      return kMsoConnectorElbow;
    if (geometry.starts_with("curvedConnector"))
      return kMsoConnectorCurve;
    return kMsoConnectorStraight;
  }
  std::shared_ptr<Range> GetTopLeftCell() const override {
    check();
    const SheetGeometry &geometry = workbook_->geometry(sheet_);
    const std::int32_t column =
        cellAt(box_.left, kMaxColumns, [&](std::int32_t c) { return geometry.left(c); });
    const std::int32_t row =
        cellAt(box_.top, kMaxRows, [&](std::int32_t r) { return geometry.top(r); });
    return std::make_shared<ExcelRange>(workbook_, sheet_, CellBlock{row, column, row, column});
  }
  std::shared_ptr<Adjustments> GetAdjustments() const override {
    check();
    std::vector<double> values;
    if (const Preset *preset = presetOf(object_.geometry))
      for (const auto &[name, fallback] : preset->guides) {
        double value = fallback;
        for (const auto &[guide, given] : object_.guides)
          if (guide == name)
            value = given;
        values.push_back(value);
      }
    return std::make_shared<ExcelAdjustments>(std::move(values));
  }
  std::shared_ptr<LineFormat> GetLine() const override {
    return std::make_shared<ExcelLineFormat>(check().line);
  }
  std::shared_ptr<FillFormat> GetFill() const override {
    return std::make_shared<ExcelFillFormat>(check().fill);
  }
  std::shared_ptr<TextFrame> GetTextFrame() const override {
    const auto &text = check().text;
    return text ? std::make_shared<ExcelTextFrame>(*text) : nullptr;
  }
  std::shared_ptr<Shapes> GetGroupItems() const override {
    if (check().kind != DrawingObject::Kind::Group)
      return nullptr;
    return std::make_shared<ExcelShapes>(workbook_, sheet_, object_, box_);
  }
  std::string GetPictureBytes() const override { return check().picture; }
  bool GetPictureLinked() const override { return check().linkedPicture; }

private:
  const DrawingObject &check() const {
    workbook_->checkOpen();
    return object_;
  }

  std::shared_ptr<ExcelWorkbook> workbook_;
  std::size_t sheet_;
  const DrawingObject &object_;
  PointBox box_;
};

// A top-level object's box: its anchor over the sheet's geometry. A turned object keeps the
// anchor box's centre and takes its frame's size.
PointBox anchorBox(const SheetGeometry &geometry, const DrawingObject &object) {
  const DrawingAnchor &anchor = object.anchor;
  const auto x = [&](const AnchorMarker &marker) {
    return geometry.left(marker.column + 1) +
           static_cast<double>(marker.columnOffset) / kEmuPerPoint;
  };
  const auto y = [&](const AnchorMarker &marker) {
    return geometry.top(marker.row + 1) + static_cast<double>(marker.rowOffset) / kEmuPerPoint;
  };
  PointBox box;
  switch (anchor.kind) {
  case DrawingAnchor::Kind::TwoCell:
    box = {x(anchor.from), y(anchor.from), std::max(0.0, x(anchor.to) - x(anchor.from)),
           std::max(0.0, y(anchor.to) - y(anchor.from))};
    break;
  case DrawingAnchor::Kind::OneCell:
    box = {x(anchor.from), y(anchor.from), static_cast<double>(anchor.width) / kEmuPerPoint,
           static_cast<double>(anchor.height) / kEmuPerPoint};
    break;
  case DrawingAnchor::Kind::Absolute:
    box = {static_cast<double>(anchor.x) / kEmuPerPoint,
           static_cast<double>(anchor.y) / kEmuPerPoint,
           static_cast<double>(anchor.width) / kEmuPerPoint,
           static_cast<double>(anchor.height) / kEmuPerPoint};
    break;
  }
  if (std::fmod(object.rotation, 360.0) != 0 && object.frame.width > 0 && object.frame.height > 0) {
    const double width = object.frame.width / kEmuPerPoint;
    const double height = object.frame.height / kEmuPerPoint;
    box = {box.left + (box.width - width) / 2, box.top + (box.height - height) / 2, width, height};
  }
  return box;
}

// A member's box: its frame in the group's child frame, placed in the group's box.
PointBox memberBox(const DrawingObject &group, PointBox groupBox, const DrawingObject &member) {
  const EmuBox &child = group.childFrame;
  const double scaleX = child.width > 0 ? groupBox.width / child.width : 1 / kEmuPerPoint;
  const double scaleY = child.height > 0 ? groupBox.height / child.height : 1 / kEmuPerPoint;
  return {groupBox.left + (member.frame.x - child.x) * scaleX,
          groupBox.top + (member.frame.y - child.y) * scaleY, member.frame.width * scaleX,
          member.frame.height * scaleY};
}

} // namespace

ExcelShapes::ExcelShapes(std::shared_ptr<ExcelWorkbook> workbook, std::size_t sheet)
    : workbook_(std::move(workbook)), sheet_(sheet) {}

ExcelShapes::ExcelShapes(std::shared_ptr<ExcelWorkbook> workbook, std::size_t sheet,
                         const DrawingObject &group, PointBox frame)
    : workbook_(std::move(workbook)), sheet_(sheet), group_(&group), groupFrame_(frame) {}

std::int32_t ExcelShapes::GetCount() const {
  workbook_->checkOpen();
  const auto &objects = group_ != nullptr ? group_->members : workbook_->sheet(sheet_).drawings;
  return static_cast<std::int32_t>(objects.size());
}

std::shared_ptr<Shape> ExcelShapes::Item(std::int32_t index) const {
  if (index < 1 || index > GetCount())
    throw AutomationError(kEInvalidArg,
                          "The index into the specified collection is out of bounds.");
  const auto position = static_cast<std::size_t>(index - 1);
  if (group_ != nullptr) {
    const DrawingObject &member = group_->members[position];
    return std::make_shared<ExcelShape>(workbook_, sheet_, member,
                                        memberBox(*group_, groupFrame_, member));
  }
  const DrawingObject &object = workbook_->sheet(sheet_).drawings[position];
  return std::make_shared<ExcelShape>(workbook_, sheet_, object,
                                      anchorBox(workbook_->geometry(sheet_), object));
}

} // namespace office
