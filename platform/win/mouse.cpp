/*
 * Keeps the capturing window and the current cursor, and tells a window by WM_CAPTURECHANGED when
 * it loses the capture.
 */
#include "platform/win/mouse.h"

#include "platform/win/platform_root.h"

namespace win {

namespace {

struct Mouse {
  HWND capture = nullptr;
  HCURSOR cursor = nullptr;
};

Mouse &mouse() {
  static PerMachine<Mouse> machine;
  return machine.get();
}

} // namespace

HWND SetCapture(HWND hwnd) {
  const HWND previous = mouse().capture;
  if (!IsWindow(hwnd))
    return previous;
  // Stored before the message is sent, so a handler that asks GetCapture sees the new owner.
  mouse().capture = hwnd;
  if (previous != nullptr && previous != hwnd)
    SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return previous;
}

bool ReleaseCapture() {
  const HWND previous = mouse().capture;
  // Cleared first for the same reason as in SetCapture.
  mouse().capture = nullptr;
  if (previous != nullptr)
    SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND GetCapture() {
  // A window destroyed while it held the capture is forgotten here.
  if (!IsWindow(mouse().capture))
    mouse().capture = nullptr;
  return mouse().capture;
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = mouse().cursor;
  mouse().cursor = cursor;
  return previous;
}

HCURSOR GetCursor() { return mouse().cursor; }

} // namespace win
