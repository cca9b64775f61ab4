#include "src/exchange/addin_registration.h"

#include "platform/ustation/output.h"
#include "platform/win/module_loader.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"
#include "platform/win/special_folders.h"
#include "src/model/registry_store.h"
#include "src/model/uti_func.h"

const char *const kExcelStartFailureText =
    "Gridmarq failed to start Excel.\n\nThis may be due to one of the following reasons:\n1. "
    "Make sure Excel 2000 or higher is installed.\n2. There may be something wrong with your "
    "Excel. Here are two ways to fix this issue:\n    a. Run your Microsoft Office Setup to "
    "repair your office - restore your office to its original state.\n    b. Uninstall your "
    "Excel and reinstall it.\n\nNotes:\n. Both ways will keep your office customized GUI and "
    "data files.\n. For isolation purposes, please consider using other computer to do the same "
    "task.";

namespace {

using RegisterServerFunction = win::HRESULT (*)();

bool companionClassKeyExists() {
  win::HKEY key;
  if (win::RegOpenKeyExA(win::HKEY_CLASSES_ROOT, std::string("CLSID\\") + kCompanionClassId,
                         win::KEY_QUERY_VALUE, key) != win::ERROR_SUCCESS)
    return false;
  win::RegCloseKey(key);
  return true;
}

// Loads the companion library and runs its registration; false after reporting a failure.
bool registerCompanionClass(const std::string &path) {
  const win::HMODULE module = win::LoadLibraryA(path);
  if (module == nullptr) {
    mdlDialog_openMessageBox(
        -97, "Failed to Load " + path + ": " + std::to_string(win::GetLastError()) + ".", 1);
    return false;
  }
  const auto registerServer =
      reinterpret_cast<RegisterServerFunction>(win::GetProcAddress(module, "DllRegisterServer"));
  if (registerServer == nullptr || registerServer() != win::S_OK) {
    mdlDialog_openMessageBox(-97, "Failed to register the Gridmarq.", 3);
    win::FreeLibrary(module);
    return false;
  }
  win::FreeLibrary(module);
  return true;
}

void writeExcelAddinEntry() {
  CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Microsoft\\Office\\Excel\\Addins");
  constexpr const char *kSection = "Gridmarq.GridmarqXlV8";
  CRegistry::WriteProfileString(kSection, "FriendlyName", "GridmarqXlV8");
  CRegistry::WriteProfileString(kSection, "Description", "GridmarqXlV8");
  CRegistry::WriteProfileInt(kSection, "LoadBehavior", 3);
  CRegistry::WriteProfileInt(kSection, "CommandLineSafe", 1);
}

} // namespace

int GetCommonAddinsFolder(std::string &folder) {
  std::string appData;
  if (!CUtiFunc::GetSpecialFolder(appData, win::CSIDL_COMMON_APPDATA))
    return 0;
  folder = appData + "Microsoft\\AddIns\\";
  return 1;
}

std::string GetAddinDllPath() {
  std::string folder;
  if (!GetCommonAddinsFolder(folder))
    return {};
  return folder + "GridmarqXlV8" + ".dll";
}

int RegisterExcelAddin() {
  if (!companionClassKeyExists()) {
    const std::string path = GetAddinDllPath();
    if (path.empty() || !win::PathFileExistsA(path))
      return 0;
    if (!registerCompanionClass(path))
      return 0;
    if (!companionClassKeyExists()) {
      mdlDialog_openAdvisoryBox(-97, kAdvisoryCaption, kExcelStartFailureText, 3);
      return 0;
    }
  }
  writeExcelAddinEntry();
  return 1;
}
