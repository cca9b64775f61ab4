#pragma once

#include "platform/office/companion/records/records.h"
#include "platform/win/window.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace exchangetest {

// One test on its own machine with the companion installed, nothing set up; whatever the test
// sets up is reset at its end.
class ExchangeTest : public ::testing::Test {
protected:
  ExchangeTest();
  ~ExchangeTest() override;

  // Sets up a create run over CurrentTable and answers the receiver window.
  win::HWND setUpCreateRun();
  // Sets up an update run (no target table of the environment) and answers the receiver window.
  win::HWND setUpUpdateRun();

  testsupport::ScopedPlatformRoot root;
};

// A cell record with an address, the font Arial at 10 points, no borders, and the range and
// worksheet fields filled as the companion fills every record.
office::CellRecordFields cellAt(const std::string &address);

// The companion's messages, sent as it sends them.
void sendBegin(win::HWND receiver, win::LPARAM recordsPerRow);
void sendBlock(win::HWND receiver, std::span<const std::byte> block);
void sendCell(win::HWND receiver, const office::CellRecordFields &cell);
void sendEnd(win::HWND receiver, win::LPARAM flags);

// Messages queued for the window, in order.
std::vector<win::UINT> queuedFor(win::HWND window);

} // namespace exchangetest
