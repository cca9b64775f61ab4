/*
 * Picks an opener program once and registers a callback that runs it for each target the shell is
 * asked to open. Without a program no callback is registered.
 */
#include "host/desktop_opener.h"

#include "platform/win/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace host {

namespace {

std::string findOnPath(const std::string &program) {
  const char *path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    // The error code keeps a folder that cannot be read from throwing; the search goes on with the
    // next one.
    std::error_code error;
    if (!folder.empty() && std::filesystem::is_regular_file(candidate, error))
      return candidate.string();
  }
  return {};
}

// Starts the opener with the target as its one argument and waits for it: xdg-open hands the
// document on and returns at once.
void open(const std::string &opener, const std::string &target) {
  std::vector<char *> argv{const_cast<char *>(opener.c_str()), const_cast<char *>(target.c_str()),
                           nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, opener.c_str(), nullptr, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // Collects the ended child so that it does not stay a zombie; its exit status is not used.
    waitpid(child, &status, 0);
  }
}

} // namespace

void UseDesktopOpener() {
  const char *setting = std::getenv("GRIDMARQ_DESKTOP_OPENER");
  const std::string opener = setting ? std::string(setting) : findOnPath("xdg-open");
  if (opener.empty())
    return;
  // The opener is captured by value because the callback outlives this function.
  win::SetShellOpener([opener](const std::string &target) { open(opener, target); });
}

} // namespace host
