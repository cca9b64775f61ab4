/*
 * Checks how the signal window holds its Excel object and how resetting the run tears both down,
 * with a mock standing in for Excel. The tests start from a create run, and those about teardown
 * hand the window a shared mock whose use count shows when it is let go. The last one follows the
 * begin and end messages to the cancel state.
 */
#include "src/exchange/signal_dialog.h"

#include "src/exchange/environment.h"
#include "tests/exchange/exchange_fixture.h"
#include "tests/exchange/mock_excel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace exchangetest {
namespace {

using ::testing::InSequence;
using ::testing::Throw;
using SignalDialogTest = ExchangeTest;

TEST_F(SignalDialogTest, DestroyingTheWindowQuitsItsExcelWithoutAlerts) {
  setUpCreateRun();
  auto excel = std::make_shared<MockExcel>();
  {
    InSequence order;
    EXPECT_CALL(*excel, SetDisplayAlerts(false));
    EXPECT_CALL(*excel, Quit());
  }
  SignalWindow->SetExcelApplication(excel);
  ResetEnvironment();
  EXPECT_EQ(excel.use_count(), 1); // released with the window
}

TEST_F(SignalDialogTest, AnExcelThatIsGoneAlreadyDoesNotStopTheReset) {
  setUpCreateRun();
  auto excel = std::make_shared<MockExcel>();
  // The failure comes from the first call of the shutdown, so Quit must be skipped, yet the reset
  // still has to return 1 and clear the window.
  EXPECT_CALL(*excel, SetDisplayAlerts(false))
      .WillOnce(Throw(office::AutomationError(static_cast<std::int32_t>(0x800706BA),
                                              "The RPC server is unavailable.")));
  EXPECT_CALL(*excel, Quit()).Times(0);
  SignalWindow->SetExcelApplication(excel);
  EXPECT_EQ(ResetEnvironment(), 1);
  EXPECT_EQ(SignalWindow, nullptr);
}

TEST_F(SignalDialogTest, AResetFromInsideAHandlerFreesTheWindowAfterIt) {
  const win::HWND receiver = setUpCreateRun();
  auto excel = std::make_shared<MockExcel>();
  EXPECT_CALL(*excel, SetDisplayAlerts(false));
  EXPECT_CALL(*excel, Quit());
  SignalWindow->SetExcelApplication(excel);
  // The cancel is still waiting in the queue after these two calls, so the window lives until the
  // messages are pumped.
  sendBegin(receiver, 1);
  sendEnd(receiver, 2);

  // The posted cancel resets the run from inside the window's own handler.
  win::PumpMessages();
  EXPECT_FALSE(win::IsWindow(receiver));
  EXPECT_EQ(SignalWindow, nullptr);
  EXPECT_EQ(excel.use_count(), 1);
}

TEST_F(SignalDialogTest, CancelIsAnsweredByTheDoneFlags) {
  const win::HWND receiver = setUpCreateRun();
  EXPECT_FALSE(SignalWindow->IsCancelRequested());
  sendBegin(receiver, 1);
  sendEnd(receiver, 3);
  EXPECT_TRUE(SignalWindow->IsCancelRequested());
}

} // namespace
} // namespace exchangetest
