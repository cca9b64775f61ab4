#pragma once

// The shell's folder browser, answered by the dialog driver with a folder that exists. Recorded
// in the observable log as "folderBrowser" (the title), then "folderBrowserAnswer" (the folder
// or "Cancel").

#include "platform/win/window.h"

#include <string>

namespace classlib {

inline constexpr win::UINT BIF_RETURNONLYFSDIRS = 0x0001;
inline constexpr win::UINT BIF_DONTGOBELOWDOMAIN = 0x0002;

// The item list of a chosen folder; freed through the shell's allocator.
struct ITEMIDLIST {
  std::string path;
};
using LPITEMIDLIST = ITEMIDLIST *;

struct BROWSEINFOA {
  win::HWND hwndOwner = nullptr;
  LPITEMIDLIST pidlRoot = nullptr; // null: the desktop
  std::string lpszTitle;
  win::UINT ulFlags = 0;
};

// The chosen folder's item list, null for Cancel.
LPITEMIDLIST SHBrowseForFolderA(const BROWSEINFOA &info);
// The folder's Windows path, at most 259 bytes; false (path unchanged) for a null or longer one.
bool SHGetPathFromIDListA(const ITEMIDLIST *itemList, std::string &path);
// The shell's allocator frees an item list it handed out; null is allowed.
void CoTaskMemFree(LPITEMIDLIST itemList);

} // namespace classlib
