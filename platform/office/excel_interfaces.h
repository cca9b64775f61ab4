#pragma once

// Excel's automation interfaces as the library sees them. Objects are shared references (an
// automation reference is released when its last holder lets go); every failure Excel raises
// arrives as an AutomationError.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace office {

// Status codes Excel's automation reports.
inline constexpr std::int32_t kSOk = 0;
inline constexpr std::int32_t kEFail = static_cast<std::int32_t>(0x80004005);
inline constexpr std::int32_t kEInvalidArg = static_cast<std::int32_t>(0x80070057);
inline constexpr std::int32_t kDispEParamNotFound = static_cast<std::int32_t>(0x80020004);
inline constexpr std::int32_t kDispEBadIndex = static_cast<std::int32_t>(0x8002000B);
inline constexpr std::int32_t kDispEException = static_cast<std::int32_t>(0x80020009);
inline constexpr std::int32_t kDispETypeMismatch = static_cast<std::int32_t>(0x80020005);
// The code Excel raises for a failed method ("1004").
inline constexpr std::int32_t kXlErrorMethodFailed = static_cast<std::int32_t>(0x800A03EC);

class AutomationError : public std::runtime_error {
public:
  AutomationError(std::int32_t hresult, const std::string &description)
      : std::runtime_error(description), hresult_(hresult) {}
  std::int32_t hresult() const { return hresult_; }
  std::string description() const { return what(); }

private:
  std::int32_t hresult_;
};

// An omitted optional argument (DISP_E_PARAMNOTFOUND).
struct Missing {
  bool operator==(const Missing &) const = default;
};
// A date as automation passes it: days since 30 December 1899, time as the fraction.
struct VariantDate {
  double value = 0;
  bool operator==(const VariantDate &) const = default;
};
// Empty, missing, boolean, 16/32-bit integers, double, text (UTF-8) or date.
using Variant = std::variant<std::monostate, Missing, bool, std::int16_t, std::int32_t, double,
                             std::string, VariantDate>;
// A block's values as automation passes an array: rows, then columns.
using VariantArray = std::vector<std::vector<Variant>>;

// Excel enumeration values the callers and the companion use.
inline constexpr std::int32_t kXlNone = -4142;
inline constexpr std::int32_t kXlAutomatic = -4105;
inline constexpr std::int32_t kXlSheetVisible = -1;
inline constexpr std::int32_t kXlSheetHidden = 0;
inline constexpr std::int32_t kXlSheetVeryHidden = 2;
// Border indexes for Borders::Item.
inline constexpr std::int32_t kXlDiagonalDown = 5;
inline constexpr std::int32_t kXlDiagonalUp = 6;
inline constexpr std::int32_t kXlEdgeLeft = 7;
inline constexpr std::int32_t kXlEdgeTop = 8;
inline constexpr std::int32_t kXlEdgeBottom = 9;
inline constexpr std::int32_t kXlEdgeRight = 10;
// Border weights.
inline constexpr std::int32_t kXlHairline = 1;
inline constexpr std::int32_t kXlThin = 2;
inline constexpr std::int32_t kXlMedium = -4138;
inline constexpr std::int32_t kXlThick = 4;
// Border line styles.
inline constexpr std::int32_t kXlContinuous = 1;
inline constexpr std::int32_t kXlDash = -4115;
inline constexpr std::int32_t kXlDashDot = 4;
inline constexpr std::int32_t kXlDashDotDot = 5;
inline constexpr std::int32_t kXlDot = -4118;
inline constexpr std::int32_t kXlDouble = -4119;
// Text orientations.
inline constexpr std::int32_t kXlHorizontal = -4128;
inline constexpr std::int32_t kXlUpward = -4171;
inline constexpr std::int32_t kXlDownward = -4170;
// Horizontal and vertical alignments.
inline constexpr std::int32_t kXlLeft = -4131;
inline constexpr std::int32_t kXlCenter = -4108;
inline constexpr std::int32_t kXlRight = -4152;
inline constexpr std::int32_t kXlCenterAcrossSelection = 7;
inline constexpr std::int32_t kXlTop = -4160;
inline constexpr std::int32_t kXlBottom = -4107;
// Directions of Range::Insert.
inline constexpr std::int32_t kXlShiftDown = -4121;
inline constexpr std::int32_t kXlShiftToRight = -4161;

// Base of every automation object; the caller asks for a typed interface with
// std::dynamic_pointer_cast, as it would query a dispatch reference.
class Dispatch {
public:
  virtual ~Dispatch() = default;
};

class _Workbook;
class _Worksheet;
class Range;

class Font : public Dispatch {
public:
  virtual std::string GetName() const = 0;
  virtual double GetSize() const = 0;
  virtual bool GetBold() const = 0;
  virtual bool GetItalic() const = 0;
  virtual std::int32_t GetUnderline() const = 0; // kXlNone, 2, -4119, 4, 5
  virtual std::int32_t GetColor() const = 0;     // 0x00BBGGRR
  virtual std::int32_t GetColorIndex() const = 0;
  virtual void SetBold(bool bold) = 0;
  virtual void SetItalic(bool italic) = 0;
};

class Interior : public Dispatch {
public:
  virtual std::int32_t GetColor() const = 0;
  virtual std::int32_t GetColorIndex() const = 0; // kXlNone without a fill
  virtual std::int32_t GetPattern() const = 0;
  virtual std::int32_t GetPatternColor() const = 0;
  virtual std::int32_t GetPatternColorIndex() const = 0;
  // An index of the workbook's palette (1 to 56) or kXlNone; another value raises.
  virtual void SetColorIndex(std::int32_t colorIndex) = 0;
};

class Border : public Dispatch {
public:
  virtual std::int32_t GetLineStyle() const = 0;
  virtual std::int32_t GetWeight() const = 0;
  virtual std::int32_t GetColor() const = 0;
  virtual std::int32_t GetColorIndex() const = 0;
  virtual void SetLineStyle(std::int32_t lineStyle) = 0;
  virtual void SetWeight(std::int32_t weight) = 0;
  virtual void SetColorIndex(std::int32_t colorIndex) = 0;
};

class Comment : public Dispatch {
public:
  virtual std::string GetText() const = 0;
  // The cell the comment belongs to (a Range).
  virtual std::shared_ptr<Dispatch> GetParent() const = 0;
  virtual void Delete() = 0;
};

class Borders : public Dispatch {
public:
  // index: kXlDiagonalDown ... kXlEdgeRight; another value raises.
  virtual std::shared_ptr<Border> Item(std::int32_t index) const = 0;
};

// A rectangular block of one worksheet, or several (areas joined by ","). Style properties of a
// block of several cells are those of its top-left cell; a range of several areas reports its
// first area, and formats set on it apply to every area.
class Range : public Dispatch {
public:
  virtual void Select() = 0;
  // Absolute A1 form: $B$2 or $A$1:$C$4.
  virtual std::string GetAddress() const = 0;
  virtual std::int32_t GetRow() const = 0;    // from 1
  virtual std::int32_t GetColumn() const = 0; // from 1
  virtual std::shared_ptr<Range> GetRows() const = 0;
  virtual std::shared_ptr<Range> GetColumns() const = 0;
  // Cells in the block; for GetRows()/GetColumns() results, rows or columns.
  virtual std::int32_t GetCount() const = 0;
  // The cell at row and column offsets from 1 relative to the block's top-left cell.
  virtual std::shared_ptr<Range> Item(std::int32_t row, std::int32_t column) const = 0;
  virtual std::shared_ptr<_Worksheet> GetWorksheet() const = 0;

  // Top-left cell's value: empty, bool, double, text, or an error as its text ("#N/A").
  virtual Variant GetValue() const = 0;
  virtual std::string GetText() const = 0; // as displayed
  virtual std::string GetNumberFormat() const = 0;

  // Points, y downwards from the sheet's top-left corner.
  virtual double GetLeft() const = 0;
  virtual double GetTop() const = 0;
  virtual double GetWidth() const = 0;
  virtual double GetHeight() const = 0;

  virtual bool GetMergeCells() const = 0;
  // The merged area holding the top-left cell; the cell itself when it is not merged.
  virtual std::shared_ptr<Range> GetMergeArea() const = 0;

  virtual std::shared_ptr<Font> GetFont() const = 0;
  virtual std::shared_ptr<Interior> GetInterior() const = 0;
  virtual std::shared_ptr<Borders> GetBorders() const = 0;
  virtual std::int32_t GetHorizontalAlignment() const = 0;
  virtual std::int32_t GetVerticalAlignment() const = 0;
  virtual bool GetWrapText() const = 0;
  virtual std::int32_t GetIndentLevel() const = 0;
  virtual std::int32_t GetOrientation() const = 0;

  // Changes of the open workbook in memory; the stand-in never saves them.
  // shift: kXlShiftDown, kXlShiftToRight, or missing to shift by the block's shape.
  virtual void Insert(const Variant &shift = Missing{}) = 0;
  // The block of that many rows and columns from the top-left cell (missing: unchanged).
  virtual std::shared_ptr<Range> GetResize(const Variant &rows = Missing{},
                                           const Variant &columns = Missing{}) const = 0;
  // Every cell of the block takes the value.
  virtual void SetValue(const Variant &value) = 0;
  // The block's values, one row per row; the array written must have the block's size.
  virtual VariantArray GetValueArray() const = 0;
  virtual void SetValueArray(const VariantArray &values) = 0;
  virtual void Merge() = 0;
  virtual void SetHorizontalAlignment(std::int32_t alignment) = 0;
  virtual void SetVerticalAlignment(std::int32_t alignment) = 0;
  virtual void SetWrapText(bool wrapText) = 0;
  // The top-left cell's comment, or null.
  virtual std::shared_ptr<Comment> GetComment() const = 0;
  // Raises when the top-left cell has a comment already.
  virtual std::shared_ptr<Comment> AddComment(const Variant &text = Missing{}) = 0;
  // On GetRows()/GetColumns() results: heights or widths that fit the texts.
  virtual void AutoFit() = 0;
};

// Office's shape types, AutoShape types and connector types.
inline constexpr std::int32_t kMsoAutoShape = 1;
inline constexpr std::int32_t kMsoChart = 3;
inline constexpr std::int32_t kMsoGroup = 6;
inline constexpr std::int32_t kMsoLine = 9;
inline constexpr std::int32_t kMsoPicture = 13;
inline constexpr std::int32_t kMsoTextBox = 17;
inline constexpr std::int32_t kMsoShapeMixed = -2;
inline constexpr std::int32_t kMsoShapeRectangle = 1;
inline constexpr std::int32_t kMsoShapeRoundedRectangle = 5;
inline constexpr std::int32_t kMsoShapeOval = 9;
inline constexpr std::int32_t kMsoShapeArc = 25;
inline constexpr std::int32_t kMsoShapeRightArrow = 33;
inline constexpr std::int32_t kMsoShapeLeftArrow = 34;
inline constexpr std::int32_t kMsoShapeUpArrow = 35;
inline constexpr std::int32_t kMsoShapeDownArrow = 36;
inline constexpr std::int32_t kMsoShapeNotPrimitive = 138; // other presets, custom geometry
inline constexpr std::int32_t kMsoConnectorStraight = 1;
inline constexpr std::int32_t kMsoConnectorElbow = 2;
inline constexpr std::int32_t kMsoConnectorCurve = 3;

class LineFormat : public Dispatch {
public:
  virtual bool GetVisible() const = 0;
  virtual std::int32_t GetForeColor() const = 0; // 0x00BBGGRR
  virtual double GetWeight() const = 0;          // points
  virtual std::int32_t GetDashStyle() const = 0; // msoLineSolid (1) ...
  // msoArrowheadNone (1) ... msoArrowheadOval (6); lengths and widths 1 short, 2 medium, 3 long.
  virtual std::int32_t GetBeginArrowheadStyle() const = 0;
  virtual std::int32_t GetBeginArrowheadLength() const = 0;
  virtual std::int32_t GetBeginArrowheadWidth() const = 0;
  virtual std::int32_t GetEndArrowheadStyle() const = 0;
  virtual std::int32_t GetEndArrowheadLength() const = 0;
  virtual std::int32_t GetEndArrowheadWidth() const = 0;
};

class FillFormat : public Dispatch {
public:
  virtual bool GetVisible() const = 0;
  virtual std::int32_t GetForeColor() const = 0; // 0x00BBGGRR
  virtual double GetTransparency() const = 0;    // 0 opaque to 1
};

class TextFrame : public Dispatch {
public:
  virtual std::string GetText() const = 0; // paragraphs joined with "\n"
  virtual std::int32_t GetHorizontalAlignment() const = 0;
  virtual std::int32_t GetVerticalAlignment() const = 0;
  virtual std::shared_ptr<Font> GetFont() const = 0; // of the first run
};

// The shape's adjustment values as its file gives them (preset defaults where it gives none).
class Adjustments : public Dispatch {
public:
  virtual std::int32_t GetCount() const = 0;
  virtual double Item(std::int32_t index) const = 0; // from 1
};

class Shapes;

class Shape : public Dispatch {
public:
  virtual std::string GetName() const = 0;
  virtual std::int32_t GetType() const = 0;          // kMsoAutoShape ...
  virtual std::int32_t GetAutoShapeType() const = 0; // kMsoShapeMixed for lines and others
  // Points, y downwards, of the unturned frame.
  virtual double GetLeft() const = 0;
  virtual double GetTop() const = 0;
  virtual double GetWidth() const = 0;
  virtual double GetHeight() const = 0;
  virtual double GetRotation() const = 0; // degrees, clockwise
  virtual bool GetHorizontalFlip() const = 0;
  virtual bool GetVerticalFlip() const = 0;
  virtual bool GetVisible() const = 0;
  virtual bool GetConnector() const = 0;
  virtual std::int32_t GetConnectorType() const = 0; // kMsoConnectorStraight ...
  virtual std::shared_ptr<Range> GetTopLeftCell() const = 0;
  virtual std::shared_ptr<Adjustments> GetAdjustments() const = 0;
  virtual std::shared_ptr<LineFormat> GetLine() const = 0;
  virtual std::shared_ptr<FillFormat> GetFill() const = 0;
  // Null when the shape holds no text.
  virtual std::shared_ptr<TextFrame> GetTextFrame() const = 0;
  // A group's members; null for any other shape.
  virtual std::shared_ptr<Shapes> GetGroupItems() const = 0;
  // A picture's bytes as the workbook holds them; empty for a linked picture or another shape.
  virtual std::string GetPictureBytes() const = 0;
  virtual bool GetPictureLinked() const = 0;
};

class Shapes : public Dispatch {
public:
  virtual std::int32_t GetCount() const = 0;
  virtual std::shared_ptr<Shape> Item(std::int32_t index) const = 0; // from 1
};

class PageSetup : public Dispatch {
public:
  // The print area's absolute address ("$A$1:$C$9", areas joined by ","); empty without one.
  virtual std::string GetPrintArea() const = 0;
};

class _Worksheet : public Dispatch {
public:
  virtual void Activate() = 0;
  virtual std::string GetName() const = 0;
  // Raises for an empty name or one another sheet of the workbook has.
  virtual void SetName(const std::string &name) = 0;
  virtual std::int32_t GetVisible() const = 0; // kXlSheetVisible, kXlSheetHidden, ...
  virtual void SetVisible(std::int32_t visible) = 0;
  virtual std::int32_t GetIndex() const = 0; // from 1
  // cell1: an address ("B2", "$A$1:$C$4", "A1:C4") or a defined name; cell2 (missing, or
  // the opposite corner's address) widens the range.
  virtual std::shared_ptr<Range> GetRange(const Variant &cell1,
                                          const Variant &cell2 = Missing{}) const = 0;
  virtual std::shared_ptr<Range> GetUsedRange() const = 0;
  // Every cell of the sheet; Item(row, column) gives one.
  virtual std::shared_ptr<Range> GetCells() const = 0;
  virtual std::shared_ptr<_Workbook> GetParent() const = 0;
  virtual std::shared_ptr<PageSetup> GetPageSetup() const = 0;
  virtual std::shared_ptr<Shapes> GetShapes() const = 0;
};

// Sheets and Worksheets: items by name (case-insensitive) or position from 1.
class Worksheets : public Dispatch {
public:
  virtual std::int32_t GetCount() const = 0;
  virtual std::shared_ptr<_Worksheet> Item(std::int32_t index) const = 0;
  virtual std::shared_ptr<_Worksheet> Item(const std::string &name) const = 0;
  // A new empty sheet after the last one, made the active sheet; positions other than
  // missing raise.
  virtual std::shared_ptr<_Worksheet> Add(const Variant &before = Missing{},
                                          const Variant &after = Missing{},
                                          const Variant &count = Missing{},
                                          const Variant &type = Missing{}) = 0;
};

class Sheets : public Worksheets {};

class DocumentProperty : public Dispatch {
public:
  virtual std::string GetName() const = 0;
  // The default member. Raises when the workbook has no such value.
  virtual Variant GetValue() const = 0;
};

class DocumentProperties : public Dispatch {
public:
  virtual std::int32_t GetCount() const = 0;
  // The default member: a property by its name ("Last Save Time") or position from 1.
  virtual std::shared_ptr<DocumentProperty> Item(const Variant &index) const = 0;
};

// A defined name of a workbook.
class Name : public Dispatch {
public:
  // A sheet's own name as "Sheet1!Total", a workbook's as "Total".
  virtual std::string GetName() const = 0;
  // The reference as a formula: "=Sheet1!$A$1:$B$3".
  virtual std::string GetRefersTo() const = 0;
};

class Names : public Dispatch {
public:
  virtual std::int32_t GetCount() const = 0;
  virtual std::shared_ptr<Name> Item(std::int32_t index) const = 0; // from 1
};

class _Workbook : public Dispatch {
public:
  virtual std::shared_ptr<Sheets> GetSheets() const = 0;
  virtual std::shared_ptr<Worksheets> GetWorksheets() const = 0;
  virtual std::string GetFullName() const = 0;
  virtual std::string GetName() const = 0;
  virtual std::string GetPath() const = 0; // empty for a workbook never saved
  virtual std::shared_ptr<_Worksheet> GetActiveSheet() const = 0;
  virtual std::shared_ptr<DocumentProperties> GetBuiltinDocumentProperties() const = 0;
  virtual std::shared_ptr<Names> GetNames() const = 0;
  // Makes it the application's active workbook.
  virtual void Activate() = 0;
  // Closes without saving, whatever the arguments say.
  virtual void Close(const Variant &saveChanges = Missing{}, const Variant &filename = Missing{},
                     const Variant &routeWorkbook = Missing{}) = 0;
};

// Optional arguments of Workbooks::Open, in Excel's order.
struct WorkbookOpenArguments {
  Variant updateLinks = Missing{};
  Variant readOnly = Missing{};
  Variant format = Missing{};
  Variant password = Missing{};
  Variant writeResPassword = Missing{};
  Variant ignoreReadOnlyRecommended = Missing{};
  Variant origin = Missing{};
  Variant delimiter = Missing{};
  Variant editable = Missing{};
  Variant notify = Missing{};
  Variant converter = Missing{};
  Variant addToMru = Missing{};
};

class Workbooks : public Dispatch {
public:
  // filename: a Windows path. The opened workbook becomes the active one.
  virtual std::shared_ptr<_Workbook> Open(const std::string &filename,
                                          const WorkbookOpenArguments &arguments = {}) = 0;
  virtual std::shared_ptr<_Workbook> Add(const Variant &templateArgument = Missing{}) = 0;
  virtual std::int32_t GetCount() const = 0;
  virtual std::shared_ptr<_Workbook> Item(std::int32_t index) const = 0; // from 1
  virtual std::shared_ptr<_Workbook> Item(const std::string &name) const = 0;
};

class _Application : public Dispatch {
public:
  virtual bool GetVisible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual std::shared_ptr<Workbooks> GetWorkbooks() = 0;
  virtual std::string GetVersion() const = 0; // "11.0"
  // Null when no workbook is open.
  virtual std::shared_ptr<_Workbook> GetActiveWorkbook() const = 0;
  virtual std::shared_ptr<_Worksheet> GetActiveSheet() const = 0;
  // The selected range of the active sheet (a Range), or null.
  virtual std::shared_ptr<Dispatch> GetSelection() const = 0;
  virtual bool GetDisplayAlerts() const = 0;
  virtual void SetDisplayAlerts(bool displayAlerts) = 0;
  // The main window's caption; an empty one gives back "Microsoft Excel".
  virtual std::string GetCaption() const = 0;
  virtual void SetCaption(const std::string &caption) = 0;
  virtual bool GetEditDirectlyInCell() const = 0;
  virtual void SetEditDirectlyInCell(bool editDirectly) = 0;
  // Ends the instance: its workbooks close unsaved; later calls raise.
  virtual void Quit() = 0;
};

} // namespace office
