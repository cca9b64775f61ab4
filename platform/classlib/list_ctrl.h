#pragma once

#include "platform/classlib/wnd.h"

#include <string>
#include <string_view>

namespace classlib {

inline constexpr win::DWORD LVS_EX_GRIDLINES = 0x0001;
inline constexpr win::DWORD LVS_EX_FULLROWSELECT = 0x0020;

// 0 ends the walk over selected items; otherwise the position of one.
using POSITION = int;

// A report-view list of a dialog: columns, rows of texts (the item and its sub-items), and a
// selection of one or several rows by its style. Every change of a row's selection sends
// LVN_ITEMCHANGED to the parent window.
class CListCtrl : public CWnd {
public:
  // Answers the column's index, -1 when the window is no list.
  int InsertColumn(int column, std::string_view heading, int width);
  // Answers the previous extended style.
  win::DWORD SetExtendedStyle(win::DWORD style);
  win::DWORD GetExtendedStyle() const;

  // Inserts before index (appends past the end); answers the row's index, -1 on failure.
  int InsertItem(int index, std::string_view text);
  // False for a row or column that is not there.
  bool SetItemText(int item, int subItem, std::string_view text);
  // Empty for a row or column that is not there.
  std::string GetItemText(int item, int subItem) const;
  int GetItemCount() const;
  bool DeleteItem(int item);
  bool DeleteAllItems();

  // LVIS_SELECTED is the one state kept; a one-row list drops the other rows' selection.
  bool SetItemState(int item, win::UINT state, win::UINT mask);
  win::UINT GetItemState(int item, win::UINT mask) const;
  win::UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  // The row at pos; pos moves on to the next selected row, or 0.
  int GetNextSelectedItem(POSITION &pos) const;

private:
  void select(int item, bool selected);
};

} // namespace classlib
