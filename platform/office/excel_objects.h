#pragma once

// The stand-in Excel's objects behind the automation interfaces.

#include "platform/office/excel_addins.h"
#include "platform/office/excel_interfaces.h"
#include "platform/office/xlsx/sheet_geometry.h"
#include "platform/office/xlsx/workbook_data.h"
#include "platform/win/window.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace office {

class ExcelApplication;

// Raised by every call on a workbook that was closed or an application that quit.
[[noreturn]] void throwDisconnected();

class ExcelWorkbook : public _Workbook, public std::enable_shared_from_this<ExcelWorkbook> {
public:
  // fullName: the Windows path, or "BookN" for a workbook never saved (path empty).
  ExcelWorkbook(std::weak_ptr<ExcelApplication> application, WorkbookData data,
                std::string fullName, std::string name, std::string path);

  std::shared_ptr<Sheets> GetSheets() const override;
  std::shared_ptr<Worksheets> GetWorksheets() const override;
  std::string GetFullName() const override;
  std::string GetName() const override;
  std::string GetPath() const override;
  std::shared_ptr<_Worksheet> GetActiveSheet() const override;
  std::shared_ptr<DocumentProperties> GetBuiltinDocumentProperties() const override;
  std::shared_ptr<Names> GetNames() const override;
  void Activate() override;
  void Close(const Variant &saveChanges, const Variant &filename,
             const Variant &routeWorkbook) override;

  // Quit discards every workbook, so an open one belongs to a running instance.
  void checkOpen() const {
    if (!open_ || application_.expired())
      throwDisconnected();
  }
  bool isOpen() const { return open_; }
  // Closes without asking, as Quit does.
  void discard() { open_ = false; }
  ExcelApplication &application() const;
  bool isActive() const;

  const WorkbookData &data() const { return data_; }
  const SheetData &sheet(std::size_t index) const { return data_.sheets[index]; }
  const SheetGeometry &geometry(std::size_t index) const {
    if (!geometries_[index])
      makeGeometry(index);
    return *geometries_[index];
  }
  // The cell at a position of a sheet, or null where it has none.
  const Cell *findCell(std::size_t index, std::int32_t row, std::int32_t column) const;
  // The merged area holding a cell of a sheet, or null.
  const CellBlock *mergeAt(std::size_t index, std::int32_t row, std::int32_t column) const;
  // The defined name as a sheet sees it (its own names first), or null.
  const DefinedName *findName(const std::string &name, std::size_t sheet) const;
  // The position of the sheet of that name (compared without case), or nothing.
  std::optional<std::size_t> sheetNamed(const std::string &name) const;
  std::size_t activeSheetIndex() const { return activeSheet_; }
  void activateSheet(std::size_t index);
  const CellBlock &selection(std::size_t index) const { return selections_[index]; }
  void select(std::size_t index, const CellBlock &block);
  std::int32_t visibility(std::size_t index) const { return visibility_[index]; }
  void setVisibility(std::size_t index, std::int32_t visibility);
  // Whether a cell format's number format shows dates, worked out once per format.
  bool isDateFormat(std::uint32_t formatIndex) const;
  // The format of a cell, an empty one taking its row's or column's format.
  const CellFormat &formatAt(std::size_t index, std::int32_t row, std::int32_t column) const;

  // Changes in memory (never saved). Each one starts the sheet's geometry and merges afresh.
  SheetData &changeSheet(std::size_t index);
  // The cell at a position, made empty where there was none.
  Cell &cellAt(std::size_t index, std::int32_t row, std::int32_t column);
  // Every cell of the block takes the change of its format; raises for blocks too large to
  // hold cell by cell.
  void changeFormat(std::size_t index, const CellBlock &block,
                    const std::function<void(CellFormat &)> &change);
  void setCellValue(std::size_t index, std::int32_t row, std::int32_t column, const Variant &value);
  // Appends a sheet of that name; its position.
  std::size_t addSheet(std::string name);
  // Counts the changes, so that what was looked up before one is looked up again.
  std::uint64_t changes() const { return changes_; }
  using CommentMap = std::map<std::pair<std::int32_t, std::int32_t>, std::string>;
  CommentMap &comments(std::size_t index) { return comments_[index]; }

private:
  void makeGeometry(std::size_t index) const;

  std::weak_ptr<ExcelApplication> application_;
  WorkbookData data_;
  std::string fullName_, name_, path_;
  bool open_ = true;
  std::size_t activeSheet_ = 0;
  std::vector<CellBlock> selections_;
  std::vector<std::int32_t> visibility_;
  mutable std::vector<std::int8_t> dateFormats_; // per format: -1 not yet known, 0 or 1
  std::vector<CommentMap> comments_;
  std::uint64_t changes_ = 0;
  mutable std::vector<std::unique_ptr<SheetGeometry>> geometries_;
  // Per sheet, where each row's cells start in its cells, by row, closed by the cell count;
  // empty until a look-up needs it.
  struct RowStart {
    std::int32_t row;
    std::size_t first;
  };
  mutable std::vector<std::vector<RowStart>> rowStarts_;
  // Per sheet, the merged areas crossing each column looked at, ordered by first row, and the
  // last row any merged area covers (0 until a look-up needs it).
  struct MergeIndex {
    std::int32_t lastRow = 0;
    std::map<std::int32_t, std::vector<const CellBlock *>> byColumn;
  };
  mutable std::vector<MergeIndex> mergeIndexes_;
};

class ExcelWorksheet : public _Worksheet {
public:
  ExcelWorksheet(std::shared_ptr<ExcelWorkbook> workbook, std::size_t index);

  void Activate() override;
  std::string GetName() const override;
  void SetName(const std::string &name) override;
  std::int32_t GetVisible() const override;
  void SetVisible(std::int32_t visible) override;
  std::int32_t GetIndex() const override;
  std::shared_ptr<Range> GetRange(const Variant &cell1, const Variant &cell2) const override;
  std::shared_ptr<Range> GetUsedRange() const override;
  std::shared_ptr<Range> GetCells() const override;
  std::shared_ptr<_Workbook> GetParent() const override;
  std::shared_ptr<PageSetup> GetPageSetup() const override;
  std::shared_ptr<Shapes> GetShapes() const override;

private:
  std::shared_ptr<ExcelWorkbook> workbook_;
  std::size_t index_;
};

// Sheets and Worksheets of one workbook (chart sheets are not read, so both hold the same).
class ExcelSheets : public Sheets {
public:
  explicit ExcelSheets(std::shared_ptr<ExcelWorkbook> workbook) : workbook_(std::move(workbook)) {}
  std::int32_t GetCount() const override;
  std::shared_ptr<_Worksheet> Item(std::int32_t index) const override;
  std::shared_ptr<_Worksheet> Item(const std::string &name) const override;
  std::shared_ptr<_Worksheet> Add(const Variant &before, const Variant &after, const Variant &count,
                                  const Variant &type) override;

private:
  std::shared_ptr<ExcelWorkbook> workbook_;
};

class ExcelRange : public Range, public std::enable_shared_from_this<ExcelRange> {
public:
  enum class Kind { Cells, Rows, Columns };
  ExcelRange(std::shared_ptr<ExcelWorkbook> workbook, std::size_t sheet, CellBlock block,
             Kind kind = Kind::Cells);
  // A range of several areas, the first one reported; never empty.
  ExcelRange(std::shared_ptr<ExcelWorkbook> workbook, std::size_t sheet,
             std::vector<CellBlock> areas);

  void Select() override;
  std::string GetAddress() const override;
  std::int32_t GetRow() const override;
  std::int32_t GetColumn() const override;
  std::shared_ptr<Range> GetRows() const override;
  std::shared_ptr<Range> GetColumns() const override;
  std::int32_t GetCount() const override;
  std::shared_ptr<Range> Item(std::int32_t row, std::int32_t column) const override;
  std::shared_ptr<_Worksheet> GetWorksheet() const override;
  Variant GetValue() const override;
  std::string GetText() const override;
  std::string GetNumberFormat() const override;
  double GetLeft() const override;
  double GetTop() const override;
  double GetWidth() const override;
  double GetHeight() const override;
  bool GetMergeCells() const override;
  std::shared_ptr<Range> GetMergeArea() const override;
  std::shared_ptr<Font> GetFont() const override;
  std::shared_ptr<Interior> GetInterior() const override;
  std::shared_ptr<Borders> GetBorders() const override;
  std::int32_t GetHorizontalAlignment() const override;
  std::int32_t GetVerticalAlignment() const override;
  bool GetWrapText() const override;
  std::int32_t GetIndentLevel() const override;
  std::int32_t GetOrientation() const override;
  void Insert(const Variant &shift) override;
  std::shared_ptr<Range> GetResize(const Variant &rows, const Variant &columns) const override;
  void SetValue(const Variant &value) override;
  VariantArray GetValueArray() const override;
  void SetValueArray(const VariantArray &values) override;
  void Merge() override;
  void SetHorizontalAlignment(std::int32_t alignment) override;
  void SetVerticalAlignment(std::int32_t alignment) override;
  void SetWrapText(bool wrapText) override;
  std::shared_ptr<Comment> GetComment() const override;
  std::shared_ptr<Comment> AddComment(const Variant &text) override;
  void AutoFit() override;

  // Every cell of every area takes the change of its format.
  void changeFormat(const std::function<void(CellFormat &)> &change);

private:
  const SheetData &sheet() const {
    workbook_->checkOpen();
    return workbook_->sheet(sheet_);
  }
  std::span<const CellBlock> areas() const {
    return areas_.empty() ? std::span<const CellBlock>(&block_, 1) : std::span(areas_);
  }
  Variant valueAt(std::int32_t row, std::int32_t column) const;
  const CellFormat &formatAt(std::int32_t row, std::int32_t column) const {
    return workbook_->formatAt(sheet_, row, column);
  }
  // The top-left cell (null when empty) and its format, looked up once per change of the
  // workbook.
  void lookTopLeft() const;
  const Cell *topLeftCell() const;
  const CellFormat &topLeftFormat() const;

  std::shared_ptr<ExcelWorkbook> workbook_;
  std::size_t sheet_;
  CellBlock block_;
  Kind kind_;
  std::vector<CellBlock> areas_; // a range of several areas: all of them; else empty
  mutable std::optional<std::uint64_t> topLeftChanges_;
  mutable const Cell *topLeftCell_ = nullptr;
  mutable const CellFormat *topLeftFormat_ = nullptr;
};

class ExcelWorkbooks : public Workbooks {
public:
  explicit ExcelWorkbooks(std::shared_ptr<ExcelApplication> application)
      : application_(std::move(application)) {}
  std::shared_ptr<_Workbook> Open(const std::string &filename,
                                  const WorkbookOpenArguments &arguments) override;
  std::shared_ptr<_Workbook> Add(const Variant &templateArgument) override;
  std::int32_t GetCount() const override;
  std::shared_ptr<_Workbook> Item(std::int32_t index) const override;
  std::shared_ptr<_Workbook> Item(const std::string &name) const override;

private:
  std::shared_ptr<ExcelApplication> application_;
};

class ExcelApplication : public _Application,
                         public std::enable_shared_from_this<ExcelApplication> {
public:
  explicit ExcelApplication(std::string version);
  // Disconnects the add-ins of an instance that was never quit.
  ~ExcelApplication() override;

  // A new instance, as the class factory makes it: its add-ins connected.
  static std::shared_ptr<ExcelApplication> start(const std::string &version);
  // The instance started last that has not quit, or null.
  static std::shared_ptr<ExcelApplication> latestRunning();

  bool GetVisible() const override;
  void SetVisible(bool visible) override;
  std::shared_ptr<Workbooks> GetWorkbooks() override;
  std::string GetVersion() const override;
  std::shared_ptr<_Workbook> GetActiveWorkbook() const override;
  std::shared_ptr<_Worksheet> GetActiveSheet() const override;
  std::shared_ptr<Dispatch> GetSelection() const override;
  bool GetDisplayAlerts() const override;
  void SetDisplayAlerts(bool displayAlerts) override;
  std::string GetCaption() const override;
  void SetCaption(const std::string &caption) override;
  bool GetEditDirectlyInCell() const override;
  void SetEditDirectlyInCell(bool editDirectly) override;
  void Quit() override;
  // Ends the instance as a crash would, without closing anything in order: its add-ins and
  // windows go with it, and every later call raises RPC_E_DISCONNECTED.
  void crash();
  // Test hook: the instances of the current machine crash when asked to open a workbook of this
  // file name (compared without case), before it opens; empty for never.
  static void crashWhenOpening(std::string fileName);

  void checkRunning() const;
  bool isShown() const { return running_ && visible_; }
  ExcelAddinSite &site() { return *site_; }
  std::vector<std::shared_ptr<ExcelWorkbook>> &workbooks() { return workbooks_; }
  std::shared_ptr<ExcelWorkbook> activeWorkbook() const { return active_.lock(); }
  void activate(const std::shared_ptr<ExcelWorkbook> &workbook) { active_ = workbook; }
  void closed(const ExcelWorkbook &workbook);
  int nextNewWorkbookNumber() { return ++newWorkbooks_; }

private:
  // What Quit and a crash share: the workbooks gone, no call answered any more.
  void end();
  void destroyMainWindow();

  std::string version_;
  bool visible_ = false;
  bool displayAlerts_ = true;
  bool running_ = true;
  bool editDirectlyInCell_ = true;
  std::string caption_;
  // The top-level "XLMAIN" window, and the machine it was made on.
  win::HWND mainWindow_ = nullptr;
  std::uint64_t mainWindowGeneration_ = 0;
  int newWorkbooks_ = 0;
  std::uint32_t runningObjectCookie_ = 0;
  std::vector<std::shared_ptr<ExcelWorkbook>> workbooks_;
  std::weak_ptr<ExcelWorkbook> active_;
  std::shared_ptr<ExcelAddinSite> site_;
  ExcelAddins addins_;
};

} // namespace office
