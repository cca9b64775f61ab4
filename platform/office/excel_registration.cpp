#include "platform/office/excel_registration.h"

#include "platform/office/excel_objects.h"
#include "platform/win/registry.h"

#include <cstdlib>
#include <span>

namespace office {

namespace {

constexpr const char *kProgId = "Excel.Application";

} // namespace

void registerExcelFactory() {
  static const bool registered = [] {
    win::RegisterClassFactory<_Application>(kExcelApplicationClsid, [] {
      return std::static_pointer_cast<_Application>(
          ExcelApplication::start(installedExcelVersion()));
    });
    return true;
  }();
  (void)registered;
}

bool installExcel(const std::string &version) {
  registerExcelFactory();
  if (!win::registerClassKeys(kExcelApplicationClsid, kProgId))
    return false;
  win::HKEY key;
  if (win::RegCreateKeyExA(win::HKEY_CLASSES_ROOT, std::string(kProgId) + "\\CurVer",
                           win::KEY_WRITE, key) != win::ERROR_SUCCESS)
    return false;
  const std::string major = version.substr(0, version.find('.'));
  const std::string curVer = std::string(kProgId) + "." + major;
  const win::LONG result = win::RegSetValueExA(
      key, "", win::REG_SZ,
      std::span(reinterpret_cast<const win::BYTE *>(curVer.c_str()), curVer.size() + 1));
  win::RegCloseKey(key);
  return result == win::ERROR_SUCCESS;
}

std::string installedExcelVersion() {
  win::HKEY key;
  if (win::RegOpenKeyExA(win::HKEY_CLASSES_ROOT, std::string(kProgId) + "\\CurVer", win::KEY_READ,
                         key) != win::ERROR_SUCCESS)
    return "11.0";
  win::BYTE buffer[128] = {};
  win::DWORD size = sizeof buffer;
  win::DWORD type = 0;
  const win::LONG result =
      win::RegQueryValueExA(key, "", &type, std::span(buffer, sizeof buffer), &size);
  win::RegCloseKey(key);
  if (result != win::ERROR_SUCCESS || type != win::REG_SZ)
    return "11.0";
  const std::string curVer(reinterpret_cast<const char *>(buffer),
                           size > 0 && buffer[size - 1] == 0 ? size - 1 : size);
  const std::size_t dot = curVer.rfind('.');
  const std::string major = dot == std::string::npos ? std::string() : curVer.substr(dot + 1);
  if (major.empty() || major.find_first_not_of("0123456789") != std::string::npos)
    return "11.0";
  return major + ".0";
}

} // namespace office
