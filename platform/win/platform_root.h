#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace win {

// The folder that holds the stand-in machine's state (registry hives, common application data,
// install folder, test drives) and the map of drive letters to host folders. Every file access
// of the platform turns its Windows path into a host path here.
class PlatformRoot {
public:
  static PlatformRoot &instance();

  // GRIDMARQ_ROOT, else $XDG_DATA_HOME/gridmarq, else ~/.local/share/gridmarq.
  static std::filesystem::path defaultFolder();

  // Makes folder the root: fresh sessions of every stand-in (the registry is read again), the
  // default drive map and the drives of the root's settings file.
  void switchTo(const std::filesystem::path &folder);

  const std::filesystem::path &folder() const { return folder_; }
  // Changes with every switch; PerMachine compares it to know when to start afresh.
  std::uint64_t generation() const { return generation_; }

  std::filesystem::path registryFolder() const { return folder_ / "registry"; }
  std::filesystem::path commonAppDataFolder() const { return folder_ / "ProgramData"; }
  std::filesystem::path installFolder() const { return folder_ / "Program Files" / "Gridmarq"; }
  std::filesystem::path uncFolder() const { return folder_ / "unc"; }
  std::filesystem::path drivesFile() const { return folder_ / "drives.conf"; }

  // Drive letters A to Z, either case; the folder is made absolute.
  bool mapDrive(char letter, const std::filesystem::path &hostFolder);
  void unmapDrive(char letter);
  const std::map<char, std::filesystem::path> &drives() const { return drives_; }

  // Drive paths (X:\a, X:/a), UNC paths (\\server\share\a, under uncFolder()), rooted paths
  // (\a, on drive Z:) and relative ones (from the process's current folder). Dot steps are
  // resolved and never climb above the drive or the share. Nothing for an unmapped drive or a
  // path Windows would not accept.
  std::optional<std::filesystem::path> toHostPath(std::string_view windowsPath) const;
  // The Windows path of a host path: through the drive of the longest matching folder, or UNC
  // for paths under uncFolder().
  std::optional<std::string> toWindowsPath(const std::filesystem::path &hostPath) const;

private:
  PlatformRoot();
  void readDrivesFile();

  std::filesystem::path folder_;
  std::uint64_t generation_ = 0;
  std::map<char, std::filesystem::path> drives_;
};

// State that belongs to one machine (a registry session, a window table ...): whenever the
// platform root has changed since the last use, reset makes it new before it is handed out. The
// default reset replaces it with a default value.
template <typename State> class PerMachine {
public:
  using Reset = void (*)(State &);

  explicit PerMachine(Reset reset = [](State &state) { state = State(); }) : reset_(reset) {}

  State &get() {
    const std::uint64_t current = PlatformRoot::instance().generation();
    if (generation_ != current) {
      generation_ = current;
      reset_(state_);
    }
    return state_;
  }

private:
  State state_{};
  Reset reset_;
  std::uint64_t generation_ = 0;
};

inline std::optional<std::filesystem::path> toHostPath(std::string_view windowsPath) {
  return PlatformRoot::instance().toHostPath(windowsPath);
}

inline std::optional<std::string> toWindowsPath(const std::filesystem::path &hostPath) {
  return PlatformRoot::instance().toWindowsPath(hostPath);
}

} // namespace win
