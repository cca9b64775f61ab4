#include "platform/win/com_class_table.h"

#include "platform/win/module_loader.h"
#include "platform/win/platform_root.h"
#include "platform/win/registry.h"
#include "platform/win/registry_values.h"

#include <cstdio>
#include <map>
#include <vector>

namespace win {

namespace {

struct Factory {
  std::type_index type;
  detail::ErasedFactory make;
  bool fromServerModule; // registered by a DllGetClassObject: belongs to one machine
};

struct RunningObject {
  DWORD cookie;
  CLSID clsid;
  std::type_index type;
  std::shared_ptr<void> object;
};

struct ClassTable {
  std::map<CLSID, Factory> factories;
  std::vector<RunningObject> running; // in registration order
  DWORD nextCookie = 1;
  bool loadingServer = false;
};

// Factories of stand-ins are code and outlive a change of platform root; running objects and
// what a machine's server modules registered do not (the next machine asks its modules again).
ClassTable &table() {
  static PerMachine<ClassTable> classes([](ClassTable &old) {
    old.running.clear();
    old.nextCookie = 1;
    std::erase_if(old.factories, [](const auto &entry) { return entry.second.fromServerModule; });
  });
  return classes.get();
}

std::optional<std::string> readDefaultString(std::string_view keyPath) {
  return readStringValue(HKEY_CLASSES_ROOT, keyPath, "");
}

int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Serves a class without a factory from its InprocServer32 module.
HRESULT loadInprocServer(const CLSID &clsid) {
  const auto server = readDefaultString("CLSID\\" + StringFromCLSID(clsid) + "\\InprocServer32");
  if (!server || server->empty())
    return CO_E_SERVER_EXEC_FAILURE;
  const HMODULE module = LoadLibraryA(*server);
  if (module == nullptr)
    return HRESULT_MOD_NOT_FOUND;
  const auto getClassObject =
      reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(module, "DllGetClassObject"));
  if (getClassObject == nullptr) {
    FreeLibrary(module);
    return CO_E_ERRORINDLL;
  }
  table().loadingServer = true;
  const HRESULT hr = getClassObject(clsid);
  table().loadingServer = false;
  if (FAILED(hr))
    return hr;
  return table().factories.contains(clsid) ? S_OK : CLASS_E_CLASSNOTAVAILABLE;
}

} // namespace

std::optional<CLSID> CLSIDFromString(std::string_view text) {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
  if (text.size() != 38 || text.front() != '{' || text.back() != '}')
    return std::nullopt;
  std::array<std::uint8_t, 16> bytes{};
  std::size_t digit = 0;
  for (std::size_t i = 1; i < 37; ++i) {
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (text[i] != '-')
        return std::nullopt;
      continue;
    }
    const int value = hexValue(text[i]);
    if (value < 0)
      return std::nullopt;
    bytes[digit / 2] = static_cast<std::uint8_t>(bytes[digit / 2] << 4 | value);
    ++digit;
  }
  CLSID clsid;
  clsid.Data1 = std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
                std::uint32_t{bytes[2]} << 8 | bytes[3];
  clsid.Data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
  clsid.Data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
  std::copy(bytes.begin() + 8, bytes.end(), clsid.Data4.begin());
  return clsid;
}

std::string StringFromCLSID(const CLSID &clsid) {
  char text[39];
  const auto &d = clsid.Data4;
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(clsid.Data1), clsid.Data2, clsid.Data3, d[0], d[1], d[2],
                d[3], d[4], d[5], d[6], d[7]);
  return text;
}

HRESULT CLSIDFromProgID(std::string_view progId, CLSID &clsid) {
  if (progId.empty() || progId.find('\\') != std::string_view::npos)
    return CO_E_CLASSSTRING;
  const auto text = readDefaultString(std::string(progId) + "\\CLSID");
  const auto parsed = text ? CLSIDFromString(*text) : std::nullopt;
  if (!parsed)
    return CO_E_CLASSSTRING;
  clsid = *parsed;
  return S_OK;
}

bool IsClassRegistered(const CLSID &clsid) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID\\" + StringFromCLSID(clsid), KEY_QUERY_VALUE, key) !=
      ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

bool registerClassKeys(const CLSID &clsid, std::string_view progId, std::string_view serverPath) {
  const std::string classKey = "CLSID\\" + StringFromCLSID(clsid);
  const auto writeDefault = [](const std::string &keyPath, std::string_view text) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, keyPath, KEY_WRITE, key) != ERROR_SUCCESS)
      return false;
    std::vector<BYTE> data(text.begin(), text.end());
    data.push_back(0);
    const bool written = RegSetValueExA(key, "", REG_SZ, data) == ERROR_SUCCESS;
    RegCloseKey(key);
    return written;
  };
  return writeDefault(classKey, progId) && writeDefault(classKey + "\\ProgID", progId) &&
         (serverPath.empty() || writeDefault(classKey + "\\InprocServer32", serverPath)) &&
         writeDefault(std::string(progId) + "\\CLSID", StringFromCLSID(clsid));
}

void RevokeClassFactory(const CLSID &clsid) { table().factories.erase(clsid); }

bool RevokeActiveObject(DWORD cookie) {
  return std::erase_if(table().running,
                       [cookie](const RunningObject &entry) { return entry.cookie == cookie; }) > 0;
}

namespace detail {

void registerClassFactory(const CLSID &clsid, std::type_index type, ErasedFactory factory) {
  auto &classes = table();
  classes.factories.insert_or_assign(clsid,
                                     Factory{type, std::move(factory), classes.loadingServer});
}

HRESULT createInstance(const CLSID &clsid, std::type_index type, std::shared_ptr<void> &object) {
  if (!IsClassRegistered(clsid))
    return REGDB_E_CLASSNOTREG;
  if (!table().factories.contains(clsid))
    if (const HRESULT loaded = loadInprocServer(clsid); FAILED(loaded))
      return loaded;
  const auto &factories = table().factories;
  const auto found = factories.find(clsid);
  if (found->second.type != type)
    return E_NOINTERFACE;
  // Copied: the factory may register or revoke factories while it runs.
  const ErasedFactory make = found->second.make;
  object = make();
  return object ? S_OK : CO_E_SERVER_EXEC_FAILURE;
}

DWORD registerActiveObject(const CLSID &clsid, std::type_index type, std::shared_ptr<void> object) {
  auto &classes = table();
  const DWORD cookie = classes.nextCookie++;
  classes.running.push_back({cookie, clsid, type, std::move(object)});
  return cookie;
}

HRESULT activeObject(const CLSID &clsid, std::type_index type, std::shared_ptr<void> &object) {
  for (const auto &entry : table().running) {
    if (entry.clsid != clsid)
      continue;
    if (entry.type != type)
      return E_NOINTERFACE;
    object = entry.object;
    return S_OK;
  }
  return MK_E_UNAVAILABLE;
}

} // namespace detail

} // namespace win
