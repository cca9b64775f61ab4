#include "platform/office/companion/install/companion_install.h"

#include "platform/win/platform_root.h"

namespace office {

std::filesystem::path companionModuleBuildPath() { return GRIDMARQ_COMPANION_MODULE; }

std::optional<std::filesystem::path> installCompanionAddin() {
  namespace fs = std::filesystem;
  const fs::path folder =
      win::PlatformRoot::instance().commonAppDataFolder() / "Microsoft" / "AddIns";
  const fs::path target = folder / "GridmarqXlV8.dll";
  std::error_code error;
  fs::create_directories(folder, error);
  if (error)
    return std::nullopt;
  fs::copy_file(companionModuleBuildPath(), target, fs::copy_options::overwrite_existing, error);
  if (error)
    return std::nullopt;
  return target;
}

} // namespace office
