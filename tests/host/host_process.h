#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
  int exitStatus = -1;
  std::vector<std::string> out; // standard output, a line each
  std::string err;
};

// Runs the host program built in this tree with the arguments, in the folder, and waits.
ProcessResult runGridmarq(const std::vector<std::string> &arguments,
                          const std::filesystem::path &folder);

} // namespace testsupport
