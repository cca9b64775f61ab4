#pragma once

#include <string>

// The install folder registered for the local machine, with a trailing backslash; empty when
// none is registered or it cannot be read.
std::string GetInstallFolder();
