/*
 * Simulates top-level and child windows, their messages and their activation in memory, with
 * nothing drawn here. One table for each machine maps handles to window records and holds the
 * message queue and the foreground and active windows. Sent messages run the window's procedure at
 * once, while posted ones wait until the queue is pumped; both go through the same dispatch step.
 * Procedures may call back into these functions, so records are shared pointers and lists are
 * copied before windows are destroyed.
 */
#include "platform/win/window.h"

#include "platform/win/gdi.h"

#include "platform/win/observable_log.h"
#include "platform/win/platform_root.h"
#include "platform/win/text.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <utility>

namespace win {

namespace {

struct Window {
  std::string className;
  std::string caption;
  HWND parent = nullptr;
  bool child = false;
  WindowProcedure procedure;
  int controlId = 0;
  bool visible = false;
  bool enabled = true;
  bool minimised = false;
  // Set at the start of destruction. The record stays in the table until the last message has been
  // handled, so the handle still works inside those handlers.
  bool destroying = false;
  // Calls of the procedure now on the stack; nested messages to the same window raise it above 1.
  int handlerCount = 0;
};

// Handles are numbers that are never reused, so a stale handle is simply no window.
struct WindowTable {
  std::map<std::uintptr_t, std::shared_ptr<Window>> windows; // in creation order
  std::deque<MSG> queue;
  // Grows by 4 with each window: 0x10010, 0x10014 and so on. Since ids only increase, the order of
  // the map is the order of creation.
  std::uintptr_t nextId = 0x10010;
  HWND foreground = nullptr;
  HWND active = nullptr;
};

// A new platform root is a new machine without windows.
WindowTable &table() {
  static PerMachine<WindowTable> windowTable;
  return windowTable.get();
}

std::uintptr_t idOf(HWND hwnd) { return reinterpret_cast<std::uintptr_t>(hwnd); }
HWND handleOf(std::uintptr_t id) { return reinterpret_cast<HWND>(id); }

// Returns shared ownership, so a caller's record survives even when a handler destroys the window
// in the meantime.
std::shared_ptr<Window> windowOf(HWND hwnd) {
  auto &windows = table().windows;
  const auto found = windows.find(idOf(hwnd));
  return found == windows.end() ? nullptr : found->second;
}

void logWindow(std::string_view what, const Window &window) {
  ObservableLog::instance().record("window", std::string(what) + ": " + window.caption);
}

LRESULT dispatch(HWND hwnd, const std::shared_ptr<Window> &window, UINT message, WPARAM wParam,
                 LPARAM lParam) {
  // Counting by scope lowers the count on every way out, an exception included. The scope holds a
  // plain reference, so the caller must keep its shared pointer until dispatch returns.
  struct HandlerScope {
    Window &window;
    explicit HandlerScope(Window &w) : window(w) { ++window.handlerCount; }
    ~HandlerScope() { --window.handlerCount; }
  } scope(*window);
  if (!window->procedure)
    return DefWindowProcA(hwnd, message, wParam, lParam);
  return window->procedure(hwnd, message, wParam, lParam);
}

// Builds a separate list because destroying a window erases it from the map, which would break a
// loop over the map itself. Windows already being destroyed are left out.
std::vector<HWND> windowsWithParent(HWND parent, bool child) {
  std::vector<HWND> found;
  for (const auto &[id, window] : table().windows)
    if (window->parent == parent && window->child == child && !window->destroying)
      found.push_back(handleOf(id));
  return found;
}

} // namespace

// Passes the address of the caller's structure, so the structure must live until the message has
// been handled.
LPARAM CopyDataParam(const COPYDATASTRUCT &data) { return reinterpret_cast<LPARAM>(&data); }

std::span<const std::byte> CopyDataBytes(LPARAM lParam) {
  if (lParam == 0)
    return {};
  const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
  if (data->lpData == nullptr || data->cbData == 0)
    return {};
  // The bytes are borrowed from the sender, not copied; a handler that needs them later must copy
  // them.
  return {static_cast<const std::byte *>(data->lpData), data->cbData};
}

HWND CreateWindowA(std::string_view className, std::string_view caption, DWORD style, HWND parent,
                   WindowProcedure procedure, int controlId) {
  if (parent != nullptr && !IsWindow(parent)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto window = std::make_shared<Window>();
  window->className = std::string(className);
  window->caption = std::string(caption);
  window->parent = parent;
  window->child = (style & WS_CHILD) != 0;
  window->visible = (style & WS_VISIBLE) != 0;
  window->enabled = (style & WS_DISABLED) == 0;
  // A control id has meaning just for children; for other windows it is stored as 0.
  window->controlId = window->child ? controlId : 0;
  window->procedure = std::move(procedure);
  // The window is entered without any message to its procedure and without a log entry.
  auto &windows = table();
  const std::uintptr_t id = windows.nextId;
  windows.nextId += 4;
  windows.windows.emplace(id, std::move(window));
  return handleOf(id);
}

bool DestroyWindow(HWND hwnd) {
  const auto window = windowOf(hwnd);
  // A handler that destroys its own window again while it is going down gets false here, which
  // ends the recursion.
  if (!window || window->destroying) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  window->destroying = true;
  // Owned windows go first. Children are still alive when WM_DESTROY reaches their parent, so its
  // handler can read them, and they are gone by WM_NCDESTROY.
  for (HWND owned : windowsWithParent(hwnd, false))
    DestroyWindow(owned);
  dispatch(hwnd, window, WM_DESTROY, 0, 0);
  // The list is taken after WM_DESTROY, so it reflects children that the handler has added or
  // destroyed.
  for (HWND child : windowsWithParent(hwnd, true))
    DestroyWindow(child);
  dispatch(hwnd, window, WM_NCDESTROY, 0, 0);

  auto &windows = table();
  windows.windows.erase(idOf(hwnd));
  // Runs after the last handler, so messages posted to this window during its destruction are
  // dropped too.
  std::erase_if(windows.queue, [hwnd](const MSG &msg) { return msg.hwnd == hwnd; });
  // No other window takes over; the foreground and active handles just become null.
  if (windows.foreground == hwnd)
    windows.foreground = nullptr;
  if (windows.active == hwnd)
    windows.active = nullptr;
  return true;
}

bool IsWindow(HWND hwnd) { return windowOf(hwnd) != nullptr; }

HWND FindWindowA(std::string_view className, std::string_view caption) {
  const auto &windows = table().windows;
  // Searches from the newest window back, so the latest of several matches wins. Children are
  // skipped, and an empty class name matches any class while the caption is still compared.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    const Window &window = *it->second;
    if (window.child)
      continue;
    if (!className.empty() && !equalsNoCase(window.className, className))
      continue;
    if (equalsNoCase(window.caption, caption))
      return handleOf(it->first);
  }
  return nullptr;
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto window = windowOf(hwnd);
  if (!window) {
    SetLastError(ERROR_INVALID_HANDLE);
    // A procedure may answer 0 as well, so the result alone does not tell a missing window from a
    // handled message.
    return 0;
  }
  return dispatch(hwnd, window, message, wParam, lParam);
}

bool PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  table().queue.push_back({hwnd, message, wParam, lParam});
  return true;
}

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultWindowAttributes(hwnd, message, wParam, lParam);
}

std::size_t PumpMessages() {
  std::size_t dispatched = 0;
  auto &queue = table().queue;
  while (!queue.empty()) {
    // The message is copied and removed before its handler runs, because the handler may post,
    // pump again or destroy windows, all of which change the queue. Messages posted meanwhile are
    // handled in this same call.
    const MSG msg = queue.front();
    queue.pop_front();
    // Messages whose window is gone are dropped and not counted.
    if (const auto window = windowOf(msg.hwnd)) {
      dispatch(msg.hwnd, window, msg.message, msg.wParam, msg.lParam);
      ++dispatched;
    }
  }
  return dispatched;
}

std::vector<MSG> QueuedMessages() { return {table().queue.begin(), table().queue.end()}; }

bool ShowWindow(HWND hwnd, int command) {
  const auto window = windowOf(hwnd);
  if (!window) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  const bool wasVisible = window->visible;
  const bool wasMinimised = window->minimised;
  switch (command) {
  case SW_HIDE:
    // Hiding leaves the minimised state alone, so a minimised window shown again with SW_SHOW is
    // still minimised.
    window->visible = false;
    break;
  case SW_SHOWMINIMIZED:
  case SW_MINIMIZE:
  case SW_SHOWMINNOACTIVE:
    window->visible = true;
    window->minimised = true;
    break;
  case SW_SHOWNORMAL:
  case SW_SHOWMAXIMIZED:
  case SW_SHOWNOACTIVATE:
  case SW_RESTORE:
    window->visible = true;
    window->minimised = false;
    break;
  case SW_SHOW:
  case SW_SHOWNA:
    window->visible = true;
    break;
  default:
    SetLastError(ERROR_INVALID_PARAMETER);
    // An unknown command changes nothing but still answers the visibility.
    return wasVisible;
  }
  // Only real changes are logged, and both may occur: minimising a hidden window logs "shown",
  // then "minimised", and returns false for its earlier state.
  if (window->visible != wasVisible)
    logWindow(window->visible ? "shown" : "hidden", *window);
  if (window->minimised != wasMinimised)
    logWindow(window->minimised ? "minimised" : "restored", *window);
  return wasVisible;
}

bool IsWindowVisible(HWND hwnd) {
  const auto window = windowOf(hwnd);
  return window && window->visible;
}

bool EnableWindow(HWND hwnd, bool enable) {
  const auto window = windowOf(hwnd);
  if (!window) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  // Answers whether the window was disabled before: disabling an enabled window gives false, and
  // enabling it again gives true.
  return !std::exchange(window->enabled, enable);
}

bool IsWindowEnabled(HWND hwnd) {
  const auto window = windowOf(hwnd);
  return window && window->enabled;
}

HWND GetDlgItem(HWND dialog, int controlId) {
  if (!IsWindow(dialog))
    return nullptr;
  // Looks at direct children only; when ids repeat, the one created first is found.
  for (const auto &[id, window] : table().windows)
    if (window->child && window->parent == dialog && window->controlId == controlId &&
        !window->destroying)
      return handleOf(id);
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  const auto window = windowOf(hwnd);
  return window ? window->controlId : 0;
}

bool IsIconic(HWND hwnd) {
  const auto window = windowOf(hwnd);
  return window && window->minimised;
}

bool SetForegroundWindow(HWND hwnd) {
  const auto window = windowOf(hwnd);
  if (!window)
    return false;
  auto &windows = table();
  // Setting the same window again is not logged, but it still makes that window active.
  if (windows.foreground != hwnd)
    logWindow("foreground", *window);
  windows.foreground = hwnd;
  windows.active = hwnd;
  return true;
}

HWND GetForegroundWindow() { return table().foreground; }

HWND SetActiveWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Gives back the previously active window and leaves the foreground as it is. Null can mean a
  // failure or that none was active.
  return std::exchange(table().active, hwnd);
}

HWND GetActiveWindow() { return table().active; }

HWND GetParent(HWND hwnd) {
  const auto window = windowOf(hwnd);
  // For a window without WS_CHILD this is its owner.
  return window ? window->parent : nullptr;
}

bool IsChild(HWND parent, HWND hwnd) {
  // Climbs from the window through its parents and stops at the first that is not a child. A
  // button in a pane in a dialog is thus a child of the dialog, but a window merely owned by it is
  // not, and no window is its own child.
  for (auto window = windowOf(hwnd); window && window->child; window = windowOf(window->parent))
    if (window->parent == parent && parent != nullptr)
      return true;
  return false;
}

std::string GetWindowTextA(HWND hwnd) {
  const auto window = windowOf(hwnd);
  return window ? window->caption : std::string();
}

bool SetWindowTextA(HWND hwnd, std::string_view text) {
  const auto window = windowOf(hwnd);
  if (!window)
    return false;
  // Changes the caption directly, without a message to the procedure.
  window->caption = std::string(text);
  return true;
}

int ActiveHandlerCount(HWND hwnd) {
  const auto window = windowOf(hwnd);
  return window ? window->handlerCount : 0;
}

bool AnyWindowProcedure() {
  // Windows being destroyed still count until they leave the table.
  return std::any_of(table().windows.begin(), table().windows.end(),
                     [](const auto &entry) { return entry.second->procedure != nullptr; });
}

} // namespace win
