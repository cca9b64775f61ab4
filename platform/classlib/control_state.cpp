#include "platform/classlib/control_state.h"

#include "platform/win/platform_root.h"

#include <map>
#include <memory>
#include <optional>

namespace classlib {

namespace {

// Belongs to the machine's window table: a new platform root starts without controls.
std::map<win::HWND, std::unique_ptr<ControlState>> &states() {
  static win::PerMachine<std::map<win::HWND, std::unique_ptr<ControlState>>> table;
  return table.get();
}

const char *classNameOf(ControlKind kind) {
  switch (kind) {
  case ControlKind::Static:
  case ControlKind::Frame:
    return "Static";
  case ControlKind::Edit:
    return "Edit";
  case ControlKind::PushButton:
  case ControlKind::CheckBox:
    return "Button";
  case ControlKind::ComboBox:
    return "ComboBox";
  case ControlKind::ListView:
    return "SysListView32";
  }
  return "Static";
}

// The extended-style messages of a list view; nothing for other messages or windows.
std::optional<win::LRESULT> listMessage(win::HWND self, win::UINT message, win::WPARAM wParam,
                                        win::LPARAM lParam) {
  ControlState *state = ControlStateOf(self);
  if (state == nullptr || state->kind != ControlKind::ListView)
    return std::nullopt;
  const win::DWORD previous = state->extendedStyle;
  if (message == win::LVM_GETEXTENDEDLISTVIEWSTYLE)
    return previous;
  if (message != win::LVM_SETEXTENDEDLISTVIEWSTYLE)
    return std::nullopt;
  const auto mask = wParam == 0 ? ~win::DWORD{0} : static_cast<win::DWORD>(wParam);
  state->extendedStyle = (previous & ~mask) | (static_cast<win::DWORD>(lParam) & mask);
  return previous;
}

} // namespace

win::HWND CreateControl(win::HWND dialog, const DialogControl &control, int fontPoints,
                        win::HFONT font) {
  if (!win::IsWindow(dialog))
    return nullptr;
  const win::HWND hwnd = win::CreateWindowA(
      classNameOf(control.kind), control.text, control.style | win::WS_CHILD, dialog,
      [](win::HWND self, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
        if (message == win::WM_NCDESTROY)
          states().erase(self);
        if (const auto answer = listMessage(self, message, wParam, lParam))
          return *answer;
        return win::DefWindowProcA(self, message, wParam, lParam);
      },
      control.id);
  const win::RECT rect = win::DialogUnitsToPixels(
      {control.x, control.y, control.x + control.width, control.y + control.height}, fontPoints);
  win::MoveWindow(hwnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  win::SendMessageA(hwnd, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(font), 0);
  auto state = std::make_unique<ControlState>();
  state->kind = control.kind;
  state->style = control.style;
  states().emplace(hwnd, std::move(state));
  return hwnd;
}

ControlState *ControlStateOf(win::HWND hwnd) {
  auto &known = states();
  const auto found = known.find(hwnd);
  return found == known.end() ? nullptr : found->second.get();
}

} // namespace classlib
