#pragma once

// Windows and window messages of the stand-in machine: one user-interface thread, a table of
// windows, synchronous sends that may re-enter, and a posted-message queue that the host's loop,
// every modal box and every dialog run pump with PumpMessages. A new platform root starts without
// windows.

#include "platform/win/last_error.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace win {

struct HWND__; // never defined: a handle is a number, not a pointer to anything
using HWND = HWND__ *;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_COPYDATA = 0x004A;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_USER = 0x0400;

// Notification codes: WM_COMMAND carries the control id in the low word of wParam and the code
// in the high word, with the control's window as lParam.
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT CBN_SELCHANGE = 1;
// WM_NOTIFY codes (lParam points to an NMHDR or a structure that starts with one).
inline constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);

// List view messages.
inline constexpr UINT LVM_FIRST = 0x1000;
// wParam: the styles to change (0: all), lParam: their new values; answers the previous styles.
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
inline constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;

// List view item states.
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIF_STATE = 0x0008;

constexpr WPARAM MAKEWPARAM(int low, UINT high) {
  return (static_cast<WPARAM>(high & 0xFFFF) << 16) | (static_cast<WPARAM>(low) & 0xFFFF);
}
constexpr int LOWORD(WPARAM value) { return static_cast<int>(value & 0xFFFF); }
constexpr UINT HIWORD(WPARAM value) { return static_cast<UINT>((value >> 16) & 0xFFFF); }

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// The descriptor of a WM_COPYDATA message; its lParam points to one while the send lasts.
struct COPYDATASTRUCT {
  std::uintptr_t dwData = 0;
  DWORD cbData = 0;
  const void *lpData = nullptr;
};

// lParam that carries `data` in a WM_COPYDATA send.
LPARAM CopyDataParam(const COPYDATASTRUCT &data);
// The block a WM_COPYDATA lParam describes (size and pointer only); empty for a null lParam or
// a null data pointer. Valid only while the handler runs.
std::span<const std::byte> CopyDataBytes(LPARAM lParam);

using WindowProcedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

struct NMHDR {
  HWND hwndFrom = nullptr;
  std::uintptr_t idFrom = 0;
  UINT code = 0;
};

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
};

// Window styles that the stand-in keeps.
inline constexpr DWORD WS_CHILD = 0x40000000;    // never found by FindWindowA
inline constexpr DWORD WS_VISIBLE = 0x10000000;  // shown at creation
inline constexpr DWORD WS_DISABLED = 0x08000000; // disabled at creation

// className: "#32770" for dialogs, may stay empty. parent: the owner of a top-level window or
// the parent of a child window. Without a procedure the window answers with DefWindowProcA.
// controlId: a child window's id among its siblings. Null when parent is given but is not a
// window.
HWND CreateWindowA(std::string_view className, std::string_view caption, DWORD style, HWND parent,
                   WindowProcedure procedure, int controlId = 0);
// Sends WM_DESTROY and WM_NCDESTROY to the window, then destroys its child and owned windows.
// A window destroyed from inside one of its own handlers is freed once that handler returns.
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);

// The most recently created top-level window with this caption (compared without regard to
// case); an empty class name matches every class.
HWND FindWindowA(std::string_view className, std::string_view caption);

// Calls the window's procedure at once and answers its result; 0 for a handle that is no window.
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message for the next PumpMessages; false for a handle that is no window.
bool PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// Dispatches queued messages in order, also those posted meanwhile, until the queue is empty;
// messages of windows destroyed meanwhile are dropped. Answers how many were dispatched.
std::size_t PumpMessages();
std::vector<MSG> QueuedMessages();

// Answers whether the window was visible before.
bool ShowWindow(HWND hwnd, int command);
bool IsWindowVisible(HWND hwnd);
// Answers whether the window was disabled before.
bool EnableWindow(HWND hwnd, bool enable);
bool IsWindowEnabled(HWND hwnd);
// The first child window of the dialog with this id; null when there is none.
HWND GetDlgItem(HWND dialog, int controlId);
int GetDlgCtrlID(HWND hwnd);
bool IsIconic(HWND hwnd);
bool SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
// Answers the previously active window.
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND GetParent(HWND hwnd);
// Whether the window is a child window (WS_CHILD) of the parent or of one of its children.
bool IsChild(HWND parent, HWND hwnd);
std::string GetWindowTextA(HWND hwnd);
bool SetWindowTextA(HWND hwnd, std::string_view text);
// Number of this window's procedure calls under way (0 when none runs).
int ActiveHandlerCount(HWND hwnd);
// Whether a window with a procedure of its own is left: the module that gave it must stay
// loaded.
bool AnyWindowProcedure();

} // namespace win
