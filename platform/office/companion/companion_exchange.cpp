/*
 * Sends a range of the active sheet to the receiver's window as a series of messages: a begin
 * message with the records per row, one WM_COPYDATA block per cell, then one per shape, and an end
 * message. SendPlan first works out rows, columns, names and shapes, so a refusal comes before the
 * receiver has heard anything. Messages are sent, not posted, so each is handled before the next
 * goes out and their order holds.
 */
#include "platform/office/companion/companion_exchange.h"

#include "platform/office/companion/cell_fields.h"
#include "platform/office/companion/companion_settings.h"
#include "platform/office/companion/made_ahead.h"
#include "platform/office/companion/picture_files.h"
#include "platform/office/companion/records/records.h"
#include "platform/office/companion/shape_fields.h"
#include "platform/office/xlsx/a1_reference.h"
#include "platform/win/text.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

namespace office {

namespace {

constexpr std::int32_t kSheetRows = 1048576;
constexpr std::int32_t kSheetColumns = 16384;
// The lParam of the end message. A transfer broken off by a reading error ends with 0, which is
// neither of these.
constexpr win::LPARAM kEndFinish = 1;
constexpr win::LPARAM kEndCancel = 2;
// Field sizes of the cell record, terminator included.
constexpr std::size_t kRangeFieldSize = 64;
// With the terminator counted in, a sheet name of up to 131 bytes fits.
constexpr std::size_t kWorksheetFieldSize = 132;

// Rows and columns count from 1 and both ends belong to the block. The default has its last row
// and column before the first, so it contains no cell and counts 0.
struct Block {
  std::int32_t firstRow = 1, firstColumn = 1, lastRow = 0, lastColumn = 0;
  bool contains(std::int32_t row, std::int32_t column) const {
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
  }
  std::int64_t cells() const {
    // The product needs 64 bits: a whole sheet has 1048576 * 16384 = 17179869184 cells.
    return std::int64_t{lastRow - firstRow + 1} * std::int64_t{lastColumn - firstColumn + 1};
  }
};

Block blockOf(const Range &range) {
  const std::int32_t row = range.GetRow();
  const std::int32_t column = range.GetColumn();
  // For B3:D7 the row is 3 with 5 rows, so the last is 3 + 5 - 1 = 7; the column is 2 with 3
  // columns, so the last is 4.
  return {row, column, row + range.GetRows()->GetCount() - 1,
          column + range.GetColumns()->GetCount() - 1};
}

ExchangeOutcome failure(ExchangeResult result, std::string message) {
  return {result, std::move(message)};
}

// The format must hold exactly one %lld, and text beyond 159 characters is cut.
std::string formatted(const char *format, long long number) {
  char text[160];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

void sendBlock(win::HWND receiver, win::HWND sender, std::span<const std::byte> block) {
  win::COPYDATASTRUCT data;
  data.cbData = static_cast<win::DWORD>(block.size());
  data.lpData = block.data();
  // SendMessageA returns only after the receiver has handled the block, so the descriptor can live
  // on the stack and the bytes need to last no longer than this call.
  win::SendMessageA(receiver, win::WM_COPYDATA, reinterpret_cast<win::WPARAM>(sender),
                    win::CopyDataParam(data));
}

// What one exchange sends, worked out before anything is sent.
class SendPlan {
public:
  // Item counts from the range it is called on, so starting at A1 makes its arguments the sheet's
  // own row and column numbers.
  SendPlan(const _Worksheet &sheet, const CompanionSettings &settings)
      : sheet_(sheet), settings_(settings), origin_(sheet.GetRange(std::string("A1"))) {}

  // Cuts, counts and names the block; the failure to tell, or nothing.
  std::optional<ExchangeOutcome> prepare(Block block) {
    // Whole rows and columns stop at the used range.
    if (block.firstRow == 1 && block.lastRow == kSheetRows) {
      // Selecting columns B:C with a used range of A1:F20 gives rows 1 to 1048576, cut here to 1
      // to 20; the columns stay 2 to 3. A whole-sheet selection is cut by this step and the next.
      const Block used = blockOf(*sheet_.GetUsedRange());
      block.firstRow = std::max(block.firstRow, used.firstRow);
      block.lastRow = std::min(block.lastRow, used.lastRow);
    }
    if (block.firstColumn == 1 && block.lastColumn == kSheetColumns) {
      const Block used = blockOf(*sheet_.GetUsedRange());
      block.firstColumn = std::max(block.firstColumn, used.firstColumn);
      block.lastColumn = std::min(block.lastColumn, used.lastColumn);
    }
    // Checked after the cut, so whole columns can pass, and before the loops below, which make
    // automation calls for every row and column.
    if (block.cells() > kMaxSentCells)
      return failure(
          ExchangeResult::TooLarge,
          formatted("The selection has %lld cells; Gridmarq sends at most 250000.", block.cells()));
    block_ = block;
    if (settings_.onlyPrintArea)
      readPrintArea();
    // Hidden rows, and rows that no print area touches, are dropped entirely. Columns are not: the
    // receiver is told one fixed number of records per row, so a hidden column keeps its place and
    // sends empty records.
    for (std::int32_t row = block.firstRow; row <= block.lastRow; ++row)
      if (origin_->Item(row, 1)->GetHeight() > 0 && inPrintArea(row, std::nullopt))
        rows_.push_back(row);
    for (std::int32_t column = block.firstColumn; column <= block.lastColumn; ++column) {
      const bool shown = origin_->Item(1, column)->GetWidth() > 0;
      columnShown_.push_back(shown);
      anyColumn_ = anyColumn_ || (shown && inPrintArea(std::nullopt, column));
    }
    if (rows_.empty() || !anyColumn_)
      return failure(ExchangeResult::NothingToSend,
                     "Nothing in the selection can be sent to Gridmarq.");

    sheetName_ = sheet_.GetName();
    // Refused rather than cut, with >= because the terminator needs the last byte.
    if (sheetName_.size() >= kWorksheetFieldSize)
      return failure(ExchangeResult::ReadingFailed,
                     "The sheet name \"" + sheetName_ + "\" is too long for Gridmarq.");
    // Asking the sheet for the address from corner to corner gives it in Excel's own spelling,
    // which nameOf compares with the defined names.
    const std::string address = sheet_
                                    .GetRange(cell(block.firstRow, block.firstColumn)->GetAddress(),
                                              cell(block.lastRow, block.lastColumn)->GetAddress())
                                    ->GetAddress();
    rangeField_ = address;
    if (settings_.useRangeName)
      if (auto name = nameOf(address); name && name->size() < kRangeFieldSize)
        rangeField_ = *name;
    // Comes after every refusal above, because collecting pictures already writes files.
    if ((settings_.importObj & (kImportShapes | kImportPictures)) != 0)
      collectShapes(*sheet_.GetShapes(), sheet_.GetParent()->GetName());
    return std::nullopt;
  }

  // Why objects were left out, one line each; empty when none was.
  const std::string &leftOut() const { return leftOut_; }

  // Counts hidden columns too, and must match what sendCells sends for each row.
  std::int32_t recordsPerRow() const { return block_.lastColumn - block_.firstColumn + 1; }

  // The cell records, row by row. The cells are read on a thread of their own while the ones
  // before them go; automation errors pass through once the cells before them are sent. Nothing
  // else reads or changes the workbook meanwhile: the receiver only decodes what it is sent.
  void sendCells(win::HWND receiver, win::HWND sender, std::size_t &cutTexts) const {
    const auto perRow = static_cast<std::size_t>(recordsPerRow());
    MadeAhead<CellReading> cells(rows_.size() * perRow, [&](std::size_t index) {
      // Turns the running index into a cell: with 3 records per row and first column 2, index 7 is
      // the third entry of rows_ and column 2 + 7 % 3 = 3.
      return cellReading(rows_[index / perRow],
                         block_.firstColumn + static_cast<std::int32_t>(index % perRow));
    });
    CellRecordEncoder encoder;
    while (CellReading *reading = cells.next()) {
      // Converted here, on the sending thread, which leaves only the object model's work to the
      // reading thread.
      fillTexts(*reading);
      sendBlock(receiver, sender, encoder.encode(reading->fields, &cutTexts));
    }
  }

  // Works from fields gathered in prepare, so no automation call is made here.
  void sendShapes(win::HWND receiver, win::HWND sender, std::size_t &cutTexts) const {
    for (const ShapeRecordFields &fields : shapes_)
      sendBlock(receiver, sender, EncodeShapeRecord(fields, &cutTexts));
  }

private:
  // Objects whose top-left cell lies in the block (and the print area), shown, with a size, of
  // a kind the receiver draws and the options import; a group by its members. Pictures are
  // written to the drawing folder now, before anything is sent.
  void collectShapes(const Shapes &shapes, const std::string &workbookName) {
    for (std::int32_t i = 1; i <= shapes.GetCount(); ++i) {
      const auto shape = shapes.Item(i);
      if (!shape->GetVisible())
        continue;
      // Only the group's visibility counts, and a hidden group hides its members. Size, kind and
      // position are tested on each member, and nested groups go the same way.
      if (shape->GetType() == kMsoGroup) {
        collectShapes(*shape->GetGroupItems(), workbookName);
        continue;
      }
      if (!(shape->GetWidth() > 0) || !(shape->GetHeight() > 0) || !isSentKind(*shape))
        continue;
      const auto topLeft = shape->GetTopLeftCell();
      const std::int32_t row = topLeft->GetRow(), column = topLeft->GetColumn();
      if (!block_.contains(row, column) || !inPrintArea(row, column))
        continue;
      const bool picture = shape->GetType() == kMsoPicture;
      // The import options hold one bit for pictures and one for other shapes; the shape's type
      // decides which is asked.
      if ((settings_.importObj & (picture ? kImportPictures : kImportShapes)) == 0)
        continue;
      ShapeRecordFields fields = shapeFieldsOf(*shape);
      if (picture) {
        const PictureFile file =
            shape->GetPictureLinked()
                ? PictureFile{{}, "linked pictures are not sent"}
                : writePictureFile(shape->GetPictureBytes(), settings_.drawingFolder, workbookName);
        // An empty path means no file, be it a linked picture or a failed write. The picture is
        // skipped and its reason noted, but the exchange goes on.
        if (file.path.empty()) {
          leftOut_ += (leftOut_.empty() ? "" : "\n") +
                      std::string("Gridmarq left out the picture \"") + shape->GetName() +
                      "\": " + file.reason + ".";
          continue;
        }
        fields.pictureFile = file.path;
      }
      shapes_.push_back(std::move(fields));
    }
  }

  // A hidden cell or one outside the print area goes as an empty record.
  CellReading cellReading(std::int32_t row, std::int32_t column) const {
    // The cell needs its own test although its row and column each passed: with print areas A1:B2
    // and D4:E5, row 1 and column D are both touched, yet D1 lies in neither.
    const bool shown = columnShown_[static_cast<std::size_t>(column - block_.firstColumn)] &&
                       inPrintArea(row, column);
    // A cell that is not shown costs no automation call, but its empty record still carries the
    // range and sheet names.
    CellReading reading = shown ? readCell(*cell(row, column)) : CellReading();
    reading.fields.rangeAddress = rangeField_;
    reading.fields.worksheetName = sheetName_;
    return reading;
  }

  std::shared_ptr<Range> cell(std::int32_t row, std::int32_t column) const {
    return origin_->Item(row, column);
  }

  void readPrintArea() {
    const std::string text = sheet_.GetPageSetup()->GetPrintArea();
    std::size_t start = 0;
    while (start < text.size()) {
      // For "$A$1:$B$5,$D$1:$E$5" the comma is at 9, so the first area is the 9 characters before
      // it and the next starts at 10. With no further comma the text's size of 19 ends the second
      // area, and start becomes 20, which ends the loop.
      const std::size_t comma = std::min(text.find(',', start), text.size());
      printArea_.push_back(blockOf(*sheet_.GetRange(text.substr(start, comma - start))));
      start = comma + 1;
    }
  }

  // Without a print area (or without the option) every cell is in it.
  bool inPrintArea(std::optional<std::int32_t> row, std::optional<std::int32_t> column) const {
    if (printArea_.empty())
      return true;
    return std::any_of(printArea_.begin(), printArea_.end(), [&](const Block &area) {
      // A missing coordinate is replaced by the area's own first one, which always lies inside, so
      // only the given coordinate decides.
      return area.contains(row.value_or(area.firstRow), column.value_or(area.firstColumn));
    });
  }

  // The defined name whose reference is exactly the address on this sheet; a sheet's own names
  // before the workbook's.
  std::optional<std::string> nameOf(const std::string &address) const {
    const auto names = sheet_.GetParent()->GetNames();
    std::optional<std::string> found;
    for (std::int32_t i = 1; i <= names->GetCount(); ++i) {
      const auto name = names->Item(i);
      std::string refersTo = name->GetRefersTo();
      // Names can stand for other things than ranges; one such as "=Sheet1!$B$3:$D$7" is split
      // into sheet and reference, and both must match.
      if (!refersTo.starts_with('='))
        continue;
      const auto [sheet, reference] = splitSheetReference(refersTo.substr(1));
      if (!win::equalsNoCase(sheet, sheetName_) || !win::equalsNoCase(reference, address))
        continue;
      const std::string text = name->GetName();
      // A sheet's own name is written with its sheet in front, as in "Sheet1!Prices", and wins at
      // once with that part removed. The last '!' is taken because a sheet name may itself contain
      // one. A workbook name is only remembered, the first one found, while the search goes on.
      const std::size_t bang = text.rfind('!');
      if (bang != std::string::npos)
        return text.substr(bang + 1);
      if (!found)
        found = text;
    }
    return found;
  }

  const _Worksheet &sheet_;
  const CompanionSettings &settings_;
  std::shared_ptr<Range> origin_;
  Block block_;
  std::vector<Block> printArea_;
  std::vector<std::int32_t> rows_;
  std::vector<bool> columnShown_;
  bool anyColumn_ = false;
  std::string sheetName_;
  std::string rangeField_;
  std::vector<ShapeRecordFields> shapes_;
  std::string leftOut_;
};

win::HWND findReceiver() { return win::FindWindowA("", kReceiverWindowCaption); }

ExchangeOutcome noReceiver() {
  return failure(ExchangeResult::NoReceiver,
                 "Gridmarq is not waiting for a range: start a table command first.");
}

} // namespace

ExchangeOutcome sendRange(const _Application &excel, win::HWND sender, bool selection) {
  const CompanionSettings settings = readCompanionSettings();
  if (settings.function != kFunctionUpdate)
    readLevelsAndColors();
  // Looked for before Excel is asked for any cell, so a missing receiver costs no reading.
  const win::HWND receiver = findReceiver();
  if (receiver == nullptr)
    return noReceiver();

  std::optional<SendPlan> plan;
  try {
    const auto sheet = excel.GetActiveSheet();
    // The selection can also be something other than cells, such as a shape; the cast then gives
    // null and the user is asked to select a range.
    const auto range = selection ? std::dynamic_pointer_cast<Range>(excel.GetSelection())
                                 : (sheet ? sheet->GetUsedRange() : nullptr);
    if (!sheet || !range)
      return failure(ExchangeResult::NoSheet, "Select a range on a worksheet first.");
    plan.emplace(*sheet, settings);
    if (auto refused = plan->prepare(blockOf(*range)))
      return *refused;
  } catch (const AutomationError &error) {
    return failure(ExchangeResult::ReadingFailed,
                   "Gridmarq could not read the selection: " + error.description());
  }

  // From here the receiver is in a transfer, so an automation error below must still send an end
  // message before returning.
  win::SendMessageA(receiver, kBeginTransferMessage, 0, plan->recordsPerRow());
  std::size_t cutTexts = 0;
  try {
    plan->sendCells(receiver, sender, cutTexts);
    plan->sendShapes(receiver, sender, cutTexts);
  } catch (const AutomationError &error) {
    win::SendMessageA(receiver, kEndTransferMessage, 0, 0);
    return failure(ExchangeResult::ReadingFailed,
                   "Gridmarq could not read the selection: " + error.description());
  }
  win::SendMessageA(receiver, kEndTransferMessage, 0, kEndFinish);
  // A sent range can still have something to tell: pictures left out come first, then the number
  // of cut texts on a line of its own.
  std::string told = plan->leftOut();
  if (cutTexts > 0)
    told += (told.empty() ? "" : "\n") + formatted("Gridmarq cut %lld texts to fit its records.",
                                                   static_cast<long long>(cutTexts));
  return {ExchangeResult::Sent, told};
}

// Ends the receiver's wait without reading anything from Excel; no begin message goes before it.
ExchangeOutcome sendCancel() {
  const win::HWND receiver = findReceiver();
  if (receiver == nullptr)
    return noReceiver();
  win::SendMessageA(receiver, kEndTransferMessage, 0, kEndCancel);
  return {};
}

} // namespace office
