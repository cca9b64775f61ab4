/*
 * Starts a program with its output streams sent to files, waits for it to end and hands back exit
 * status, output, run time and peak memory. runGridmarq only puts the host's path before the
 * arguments; runProgram does the rest. The two output files have fixed names in the given folder,
 * so runs at the same time need different folders.
 */
#include "tests/host/host_process.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace testsupport {

namespace {

std::string readAll(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A last line counts with or without its line end: "a\nb" and "a\nb\n" both give two lines, and
// empty text gives none.
std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

} // namespace

ProcessResult runProgram(std::vector<std::string> argv, const std::filesystem::path &folder) {
  const std::filesystem::path outPath = folder / "process.out";
  const std::filesystem::path errPath = folder / "process.err";
  // These point into argv's own strings, so argv must not change until the spawn.
  std::vector<char *> pointers;
  for (auto &argument : argv)
    pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  ProcessResult result;
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  // If the spawn fails, exitStatus keeps its -1.
  if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // A signal's end is told as a shell tells it: signal 11 gives 139.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.peakKiB = usage.ru_maxrss;
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  result.out = linesOf(readAll(outPath));
  result.err = readAll(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return result;
}

ProcessResult runGridmarq(const std::vector<std::string> &arguments,
                          const std::filesystem::path &folder) {
  std::vector<std::string> argv{GRIDMARQ_HOST};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return runProgram(std::move(argv), folder);
}

} // namespace testsupport
