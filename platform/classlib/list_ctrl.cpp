/*
 * Works directly on the ControlState behind the window handle for columns, rows and selection,
 * looked up anew in each call, so two CListCtrl objects on one window see the same list. listOf
 * and rowOf turn a wrong window or an index out of range into null, which the methods answer with
 * their failure value. Selection changes pass through select, which tells the parent window.
 */
#include "platform/classlib/list_ctrl.h"

#include "platform/classlib/control_state.h"

#include <algorithm>

namespace classlib {

namespace {

ControlState *listOf(win::HWND hwnd) {
  ControlState *state = ControlStateOf(hwnd);
  return state != nullptr && state->kind == ControlKind::ListView ? state : nullptr;
}

// The pointer leads into the rows vector, so it must not be used after rows are inserted or
// deleted.
ListRow *rowOf(win::HWND hwnd, int item) {
  ControlState *list = listOf(hwnd);
  if (list == nullptr || item < 0 || item >= static_cast<int>(list->rows.size()))
    return nullptr;
  return &list->rows[static_cast<std::size_t>(item)];
}

// A row has a text for every column, at least the item's own.
std::size_t textsPerRow(const ControlState &list) {
  // Without columns a row still holds one text, so texts[0] exists for the item itself.
  return list.columns.empty() ? 1 : list.columns.size();
}

} // namespace

int CListCtrl::InsertColumn(int column, std::string_view heading, int width) {
  ControlState *list = listOf(m_hWnd);
  if (list == nullptr || column < 0)
    return -1;
  // An index past the end appends: with two columns, 9 becomes 2.
  const auto at = std::min(static_cast<std::size_t>(column), list->columns.size());
  list->columns.insert(list->columns.begin() + static_cast<std::ptrdiff_t>(at),
                       ListColumn{std::string(heading), width});
  // Rows already there get an empty text at the same place, so their texts stay under their
  // headings: {x, y} with a column inserted at 1 becomes {x, "", y}. For the first column nothing
  // is added, since the row's one text already fills it.
  for (ListRow &row : list->rows)
    if (row.texts.size() < textsPerRow(*list))
      row.texts.insert(row.texts.begin() +
                           static_cast<std::ptrdiff_t>(std::min(at, row.texts.size())),
                       std::string());
  return static_cast<int>(at);
}

win::DWORD CListCtrl::SetExtendedStyle(win::DWORD style) {
  if (listOf(m_hWnd) == nullptr)
    return 0;
  return static_cast<win::DWORD>(win::SendMessageA(m_hWnd, win::LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                                                   static_cast<win::LPARAM>(style)));
}

win::DWORD CListCtrl::GetExtendedStyle() const {
  if (listOf(m_hWnd) == nullptr)
    return 0;
  return static_cast<win::DWORD>(
      win::SendMessageA(m_hWnd, win::LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}

int CListCtrl::InsertItem(int index, std::string_view text) {
  ControlState *list = listOf(m_hWnd);
  if (list == nullptr || index < 0)
    return -1;
  const auto at = std::min(static_cast<std::size_t>(index), list->rows.size());
  ListRow row;
  // Sized for the columns of this moment, so that SetItemText finds a place for each sub-item.
  row.texts.resize(textsPerRow(*list));
  row.texts[0] = std::string(text);
  list->rows.insert(list->rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
  return static_cast<int>(at);
}

bool CListCtrl::SetItemText(int item, int subItem, std::string_view text) {
  ListRow *row = rowOf(m_hWnd, item);
  if (row == nullptr || subItem < 0 || subItem >= static_cast<int>(row->texts.size()))
    return false;
  row->texts[static_cast<std::size_t>(subItem)] = std::string(text);
  return true;
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
  const ListRow *row = rowOf(m_hWnd, item);
  if (row == nullptr || subItem < 0 || subItem >= static_cast<int>(row->texts.size()))
    return {};
  return row->texts[static_cast<std::size_t>(subItem)];
}

int CListCtrl::GetItemCount() const {
  const ControlState *list = listOf(m_hWnd);
  return list == nullptr ? 0 : static_cast<int>(list->rows.size());
}

bool CListCtrl::DeleteItem(int item) {
  ControlState *list = listOf(m_hWnd);
  // A row found here also proves that the list is not null and that the index is in range for
  // erase.
  if (rowOf(m_hWnd, item) == nullptr)
    return false;
  list->rows.erase(list->rows.begin() + item);
  return true;
}

bool CListCtrl::DeleteAllItems() {
  ControlState *list = listOf(m_hWnd);
  if (list == nullptr)
    return false;
  // The selection goes with the rows; the parent gets no LVN_ITEMCHANGED for it.
  list->rows.clear();
  return true;
}

bool CListCtrl::SetItemState(int item, win::UINT state, win::UINT mask) {
  const ControlState *list = listOf(m_hWnd);
  if (rowOf(m_hWnd, item) == nullptr)
    return false;
  // A mask without LVIS_SELECTED changes nothing and still counts as success.
  if ((mask & win::LVIS_SELECTED) == 0)
    return true;
  const bool selected = (state & win::LVIS_SELECTED) != 0;
  // The other rows are dropped before the new one is selected, so the parent is not told of the
  // new row while the old one is still selected. The count is read again on each pass because the
  // parent's handler runs inside select and may change the rows.
  if (selected && (list->style & LVS_SINGLESEL) != 0)
    for (int other = 0; other < GetItemCount(); ++other)
      if (other != item)
        select(other, false);
  select(item, selected);
  return true;
}

win::UINT CListCtrl::GetItemState(int item, win::UINT mask) const {
  const ListRow *row = rowOf(m_hWnd, item);
  return row != nullptr && row->selected ? (mask & win::LVIS_SELECTED) : 0;
}

win::UINT CListCtrl::GetSelectedCount() const {
  win::UINT count = 0;
  if (const ControlState *list = listOf(m_hWnd))
    for (const ListRow &row : list->rows)
      count += row.selected ? 1 : 0;
  return count;
}

// A position is the row index plus one, which keeps 0 free for the end: row 0 has position 1.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  for (int item = 0; item < GetItemCount(); ++item)
    if (GetItemState(item, win::LVIS_SELECTED) != 0)
      return item + 1;
  return 0;
}

// With rows 1 and 3 selected, pos 2 answers row 1 and moves to 4; the next call answers row 3 and
// sets pos to 0. Call it only with a position other than 0, which would answer -1 and start the
// walk again.
int CListCtrl::GetNextSelectedItem(POSITION &pos) const {
  const int item = pos - 1;
  pos = 0;
  for (int next = item + 1; next < GetItemCount(); ++next)
    if (GetItemState(next, win::LVIS_SELECTED) != 0) {
      pos = next + 1;
      break;
    }
  return item;
}

void CListCtrl::select(int item, bool selected) {
  ListRow *row = rowOf(m_hWnd, item);
  // A row already in the wanted state sends nothing, so a handler that repeats the same selection
  // does not call itself forever.
  if (row == nullptr || row->selected == selected)
    return;
  // Set before the message, so the parent's handler already reads the new selection. The row
  // pointer is not used after the send, since the handler may delete rows.
  row->selected = selected;
  win::NMLISTVIEW change;
  change.hdr = {m_hWnd, static_cast<std::uintptr_t>(win::GetDlgCtrlID(m_hWnd)),
                win::LVN_ITEMCHANGED};
  change.iItem = item;
  change.uNewState = selected ? win::LVIS_SELECTED : 0;
  change.uOldState = selected ? 0 : win::LVIS_SELECTED;
  change.uChanged = win::LVIF_STATE;
  // The send returns only after the parent has handled it, so the notification can live on the
  // stack.
  win::SendMessageA(win::GetParent(m_hWnd), win::WM_NOTIFY, change.hdr.idFrom,
                    reinterpret_cast<win::LPARAM>(&change));
}

} // namespace classlib
