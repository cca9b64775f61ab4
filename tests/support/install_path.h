#pragma once

#include <string>

namespace testsupport {

// The install folder as the product's set-up registers it, on the current platform root.
void registerInstallPath(const std::string &path);

} // namespace testsupport
