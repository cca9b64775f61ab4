#pragma once

#include "platform/win/win_types.h"

#include <string>

namespace win {

inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;
inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x200;
inline constexpr LONG ERROR_MR_MID_NOT_FOUND = 317;

// The system's text of an error or status code, as Windows words it (ending in "\r\n"), for the
// codes this machine's stand-ins raise. The number of characters written to buffer; 0, with
// ERROR_MR_MID_NOT_FOUND as the last error, for a code without a text or without
// FORMAT_MESSAGE_FROM_SYSTEM.
DWORD FormatMessageA(DWORD flags, DWORD messageId, std::string &buffer);

} // namespace win
