#pragma once

// The shell's open of a document or an address. Every call is recorded in the observable log
// ("shellExecute": verb, target and show state); the target is handed on only to the opener
// that the host sets (as an argument list, never through a command shell), so tests launch
// nothing.

#include "platform/win/window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace win {

// ShellExecuteA's answers at or below 32 are errors.
inline constexpr std::intptr_t SE_ERR_FNF = 2;
inline constexpr std::intptr_t SE_ERR_NOASSOC = 31;
inline constexpr std::intptr_t kShellExecuteSuccess = 42;

// Gets a file target as its host path, an address (mailto:, http: ...) as it is.
using ShellOpener = std::function<void(const std::string &target)>;
void SetShellOpener(ShellOpener opener);

// A target with a scheme of two or more letters is an address; any other is a file path, which
// must exist (SE_ERR_FNF otherwise). Parameters and directory are recorded but not used.
std::intptr_t ShellExecuteA(HWND owner, std::string_view verb, std::string_view file,
                            std::string_view parameters, std::string_view directory,
                            int showCommand);

} // namespace win
