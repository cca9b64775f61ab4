#pragma once

// Icons and cursors that a module carries as resources, found by name. A program registers
// its own by a call (a linker may drop static initialisers); the system arrow is always there.

#include "platform/win/module_loader.h"
#include "platform/win/window_geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace win {

struct HICON__;
using HICON = HICON__ *;
using HCURSOR = HICON;

inline constexpr const char *IDC_ARROW = "#32512";

// A picture of palette indexes, row by row from the top; cursors point at their hot spot.
struct IconImage {
  int width = 32;
  int height = 32;
  std::vector<DWORD> palette;    // 0x00BBGGRR
  std::vector<BYTE> pixels;      // width x height indexes into the palette
  std::vector<bool> transparent; // width x height; empty: nothing is transparent
  POINT hotSpot;
};

// Adds or replaces the resource of that name (compared without regard to case).
void RegisterIconResource(std::string name, IconImage image);
void RegisterCursorResource(std::string name, IconImage image);

// Null when the module has no such resource. A null module with IDC_ARROW gives the system's
// arrow.
HICON LoadIconA(HMODULE module, std::string_view name);
HCURSOR LoadCursorA(HMODULE module, std::string_view name);

// The picture behind an icon or cursor; null for a handle that is none.
const IconImage *GetIconImage(HICON icon);
// The resource name behind an icon or cursor; empty for a handle that is none.
std::string GetIconName(HICON icon);

} // namespace win
