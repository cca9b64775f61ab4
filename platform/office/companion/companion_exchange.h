#pragma once

// One exchange of the companion with the library's receiver window: the begin message, the cell
// records row by row, one record per drawing object, and the end message.

#include "platform/office/excel_interfaces.h"
#include "platform/win/window.h"

#include <cstdint>
#include <string>

namespace office {

inline constexpr win::UINT kBeginTransferMessage = 0x465;
inline constexpr win::UINT kEndTransferMessage = 0x466;
inline constexpr win::UINT kUpdateRequestMessage = 0x468;
inline constexpr const char *kReceiverWindowCaption = "2815DA81-AD05-4739-A2AA-3929B1E3CF56";
inline constexpr std::int64_t kMaxSentCells = 250000;

// Also the answers to the update's request.
enum class ExchangeResult : std::int32_t {
  Sent = 0,
  NoSheet = 1,
  TooLarge = 2,
  NoReceiver = 3,
  NothingToSend = 4,
  ReadingFailed = 5,
};

struct ExchangeOutcome {
  ExchangeResult result = ExchangeResult::Sent;
  std::string message; // what the user is told; empty when there is nothing to tell
};

// Sends the selection of the active sheet (or its used range) as the settings in the registry
// say. Everything that can fail is checked before the begin message; once begun, the exchange
// ends with the end message: 1 (finish), or 0 after a failure.
ExchangeOutcome sendRange(const _Application &excel, win::HWND sender, bool selection);
// The end message with the cancel bit alone.
ExchangeOutcome sendCancel();

} // namespace office
