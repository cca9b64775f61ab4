#pragma once

// Dialog templates, the resources a dialog is made from, found by their names (GUID strings).

#include "platform/win/window.h"

#include <string>
#include <string_view>

namespace classlib {

inline constexpr win::DWORD DS_MODALFRAME = 0x00000080;
inline constexpr win::DWORD WS_POPUP = 0x80000000;
inline constexpr win::DWORD WS_CAPTION = 0x00C00000;
inline constexpr win::DWORD WS_SYSMENU = 0x00080000;

struct DialogTemplate {
  std::string name;
  std::string caption;
  win::DWORD style = 0;                    // with win::WS_VISIBLE the dialog shows itself once made
  int x = 0, y = 0, width = 0, height = 0; // dialog units
  std::string fontName;
  int fontSize = 0;
};

// Adds a template, or replaces the one of the same name (names compare without regard to case).
void RegisterDialogTemplate(DialogTemplate dialogTemplate);
// Null when no template has this name.
const DialogTemplate *FindDialogTemplate(std::string_view name);

} // namespace classlib
