#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The host's command line: what to open, what to load, and the user's steps (a script file, or
// steps given one an argument, or a short command that expands into steps).

namespace host {

struct Options {
  std::filesystem::path design;
  std::optional<std::filesystem::path> library;
  std::optional<std::filesystem::path> root;
  std::optional<std::filesystem::path> svg;
  bool noExcel = false;
  bool help = false;
  // The main job: a box the library shows fails the run, whose design file and view are named
  // after the workbook unless given, and printed at the end.
  bool createJob = false;
  std::filesystem::path workbook;
  std::optional<std::filesystem::path> scriptFile; // run SCRIPT
  std::vector<std::string> stepLines;              // -e and the short commands
};

struct UsageError {
  std::string reason;
};

// The options, or why they are not usable.
std::optional<Options> parseCommandLine(const std::vector<std::string> &arguments,
                                        UsageError *error);

std::string usageText();

// A word as a step writes it: quoted when it holds blanks, quotes, # or nothing.
std::string stepWord(const std::string &word);

} // namespace host
