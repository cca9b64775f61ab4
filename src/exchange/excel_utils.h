#pragma once

// Excel automation utilities: static operations on three module objects standing for the
// current Excel application, workbook and worksheet. The update reads a workbook's
// "Last Save Time" here, the link manager opens a link's workbook in a visible Excel, and the
// support mail asks Excel's version; the formatting, filling and reading operations serve no
// command. Failures of Excel calls show the automation error box and answer FALSE.

#include "platform/classlib/automation_object.h"
#include "platform/classlib/ole_date_time.h"
#include "platform/office/excel_interfaces.h"
#include "platform/win/win_types.h"
#include "platform/win/window.h"

#include <cstdint>
#include <string>
#include <vector>

// One block of cells by its indexes from 1.
struct ExcelBlock {
  std::int32_t firstRow = 1;
  std::int32_t firstColumn = 1;
  std::int32_t lastRow = 1;
  std::int32_t lastColumn = 1;
};

class ExcelUtils {
public:
  virtual ~ExcelUtils() = default;

  using RangeObject = classlib::AutomationObject<office::Range>;
  using WorkbookObject = classlib::AutomationObject<office::_Workbook>;

  // The module objects, empty until an operation sets them.
  static const std::shared_ptr<office::_Application> &Application();
  static const std::shared_ptr<office::_Workbook> &Workbook();
  static const std::shared_ptr<office::_Worksheet> &Worksheet();

  // Empties the three module objects; nothing in Excel is closed or quit.
  static void ReleaseExcel();
  // A new instance of "Excel.Application", made visible when show is set.
  static win::BOOL StartExcel(win::BOOL show);
  // The running Excel, made visible when show is set; opens the path when one is given
  // (whose failure does not change the result). FALSE without a message when none runs.
  static win::BOOL AttachRunningExcel(win::BOOL show, const char *path, std::int32_t updateLinks,
                                      std::int32_t readOnly);
  // The version of the running Excel, or of a hidden one started and quit for it; empty when
  // none can be reached. Automation errors of the version read pass to the caller.
  static std::string GetExcelVersion();
  // The workbook open under that full name (letter case aside), or opened; refuses another
  // workbook of the same file name with a message.
  static win::BOOL OpenWorkbook(const std::string &path, std::int32_t updateLinks,
                                std::int32_t readOnly);
  // The worksheet of that name (letter case aside) in the active workbook, shown and
  // activated; FALSE without a message when there is none.
  static win::BOOL ActivateSheet(const std::string &name);
  // The workbook opened and activated, its sheet activated and the range selected; the range
  // is not selected without a sheet.
  static win::BOOL OpenAndShowRange(const std::string &path, const std::string &sheet,
                                    const std::string &range, std::int32_t updateLinks,
                                    std::int32_t readOnly);
  // A built-in document property's value; FALSE silently when Excel has none.
  static win::BOOL GetBuiltinDocProperty(WorkbookObject workbook, const std::string &name,
                                         office::Variant &value);
  // The system's text of the status code, or the fallback line, in an information box.
  static void ShowOleError(win::HRESULT code);
  // Errors of the COM support layer are not reported.
  static void ShowComError(win::HRESULT code);

  // Operations no command uses. Those calling Excel work on the module objects.
  static win::BOOL InsertCell(std::int32_t row, std::int32_t column, std::int32_t shift);
  static win::BOOL AddWorksheet(const std::string &name);
  // Excel's column names, A to XFD; an empty text outside them.
  static std::string ColumnLetters(std::int32_t column);
  static win::BOOL GetDocProperty(const std::string &name, office::Variant &value);
  // The workbook's "Last Save Time", or the current time for a workbook never saved or
  // without that time.
  static void GetLastSaveTime(WorkbookObject workbook, classlib::OleDateTime &date);
  static win::BOOL FillTestBlock(const std::string &startCell, std::int32_t columns,
                                 std::int32_t rows);
  static win::BOOL AddWorkbook();
  static win::BOOL SetCellValue(std::int32_t row, std::int32_t column,
                                const office::Variant &value);
  static win::BOOL UseActiveSheet();
  static win::BOOL ActivateSheetByIndex(std::int32_t index);
  static win::BOOL QueueFillColor(const ExcelBlock &block, std::int32_t colorIndex);
  static win::BOOL ApplyQueuedFillColors();
  static win::BOOL QueueFontStyle(const ExcelBlock &block, win::BOOL bold, win::BOOL italic);
  static win::BOOL ApplyQueuedFontStyles();
  static win::BOOL QueueHorizontalAlignment(const ExcelBlock &block, std::int32_t alignment);
  static win::BOOL QueueVerticalAlignment(const ExcelBlock &block, std::int32_t alignment);
  static win::BOOL ApplyQueuedVerticalAlignments();
  static win::BOOL ApplyQueuedHorizontalAlignments();
  static win::BOOL SetRangeFontStyle(const RangeObject &range, win::BOOL bold, win::BOOL italic);
  static win::BOOL SetRangeHorizontalAlignment(const RangeObject &range, std::int32_t alignment);
  static win::BOOL SetRangeVerticalAlignment(const RangeObject &range, std::int32_t alignment);
  static win::BOOL SetRangeFillColor(const RangeObject &range, std::int32_t colorIndex);
  static win::BOOL CreateValueArray(std::int32_t rows, std::int32_t columns);
  static win::BOOL PutArrayValue(const std::string &text, std::int32_t row, std::int32_t column);
  static win::BOOL WriteValueArray(const std::string &startCell);
  static win::BOOL SetRangeBorder(const RangeObject &range, std::int32_t edge, std::int32_t weight,
                                  std::int32_t lineStyle, std::int32_t colorIndex);
  static win::BOOL MergeCells(const ExcelBlock &block);
  // Excel's main window, found by a caption of its own; the caption is put back.
  static win::HWND FindExcelWindow();
  static double GetRangeLeft(const RangeObject &range);
  static double GetRangeTop(const RangeObject &range);
  static double GetRangeWidth(const RangeObject &range);
  static double GetRangeHeight(const RangeObject &range);
  static win::BOOL QueueWrapText(const ExcelBlock &block);
  static win::BOOL SetRangeWrapText(const RangeObject &range);
  static win::BOOL ApplyQueuedWrapText();
  static win::BOOL SetEditDirectlyInCell(win::BOOL flag);
  // A positive number at the start of the text, else the column of a name A to XFD (either
  // case) at its start; 0 for anything else.
  static std::int32_t ColumnNumber(const char *text);
  // An absolute one-cell address ($A$1, $XFD$1048576).
  static win::BOOL ParseCellAddress(const std::string &address, std::int32_t &row,
                                    std::int32_t &column);
  static win::BOOL SetRangeComment(const RangeObject &range, const std::string &text);
  static win::BOOL AutoFitColumns();
  static win::BOOL AutoFitRows();
  static std::string RangeFirstCell(const std::string &range);
  static std::string RangeLastCell(const std::string &range);
  static std::string GetSelectionAddress();
  // One row of texts per row of the range: empty cells empty, numbers by "%g", texts as they
  // are; other values are left out.
  static win::BOOL ReadRangeValues(std::vector<std::vector<std::string>> &rows,
                                   const RangeObject &range);
  static win::BOOL IsValidReference(const std::string &address);
  static win::BOOL IsCommentOfRange(const classlib::AutomationObject<office::Comment> &comment);
};
