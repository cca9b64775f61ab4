#pragma once

#include "host/command_line.h"

// One run of the host: start (platform root, Excel, design file, library), the user's steps, end
// (default command, unload, save). Answers the exit status: 0, 1 when a step failed, 2 for a
// script that does not read.

namespace host {

inline constexpr int kExitStepFailed = 1;
inline constexpr int kExitUsage = 2;

int runHost(const Options &options);

} // namespace host
