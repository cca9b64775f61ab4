// Any bytes as the companion's cell record, sent with WM_COPYDATA to a real receiver window of a
// create run: the window takes it or leaves it out without harm, a cell it takes carries the
// record's texts, and what a record decodes to survives an encoding and a decoding.

#include "fuzz/fuzz_check.h"
#include "platform/office/companion/records/records.h"
#include "platform/win/com_class_table.h"
#include "platform/win/observable_log.h"
#include "platform/win/window.h"
#include "src/exchange/addin_registration.h"
#include "src/exchange/cell_record.h"
#include "src/exchange/environment.h"
#include "src/exchange/signal_dialog.h"
#include "src/model/command_state.h"
#include "src/model/shape.h"
#include "src/model/table.h"
#include "tests/support/scoped_platform_root.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

// One machine and one create run for the whole fuzz run.
win::HWND receiverWindow() {
  static testsupport::ScopedPlatformRoot root;
  static const win::HWND receiver = [] {
    win::registerClassKeys(*win::CLSIDFromString(kCompanionClassId), "Gridmarq.GridmarqXlV8");
    FuncState = kFuncCreate;
    CurrentSetup = &CurrentTable.options;
    InitEnvironment(&CurrentTable);
    // The window goes before the machine's tables do at exit, as the library's unload does.
    std::atexit([] { ResetEnvironment(); });
    return SignalWindow->GetSafeHwnd();
  }();
  return receiver;
}

void send(win::HWND receiver, std::span<const std::byte> block) {
  win::COPYDATASTRUCT data;
  data.cbData = static_cast<win::DWORD>(block.size());
  data.lpData = block.data();
  win::SendMessageA(receiver, win::WM_COPYDATA, 0, win::CopyDataParam(data));
}

office::BorderTriple triple(const xlsborderinfo &border) {
  return {border.lineStyle, border.weight, border.color};
}

office::CellRecordFields fieldsOf(const xlscellinfo &c) {
  office::CellRecordFields f;
  f.left = c.left;
  f.top = c.top;
  f.width = c.width;
  f.height = c.height;
  f.mergeWidth = c.mergeWidth;
  f.mergeHeight = c.mergeHeight;
  f.fontSize = c.fontSize;
  f.orientation = c.orientation;
  f.indentLevel = c.indentLevel;
  f.horizontalAlignment = c.horizontalAlignment;
  f.verticalAlignment = c.verticalAlignment;
  f.fillColor = c.fillColor;
  f.fillColorIndex = c.fillColorIndex;
  f.pattern = c.pattern;
  f.patternColor = c.patternColor;
  f.underline = c.underline;
  f.fontColor = c.fontColor;
  f.wrapText = c.wrapText;
  f.bold = c.bold;
  f.italic = c.italic;
  f.leftBorder = triple(c.leftBorder);
  f.topBorder = triple(c.topBorder);
  f.rightBorder = triple(c.rightBorder);
  f.bottomBorder = triple(c.bottomBorder);
  f.diagonalDown = triple(c.diagonalDown);
  f.diagonalUp = triple(c.diagonalUp);
  f.address = c.address;
  f.mergeArea = c.mergeArea;
  f.text = c.text;
  f.auxText2 = c.auxText2;
  f.auxText1 = c.auxText1;
  f.fontName = c.fontName;
  f.rangeAddress = c.rangeAddress;
  f.worksheetName = c.worksheetName;
  return f;
}

// The record's numbers, bit for bit (NaNs included), and its flags.
std::vector<std::uint64_t> numbersOf(const xlscellinfo &c) {
  std::vector<std::uint64_t> numbers;
  for (double value : {c.left, c.top, c.width, c.height, c.mergeWidth, c.mergeHeight, c.fontSize})
    numbers.push_back(std::bit_cast<std::uint64_t>(value));
  for (std::int32_t value :
       {c.orientation, c.indentLevel, c.horizontalAlignment, c.verticalAlignment, c.fillColor,
        c.fillColorIndex, c.pattern, c.patternColor, c.underline, c.fontColor})
    numbers.push_back(static_cast<std::uint32_t>(value));
  for (const xlsborderinfo *border : {&c.leftBorder, &c.topBorder, &c.rightBorder, &c.bottomBorder,
                                      &c.diagonalDown, &c.diagonalUp})
    for (std::int32_t value : {border->lineStyle, border->weight, border->color})
      numbers.push_back(static_cast<std::uint32_t>(value));
  numbers.push_back(c.wrapText * 4u + c.bold * 2u + c.italic);
  return numbers;
}

bool sameTexts(const xlscellinfo &a, const xlscellinfo &b) {
  return a.address == b.address && a.mergeArea == b.mergeArea && a.text == b.text &&
         a.auxText2 == b.auxText2 && a.auxText1 == b.auxText1 && a.fontName == b.fontName &&
         a.rangeAddress == b.rangeAddress && a.worksheetName == b.worksheetName;
}

// The record encoded again and decoded from there; its texts view the new block.
struct Reencoded {
  explicit Reencoded(const xlscellinfo &record)
      : block(office::EncodeCellRecord(fieldsOf(record))) {
    auto decoded = DecodeCellRecord(block);
    fuzzCheck(decoded.has_value(), "an encoded record does not decode");
    this->record = std::move(*decoded);
  }

  office::CellRecord block;
  xlscellinfo record;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const win::HWND receiver = receiverWindow();
  const std::span<const std::byte> input(reinterpret_cast<const std::byte *>(data), size);
  // The block as it came, then cut or filled with zeros to a record's size.
  std::vector<std::byte> block(input.begin(), input.begin() + std::min(size, kCellRecordSize));
  block.resize(kCellRecordSize);

  win::SendMessageA(receiver, kMsgBeginTransfer, 0, 1);
  if (size != kCellRecordSize)
    send(receiver, input);
  fuzzCheck(CurrentTable.rows.empty(), "a block of another size made a row");
  send(receiver, block);

  const auto record = DecodeCellRecord(block);
  fuzzCheck(record.has_value(), "a block of a record's size does not decode");
  const bool kept = !record->address.empty() && record->hasFiniteNumbers();
  fuzzCheck(CurrentTable.rows.size() == (kept ? 1u : 0u), "the row count is wrong");
  if (kept) {
    const CGmCell &cell = CurrentTable.rows[0].cells.at(0);
    fuzzCheck(cell.GetAddress() == record->address && cell.GetMergeArea() == record->mergeArea,
              "the cell lost the record's address or merge area");
  }
  CurrentTable.rows.clear();
  CurrentTable.shapes.clear();
  win::ObservableLog::instance().clear();

  // Numbers survive at once; a text that filled its field whole loses its last character to
  // the terminator once, and is stable from then on.
  const Reencoded once(*record);
  fuzzCheck(numbersOf(once.record) == numbersOf(*record), "numbers differ after an encoding");
  const Reencoded twice(once.record);
  fuzzCheck(sameTexts(twice.record, once.record), "texts differ after a second encoding");
  return 0;
}
