/*
 * Reads the "Path" value in two queries, size first and data second, and turns each failure into
 * an empty string.
 */
#include "src/exchange/install_folder.h"

#include "platform/win/registry.h"
#include "src/model/options_registry.h"

#include <algorithm>
#include <vector>

std::string GetInstallFolder() {
  win::HKEY key;
  if (win::RegOpenKeyExA(win::HKEY_LOCAL_MACHINE, CompanyKeyPath(kProductSection),
                         win::KEY_QUERY_VALUE, key) != win::ERROR_SUCCESS)
    return {};
  win::DWORD size = 0;
  if (win::RegQueryValueExA(key, "Path", nullptr, {}, &size) != win::ERROR_SUCCESS) {
    win::RegCloseKey(key);
    return {};
  }
  std::vector<win::BYTE> data(size);
  if (win::RegQueryValueExA(key, "Path", nullptr, data, &size) != win::ERROR_SUCCESS) {
    win::RegCloseKey(key);
    return {};
  }
  win::RegCloseKey(key);
  // Registry text need not end in a NUL, so the search also stops at the reported size and at the
  // buffer's end.
  const auto end = std::find(data.begin(), data.begin() + std::min<std::size_t>(size, data.size()),
                             win::BYTE{0});
  std::string folder(data.begin(), end);
  // An empty path stays empty instead of becoming a lone backslash, the root of the drive.
  if (!folder.empty() && folder.back() != '\\')
    folder += '\\';
  return folder;
}
