#pragma once

// The class library's window object and its message maps: a static table per class that routes
// window messages to member handlers, searched from the most derived class to the base.

#include "platform/win/window.h"
#include "platform/win/window_geometry.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace classlib {

class CWnd;

// Command ids of the standard buttons, also the answers of message boxes.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Message map entries for WM_COMMAND and WM_NOTIFY name a control and a notification code;
// others match every message of their number.
inline constexpr int kAnyControl = -1;

struct MessageMapEntry {
  win::UINT message;
  std::function<win::LRESULT(CWnd &, win::WPARAM, win::LPARAM)> handler;
  int controlId = kAnyControl;
  win::UINT code = 0;
};

struct MessageMap {
  const MessageMap *base; // null for the root of the chain
  std::vector<MessageMapEntry> entries;
};

// A handler of a message given by number: answers the message's result.
template <class T>
MessageMapEntry onMessage(win::UINT message, win::LRESULT (T::*handler)(win::WPARAM, win::LPARAM)) {
  return {message, [handler](CWnd &wnd, win::WPARAM wParam, win::LPARAM lParam) {
            return (static_cast<T &>(wnd).*handler)(wParam, lParam);
          }};
}

// WM_COPYDATA: the sender's window and the block the descriptor gives (size and pointer only),
// valid only while the handler runs.
template <class T>
MessageMapEntry onCopyData(bool (T::*handler)(win::HWND sender, std::span<const std::byte> data)) {
  return {win::WM_COPYDATA, [handler](CWnd &wnd, win::WPARAM wParam, win::LPARAM lParam) {
            return win::LRESULT{(static_cast<T &>(wnd).*handler)(
                reinterpret_cast<win::HWND>(wParam), win::CopyDataBytes(lParam))};
          }};
}

// WM_COMMAND with BN_CLICKED from the control with this id.
template <class T> MessageMapEntry onBnClicked(int controlId, void (T::*handler)()) {
  return {win::WM_COMMAND,
          [handler](CWnd &wnd, win::WPARAM, win::LPARAM) {
            (static_cast<T &>(wnd).*handler)();
            return win::LRESULT{0};
          },
          controlId, win::BN_CLICKED};
}

// WM_NOTIFY with this code from the control with this id; the handler may set the result.
template <class T>
MessageMapEntry onNotify(win::UINT code, int controlId,
                         void (T::*handler)(win::NMHDR *header, win::LRESULT *result)) {
  return {win::WM_NOTIFY,
          [handler](CWnd &wnd, win::WPARAM, win::LPARAM lParam) {
            win::LRESULT result = 0;
            (static_cast<T &>(wnd).*handler)(reinterpret_cast<win::NMHDR *>(lParam), &result);
            return result;
          },
          controlId, code};
}

template <class T> MessageMapEntry onDestroy(void (T::*handler)()) {
  return {win::WM_DESTROY, [handler](CWnd &wnd, win::WPARAM, win::LPARAM) {
            (static_cast<T &>(wnd).*handler)();
            return win::LRESULT{0};
          }};
}

class CWnd {
public:
  CWnd() = default;
  CWnd(const CWnd &) = delete;
  CWnd &operator=(const CWnd &) = delete;
  // Destroys a window that is still there and was made by this object; only the base map's
  // handlers run then.
  virtual ~CWnd();

  win::HWND GetSafeHwnd() const { return m_hWnd; }
  // Takes a window made elsewhere (a dialog's control): the object acts on it but neither
  // routes its messages nor destroys it. False when the object already has a window.
  bool Attach(win::HWND hwnd);
  bool ShowWindow(int command);
  bool IsWindowVisible() const;
  // Answers whether the window was disabled before.
  bool EnableWindow(bool enable = true);
  bool IsWindowEnabled() const;
  // The child window with this id; null when there is none.
  win::HWND GetDlgItem(int controlId) const;
  bool DestroyWindow();
  win::LRESULT SendMessage(win::UINT message, win::WPARAM wParam = 0, win::LPARAM lParam = 0);
  bool PostMessage(win::UINT message, win::WPARAM wParam = 0, win::LPARAM lParam = 0);
  std::string GetWindowText() const;
  void SetWindowText(std::string_view text);

  // A message box owned by this window, answered by the dialog driver; recorded in the
  // observable log as "wndMessageBoxCaption", "wndMessageBox", then "wndMessageBoxAnswer".
  int MessageBox(const std::string &text, const std::string &caption, unsigned type);

  // Destroys the window and deletes the object; when one of its handlers is running (a handler
  // that resets what owns it), the object is deleted once the outermost handler returns.
  static void DeleteWhenIdle(std::unique_ptr<CWnd> wnd);

protected:
  virtual const MessageMap &GetMessageMap() const;
  // Makes the window whose messages this object routes; a child window takes its id and lies at
  // the rectangle, in its parent's client coordinates.
  bool CreateRouted(std::string_view className, std::string_view caption, win::DWORD style,
                    win::HWND parent, int controlId = 0, const win::RECT *rect = nullptr);
  // The base handling of WM_DESTROY, which derived handlers call first.
  void OnDestroy() {}

  win::HWND m_hWnd = nullptr;

private:
  bool attached_ = false;
  win::LRESULT WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

  int handlersRunning_ = 0;
  bool deleteWhenIdle_ = false;
};

} // namespace classlib
