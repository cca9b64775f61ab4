#pragma once

// Window classes registered by a module, found by name (compared without regard to case).

#include "platform/win/resources.h"
#include "platform/win/window.h"

#include <string>

namespace win {

using ATOM = WORD;

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr LONG ERROR_CLASS_ALREADY_EXISTS = 1410;

struct WNDCLASSA {
  UINT style = 0;
  WindowProcedure lpfnWndProc; // DefWindowProcA when empty
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HMODULE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  const void *hbrBackground = nullptr;
  std::string lpszMenuName;
  std::string lpszClassName;
};

// 0 with ERROR_CLASS_ALREADY_EXISTS when the class is there, or ERROR_INVALID_PARAMETER
// without a name.
ATOM RegisterClassA(const WNDCLASSA &windowClass);
// False when no class has the name.
bool GetClassInfoA(HMODULE instance, std::string_view className, WNDCLASSA &windowClass);

} // namespace win
