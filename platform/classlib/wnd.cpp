/*
 * Ties a C++ object to a window handle and routes the window's messages. A window made by
 * CreateRouted calls WindowProc, which searches the message maps along their base links and falls
 * back to DefWindowProcA; an attached window keeps its own procedure and outlives the object. A
 * count of running handlers lets DeleteWhenIdle put off deleting an object that is still in use
 * further up the stack.
 */
#include "platform/classlib/wnd.h"

namespace classlib {

namespace {

bool routesTo(const MessageMapEntry &entry, win::UINT message, win::WPARAM wParam,
              win::LPARAM lParam) {
  // Such an entry takes the message whatever its parameters are; control id and code are not
  // compared.
  if (entry.controlId == kAnyControl)
    return true;
  // The low word holds the control id and the high word the code: 0x000100C8 is code 1 from
  // control 200.
  if (message == win::WM_COMMAND)
    return win::LOWORD(wParam) == entry.controlId && win::HIWORD(wParam) == entry.code;
  if (message == win::WM_NOTIFY && lParam != 0) {
    const auto *header = reinterpret_cast<const win::NMHDR *>(lParam);
    return header->idFrom == static_cast<std::uintptr_t>(entry.controlId) &&
           header->code == entry.code;
  }
  return false;
}

} // namespace

// WM_NCDESTROY clears the handle of a routed window, so one that is already gone is not destroyed
// again.
CWnd::~CWnd() {
  if (m_hWnd != nullptr && !attached_)
    win::DestroyWindow(m_hWnd);
}

bool CWnd::Attach(win::HWND hwnd) {
  if (m_hWnd != nullptr || !win::IsWindow(hwnd))
    return false;
  m_hWnd = hwnd;
  attached_ = true;
  return true;
}

bool CWnd::ShowWindow(int command) { return win::ShowWindow(m_hWnd, command); }

bool CWnd::IsWindowVisible() const { return win::IsWindowVisible(m_hWnd); }

bool CWnd::EnableWindow(bool enable) { return win::EnableWindow(m_hWnd, enable); }

bool CWnd::IsWindowEnabled() const { return win::IsWindowEnabled(m_hWnd); }

win::HWND CWnd::GetDlgItem(int controlId) const { return win::GetDlgItem(m_hWnd, controlId); }

bool CWnd::DestroyWindow() { return m_hWnd != nullptr && win::DestroyWindow(m_hWnd); }

win::LRESULT CWnd::SendMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  return win::SendMessageA(m_hWnd, message, wParam, lParam);
}

bool CWnd::PostMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  return win::PostMessageA(m_hWnd, message, wParam, lParam);
}

std::string CWnd::GetWindowText() const { return win::GetWindowTextA(m_hWnd); }

void CWnd::SetWindowText(std::string_view text) { win::SetWindowTextA(m_hWnd, text); }

void CWnd::DeleteWhenIdle(std::unique_ptr<CWnd> wnd) {
  if (!wnd)
    return;
  // Destroyed while deleteWhenIdle_ is still false: the messages this sends pass through
  // WindowProc, and their count falling to zero must not delete the object here.
  wnd->DestroyWindow();
  // With no handler running, the unique_ptr deletes the object on return.
  if (wnd->handlersRunning_ > 0) {
    wnd->deleteWhenIdle_ = true;
    wnd.release(); // WindowProc deletes it when the outermost handler returns
  }
}

// The end of each chain of maps: no entries and no base.
const MessageMap &CWnd::GetMessageMap() const {
  static const MessageMap map{nullptr, {}};
  return map;
}

bool CWnd::CreateRouted(std::string_view className, std::string_view caption, win::DWORD style,
                        win::HWND parent, int controlId, const win::RECT *rect) {
  if (m_hWnd != nullptr)
    return false;
  // The procedure captures this, so the object must not be moved or freed while the window can
  // still send messages.
  m_hWnd = win::CreateWindowA(
      className, caption, style, parent,
      [this](win::HWND, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
        return WindowProc(message, wParam, lParam);
      },
      controlId);
  if (m_hWnd != nullptr && rect != nullptr)
    win::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left,
                    rect->bottom - rect->top);
  return m_hWnd != nullptr;
}

win::LRESULT CWnd::WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  // Counts nested calls: a handler that sends its own window a message raises the count from 1 to
  // 2, and only the fall to 0 may delete the object. This happens as WindowProc returns, after its
  // last use of the members.
  struct Running {
    CWnd &wnd;
    explicit Running(CWnd &w) : wnd(w) { ++wnd.handlersRunning_; }
    ~Running() {
      if (--wnd.handlersRunning_ == 0 && wnd.deleteWhenIdle_)
        delete &wnd;
    }
  } running(*this);

  // Kept aside because the default handling of WM_NCDESTROY needs the handle after m_hWnd is
  // cleared.
  const win::HWND hwnd = m_hWnd;
  // Handled ahead of the maps, so a map entry for this message is never called.
  if (message == win::WM_NCDESTROY) {
    m_hWnd = nullptr;
    return win::DefWindowProcA(hwnd, message, wParam, lParam);
  }
  // The first match wins, so an entry hides one for the same message in a base map.
  for (const MessageMap *map = &GetMessageMap(); map != nullptr; map = map->base)
    for (const MessageMapEntry &entry : map->entries)
      if (entry.message == message && routesTo(entry, message, wParam, lParam))
        return entry.handler(*this, wParam, lParam);
  return win::DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace classlib
