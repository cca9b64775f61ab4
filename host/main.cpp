/*
 * Parses the arguments, then either prints the error with the usage, prints the usage alone, or
 * returns the host's exit status.
 */
#include "host/command_line.h"
#include "host/host_session.h"

#include <iostream>

int main(int argc, char **argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  host::UsageError error;
  const auto options = host::parseCommandLine(arguments, &error);
  if (!options) {
    std::cerr << "gridmarq: " << error.reason << "\n\n" << host::usageText();
    return host::kExitUsage;
  }
  if (options->help) {
    std::cout << host::usageText();
    return 0;
  }
  return host::runHost(*options);
}
