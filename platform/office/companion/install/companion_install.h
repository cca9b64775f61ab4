#pragma once

// The platform set-up step that puts the companion add-in where the library looks for it.

#include <filesystem>
#include <optional>

namespace office {

// The companion module built in this tree.
std::filesystem::path companionModuleBuildPath();

// Copies the module to Microsoft\AddIns\GridmarqXlV8.dll in the common application data folder
// of the current platform root; the installed file's host path, or nothing when the copy fails.
// An installed module that is loaded goes on running from its old file.
std::optional<std::filesystem::path> installCompanionAddin();

} // namespace office
