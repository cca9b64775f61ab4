// A small library for the one-machine test: it reaches the registry, the windows and the file
// mappings of whichever machine the process holds, through handles the test program hands it.

#include "platform/win/file_mapping.h"
#include "platform/win/registry.h"
#include "platform/win/window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// C linkage keeps the names unmangled and default visibility keeps them exported, so a program
// that loads the library can look them up by name.
#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One count for all windows made by this library.
int messagesReceived = 0;

} // namespace

// The size counts the closing zero, so "abc" comes back as 4 bytes and one is taken off. A value
// that doesn't fit in 1024 bytes gives false.
PROBE_EXPORT bool probeReadValue(win::HKEY key, const std::string &name, std::string &value) {
  std::vector<win::BYTE> data(1024);
  win::DWORD size = static_cast<win::DWORD>(data.size());
  if (win::RegQueryValueExA(key, name, nullptr, data, &size) != win::ERROR_SUCCESS || size == 0)
    return false;
  value.assign(reinterpret_cast<const char *>(data.data()), size - 1);
  return true;
}

PROBE_EXPORT bool probeWriteValue(win::HKEY key, const std::string &name,
                                  const std::string &value) {
  const auto *bytes = reinterpret_cast<const win::BYTE *>(value.c_str());
  // One byte more than the text, to store the closing zero that probeReadValue takes off.
  return win::RegSetValueExA(key, name, win::REG_SZ, {bytes, value.size() + 1}) ==
         win::ERROR_SUCCESS;
}

PROBE_EXPORT win::HWND probeCreateWindow(const std::string &caption) {
  // The window procedure is code of this library, so the library must stay loaded while the window
  // can get messages.
  return win::CreateWindowA("", caption, 0, nullptr,
                            [](win::HWND window, win::UINT message, win::WPARAM w, win::LPARAM l) {
                              ++messagesReceived;
                              return win::DefWindowProcA(window, message, w, l);
                            });
}

PROBE_EXPORT int probeMessagesReceived() { return messagesReceived; }

PROBE_EXPORT win::HWND probeFindWindow(const std::string &caption) {
  return win::FindWindowA("", caption);
}

PROBE_EXPORT bool probeReadView(win::HANDLE mapping, std::string &text) {
  const auto view = win::MapViewOfFile(mapping, win::FILE_MAP_READ, 0, 0, 0);
  if (view.empty())
    return false;
  const auto *begin = reinterpret_cast<const char *>(view.data());
  // The text ends at the first zero, or at the end of the view if there is none.
  text.assign(begin, std::find(begin, begin + view.size(), '\0'));
  return win::UnmapViewOfFile(view.data());
}

PROBE_EXPORT bool probeWriteView(win::HANDLE mapping, const std::string &text) {
  const auto view = win::MapViewOfFile(mapping, win::FILE_MAP_WRITE, 0, 0, 0);
  // The closing zero needs room too: a view of 16 bytes takes at most 15 characters.
  if (view.size() <= text.size())
    return false;
  std::memcpy(view.data(), text.c_str(), text.size() + 1);
  return win::UnmapViewOfFile(view.data());
}
