#pragma once

#include <optional>
#include <string>

namespace win {

inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;

// The Windows path (no trailing backslash) of a shell folder inside the platform root, made when
// missing; nothing for folders this machine does not have.
std::optional<std::string> SHGetSpecialFolderPathA(int csidl);

} // namespace win
