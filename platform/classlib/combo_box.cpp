#include "platform/classlib/combo_box.h"

#include "platform/classlib/control_state.h"
#include "platform/win/text.h"

#include <algorithm>

namespace classlib {

namespace {

ControlState *comboOf(win::HWND hwnd) {
  ControlState *state = ControlStateOf(hwnd);
  return state != nullptr && state->kind == ControlKind::ComboBox ? state : nullptr;
}

} // namespace

int CComboBox::AddString(std::string_view text) {
  ControlState *combo = comboOf(m_hWnd);
  if (combo == nullptr)
    return CB_ERR;
  auto &items = combo->items;
  auto at = items.end();
  if ((combo->style & CBS_SORT) != 0)
    at = std::upper_bound(items.begin(), items.end(), text, [](std::string_view a, const auto &b) {
      return win::lstrcmpiA(a, b) < 0;
    });
  const int index = static_cast<int>(at - items.begin());
  items.emplace(at, text);
  if (combo->currentSelection >= index)
    ++combo->currentSelection;
  return index;
}

int CComboBox::GetCount() const {
  const ControlState *combo = comboOf(m_hWnd);
  return combo == nullptr ? CB_ERR : static_cast<int>(combo->items.size());
}

int CComboBox::GetCurSel() const {
  const ControlState *combo = comboOf(m_hWnd);
  return combo == nullptr ? CB_ERR : combo->currentSelection;
}

int CComboBox::SetCurSel(int index) {
  ControlState *combo = comboOf(m_hWnd);
  if (combo == nullptr)
    return CB_ERR;
  const bool inList = index >= 0 && index < static_cast<int>(combo->items.size());
  combo->currentSelection = inList ? index : CB_ERR;
  SetWindowText(inList ? combo->items[static_cast<std::size_t>(index)] : std::string());
  return inList ? index : CB_ERR;
}

int CComboBox::GetLBText(int index, std::string &text) const {
  const ControlState *combo = comboOf(m_hWnd);
  if (combo == nullptr || index < 0 || index >= static_cast<int>(combo->items.size()))
    return CB_ERR;
  text = combo->items[static_cast<std::size_t>(index)];
  return static_cast<int>(text.size());
}

int CComboBox::FindStringExact(int start, std::string_view text) const {
  return findFrom(start, text, false);
}

int CComboBox::SelectString(int start, std::string_view text) {
  const int found = findFrom(start, text, true);
  return found == CB_ERR ? CB_ERR : SetCurSel(found);
}

void CComboBox::ResetContent() {
  if (ControlState *combo = comboOf(m_hWnd)) {
    combo->items.clear();
    SetCurSel(CB_ERR);
  }
}

int CComboBox::findFrom(int start, std::string_view text, bool prefix) const {
  const ControlState *combo = comboOf(m_hWnd);
  if (combo == nullptr)
    return CB_ERR;
  const int count = static_cast<int>(combo->items.size());
  const int first = start < 0 || start >= count ? 0 : start + 1;
  for (int step = 0; step < count; ++step) {
    const int index = (first + step) % count;
    std::string_view item = combo->items[static_cast<std::size_t>(index)];
    if (prefix && item.size() >= text.size())
      item = item.substr(0, text.size());
    if (win::equalsNoCase(item, text))
      return index;
  }
  return CB_ERR;
}

} // namespace classlib
