#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
  int exitStatus = -1;
  std::vector<std::string> out; // standard output, a line each
  std::string err;
  double seconds = 0; // from the start to the end of the process
  long peakKiB = 0;   // its peak resident size
};

// Runs the program (argv[0], a path) with its arguments in the folder and waits.
ProcessResult runProgram(std::vector<std::string> argv, const std::filesystem::path &folder);

// Runs the host program built in this tree with the arguments, in the folder, and waits.
ProcessResult runGridmarq(const std::vector<std::string> &arguments,
                          const std::filesystem::path &folder);

} // namespace testsupport
