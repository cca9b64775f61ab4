#pragma once

#include "src/model/command_state.h"
#include "src/model/options.h"

namespace modeltest {

// Makes a fresh options record current for one test and clears it again.
class ScopedCurrentOptions {
public:
  ScopedCurrentOptions() { CurrentSetup = &options; }
  ~ScopedCurrentOptions() { CurrentSetup = nullptr; }
  ScopedCurrentOptions(const ScopedCurrentOptions &) = delete;
  ScopedCurrentOptions &operator=(const ScopedCurrentOptions &) = delete;

  GridmarqSetup options;
};

} // namespace modeltest
