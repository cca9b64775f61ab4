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
  // A module loaded from the target keeps its file: the copy goes beside it and takes the name.
  fs::path copy = target;
  copy += ".tmp";
  fs::copy_file(companionModuleBuildPath(), copy, fs::copy_options::overwrite_existing, error);
  if (!error)
    fs::rename(copy, target, error);
  if (error) {
    fs::remove(copy, error);
    return std::nullopt;
  }
  return target;
}

} // namespace office
