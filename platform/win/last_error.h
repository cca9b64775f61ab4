#pragma once

#include "platform/win/win_types.h"

namespace win {

// The calling thread's last-error code, as the platform functions leave it.
DWORD GetLastError();
void SetLastError(DWORD error);

// Codes beside those of win_types.h.
inline constexpr LONG ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr LONG ERROR_INVALID_NAME = 123;
inline constexpr LONG ERROR_MOD_NOT_FOUND = 126;
inline constexpr LONG ERROR_PROC_NOT_FOUND = 127;
inline constexpr LONG ERROR_ALREADY_EXISTS = 183;
inline constexpr LONG ERROR_BAD_EXE_FORMAT = 193;

} // namespace win
