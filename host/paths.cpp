/*
 * Makes the path absolute and resolves "." and ".." as text, so the file need not exist.
 */
#include "host/paths.h"

#include "platform/win/platform_root.h"

namespace host {

std::optional<std::string> windowsPathOf(const std::filesystem::path &hostPath) {
  std::error_code error;
  const auto absolute = std::filesystem::absolute(hostPath, error);
  return error ? std::nullopt : win::toWindowsPath(absolute.lexically_normal());
}

} // namespace host
