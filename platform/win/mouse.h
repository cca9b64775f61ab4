#pragma once

// The mouse: capture, the cursor shown, and the messages a window gets from it.

#include "platform/win/resources.h"
#include "platform/win/window.h"

namespace win {

inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;

// Client coordinates of a mouse message.
constexpr LPARAM MAKELPARAM(int x, int y) {
  return static_cast<LPARAM>(static_cast<std::uint32_t>((x & 0xFFFF) | ((y & 0xFFFF) << 16)));
}
constexpr int GET_X_LPARAM(LPARAM value) { return static_cast<std::int16_t>(value & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM value) {
  return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}

// Every mouse message goes to the capturing window. Taking the capture from another window
// sends that window WM_CAPTURECHANGED with the new one in lParam; releasing it sends it to the
// releasing window with 0. Answers the window that had it.
HWND SetCapture(HWND hwnd);
bool ReleaseCapture();
HWND GetCapture();

// Answers the cursor shown before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

} // namespace win
