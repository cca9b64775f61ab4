/*
 * Loads shared objects with dlopen and counts the loads of each handle; lookups and frees take
 * only handles from that table and report refusals through the last error.
 */
#include "platform/win/module_loader.h"

#include "platform/win/platform_root.h"

#include <filesystem>
#include <map>
#include <string>

#include <dlfcn.h>

namespace win {

namespace {

// Every handle this process has handed out, with its count of loads.
std::map<void *, int> &loadedModules() {
  static std::map<void *, int> modules;
  return modules;
}

} // namespace

HMODULE LoadLibraryA(std::string_view fileName) {
  const auto hostPath = toHostPath(fileName);
  std::error_code error;
  // With the error code passed in, a path that cannot be queried counts as no file instead of
  // throwing.
  if (!hostPath || !std::filesystem::is_regular_file(*hostPath, error)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  void *module = ::dlopen(hostPath->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  // dlopen answers the same handle for an object already loaded, so a repeated load raises the
  // count of one entry.
  ++loadedModules()[module];
  SetLastError(ERROR_SUCCESS);
  return static_cast<HMODULE>(module);
}

FARPROC GetProcAddress(HMODULE module, std::string_view procName) {
  if (!loadedModules().contains(module)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Copied because dlsym needs a closing null, which a string_view does not promise.
  void *symbol = ::dlsym(module, std::string(procName).c_str());
  if (symbol == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

bool FreeLibrary(HMODULE module) {
  auto &modules = loadedModules();
  const auto found = modules.find(module);
  if (found == modules.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  // Each load is matched by one dlclose; the entry goes with the last, after which the handle is
  // refused.
  if (--found->second == 0)
    modules.erase(found);
  ::dlclose(module);
  return true;
}

} // namespace win
