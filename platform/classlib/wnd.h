#pragma once

// The class library's window object and its message maps: a static table per class that routes
// window messages to member handlers, searched from the most derived class to the base.

#include "platform/win/window.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace classlib {

class CWnd;

struct MessageMapEntry {
  win::UINT message;
  std::function<win::LRESULT(CWnd &, win::WPARAM, win::LPARAM)> handler;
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
  // Destroys a window that is still there; only the base map's handlers run then.
  virtual ~CWnd();

  win::HWND GetSafeHwnd() const { return m_hWnd; }
  bool ShowWindow(int command);
  bool IsWindowVisible() const;
  bool DestroyWindow();
  win::LRESULT SendMessage(win::UINT message, win::WPARAM wParam = 0, win::LPARAM lParam = 0);
  bool PostMessage(win::UINT message, win::WPARAM wParam = 0, win::LPARAM lParam = 0);
  std::string GetWindowText() const;

  // Destroys the window and deletes the object; when one of its handlers is running (a handler
  // that resets what owns it), the object is deleted once the outermost handler returns.
  static void DeleteWhenIdle(std::unique_ptr<CWnd> wnd);

protected:
  virtual const MessageMap &GetMessageMap() const;
  // Makes the window whose messages this object routes.
  bool CreateRouted(std::string_view className, std::string_view caption, win::DWORD style,
                    win::HWND parent);
  // The base handling of WM_DESTROY, which derived handlers call first.
  void OnDestroy() {}

  win::HWND m_hWnd = nullptr;

private:
  win::LRESULT WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

  int handlersRunning_ = 0;
  bool deleteWhenIdle_ = false;
};

} // namespace classlib
