/*
 * Maps the one folder id it knows to a directory under the platform root, creating it first so
 * that the returned path exists.
 */
#include "platform/win/special_folders.h"

#include "platform/win/platform_root.h"

namespace win {

std::optional<std::string> SHGetSpecialFolderPathA(int csidl) {
  if (csidl != CSIDL_COMMON_APPDATA)
    return std::nullopt;
  const auto folder = PlatformRoot::instance().commonAppDataFolder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error)
    return std::nullopt;
  return toWindowsPath(folder);
}

} // namespace win
