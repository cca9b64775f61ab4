#pragma once

// Whole values of the registry, read as outside input: a value of the wrong type, a DWORD of
// another size or a text without its terminator counts as missing.

#include "platform/win/registry.h"

#include <optional>
#include <string>
#include <string_view>

namespace win {

// Open the key for reading only: a missing key is never created.
std::optional<DWORD> readDwordValue(HKEY root, std::string_view subKey, std::string_view valueName);
// REG_SZ up to its first NUL.
std::optional<std::string> readStringValue(HKEY root, std::string_view subKey,
                                           std::string_view valueName);
// Creates the key when it is missing. False when it cannot be written.
bool writeDwordValue(HKEY root, std::string_view subKey, std::string_view valueName, DWORD value);

} // namespace win
