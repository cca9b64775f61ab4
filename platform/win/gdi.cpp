/*
 * Keeps the state behind fonts, window attributes and paint contexts in maps, and draws nothing:
 * text output becomes a line in the observable log. Font and context handles are counted numbers
 * dressed as pointers, so each use looks them up and none may be dereferenced. A paint runs from
 * InvalidateRect, which queues WM_PAINT, through BeginPaint, which opens a context with default
 * colours, to EndPaint, which drops it.
 */
#include "platform/win/gdi.h"

#include "platform/win/observable_log.h"
#include "platform/win/platform_root.h"

#include <cstdio>
#include <map>

namespace win {

namespace {

// Made on the first write for a window and dropped at WM_NCDESTROY; a window without an entry
// reads as having no font, no icons and nothing to paint.
struct WindowAttributes {
  HFONT font = nullptr;
  LPARAM smallIcon = 0;
  LPARAM bigIcon = 0;
  bool invalid = false;
};

struct PaintContext {
  HWND window = nullptr;
  HFONT font = nullptr;
  COLORREF background = 0xFFFFFF;
  COLORREF text = 0;
};

// The counters only go up, so a deleted font or an ended context does not come back to life under
// a newer one's handle.
struct Gdi {
  std::map<std::uintptr_t, LOGFONTA> fonts;
  std::uintptr_t nextFont = 0x0A000001;
  std::map<HWND, WindowAttributes> windows;
  std::map<std::uintptr_t, PaintContext> contexts;
  std::uintptr_t nextContext = 0x01010001;
};

Gdi &gdi() {
  static PerMachine<Gdi> machine;
  return machine.get();
}

PaintContext *contextOf(HDC dc) {
  const auto found = gdi().contexts.find(reinterpret_cast<std::uintptr_t>(dc));
  return found == gdi().contexts.end() ? nullptr : &found->second;
}

// Sets one member of a paint context and answers what it held; nothing for a context that is none.
template <typename Value> Value replaceIn(HDC dc, Value PaintContext::*member, Value value) {
  // A zero answer is ambiguous for colours: it means either an unknown context or black as the
  // previous colour.
  PaintContext *context = contextOf(dc);
  if (!context)
    return Value{};
  const Value previous = context->*member;
  context->*member = value;
  return previous;
}

// Prints the value in its stored order, blue first: pure red is 0x0000FF.
std::string hex(COLORREF colour) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(colour));
  return text;
}

} // namespace

COLORREF GetSysColor(int index) {
  switch (index) {
  case COLOR_WINDOW:
    return 0xFFFFFF;
  case COLOR_WINDOWTEXT:
  case COLOR_BTNTEXT:
    return 0x000000;
  case COLOR_3DFACE:
    return 0xF0F0F0;
  default:
    return 0;
  }
}

HFONT CreateFontIndirectA(const LOGFONTA &description) {
  // Windows gives a face name 32 characters including the closing null.
  if (description.lfFaceName.size() > 31)
    return nullptr;
  const std::uintptr_t id = gdi().nextFont++;
  gdi().fonts.emplace(id, description);
  return reinterpret_cast<HFONT>(id);
}

bool GetObjectA(HFONT font, LOGFONTA &description) {
  const auto found = gdi().fonts.find(reinterpret_cast<std::uintptr_t>(font));
  if (found == gdi().fonts.end())
    return false;
  description = found->second;
  return true;
}

// Windows and paint contexts that still hold the handle keep it; text drawn with it is then logged
// with the font "system".
bool DeleteObject(HFONT font) { return gdi().fonts.erase(reinterpret_cast<std::uintptr_t>(font)); }

LRESULT DefaultWindowAttributes(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_SETFONT && message != WM_GETFONT && message != WM_SETICON &&
      message != WM_GETICON && message != WM_NCDESTROY)
    return 0;
  // Checked before the writes below, whose operator[] would otherwise make an entry for a window
  // that does not exist.
  if (!IsWindow(hwnd))
    return 0;
  switch (message) {
  case WM_SETFONT:
    gdi().windows[hwnd].font = reinterpret_cast<HFONT>(wParam);
    return 0;
  case WM_GETFONT: {
    // Looked up with find, so that a mere query leaves no entry behind.
    const auto found = gdi().windows.find(hwnd);
    return found == gdi().windows.end() ? 0 : reinterpret_cast<LRESULT>(found->second.font);
  }
  case WM_GETICON: {
    const auto found = gdi().windows.find(hwnd);
    if (found == gdi().windows.end())
      return 0;
    return wParam == ICON_BIG ? found->second.bigIcon : found->second.smallIcon;
  }
  case WM_SETICON: {
    WindowAttributes &attributes = gdi().windows[hwnd];
    // Any wParam other than ICON_BIG means the small icon.
    LPARAM &icon = wParam == ICON_BIG ? attributes.bigIcon : attributes.smallIcon;
    const LPARAM previous = icon;
    icon = lParam;
    return previous;
  }
  default: // WM_NCDESTROY
    gdi().windows.erase(hwnd);
    return 0;
  }
}

bool IsWindowInvalid(HWND hwnd) {
  const auto found = gdi().windows.find(hwnd);
  return found != gdi().windows.end() && found->second.invalid;
}

bool InvalidateRect(HWND hwnd, const RECT *, bool) {
  if (!IsWindow(hwnd))
    return false;
  WindowAttributes &attributes = gdi().windows[hwnd];
  if (!attributes.invalid) {
    // The flag stands for the queued WM_PAINT and holds back further ones until BeginPaint clears
    // it.
    attributes.invalid = true;
    PostMessageA(hwnd, WM_PAINT, 0, 0);
  }
  return true;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT &paint) {
  if (!IsWindow(hwnd))
    return nullptr;
  // Cleared at the start of the paint, so an invalidation made while painting queues a new
  // WM_PAINT.
  gdi().windows[hwnd].invalid = false;
  const std::uintptr_t id = gdi().nextContext++;
  // The window's own WM_SETFONT font is not selected here; the painter does that with
  // SelectObject.
  gdi().contexts.emplace(id, PaintContext{hwnd});
  paint.hdc = reinterpret_cast<HDC>(id);
  GetClientRect(hwnd, paint.rcPaint);
  return paint.hdc;
}

bool EndPaint(HWND, const PAINTSTRUCT &paint) {
  return gdi().contexts.erase(reinterpret_cast<std::uintptr_t>(paint.hdc)) != 0;
}

HFONT SelectObject(HDC dc, HFONT font) { return replaceIn(dc, &PaintContext::font, font); }

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  return replaceIn(dc, &PaintContext::background, colour);
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  return replaceIn(dc, &PaintContext::text, colour);
}

bool TextOutA(HDC dc, int x, int y, std::string_view text) {
  const PaintContext *context = contextOf(dc);
  if (!context)
    return false;
  // Stands when no font was selected or the selected one was deleted. A plain line reads "OK at
  // 10,20 colour 0x000000 on 0xFFFFFF font system".
  std::string font = "system";
  LOGFONTA description;
  if (GetObjectA(context->font, description))
    font = description.lfFaceName + (description.lfUnderline ? " underlined" : "");
  ObservableLog::instance().record("paint", std::string(text) + " at " + std::to_string(x) + "," +
                                                std::to_string(y) + " colour " +
                                                hex(context->text) + " on " +
                                                hex(context->background) + " font " + font);
  return true;
}

} // namespace win
