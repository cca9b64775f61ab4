#include "platform/ustation/native_window.h"
#include "platform/ustation/output.h"
#include "platform/win/observable_log.h"
#include "src/exchange/cell_record.h"
#include "src/exchange/environment.h"
#include "src/model/command_state.h"
#include "src/model/registry_store.h"
#include "src/model/table.h"
#include "tests/exchange/exchange_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace exchangetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr win::UINT kFinish = 0x46A;
constexpr win::UINT kCancel = 0x46C;

std::vector<std::string> addressesOf(const CGridmarqRow &row) {
  std::vector<std::string> addresses;
  for (const CGmCell &cell : row.cells)
    addresses.push_back(cell.GetAddress());
  return addresses;
}

using ReceiverTest = ExchangeTest;

// ImportObj in the product key and in the CurrentOptions key, as the companion leaves them.
void storeImportObj(int product, int current) {
  CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
  CRegistry::WriteProfileInt("Gridmarq", "ImportObj", product);
  CRegistry::WriteProfileInt("Gridmarq\\CurrentOptions", "ImportObj", current);
}

TEST_F(ReceiverTest, BeginReadsTheOptionsOfTheRunsFunction) {
  storeImportObj(3, 5);
  const win::HWND receiver = setUpCreateRun();
  sendBegin(receiver, 1);
  EXPECT_EQ(CurrentTable.options.ImportObj, 3);
  ResetEnvironment();

  FuncState = kFuncEdit;
  CurrentSetup = &CurrentTable.options;
  ASSERT_EQ(InitEnvironment(&CurrentTable), 1);
  sendBegin(SignalWindow->GetSafeHwnd(), 1);
  EXPECT_EQ(CurrentTable.options.ImportObj, 5);
  ResetEnvironment();

  CGridmarq updated;
  updated.options.ImportObj = 9;
  const win::HWND updateReceiver = setUpUpdateRun();
  SignalWindow->SetTargetTable(&updated);
  CurrentSetup = &updated.options;
  sendBegin(updateReceiver, 1);
  EXPECT_EQ(updated.options.ImportObj, 9); // an update keeps the table's own options
  SignalWindow->SetTargetTable(nullptr);
}

TEST_F(ReceiverTest, RowsCloseAtTheCountAndAPartRowIsDropped) {
  const win::HWND receiver = setUpCreateRun();
  sendBegin(receiver, 3);
  for (const char *address : {"$A$1", "$B$1", "$C$1", "$A$2", "$B$2", "$C$2", "$A$3"})
    sendCell(receiver, cellAt(address));
  sendEnd(receiver, 0);

  ASSERT_EQ(CurrentTable.rows.size(), 2u);
  EXPECT_THAT(addressesOf(CurrentTable.rows[0]), ElementsAre("$A$1", "$B$1", "$C$1"));
  EXPECT_THAT(addressesOf(CurrentTable.rows[1]), ElementsAre("$A$2", "$B$2", "$C$2"));

  // The seventh cell waited for its row; the next exchange starts without it.
  sendBegin(receiver, 1);
  sendCell(receiver, cellAt("$D$4"));
  ASSERT_EQ(CurrentTable.rows.size(), 3u);
  EXPECT_THAT(addressesOf(CurrentTable.rows[2]), ElementsAre("$D$4"));
}

TEST_F(ReceiverTest, RowOfEmptyAddressesAddsNothingAndKeepsTheNames) {
  const win::HWND receiver = setUpCreateRun();
  CurrentTable.rangeAddress = "$A$1:$B$1";
  CurrentTable.worksheetName = "Before";
  sendBegin(receiver, 2);
  auto skipped = cellAt("");
  skipped.rangeAddress = "$X$1:$Y$9";
  skipped.worksheetName = "After";
  sendCell(receiver, skipped);
  sendCell(receiver, skipped);

  EXPECT_THAT(CurrentTable.rows, IsEmpty());
  EXPECT_EQ(CurrentTable.rangeAddress, "$A$1:$B$1");
  EXPECT_EQ(CurrentTable.worksheetName, "Before");
}

TEST_F(ReceiverTest, RangeAndWorksheetComeFromTheRecordThatClosesTheRow) {
  const win::HWND receiver = setUpCreateRun();
  sendBegin(receiver, 2);
  auto first = cellAt("$A$1");
  first.rangeAddress = "$A$1:$A$1";
  first.worksheetName = "First";
  auto closing = cellAt("");
  closing.rangeAddress = "$A$1:$B$1";
  closing.worksheetName = "Closing";
  sendCell(receiver, first);
  sendCell(receiver, closing);

  ASSERT_EQ(CurrentTable.rows.size(), 1u);
  EXPECT_THAT(addressesOf(CurrentTable.rows[0]), ElementsAre("$A$1"));
  EXPECT_EQ(CurrentTable.rangeAddress, "$A$1:$B$1");
  EXPECT_EQ(CurrentTable.worksheetName, "Closing");
}

TEST_F(ReceiverTest, ACountOfZeroOrLessClosesARowAtEveryRecord) {
  for (const win::LPARAM perRow : {0, -5}) {
    SCOPED_TRACE(perRow);
    const win::HWND receiver = setUpCreateRun();
    sendBegin(receiver, perRow);
    sendCell(receiver, cellAt("$A$1"));
    sendCell(receiver, cellAt("$A$2"));
    EXPECT_EQ(CurrentTable.rows.size(), 2u);
    ResetEnvironment();
  }
}

TEST_F(ReceiverTest, BlocksOfOtherSizesAndRecordsOutsideAnExchangeChangeNothing) {
  const win::HWND receiver = setUpCreateRun();
  sendCell(receiver, cellAt("$A$1")); // before any begin message
  sendBegin(receiver, 1);
  const std::vector<std::byte> hundred(100, std::byte{0x41});
  sendBlock(receiver, hundred);
  const office::CellRecord record = office::EncodeCellRecord(cellAt("$A$1"));
  sendBlock(receiver, std::span(record).first(kCellRecordSize - 1));
  std::vector<std::byte> longer(record.begin(), record.end());
  longer.push_back(std::byte{0});
  sendBlock(receiver, longer);
  sendEnd(receiver, 0);
  sendCell(receiver, cellAt("$A$1")); // after the end message

  EXPECT_THAT(CurrentTable.rows, IsEmpty());
  EXPECT_THAT(queuedFor(receiver), IsEmpty());
}

TEST_F(ReceiverTest, RecordsWithoutATargetTableAreDropped) {
  const win::HWND receiver = setUpUpdateRun();
  sendBegin(receiver, 1);
  sendCell(receiver, cellAt("$A$1"));
  sendEnd(receiver, 1);
  EXPECT_THAT(CurrentTable.rows, IsEmpty());
  EXPECT_THAT(queuedFor(receiver), IsEmpty());
}

// End flags and the messages they post, in a create run.
struct EndCase {
  std::vector<win::LPARAM> ends;
  std::vector<win::UINT> posted;
};

class EndFlagsTest : public ExchangeTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndFlagsTest, PostsAtMostOneFinishOrCancelPerExchange) {
  const win::HWND receiver = setUpCreateRun();
  sendBegin(receiver, 1);
  for (const win::LPARAM flags : GetParam().ends)
    sendEnd(receiver, flags);
  EXPECT_EQ(queuedFor(receiver), GetParam().posted);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, EndFlagsTest,
    ::testing::Values(EndCase{{0}, {}}, EndCase{{1}, {kFinish}}, EndCase{{2}, {kCancel}},
                      EndCase{{3}, {kCancel}}, EndCase{{1, 1}, {kFinish}},
                      EndCase{{0, 1}, {kFinish}}, EndCase{{2, 1}, {kCancel}},
                      // A non-zero low byte closes the exchange even without either bit.
                      EndCase{{4, 1}, {}}, EndCase{{0x100, 1}, {kFinish}}));

TEST_F(ReceiverTest, EndPassesItsParametersOnToThePostedMessage) {
  const win::HWND receiver = setUpCreateRun();
  sendBegin(receiver, 1);
  win::SendMessageA(receiver, 0x466, 77, 0x301);
  const auto queued = win::QueuedMessages();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].message, kFinish);
  EXPECT_EQ(queued[0].wParam, 77u);
  EXPECT_EQ(queued[0].lParam, 0x301);
}

TEST_F(ReceiverTest, AnUpdateRunPostsCancelButNeverFinish) {
  CGridmarq updated;
  const win::HWND receiver = setUpUpdateRun();
  SignalWindow->SetTargetTable(&updated);
  CurrentSetup = &updated.options;

  sendBegin(receiver, 1);
  sendCell(receiver, cellAt("$A$1"));
  sendEnd(receiver, 1);
  EXPECT_EQ(updated.rows.size(), 1u);
  EXPECT_THAT(queuedFor(receiver), IsEmpty());

  sendBegin(receiver, 1);
  sendEnd(receiver, 2);
  EXPECT_THAT(queuedFor(receiver), ElementsAre(kCancel));
  SignalWindow->SetTargetTable(nullptr);
}

TEST_F(ReceiverTest, AfterTheFinishIsPostedASecondExchangeLeavesTheTableAlone) {
  const win::HWND receiver = setUpCreateRun();
  sendBegin(receiver, 1);
  sendCell(receiver, cellAt("$A$1"));
  sendEnd(receiver, 1);
  ASSERT_EQ(CurrentTable.rows.size(), 1u);

  sendBegin(receiver, 1);
  sendCell(receiver, cellAt("$B$7"));
  sendEnd(receiver, 2);

  ASSERT_EQ(CurrentTable.rows.size(), 1u);
  EXPECT_THAT(addressesOf(CurrentTable.rows[0]), ElementsAre("$A$1"));
  EXPECT_THAT(queuedFor(receiver), ElementsAre(kFinish));
}

TEST_F(ReceiverTest, EndRestoresAMinimisedMainWindowAlsoWhenOtherwiseIgnored) {
  const win::HWND receiver = setUpUpdateRun(); // no target table: the end is not acted on
  const win::HWND main = mdlNativeWindow_getMainHandle(0);
  win::ShowWindow(main, win::SW_MINIMIZE);
  ASSERT_TRUE(win::IsIconic(main));

  sendEnd(receiver, 1);
  EXPECT_FALSE(win::IsIconic(main));
  EXPECT_EQ(win::GetForegroundWindow(), main);
}

TEST_F(ReceiverTest, TheCancelMessageResetsTheRun) {
  const win::HWND receiver = setUpCreateRun();
  sendBegin(receiver, 1);
  sendCell(receiver, cellAt("$A$1"));
  sendEnd(receiver, 2);
  ASSERT_EQ(CurrentTable.rows.size(), 1u);

  win::PumpMessages();
  EXPECT_FALSE(win::IsWindow(receiver));
  EXPECT_EQ(SignalWindow, nullptr);
  EXPECT_THAT(CurrentTable.rows, IsEmpty());
  EXPECT_EQ(CurrentSetup, nullptr);
  EXPECT_EQ(idleFlag, 1);
}

TEST_F(ReceiverTest, ARecordWithNumbersThatAreNotFiniteIsCountedAndLeftOut) {
  const win::HWND receiver = setUpCreateRun();
  sendBegin(receiver, 2);
  auto infinite = cellAt("$A$1");
  infinite.width = std::numeric_limits<double>::infinity();
  auto notANumber = cellAt("$B$1");
  notANumber.fontSize = std::numeric_limits<double>::quiet_NaN();
  sendCell(receiver, infinite);
  sendCell(receiver, notANumber);
  sendCell(receiver, cellAt("$A$2"));
  sendCell(receiver, cellAt("$B$2"));

  ASSERT_EQ(CurrentTable.rows.size(), 1u);
  EXPECT_THAT(addressesOf(CurrentTable.rows[0]), ElementsAre("$A$2", "$B$2"));
  EXPECT_EQ(win::ObservableLog::instance().textsOf("message").size(), 1u);
}

TEST_F(ReceiverTest, CellRecordsPastTheMaximumAreLeftOutWithOneMessage) {
  const win::HWND receiver = setUpCreateRun();
  sendBegin(receiver, 1);
  const office::CellRecord skipped = office::EncodeCellRecord(cellAt(""));
  for (std::int32_t i = 1; i < kMaxCellRecords; ++i)
    sendBlock(receiver, skipped);
  for (const char *address : {"$A$1", "$A$2", "$A$3"})
    sendCell(receiver, cellAt(address));
  ASSERT_EQ(CurrentTable.rows.size(), 1u);
  EXPECT_THAT(addressesOf(CurrentTable.rows[0]), ElementsAre("$A$1"));
  EXPECT_THAT(win::ObservableLog::instance().textsOf("message"),
              ElementsAre("The range holds more than 250,000 cells; the cells past them were "
                          "left out."));

  // The next transfer counts afresh.
  sendBegin(receiver, 1);
  sendCell(receiver, cellAt("$B$1"));
  EXPECT_EQ(CurrentTable.rows.size(), 2u);
}

TEST_F(ReceiverTest, TextFieldsWithoutTerminatorsAreCutAtTheirFieldsEnd) {
  const win::HWND receiver = setUpCreateRun();
  office::CellRecord record = office::EncodeCellRecord(cellAt("$A$1"));
  for (std::size_t i = 180; i < 276; ++i) // address and merge area, no NUL anywhere
    record[i] = std::byte{'Z'};
  for (std::size_t i = 276; i < 276 + 8192; i += 2) { // text of U+0041, no NUL unit
    record[i] = std::byte{0x41};
    record[i + 1] = std::byte{0};
  }
  for (std::size_t i = 12820; i < 13016; ++i) // range and worksheet, up to the record's end
    record[i] = std::byte{0xFF};

  sendBegin(receiver, 1);
  sendBlock(receiver, record);

  ASSERT_EQ(CurrentTable.rows.size(), 1u);
  const CGmCell &cell = CurrentTable.rows[0].cells[0];
  EXPECT_EQ(cell.GetAddress(), std::string(32, 'Z'));
  EXPECT_EQ(cell.GetMergeArea(), std::string(64, 'Z'));
  EXPECT_EQ(std::u16string(cell.GetText()), u"\uFEFF" + std::u16string(4096, u'A'));
  EXPECT_EQ(CurrentTable.rangeAddress.size(), 64u);
  EXPECT_EQ(CurrentTable.worksheetName.size(), 132u);
}

} // namespace
} // namespace exchangetest
