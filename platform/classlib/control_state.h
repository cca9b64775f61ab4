#pragma once

#include "platform/win/gdi.h"

// What a dialog's control windows hold besides their text, enabling and visibility (which the
// window keeps): check state, combo box items, list view columns and rows. The state lives as
// long as its window.

#include "platform/classlib/dialog_template.h"

#include <string>
#include <vector>

namespace classlib {

struct ListColumn {
  std::string heading;
  int width = 0;
};

struct ListRow {
  std::vector<std::string> texts; // the item, then its sub-items
  bool selected = false;
};

struct ControlState {
  ControlKind kind = ControlKind::Static;
  win::DWORD style = 0;
  int check = 0;                  // check box
  std::vector<std::string> items; // combo box
  int currentSelection = -1;      // combo box
  std::vector<ListColumn> columns;
  std::vector<ListRow> rows;
  win::DWORD extendedStyle = 0; // list view
};

// Makes the control as a child window of the dialog; null when the dialog is no window.
// The control's rectangle is turned from dialog units by the dialog font's size; the control
// takes the dialog's font.
win::HWND CreateControl(win::HWND dialog, const DialogControl &control, int fontPoints,
                        win::HFONT font);
// The state of a control window; null for any other window.
ControlState *ControlStateOf(win::HWND hwnd);

} // namespace classlib
