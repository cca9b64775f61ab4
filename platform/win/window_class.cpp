#include "platform/win/window_class.h"

#include "platform/win/last_error.h"
#include "platform/win/platform_root.h"
#include "platform/win/text.h"

#include <vector>

namespace win {

namespace {

std::vector<WNDCLASSA> &classes() {
  static PerMachine<std::vector<WNDCLASSA>> machine;
  return machine.get();
}

const WNDCLASSA *find(std::string_view name) {
  for (const WNDCLASSA &windowClass : classes())
    if (equalsNoCase(windowClass.lpszClassName, name))
      return &windowClass;
  return nullptr;
}

} // namespace

ATOM RegisterClassA(const WNDCLASSA &windowClass) {
  if (windowClass.lpszClassName.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (find(windowClass.lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  classes().push_back(windowClass);
  return static_cast<ATOM>(0xC000 + classes().size());
}

bool GetClassInfoA(HMODULE, std::string_view className, WNDCLASSA &windowClass) {
  const WNDCLASSA *found = find(className);
  if (!found)
    return false;
  windowClass = *found;
  return true;
}

} // namespace win
