#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

// A fresh temporary platform root for one test: the platform points at it (fresh registry
// session, default drive map, GRIDMARQ_ROOT set for child processes, observable log cleared);
// on destruction the previous root comes back and the folder is removed.
class ScopedPlatformRoot {
public:
  ScopedPlatformRoot();
  ~ScopedPlatformRoot();
  ScopedPlatformRoot(const ScopedPlatformRoot &) = delete;
  ScopedPlatformRoot &operator=(const ScopedPlatformRoot &) = delete;

  const std::filesystem::path &folder() const { return folder_; }

  // Maps the drive to a new folder "drives/<letter>" inside the root and returns that folder.
  std::filesystem::path mapDrive(char letter);

  // The host path of a Windows path; fails the test when the path does not map.
  std::filesystem::path hostPath(std::string_view windowsPath) const;

  // Writes a file at a Windows path, making its folders.
  void writeFile(std::string_view windowsPath, std::string_view content) const;

  // Starts a new platform session on the same root, as a restart of the machine would; the
  // drives mapped here stay mapped.
  void restart() const;

private:
  std::filesystem::path folder_;
  std::filesystem::path previousFolder_;
  std::optional<std::string> previousEnvironment_;
  std::map<char, std::filesystem::path> drives_;
};

} // namespace testsupport
