/*
 * Drives Excel through automation objects that stand for the current application, workbook and
 * worksheet and are shared by the functions here. An application has to be started or attached
 * first, then a workbook opened, added or taken over, then a worksheet chosen, because cell
 * operations go through these objects. Formatting can be set at once on a given range, or gathered
 * as address text by the queue functions and sent later in batches by the matching apply
 * functions. Bulk text takes a similar path: an array is created, filled entry by entry and
 * written in one call. Most Excel steps run inside a shared wrapper that turns an exception into a
 * message box and a failure result.
 */
#include "src/exchange/excel_utils.h"

#include "platform/classlib/message_box.h"
#include "platform/win/com_class_table.h"
#include "platform/win/format_message.h"
#include "platform/win/paths.h"
#include "platform/win/text.h"
#include "src/model/cell_reference.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <string_view>

namespace {

using classlib::AutomationObject;

constexpr win::BOOL kTrue = 1;
constexpr win::BOOL kFalse = 0;

// Created in this order before any command runs, destroyed in the reverse order at unload;
// the automation objects then release what they hold.
AutomationObject<office::_Application> excelApplication;
AutomationObject<office::_Workbook> excelWorkbook;
AutomationObject<office::_Worksheet> excelWorksheet;
// Queued addresses ($A$1,$B$2:$D$4) per fill colour index and alignment code.
std::map<std::int32_t, std::string> fillColorRanges;
std::map<std::int32_t, std::string> verticalAlignmentRanges;
std::map<std::int32_t, std::string> horizontalAlignmentRanges;
// These three need no key, unlike the maps above: a listed address simply gets the setting turned
// on, and nothing here queues turning it off.
std::string wrapTextRanges;
std::string boldRanges;
std::string italicRanges;
// Texts waiting for WriteValueArray. CreateValueArray gives all rows the same length, and the
// write relies on that when it takes the width from the first row.
std::vector<std::vector<std::string>> valueArray;

constexpr const char *kExcelProgId = "Excel.Application";
constexpr const char *kFindCaption = "{165C7FE3-BDF8-4145-A6F1-A070B5ABD129}";
// Addresses set through one range reference.
constexpr std::size_t kAddressesPerReference = 20;
// The largest column is XFD, which is 16384. Both limits bound the indexes accepted for arrays and
// parsed addresses.
constexpr std::int32_t kMaxColumn = 16384;
constexpr std::int32_t kMaxRow = 1048576;

// Runs an operation's Excel steps: an exception shows its status code and gives the failure.
template <class Result> Result guarded(Result failure, const std::function<Result()> &steps) {
  // Nothing thrown by the steps leaves this function. Effects that took place before the exception
  // stay, so a failure result does not mean that Excel or the shared objects are unchanged.
  try {
    return steps();
  } catch (...) {
    ExcelUtils::ShowOleError(classlib::COleExceptionProcess(std::current_exception()));
    return failure;
  }
}

win::BOOL guardedSteps(const std::function<void()> &steps) {
  return guarded<win::BOOL>(kFalse, [&] {
    steps();
    return kTrue;
  });
}

bool sameText(std::string_view a, std::string_view b) { return win::_stricmp(a, b) == 0; }

// The worksheet a call works on.
office::_Worksheet &worksheet() { return *excelWorksheet.operator->(); }

// "$A$1" for one cell, "$A$1:$C$4" for more; empty when an index is outside the addresses.
std::string blockAddress(const ExcelBlock &block) {
  // The order of the corners is not checked or changed: a block whose last row is above its first
  // row still gives an address, with the corners as they were passed.
  if (block.firstRow < 1 || block.firstColumn < 1 || block.lastRow < 1 || block.lastColumn < 1)
    return {};
  const std::string first = CellAddress(block.firstRow, block.firstColumn);
  if (block.firstRow == block.lastRow && block.firstColumn == block.lastColumn)
    return first;
  const std::string last = CellAddress(block.lastRow, block.lastColumn);
  return first.empty() || last.empty() ? std::string() : first + ":" + last;
}

// Adds the block to a comma-separated list: queueing A1 and then B2:D4 gives "$A$1,$B$2:$D$4". A
// block without an address leaves the list as it was, and the same block queued twice is listed
// twice.
win::BOOL queue(std::string &list, const ExcelBlock &block) {
  const std::string address = blockAddress(block);
  if (address.empty())
    return kFalse;
  list += (list.empty() ? "" : ",") + address;
  return kTrue;
}

// Sets a property on the listed addresses, 20 to one range reference, and empties the list.
void applyToList(std::string &list, const std::function<void(office::Range &)> &set) {
  // The list is taken over and emptied before Excel is called, so an exception in a later batch
  // drops the rest of this list instead of leaving it to be applied again.
  const std::string addresses = std::move(list);
  list.clear();
  std::size_t start = 0;
  while (start < addresses.size()) {
    std::size_t end = start;
    // Moves end from comma to comma until it stands on the 20th one or runs out. With 45 addresses
    // the parts hold 20, 20 and 5; with exactly 20 there is no 20th comma, so the search ends at
    // npos and the rest of the text is one part.
    for (std::size_t count = 0; count < kAddressesPerReference && end != std::string::npos; ++count)
      end = addresses.find(',', count == 0 ? start : end + 1);
    const std::string part = addresses.substr(start, end == std::string::npos ? end : end - start);
    AutomationObject<office::Range> range(worksheet().GetRange(part));
    set(*range.operator->());
    // Steps over the comma between two parts; after the last part the start is put at the end of
    // the text, which ends the loop.
    start = end == std::string::npos ? addresses.size() : end + 1;
  }
}

win::BOOL applyQueued(std::map<std::int32_t, std::string> &queues,
                      const std::function<void(office::Range &, std::int32_t)> &set) {
  return guardedSteps([&] {
    // The map is walked in ascending key order, so where queued blocks with different keys
    // overlap, the higher key is set last and stays. The order of queueing does not matter across
    // keys.
    for (auto &[key, list] : queues) {
      // clang 14 cannot capture a structured binding.
      const std::int32_t value = key;
      applyToList(list, [&](office::Range &range) { set(range, value); });
    }
    // Reached only when all keys went through. After an exception the keys not yet handled stay
    // queued for the next apply call, and those already handled have empty lists that do nothing.
    queues.clear();
  });
}

win::BOOL queueIn(std::map<std::int32_t, std::string> &queues, const ExcelBlock &block,
                  std::int32_t key) {
  // Tested before queues[key] is used, because that expression creates the entry: a bad block
  // would otherwise leave an empty list behind for its key.
  if (blockAddress(block).empty())
    return kFalse;
  return queue(queues[key], block);
}

// Shows and activates a sheet of the active workbook as the Worksheet object.
void useSheet(std::shared_ptr<office::_Worksheet> sheet) {
  // The shared object is replaced first, so it already stands for the new sheet if showing or
  // activating it then fails. The sheet is made visible before Activate because Excel does not
  // activate a hidden sheet.
  excelWorksheet.AttachDispatch(std::move(sheet));
  worksheet().SetVisible(1);
  worksheet().Activate();
}

// Works on the workbook active in Excel at the time of the call, which need not be the one held in
// excelWorkbook. Callers that mean the held workbook activate it first, as OpenAndShowRange does.
AutomationObject<office::Worksheets> activeWorksheets() {
  AutomationObject<office::_Workbook> active(excelApplication->GetActiveWorkbook());
  return AutomationObject<office::Worksheets>(active->GetWorksheets());
}

// Cuts a source path down to its part from the last "src" folder on:
// "/work/app/src/exchange/a.cpp" becomes "src/exchange/a.cpp". A path without "/src/" comes back
// whole.
std::string projectPath(std::string_view file) {
  const std::size_t at = file.rfind("/src/");
  return std::string(at == std::string_view::npos ? file : file.substr(at + 1));
}

// Reads one measure, chosen by the member function pointer. A failed read gives 0 after the
// message, which a caller cannot tell from a true 0 such as the left edge of column A.
double rangeMeasure(const ExcelUtils::RangeObject &range,
                    double (office::Range::*measure)() const) {
  return guarded<double>(0, [&] { return (*range.operator->().*measure)(); });
}

} // namespace

const std::shared_ptr<office::_Application> &ExcelUtils::Application() {
  return excelApplication.Get();
}
const std::shared_ptr<office::_Workbook> &ExcelUtils::Workbook() { return excelWorkbook.Get(); }
const std::shared_ptr<office::_Worksheet> &ExcelUtils::Worksheet() { return excelWorksheet.Get(); }

void ExcelUtils::ReleaseExcel() {
  // Goes from the innermost object outwards: sheet, workbook, application. Each detached pointer
  // is reset at once, so only the references held here are given up.
  excelWorksheet.DetachDispatch().reset();
  excelWorkbook.DetachDispatch().reset();
  excelApplication.DetachDispatch().reset();
}

win::BOOL ExcelUtils::StartExcel(win::BOOL show) {
  // The old objects are let go before the new instance is created, so a failed start leaves no
  // application attached rather than the previous one.
  ReleaseExcel();
  return guardedSteps([&] {
    excelApplication.CreateDispatch(kExcelProgId);
    if (show && !excelApplication->GetVisible())
      excelApplication->SetVisible(true);
  });
}

win::BOOL ExcelUtils::AttachRunningExcel(win::BOOL show, const char *path, std::int32_t updateLinks,
                                         std::int32_t readOnly) {
  win::CLSID clsid;
  const win::HRESULT lookup = win::CLSIDFromProgID(kExcelProgId, clsid);
  // Done before the lookup result is looked at, so the three objects are emptied even when the
  // call then answers FALSE.
  ReleaseExcel();
  if (win::FAILED(lookup))
    return kFalse;
  auto running = win::GetActiveObject<office::_Application>(clsid);
  if (!running)
    return kFalse;
  excelApplication.AttachDispatch(std::move(running.object));
  if (!guardedSteps([&] {
        if (show && !excelApplication->GetVisible())
          excelApplication->SetVisible(true);
      }))
    return kFalse;
  if (path != nullptr)
    OpenWorkbook(path, updateLinks, readOnly);
  return kTrue;
}

std::string ExcelUtils::GetExcelVersion() {
  // Remembers whether Excel was started here. A running Excel is tried first, and only an instance
  // started by this call is told to quit, so one that the user is working in stays open.
  bool started = false;
  if (!AttachRunningExcel(kFalse, nullptr, 1, 0))
    started = StartExcel(kFalse) != kFalse;
  if (excelApplication.IsEmpty())
    return {};
  std::string version = excelApplication->GetVersion();
  if (started)
    excelApplication->Quit();
  return version;
}

win::BOOL ExcelUtils::OpenWorkbook(const std::string &path, std::int32_t updateLinks,
                                   std::int32_t readOnly) {
  if (path.empty())
    return kFalse;
  const win::SplitPathResult parts = win::_splitpath(path);
  // Excel names an open workbook by its file name with extension, so the folder is left out for
  // the comparison with GetName.
  const std::string fileName = parts.fname + parts.ext;
  return guarded<win::BOOL>(kFalse, [&]() -> win::BOOL {
    AutomationObject<office::Workbooks> workbooks(excelApplication->GetWorkbooks());
    const std::int32_t count = workbooks->GetCount();
    // Excel collections count from 1, so the loop includes count itself.
    for (std::int32_t i = 1; i <= count; ++i) {
      AutomationObject<office::_Workbook> open(workbooks->Item(i));
      // The full name is compared before the bare name. The workbook being asked for also has the
      // same file name, so the reverse order would refuse it as a clash instead of taking it over.
      if (sameText(open->GetFullName(), path)) {
        // The reference moves from the loop's wrapper to the shared object, so the workbook stays
        // held after the wrapper is destroyed. The updateLinks and readOnly arguments play no part
        // for a workbook that is already open.
        excelWorkbook.AttachDispatch(open.DetachDispatch());
        return kTrue;
      }
      if (sameText(open->GetName(), fileName)) {
        classlib::AfxMessageBox(
            "A document with the name '" + fileName +
                "' is already open. You cannot open two documents with the same name, even if "
                "the documents are in different folders.\nTo open the second document, either "
                "close the document that's currently open, or rename one of the documents.",
            classlib::kMbOk);
        return kFalse;
      }
    }
    office::WorkbookOpenArguments arguments;
    arguments.updateLinks = updateLinks;
    arguments.readOnly = readOnly;
    excelWorkbook.AttachDispatch(workbooks->Open(path, arguments));
    return kTrue;
  });
}

// Compares names one by one instead of asking Excel for the sheet by name, so a missing sheet
// gives a plain FALSE and no error box.
win::BOOL ExcelUtils::ActivateSheet(const std::string &name) {
  if (name.empty())
    return kFalse;
  return guarded<win::BOOL>(kFalse, [&]() -> win::BOOL {
    const auto sheets = activeWorksheets();
    for (std::int32_t i = 1; i <= sheets->GetCount(); ++i) {
      auto sheet = sheets->Item(i);
      if (sameText(sheet->GetName(), name)) {
        useSheet(std::move(sheet));
        return kTrue;
      }
    }
    return kFalse;
  });
}

win::BOOL ExcelUtils::OpenAndShowRange(const std::string &path, const std::string &sheet,
                                       const std::string &range, std::int32_t updateLinks,
                                       std::int32_t readOnly) {
  // Each later step is optional: an empty sheet name ends with TRUE once the workbook is open, and
  // an empty range ends with TRUE once the sheet is active. A step that fails does not undo the
  // earlier ones.
  if (path.empty() || !OpenWorkbook(path, updateLinks, readOnly))
    return kFalse;
  if (sheet.empty())
    return kTrue;
  // The sheet is looked for in the workbook just found or opened, not in another active one.
  if (!guardedSteps([] { excelWorkbook->Activate(); }) || !ActivateSheet(sheet))
    return kFalse;
  if (range.empty())
    return kTrue;
  return guardedSteps([&] {
    AutomationObject<office::Range> shown(worksheet().GetRange(range, office::Missing{}));
    shown->Select();
  });
}

win::BOOL ExcelUtils::GetBuiltinDocProperty(WorkbookObject workbook, const std::string &name,
                                            office::Variant &value) {
  // The value is emptied at the start and again on failure, so a caller never sees an old value
  // after FALSE. The function has its own try block because the shared wrapper would show a
  // message box for a property that cannot be read.
  value = std::monostate{};
  try {
    AutomationObject<office::DocumentProperties> properties(
        workbook->GetBuiltinDocumentProperties());
    AutomationObject<office::DocumentProperty> property(properties->Item(name));
    value = property->GetValue();
    return kTrue;
  } catch (...) {
    value = std::monostate{};
    return kFalse;
  }
}

void ExcelUtils::ShowOleError(win::HRESULT code) {
  std::string text;
  if (win::FormatMessageA(win::FORMAT_MESSAGE_FROM_SYSTEM | win::FORMAT_MESSAGE_IGNORE_INSERTS,
                          static_cast<win::DWORD>(code), text) != 0) {
    classlib::AfxMessageBox(text, classlib::kMbIconInformation | classlib::kMbOk);
    return;
  }
  char line[512];
  // Used when the system has no text for the code. The code is printed in hexadecimal, and
  // snprintf cuts the line to fit the buffer.
  std::snprintf(line, sizeof line, "\n%s(%d): OLE Execption caught: SCODE = %x",
                projectPath(__FILE__).c_str(), __LINE__, static_cast<unsigned>(code));
  classlib::AfxMessageBox(line, classlib::kMbIconInformation | classlib::kMbOk);
}

void ExcelUtils::ShowComError(win::HRESULT) {}

win::BOOL ExcelUtils::InsertCell(std::int32_t row, std::int32_t column, std::int32_t shift) {
  const std::string address = CellAddress(row, column);
  if (address.empty())
    return kFalse;
  return guardedSteps([&] {
    AutomationObject<office::Range> cell(worksheet().GetRange(address));
    cell->Insert(shift);
  });
}

win::BOOL ExcelUtils::AddWorksheet(const std::string &name) {
  return guardedSteps([&] {
    AutomationObject<office::Worksheets> sheets(excelWorkbook->GetWorksheets());
    // The new sheet becomes the current one before it is named. If Excel rejects the name, for
    // example as a duplicate, the result is FALSE but the sheet exists and stays attached under
    // the name Excel gave it.
    excelWorksheet.AttachDispatch(sheets->Add());
    worksheet().SetName(name);
  });
}

std::string ExcelUtils::ColumnLetters(std::int32_t column) {
  if (column < 1 || column > kMaxColumn)
    return {};
  std::string letters;
  // Base 26 without a zero digit, hence the "- 1" in both places. For 28 the first pass gives 27 %
  // 26 = 1, "B", and leaves 27 / 26 = 1, which gives "A": "AB". For 26 it gives "Z" and leaves 25
  // / 26 = 0, so the loop ends after one letter.
  for (std::int32_t rest = column; rest > 0; rest = (rest - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
  return letters;
}

win::BOOL ExcelUtils::GetDocProperty(const std::string &name, office::Variant &value) {
  return GetBuiltinDocProperty(excelWorkbook, name, value);
}

void ExcelUtils::GetLastSaveTime(WorkbookObject workbook, classlib::OleDateTime &date) {
  // The fallback is set first, so each early way out leaves the current time in date: an empty
  // path, which marks a workbook never saved, an exception, a missing property, or a value that is
  // not a date.
  date = classlib::OleDateTime::currentTime();
  try {
    if (workbook->GetPath().empty())
      return;
  } catch (...) {
    return;
  }
  office::Variant value;
  if (GetBuiltinDocProperty(workbook, "Last Save Time", value))
    if (const auto *saved = std::get_if<office::VariantDate>(&value))
      date = classlib::OleDateTime(saved->value);
}

win::BOOL ExcelUtils::FillTestBlock(const std::string &startCell, std::int32_t columns,
                                    std::int32_t rows) {
  if (excelWorksheet.IsEmpty()) {
    classlib::AfxMessageBox("Please specific a worksheet.", classlib::kMbOk);
    return kFalse;
  }
  if (rows < 1 || columns < 1 || rows > kMaxRow || columns > kMaxColumn)
    return kFalse;
  return guardedSteps([&] {
    // Builds the whole block in memory and hands it over in one call, which avoids a round trip to
    // Excel per cell. Two rows and three columns from B2 fill B2:D3 with "r0c0" to "r1c2"; the
    // labels count from 0.
    office::VariantArray texts(static_cast<std::size_t>(rows));
    for (std::int32_t r = 0; r < rows; ++r)
      for (std::int32_t c = 0; c < columns; ++c)
        texts[static_cast<std::size_t>(r)].emplace_back("r" + std::to_string(r) + "c" +
                                                        std::to_string(c));
    AutomationObject<office::Range> start(worksheet().GetRange(startCell));
    AutomationObject<office::Range> block(start->GetResize(rows, columns));
    block->SetValueArray(texts);
  });
}

win::BOOL ExcelUtils::AddWorkbook() {
  return guardedSteps([] {
    AutomationObject<office::Workbooks> workbooks(excelApplication->GetWorkbooks());
    excelWorkbook.AttachDispatch(workbooks->Add());
  });
}

win::BOOL ExcelUtils::SetCellValue(std::int32_t row, std::int32_t column,
                                   const office::Variant &value) {
  return guardedSteps([&] {
    AutomationObject<office::Range> cells(worksheet().GetCells());
    AutomationObject<office::Range> cell(cells->Item(row, column));
    cell->SetValue(value);
  });
}

win::BOOL ExcelUtils::UseActiveSheet() {
  if (excelApplication.IsEmpty()) {
    classlib::AfxMessageBox("Failed to get an instance of Excel!", classlib::kMbOk);
    return kFalse;
  }
  return guardedSteps([] {
    AutomationObject<office::Workbooks> workbooks(excelApplication->GetWorkbooks());
    // Without a workbook there is no active sheet to take, so one is added first; Excel makes the
    // new workbook active, and the next two lines pick it up.
    if (workbooks->GetCount() == 0)
      workbooks->Add();
    excelWorkbook.AttachDispatch(excelApplication->GetActiveWorkbook());
    excelWorksheet.AttachDispatch(excelApplication->GetActiveSheet());
  });
}

win::BOOL ExcelUtils::ActivateSheetByIndex(std::int32_t index) {
  if (index <= 0)
    return kFalse;
  return guarded<win::BOOL>(kFalse, [&]() -> win::BOOL {
    const auto sheets = activeWorksheets();
    // Sheets are numbered from 1, so an index equal to the count is the last sheet. A larger one
    // is refused here without an error box.
    if (index > sheets->GetCount())
      return kFalse;
    useSheet(sheets->Item(index));
    return kTrue;
  });
}

win::BOOL ExcelUtils::QueueFillColor(const ExcelBlock &block, std::int32_t colorIndex) {
  return queueIn(fillColorRanges, block, colorIndex);
}

win::BOOL ExcelUtils::ApplyQueuedFillColors() {
  return applyQueued(fillColorRanges, [](office::Range &range, std::int32_t colorIndex) {
    range.GetInterior()->SetColorIndex(colorIndex);
  });
}

win::BOOL ExcelUtils::QueueFontStyle(const ExcelBlock &block, win::BOOL bold, win::BOOL italic) {
  // The block is checked once up front, so both lists get it or neither does. With neither flag
  // set, a valid block answers TRUE and queues nothing.
  if (blockAddress(block).empty())
    return kFalse;
  if (bold)
    queue(boldRanges, block);
  if (italic)
    queue(italicRanges, block);
  return kTrue;
}

win::BOOL ExcelUtils::ApplyQueuedFontStyles() {
  return guardedSteps([] {
    // Bold is applied completely before italic. An exception in the bold pass leaves the italic
    // list queued for the next call.
    applyToList(boldRanges, [](office::Range &range) { range.GetFont()->SetBold(true); });
    applyToList(italicRanges, [](office::Range &range) { range.GetFont()->SetItalic(true); });
  });
}

win::BOOL ExcelUtils::QueueHorizontalAlignment(const ExcelBlock &block, std::int32_t alignment) {
  return queueIn(horizontalAlignmentRanges, block, alignment);
}

win::BOOL ExcelUtils::QueueVerticalAlignment(const ExcelBlock &block, std::int32_t alignment) {
  return queueIn(verticalAlignmentRanges, block, alignment);
}

win::BOOL ExcelUtils::ApplyQueuedVerticalAlignments() {
  return applyQueued(verticalAlignmentRanges, [](office::Range &range, std::int32_t alignment) {
    range.SetVerticalAlignment(alignment);
  });
}

win::BOOL ExcelUtils::ApplyQueuedHorizontalAlignments() {
  return applyQueued(horizontalAlignmentRanges, [](office::Range &range, std::int32_t alignment) {
    range.SetHorizontalAlignment(alignment);
  });
}

win::BOOL ExcelUtils::SetRangeFontStyle(const RangeObject &range, win::BOOL bold,
                                        win::BOOL italic) {
  return guardedSteps([&] {
    AutomationObject<office::Font> font(range->GetFont());
    // A flag that is not set leaves that style as it is; it does not remove bold or italic from
    // the range.
    if (bold)
      font->SetBold(true);
    if (italic)
      font->SetItalic(true);
  });
}

win::BOOL ExcelUtils::SetRangeHorizontalAlignment(const RangeObject &range,
                                                  std::int32_t alignment) {
  return guardedSteps([&] { range->SetHorizontalAlignment(alignment); });
}

win::BOOL ExcelUtils::SetRangeVerticalAlignment(const RangeObject &range, std::int32_t alignment) {
  return guardedSteps([&] { range->SetVerticalAlignment(alignment); });
}

win::BOOL ExcelUtils::SetRangeFillColor(const RangeObject &range, std::int32_t colorIndex) {
  return guardedSteps([&] { range->GetInterior()->SetColorIndex(colorIndex); });
}

win::BOOL ExcelUtils::CreateValueArray(std::int32_t rows, std::int32_t columns) {
  if (rows < 1 || columns < 1 || rows > kMaxRow || columns > kMaxColumn)
    return kFalse;
  // Replaces any array still waiting, including its texts. Entries that are never put stay empty
  // texts and are written as such.
  valueArray.assign(static_cast<std::size_t>(rows),
                    std::vector<std::string>(static_cast<std::size_t>(columns)));
  return kTrue;
}

win::BOOL ExcelUtils::PutArrayValue(const std::string &text, std::int32_t row,
                                    std::int32_t column) {
  // Indexes count from 0 here, unlike the block and cell indexes, which count from 1. The row is
  // checked before the column, since valueArray[row] is read for the column check; without a
  // created array its size is 0 and any index is refused.
  if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= valueArray.size() ||
      static_cast<std::size_t>(column) >= valueArray[static_cast<std::size_t>(row)].size())
    return kFalse;
  valueArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
  return kTrue;
}

win::BOOL ExcelUtils::WriteValueArray(const std::string &startCell) {
  if (valueArray.empty())
    return kFalse;
  // The array is used up by the call even if the write fails, so another write needs
  // CreateValueArray and the puts again.
  const auto texts = std::move(valueArray);
  valueArray.clear();
  return guardedSteps([&] {
    office::VariantArray values;
    for (const auto &row : texts)
      values.emplace_back(row.begin(), row.end());
    AutomationObject<office::Range> start(worksheet().GetRange(startCell));
    AutomationObject<office::Range> block(start->GetResize(
        static_cast<std::int32_t>(texts.size()), static_cast<std::int32_t>(texts[0].size())));
    block->SetValueArray(values);
  });
}

win::BOOL ExcelUtils::SetRangeBorder(const RangeObject &range, std::int32_t edge,
                                     std::int32_t weight, std::int32_t lineStyle,
                                     std::int32_t colorIndex) {
  return guardedSteps([&] {
    AutomationObject<office::Borders> borders(range->GetBorders());
    AutomationObject<office::Border> border(borders->Item(edge));
    border->SetWeight(weight);
    border->SetLineStyle(lineStyle);
    // The automatic colour is not set explicitly: the border keeps the colour that Excel gives it.
    if (colorIndex != office::kXlAutomatic)
      border->SetColorIndex(colorIndex);
  });
}

win::BOOL ExcelUtils::MergeCells(const ExcelBlock &block) {
  const std::string address = blockAddress(block);
  if (address.empty())
    return kFalse;
  return guardedSteps([&] {
    const bool alerts = excelApplication->GetDisplayAlerts();
    // Excel asks before merging when more than one cell holds a value, and that dialog would hold
    // up the call. The previous setting is put back on both the normal and the exception path,
    // because it applies to the whole application.
    excelApplication->SetDisplayAlerts(false);
    try {
      AutomationObject<office::Range> range(worksheet().GetRange(address));
      range->Merge();
    } catch (...) {
      excelApplication->SetDisplayAlerts(alerts);
      throw;
    }
    excelApplication->SetDisplayAlerts(alerts);
  });
}

win::HWND ExcelUtils::FindExcelWindow() {
  const std::string caption = excelApplication->GetCaption();
  // The window is looked up by class and exact caption, so the caption is changed for the moment
  // of the search to tell this instance from other Excel windows. The old caption must be read
  // before this line to be put back afterwards.
  excelApplication->SetCaption(kFindCaption);
  const win::HWND window = win::FindWindowA("XLMAIN", kFindCaption);
  excelApplication->SetCaption(caption);
  return window;
}

double ExcelUtils::GetRangeLeft(const RangeObject &range) {
  return rangeMeasure(range, &office::Range::GetLeft);
}
double ExcelUtils::GetRangeTop(const RangeObject &range) {
  return rangeMeasure(range, &office::Range::GetTop);
}
double ExcelUtils::GetRangeWidth(const RangeObject &range) {
  return rangeMeasure(range, &office::Range::GetWidth);
}
double ExcelUtils::GetRangeHeight(const RangeObject &range) {
  return rangeMeasure(range, &office::Range::GetHeight);
}

win::BOOL ExcelUtils::QueueWrapText(const ExcelBlock &block) {
  return queue(wrapTextRanges, block);
}

win::BOOL ExcelUtils::SetRangeWrapText(const RangeObject &range) {
  return guardedSteps([&] { range->SetWrapText(true); });
}

win::BOOL ExcelUtils::ApplyQueuedWrapText() {
  return guardedSteps(
      [] { applyToList(wrapTextRanges, [](office::Range &range) { range.SetWrapText(true); }); });
}

win::BOOL ExcelUtils::SetEditDirectlyInCell(win::BOOL flag) {
  return guardedSteps([&] { excelApplication->SetEditDirectlyInCell(flag != kFalse); });
}

std::int32_t ExcelUtils::ColumnNumber(const char *text) {
  if (text == nullptr)
    return 0;
  const std::string_view view(text);
  // A leading digit selects the number form, which stops at the first other character: "12ab"
  // gives 12. The result is held at INT32_MAX on overflow and is not limited to the sheet's
  // columns, unlike the letter form.
  if (!view.empty() && std::isdigit(static_cast<unsigned char>(view[0]))) {
    std::int64_t number = 0;
    for (std::size_t i = 0; i < view.size() && std::isdigit(static_cast<unsigned char>(view[i]));
         ++i)
      number = std::min<std::int64_t>(number * 10 + (view[i] - '0'), INT32_MAX);
    return static_cast<std::int32_t>(number);
  }
  std::int32_t column = 0;
  std::size_t letters = 0;
  for (; letters < view.size() && std::isalpha(static_cast<unsigned char>(view[letters]));
       ++letters) {
    if (letters == 3)
      return 0;
    // Reads the letters as base 26 with A as 1. For "XFD": 24, then 24 * 26 + 6 = 630, then 630 *
    // 26 + 4 = 16384, the largest column. "XFE" gives 16385 and is refused below, a fourth letter
    // is refused above, and "AB12" stops at the digit with 28.
    column = column * 26 + (std::toupper(static_cast<unsigned char>(view[letters])) - 'A' + 1);
  }
  return letters > 0 && column <= kMaxColumn ? column : 0;
}

win::BOOL ExcelUtils::ParseCellAddress(const std::string &address, std::int32_t &row,
                                       std::int32_t &column) {
  if (address.empty() || address[0] != '$')
    return kFalse;
  std::size_t at = 1;
  while (at < address.size() && std::isalpha(static_cast<unsigned char>(address[at])))
    ++at;
  // At least one letter and a second '$' are needed. For "$B$12" the scan stops at index 2, the
  // letter part is "B" and the digits begin at index 3.
  if (at == 1 || at >= address.size() || address[at] != '$')
    return kFalse;
  const std::int32_t letters = ColumnNumber(address.substr(1, at - 1).c_str());
  std::int64_t number = 0;
  std::size_t digits = at + 1;
  for (; digits < address.size() && std::isdigit(static_cast<unsigned char>(address[digits]));
       ++digits)
    number = std::min<std::int64_t>(number * 10 + (address[digits] - '0'), kMaxRow + 1);
  if (letters < 1 || digits == at + 1 || digits != address.size() || number < 1 || number > kMaxRow)
    return kFalse;
  // The outputs are written only after all checks pass, so on FALSE the caller's row and column
  // are unchanged.
  row = static_cast<std::int32_t>(number);
  column = letters;
  return kTrue;
}

win::BOOL ExcelUtils::SetRangeComment(const RangeObject &range, const std::string &text) {
  return guardedSteps([&] {
    // Excel refuses AddComment on a cell that already has a comment, so the old one is deleted
    // first. If adding then fails, the old comment is already gone.
    if (AutomationObject<office::Comment> old(range->GetComment()); !old.IsEmpty())
      old->Delete();
    range->AddComment(text);
  });
}

win::BOOL ExcelUtils::AutoFitColumns() {
  return guardedSteps([] { worksheet().GetUsedRange()->GetColumns()->AutoFit(); });
}

win::BOOL ExcelUtils::AutoFitRows() {
  return guardedSteps([] { worksheet().GetUsedRange()->GetRows()->AutoFit(); });
}

std::string ExcelUtils::RangeFirstCell(const std::string &range) {
  const std::size_t colon = range.find(':');
  // "$A$1:$C$4" gives "$A$1". A text without a colon, or one starting with it, gives an empty
  // text, so a single-cell address has no first cell here; RangeLastCell follows the same rule.
  return colon == std::string::npos || colon == 0 ? std::string() : range.substr(0, colon);
}

std::string ExcelUtils::RangeLastCell(const std::string &range) {
  const std::size_t colon = range.find(':');
  return colon == std::string::npos || colon == 0 ? std::string() : range.substr(colon + 1);
}

std::string ExcelUtils::GetSelectionAddress() {
  return guarded<std::string>({}, [] {
    // The selection can be something other than cells, such as a shape or chart. The cast then
    // gives null and the result is an empty text without a message.
    const auto selection =
        std::dynamic_pointer_cast<office::Range>(excelApplication->GetSelection());
    return selection ? selection->GetAddress() : std::string();
  });
}

win::BOOL ExcelUtils::ReadRangeValues(std::vector<std::vector<std::string>> &rows,
                                      const RangeObject &range) {
  return guardedSteps([&] {
    // Rows are appended to what the caller's vector already holds, and rows read before an
    // exception stay in it.
    for (const auto &values : range->GetValueArray()) {
      auto &texts = rows.emplace_back();
      for (const office::Variant &value : values) {
        if (std::holds_alternative<std::monostate>(value)) {
          texts.emplace_back();
        } else if (const auto *number = std::get_if<double>(&value)) {
          char text[64];
          // "%g" keeps six significant digits: 0.5 becomes "0.5" and 1234567 becomes
          // "1.23457e+06".
          std::snprintf(text, sizeof text, "%g", *number);
          texts.emplace_back(text);
        } else if (const auto *string = std::get_if<std::string>(&value)) {
          // A value of another type, such as a boolean, adds no entry, so that row is shorter and
          // the texts after it move one place to the left.
          texts.push_back(*string);
        }
      }
    }
  });
}

win::BOOL ExcelUtils::IsValidReference(const std::string &address) {
  int startRow = 0, startColumn = 0, endRow = 0, endColumn = 0;
  // When both ends parse, their indexes alone decide the answer. Otherwise the text can still pass
  // as a single absolute address such as "$B$12".
  if (ParseRangeStart(address, startRow, startColumn) && ParseRangeEnd(address, endRow, endColumn))
    return startRow >= 1 && startColumn >= 1 && endRow >= 1 && endColumn >= 1;
  std::int32_t row = 0, column = 0;
  return ParseCellAddress(address, row, column);
}

win::BOOL ExcelUtils::IsCommentOfRange(const classlib::AutomationObject<office::Comment> &comment) {
  return guarded<win::BOOL>(kFalse, [&]() -> win::BOOL {
    return std::dynamic_pointer_cast<office::Range>(comment->GetParent()) != nullptr;
  });
}
