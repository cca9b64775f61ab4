/*
 * Gives a test its own platform state by switching the process-wide platform root to a new
 * temporary folder and back. The constructor saves the previous folder and environment value
 * before replacing them, and the destructor restores both before deleting the folder. As root and
 * environment are shared by the process, two such objects must be nested, not interleaved.
 */
#include "tests/support/scoped_platform_root.h"

#include "platform/win/observable_log.h"
#include "platform/win/platform_root.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

ScopedPlatformRoot::ScopedPlatformRoot() {
  std::string pattern = (fs::temp_directory_path() / "gridmarq-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the pattern holds the real folder name
  // afterwards.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a temporary platform root");
  folder_ = pattern;
  auto &root = win::PlatformRoot::instance();
  previousFolder_ = root.folder();
  if (const char *value = std::getenv("GRIDMARQ_ROOT"))
    previousEnvironment_ = value;
  setenv("GRIDMARQ_ROOT", folder_.c_str(), 1);
  root.switchTo(folder_);
  win::ObservableLog::instance().clear();
}

ScopedPlatformRoot::~ScopedPlatformRoot() {
  // An unset variable is told apart from an empty one, so it is unset again rather than set to
  // nothing.
  if (previousEnvironment_)
    setenv("GRIDMARQ_ROOT", previousEnvironment_->c_str(), 1);
  else
    unsetenv("GRIDMARQ_ROOT");
  win::PlatformRoot::instance().switchTo(previousFolder_);
  // With an error code the removal does not throw, which in a destructor would end the process.
  std::error_code error;
  fs::remove_all(folder_, error);
}

fs::path ScopedPlatformRoot::mapDrive(char letter) {
  const fs::path drive =
      folder_ / "drives" / std::string(1, static_cast<char>(std::toupper(letter)));
  fs::create_directories(drive);
  win::PlatformRoot::instance().mapDrive(letter, drive);
  // Remembered so that restart can map the drive again.
  drives_[letter] = drive;
  return drive;
}

fs::path ScopedPlatformRoot::hostPath(std::string_view windowsPath) const {
  const auto host = win::toHostPath(windowsPath);
  // Records a failure without stopping; the empty path returned then makes writeFile skip the
  // write.
  EXPECT_TRUE(host) << "no host path for " << windowsPath;
  return host.value_or(fs::path());
}

void ScopedPlatformRoot::writeFile(std::string_view windowsPath, std::string_view content) const {
  const fs::path host = hostPath(windowsPath);
  if (host.empty())
    return;
  fs::create_directories(host.parent_path());
  std::ofstream(host, std::ios::binary) << content;
}

void ScopedPlatformRoot::restart() const {
  auto &root = win::PlatformRoot::instance();
  // Switching resets the drive map, so the drives are mapped again afterwards.
  root.switchTo(folder_);
  for (const auto &[letter, drive] : drives_)
    root.mapDrive(letter, drive);
}

} // namespace testsupport
