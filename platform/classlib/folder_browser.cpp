/*
 * Answers the folder browser from the driver's queue and hands the choice over as an item list on
 * the heap. The caller reads it with SHGetPathFromIDListA and then owes it to CoTaskMemFree, whose
 * delete matches the new here.
 */
#include "platform/classlib/folder_browser.h"

#include "platform/classlib/dialog_driver.h"
#include "platform/win/observable_log.h"

namespace classlib {

namespace {

constexpr std::size_t kMaxPathBytes = 259;

} // namespace

// Only the title is used; owner, root and flags do not affect the result.
LPITEMIDLIST SHBrowseForFolderA(const BROWSEINFOA &info) {
  auto &log = win::ObservableLog::instance();
  log.record("folderBrowser", info.lpszTitle);
  const std::optional<std::string> chosen = DialogDriver::instance().chooseFolder();
  log.record("folderBrowserAnswer", chosen ? *chosen : "Cancel");
  if (!chosen)
    return nullptr;
  // The shell hands the caller an allocation that its allocator frees.
  return new ITEMIDLIST{*chosen};
}

bool SHGetPathFromIDListA(const ITEMIDLIST *itemList, std::string &path) {
  if (itemList == nullptr || itemList->path.size() > kMaxPathBytes)
    return false;
  path = itemList->path;
  return true;
}

void CoTaskMemFree(LPITEMIDLIST itemList) { delete itemList; }

} // namespace classlib
