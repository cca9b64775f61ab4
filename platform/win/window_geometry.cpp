#include "platform/win/window_geometry.h"

#include "platform/win/platform_root.h"

#include <map>

namespace win {

namespace {

// Handles are never reused, so a rectangle left by a destroyed window is never read again.
std::map<HWND, RECT> &rectangles() {
  static PerMachine<std::map<HWND, RECT>> machine;
  return machine.get();
}

RECT rectOf(HWND hwnd) {
  const auto found = rectangles().find(hwnd);
  return found == rectangles().end() ? RECT{} : found->second;
}

// The screen position of the window's client origin.
POINT originOf(HWND hwnd) {
  POINT origin;
  for (HWND window = hwnd; window != nullptr; window = GetParent(window)) {
    const RECT rect = rectOf(window);
    origin.x += rect.left;
    origin.y += rect.top;
    if (!IsChild(GetParent(window), window))
      break;
  }
  return origin;
}

} // namespace

bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool) {
  if (!IsWindow(hwnd))
    return false;
  rectangles()[hwnd] = {x, y, x + width, y + height};
  return true;
}

bool GetWindowRect(HWND hwnd, RECT &rect) {
  if (!IsWindow(hwnd))
    return false;
  const RECT own = rectOf(hwnd);
  const POINT origin = originOf(hwnd);
  rect = {origin.x, origin.y, origin.x + own.right - own.left, origin.y + own.bottom - own.top};
  return true;
}

bool GetClientRect(HWND hwnd, RECT &rect) {
  if (!IsWindow(hwnd))
    return false;
  const RECT own = rectOf(hwnd);
  rect = {0, 0, own.right - own.left, own.bottom - own.top};
  return true;
}

bool ScreenToClient(HWND hwnd, POINT &point) {
  if (!IsWindow(hwnd))
    return false;
  const POINT origin = originOf(hwnd);
  point.x -= origin.x;
  point.y -= origin.y;
  return true;
}

bool ClientToScreen(HWND hwnd, POINT &point) {
  if (!IsWindow(hwnd))
    return false;
  const POINT origin = originOf(hwnd);
  point.x += origin.x;
  point.y += origin.y;
  return true;
}

bool PtInRect(const RECT &rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
         point.y < rect.bottom;
}

RECT DialogUnitsToPixels(const RECT &units, int fontPoints) {
  const int points = fontPoints > 0 ? fontPoints : 8;
  const auto x = [&](LONG value) { return static_cast<LONG>(value * 6 * points / (4 * 8)); };
  const auto y = [&](LONG value) { return static_cast<LONG>(value * 13 * points / (8 * 8)); };
  return {x(units.left), y(units.top), x(units.right), y(units.bottom)};
}

} // namespace win
