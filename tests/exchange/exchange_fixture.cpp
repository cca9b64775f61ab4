#include "tests/exchange/exchange_fixture.h"

#include "platform/office/companion/install/companion_install.h"
#include "src/exchange/environment.h"
#include "src/model/command_state.h"
#include "src/model/table.h"

namespace exchangetest {

ExchangeTest::ExchangeTest() { EXPECT_TRUE(office::installCompanionAddin()); }

ExchangeTest::~ExchangeTest() { ResetEnvironment(); }

win::HWND ExchangeTest::setUpCreateRun() {
  FuncState = kFuncCreate;
  CurrentSetup = &CurrentTable.options;
  EXPECT_EQ(InitEnvironment(&CurrentTable), 1);
  return SignalWindow ? SignalWindow->GetSafeHwnd() : nullptr;
}

win::HWND ExchangeTest::setUpUpdateRun() {
  FuncState = kFuncUpdate;
  CurrentSetup = nullptr;
  EXPECT_EQ(InitEnvironment(nullptr), 1);
  return SignalWindow ? SignalWindow->GetSafeHwnd() : nullptr;
}

office::CellRecordFields cellAt(const std::string &address) {
  office::CellRecordFields cell;
  cell.address = address;
  cell.mergeArea = address;
  cell.left = 10;
  cell.top = 20;
  cell.width = 48;
  cell.height = 15;
  cell.mergeWidth = 48;
  cell.mergeHeight = 15;
  cell.fontSize = 10;
  cell.fontName = "Arial";
  cell.rangeAddress = "$A$1:$C$3";
  cell.worksheetName = "Sheet1";
  return cell;
}

void sendBegin(win::HWND receiver, win::LPARAM recordsPerRow) {
  win::SendMessageA(receiver, 0x465, 0, recordsPerRow);
}

void sendBlock(win::HWND receiver, std::span<const std::byte> block) {
  win::COPYDATASTRUCT data;
  data.cbData = static_cast<win::DWORD>(block.size());
  data.lpData = block.data();
  win::SendMessageA(receiver, win::WM_COPYDATA, 0, win::CopyDataParam(data));
}

void sendCell(win::HWND receiver, const office::CellRecordFields &cell) {
  const office::CellRecord record = office::EncodeCellRecord(cell);
  sendBlock(receiver, record);
}

void sendEnd(win::HWND receiver, win::LPARAM flags) {
  win::SendMessageA(receiver, 0x466, 0, flags);
}

std::vector<win::UINT> queuedFor(win::HWND window) {
  std::vector<win::UINT> messages;
  for (const win::MSG &msg : win::QueuedMessages())
    if (msg.hwnd == window)
      messages.push_back(msg.message);
  return messages;
}

} // namespace exchangetest
