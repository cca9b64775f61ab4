#pragma once

// Loadable modules: real shared objects, named by Windows paths through the drive map.

#include "platform/win/last_error.h"

#include <string_view>

namespace win {

struct HINSTANCE__; // never defined: a module handle is opaque
using HMODULE = HINSTANCE__ *;
using FARPROC = void (*)();

// Loading the same file again answers the same handle and counts one more load. Null with
// ERROR_MOD_NOT_FOUND when the path leads to no file, ERROR_BAD_EXE_FORMAT when the file is no
// loadable module.
HMODULE LoadLibraryA(std::string_view fileName);
// Null with ERROR_PROC_NOT_FOUND when the module has no such entry point.
FARPROC GetProcAddress(HMODULE module, std::string_view procName);
// Unloads the module once every load of it is freed.
bool FreeLibrary(HMODULE module);

} // namespace win
