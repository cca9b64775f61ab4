#pragma once

// Where windows lie: a top-level window's rectangle is in screen coordinates, a child window's in
// the client coordinates of its parent; windows have no frame, so the client area is the whole
// window. A new window is empty at the origin.

#include "platform/win/window.h"

namespace win {

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
  friend bool operator==(const RECT &, const RECT &) = default;
};

struct POINT {
  LONG x = 0;
  LONG y = 0;
  friend bool operator==(const POINT &, const POINT &) = default;
};

bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint = true);
// In screen coordinates.
bool GetWindowRect(HWND hwnd, RECT &rect);
// From (0, 0) to the window's size.
bool GetClientRect(HWND hwnd, RECT &rect);
bool ScreenToClient(HWND hwnd, POINT &point);
bool ClientToScreen(HWND hwnd, POINT &point);
bool PtInRect(const RECT &rect, POINT point);

// Dialog units to pixels for a dialog font of this size in points: a horizontal unit is a
// quarter, a vertical one an eighth of the font's average character box (6 by 13 pixels at
// 8 points).
RECT DialogUnitsToPixels(const RECT &dialogUnits, int fontPoints);

} // namespace win
