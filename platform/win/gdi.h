#pragma once

// Drawing on windows, as far as the dialogs need it: system colours, fonts and their
// descriptions, a window's font and icons, invalidation and a paint context whose text output
// is recorded in the observable log ("paint": window caption or id, text, position, colours,
// font).

#include "platform/win/window.h"
#include "platform/win/window_geometry.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace win {

using COLORREF = DWORD; // 0x00BBGGRR

inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_GETICON = 0x007F;
inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;

inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_3DFACE = 15;
inline constexpr int COLOR_BTNTEXT = 18;

// The colour of a display element; 0 for an index Windows does not know.
COLORREF GetSysColor(int index);

inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;

inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE TURKISH_CHARSET = 162;
inline constexpr BYTE GREEK_CHARSET = 161;
inline constexpr BYTE BALTIC_CHARSET = 186;
inline constexpr BYTE RUSSIAN_CHARSET = 204;
inline constexpr BYTE EASTEUROPE_CHARSET = 238;

struct LOGFONTA {
  LONG lfHeight = 0; // negative: the character height in pixels
  LONG lfWidth = 0;
  LONG lfWeight = FW_NORMAL;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfCharSet = DEFAULT_CHARSET;
  BYTE lfPitchAndFamily = 0;
  std::string lfFaceName; // at most 31 characters
};

struct HFONT__;
using HFONT = HFONT__ *;
struct HDC__;
using HDC = HDC__ *;

// Null when the face name is longer than 31 characters.
HFONT CreateFontIndirectA(const LOGFONTA &description);
// False for a font that does not exist (never made, or deleted).
bool GetObjectA(HFONT font, LOGFONTA &description);
bool DeleteObject(HFONT font);

// A window's font (WM_SETFONT, WM_GETFONT) and icons (WM_SETICON, WM_GETICON) are answered by
// DefWindowProcA from here.
LRESULT DefaultWindowAttributes(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  bool fErase = false;
  RECT rcPaint;
};

// Whether the window waits for a WM_PAINT.
bool IsWindowInvalid(HWND hwnd);
// Marks the whole window to be painted and queues one WM_PAINT (a second invalidation before it
// is painted queues no other).
bool InvalidateRect(HWND hwnd, const RECT *rect, bool erase);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT &paint);
bool EndPaint(HWND hwnd, const PAINTSTRUCT &paint);
// Answers the font selected before.
HFONT SelectObject(HDC dc, HFONT font);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF SetTextColor(HDC dc, COLORREF colour);
bool TextOutA(HDC dc, int x, int y, std::string_view text);

} // namespace win
