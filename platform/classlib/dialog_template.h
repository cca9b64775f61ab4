#pragma once

// Dialog templates, the resources a dialog is made from, found by their names (GUID strings).

#include "platform/win/window.h"

#include <string>
#include <string_view>
#include <vector>

namespace classlib {

inline constexpr win::DWORD DS_MODALFRAME = 0x00000080;
inline constexpr win::DWORD WS_POPUP = 0x80000000;
inline constexpr win::DWORD WS_CAPTION = 0x00C00000;
inline constexpr win::DWORD WS_SYSMENU = 0x00080000;

// Control styles the toolkit acts on (besides win::WS_VISIBLE and win::WS_DISABLED).
inline constexpr win::DWORD ES_READONLY = 0x0800;
inline constexpr win::DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr win::DWORD CBS_DROPDOWN = 0x0002;     // with an editable field
inline constexpr win::DWORD CBS_DROPDOWNLIST = 0x0003; // choose only
inline constexpr win::DWORD CBS_SORT = 0x0100;
inline constexpr win::DWORD LVS_REPORT = 0x0001;
inline constexpr win::DWORD LVS_SINGLESEL = 0x0004;
inline constexpr win::DWORD LVS_SHOWSELALWAYS = 0x0008;
// Looks only: kept in the style, nothing acts on them.
inline constexpr win::DWORD WS_BORDER = 0x00800000;
inline constexpr win::DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr win::DWORD SS_ETCHEDHORZ = 0x0010;

// The id of labels that nothing addresses.
inline constexpr int IDC_STATIC = -1;

enum class ControlKind {
  Static,     // a label
  Frame,      // an empty frame
  Edit,       // a one-line text field
  PushButton, // BS_DEFPUSHBUTTON makes it the default button
  CheckBox,
  ComboBox, // CBS_DROPDOWN or CBS_DROPDOWNLIST, optionally CBS_SORT
  ListView, // LVS_REPORT, optionally LVS_SINGLESEL and LVS_SHOWSELALWAYS
};

struct DialogControl {
  int id = IDC_STATIC;
  ControlKind kind = ControlKind::Static;
  std::string text;
  win::DWORD style = win::WS_VISIBLE;
  int x = 0, y = 0, width = 0, height = 0; // dialog units
};

struct DialogTemplate {
  std::string name;
  std::string caption;
  win::DWORD style = 0;                    // with win::WS_VISIBLE the dialog shows itself once made
  int x = 0, y = 0, width = 0, height = 0; // dialog units
  std::string fontName;
  int fontSize = 0;
  std::vector<DialogControl> controls; // made as child windows in this order
};

// Adds a template, or replaces the one of the same name (names compare without regard to case).
void RegisterDialogTemplate(DialogTemplate dialogTemplate);
// Null when no template has this name.
const DialogTemplate *FindDialogTemplate(std::string_view name);

} // namespace classlib
