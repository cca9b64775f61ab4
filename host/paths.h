#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace host {

// The Windows path of the user's path (relative ones from the current folder); nothing when no
// drive maps it.
std::optional<std::string> windowsPathOf(const std::filesystem::path &hostPath);

} // namespace host
