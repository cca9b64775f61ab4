// The companion add-in as a loadable module: its registration and class-object entry points.

#include "platform/office/companion/companion_addin.h"
#include "platform/win/com_class_table.h"
#include "platform/win/platform_root.h"

#include <filesystem>
#include <string>

#include <dlfcn.h>

// Registers the module's one class and serves it. Registration passes the class id, program id and
// the module's own path on for the registry keys; the class-object call answers that same id
// alone, installing a factory that builds a new add-in each time it runs.
extern "C" win::HRESULT DllRegisterServer();
extern "C" win::HRESULT DllGetClassObject(const win::CLSID &clsid);

namespace {

constexpr char kClassId[] = "{385761CF-171B-4284-86E7-42824E4947CD}";
constexpr char kProgId[] = "Gridmarq.GridmarqXlV8";

// The Windows path of this module's file, empty when it lies outside every drive.
std::string ownWindowsPath() {
  // The address of a function defined here makes dladdr report this module's file, not that of the
  // program that loaded it.
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void *>(&DllRegisterServer), &info) == 0 ||
      info.dli_fname == nullptr)
    return {};
  std::error_code error;
  const auto file = std::filesystem::absolute(info.dli_fname, error);
  return error ? std::string() : win::toWindowsPath(file).value_or(std::string());
}

} // namespace

extern "C" __attribute__((visibility("default"))) win::HRESULT DllRegisterServer() {
  const auto clsid = win::CLSIDFromString(kClassId);
  if (!clsid || !win::registerClassKeys(*clsid, kProgId, ownWindowsPath()))
    return win::SELFREG_E_CLASS;
  return win::S_OK;
}

extern "C" __attribute__((visibility("default"))) win::HRESULT
DllGetClassObject(const win::CLSID &clsid) {
  // An id text that fails to parse is an empty optional, unequal to every clsid, so it too ends in
  // the refusal.
  if (clsid != win::CLSIDFromString(kClassId))
    return win::CLASS_E_CLASSNOTAVAILABLE;
  win::RegisterClassFactory<office::ComAddin>(clsid, [] {
    return std::static_pointer_cast<office::ComAddin>(std::make_shared<office::CompanionAddin>());
  });
  return win::S_OK;
}
