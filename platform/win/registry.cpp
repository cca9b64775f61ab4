#include "platform/win/registry.h"

#include "platform/win/registry_session.h"
#include "platform/win/text.h"

#include <algorithm>

namespace win {
namespace {

LONG openKey(HKEY key, std::string_view subKey, REGSAM access, HKEY &result, bool create,
             DWORD *disposition) {
  result = HKEY{};
  RegistrySession &session = RegistrySession::current();
  OpenKey open;
  if (const LONG status = session.resolve(key, open); status != ERROR_SUCCESS)
    return status;
  const auto names = splitKeyPath(subKey);
  if (!names)
    return ERROR_BAD_PATHNAME;
  RegistryKey *node = session.find(open);
  if (!node)
    return ERROR_KEY_DELETED;
  std::size_t found = 0;
  for (; found < names->size(); ++found) {
    RegistryKey *subkey = node->findSubkey((*names)[found]);
    if (!subkey)
      break;
    node = subkey;
    open.path.push_back(node->name);
  }
  const bool missing = found < names->size();
  if (missing) {
    if (!create)
      return ERROR_FILE_NOT_FOUND;
    if (!(open.access & KEY_CREATE_SUB_KEY))
      return ERROR_ACCESS_DENIED;
    if (open.path.size() + (names->size() - found) > kMaxKeyDepth)
      return ERROR_INVALID_PARAMETER;
    for (std::size_t i = found; i < names->size(); ++i)
      if (!isAllowedKeyName((*names)[i]))
        return ERROR_INVALID_PARAMETER;
    const LONG status = session.mutate(open.hive, [&](bool &changed) {
      RegistryKey *parent = session.find(open);
      for (std::size_t i = found; i < names->size(); ++i) {
        parent = &parent->addSubkey((*names)[i]);
        open.path.push_back(parent->name);
      }
      changed = true;
      return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS)
      return status;
  }
  if (disposition)
    *disposition = missing ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  open.access = access;
  result = session.addHandle(std::move(open));
  return ERROR_SUCCESS;
}

// The key behind a handle when the handle carries the access wanted.
LONG keyFor(HKEY handle, REGSAM wanted, OpenKey &open, RegistryKey *&key) {
  RegistrySession &session = RegistrySession::current();
  if (const LONG status = session.resolve(handle, open); status != ERROR_SUCCESS)
    return status;
  if (!(open.access & wanted))
    return ERROR_ACCESS_DENIED;
  key = session.find(open);
  return key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Copies bytes into data by the size-then-data rule.
LONG answerData(const std::vector<BYTE> &bytes, std::span<BYTE> data, DWORD *dataSize) {
  if (data.data() && !dataSize)
    return ERROR_INVALID_PARAMETER;
  if (dataSize)
    *dataSize = static_cast<DWORD>(bytes.size());
  if (!data.data())
    return ERROR_SUCCESS;
  if (data.size() < bytes.size())
    return ERROR_MORE_DATA;
  std::copy(bytes.begin(), bytes.end(), data.begin());
  return ERROR_SUCCESS;
}

LONG answerName(const std::string &stored, std::string &name, DWORD *nameLength) {
  if (!nameLength)
    return ERROR_INVALID_PARAMETER;
  if (stored.size() + 1 > *nameLength)
    return ERROR_MORE_DATA;
  name = stored;
  *nameLength = static_cast<DWORD>(stored.size());
  return ERROR_SUCCESS;
}

} // namespace

LONG RegCreateKeyExA(HKEY key, std::string_view subKey, REGSAM access, HKEY &result,
                     DWORD *disposition) {
  return openKey(key, subKey, access, result, true, disposition);
}

LONG RegOpenKeyExA(HKEY key, std::string_view subKey, REGSAM access, HKEY &result) {
  return openKey(key, subKey, access, result, false, nullptr);
}

LONG RegCloseKey(HKEY key) {
  RegistrySession &session = RegistrySession::current();
  if (session.hiveIndexOf(key))
    return ERROR_SUCCESS;
  return session.closeHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExA(HKEY key, std::string_view valueName, DWORD *type, std::span<BYTE> data,
                      DWORD *dataSize) {
  OpenKey open;
  RegistryKey *node = nullptr;
  if (const LONG status = keyFor(key, KEY_QUERY_VALUE, open, node); status != ERROR_SUCCESS)
    return status;
  const RegistryValue *value = node->findValue(valueName);
  if (!value)
    return ERROR_FILE_NOT_FOUND;
  if (type)
    *type = value->type;
  return answerData(value->data, data, dataSize);
}

LONG RegSetValueExA(HKEY key, std::string_view valueName, DWORD type, std::span<const BYTE> data) {
  OpenKey open;
  RegistryKey *node = nullptr;
  if (const LONG status = keyFor(key, KEY_SET_VALUE, open, node); status != ERROR_SUCCESS)
    return status;
  if (!isAllowedValueName(valueName))
    return ERROR_INVALID_PARAMETER;
  RegistrySession &session = RegistrySession::current();
  return session.mutate(open.hive, [&](bool &changed) {
    RegistryKey *target = session.find(open);
    if (RegistryValue *value = target->findValue(valueName)) {
      // The same value again leaves the hive as it is, unsaved.
      if (value->type == type && std::ranges::equal(value->data, data))
        return ERROR_SUCCESS;
      value->type = type;
      value->data.assign(data.begin(), data.end());
    } else {
      target->values.push_back({std::string(valueName), type, {data.begin(), data.end()}});
    }
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValueA(HKEY key, std::string_view valueName) {
  OpenKey open;
  RegistryKey *node = nullptr;
  if (const LONG status = keyFor(key, KEY_SET_VALUE, open, node); status != ERROR_SUCCESS)
    return status;
  if (!node->findValue(valueName))
    return ERROR_FILE_NOT_FOUND;
  RegistrySession &session = RegistrySession::current();
  return session.mutate(open.hive, [&](bool &changed) {
    auto &values = session.find(open)->values;
    std::erase_if(values, [&](const RegistryValue &v) { return equalsNoCase(v.name, valueName); });
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteKeyA(HKEY key, std::string_view subKey) {
  OpenKey open;
  RegistryKey *node = nullptr;
  if (const LONG status = keyFor(key, KEY_SET_VALUE | KEY_CREATE_SUB_KEY, open, node);
      status != ERROR_SUCCESS)
    return status;
  const auto names = splitKeyPath(subKey);
  if (!names)
    return ERROR_BAD_PATHNAME;
  if (names->empty())
    return ERROR_INVALID_PARAMETER;
  RegistryKey *parent = node;
  for (std::size_t i = 0; i + 1 < names->size(); ++i)
    if (!(parent = parent->findSubkey((*names)[i])))
      return ERROR_FILE_NOT_FOUND;
  const RegistryKey *target = parent->findSubkey(names->back());
  if (!target)
    return ERROR_FILE_NOT_FOUND;
  if (!target->subkeys.empty())
    return ERROR_ACCESS_DENIED;
  RegistrySession &session = RegistrySession::current();
  return session.mutate(open.hive, [&](bool &changed) {
    RegistryKey *p = session.find(open);
    for (std::size_t i = 0; i + 1 < names->size(); ++i)
      p = p->findSubkey((*names)[i]);
    std::erase_if(p->subkeys,
                  [&](const RegistryKey &k) { return equalsNoCase(k.name, names->back()); });
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegQueryInfoKeyA(HKEY key, DWORD *subKeys, DWORD *maxSubKeyLength, DWORD *values,
                      DWORD *maxValueNameLength, DWORD *maxValueLength) {
  OpenKey open;
  RegistryKey *node = nullptr;
  if (const LONG status = keyFor(key, KEY_QUERY_VALUE, open, node); status != ERROR_SUCCESS)
    return status;
  DWORD longestSubkey = 0, longestName = 0, largestData = 0;
  for (const auto &subkey : node->subkeys)
    longestSubkey = std::max<DWORD>(longestSubkey, subkey.name.size());
  for (const auto &value : node->values) {
    longestName = std::max<DWORD>(longestName, value.name.size());
    largestData = std::max<DWORD>(largestData, value.data.size());
  }
  if (subKeys)
    *subKeys = static_cast<DWORD>(node->subkeys.size());
  if (maxSubKeyLength)
    *maxSubKeyLength = longestSubkey;
  if (values)
    *values = static_cast<DWORD>(node->values.size());
  if (maxValueNameLength)
    *maxValueNameLength = longestName;
  if (maxValueLength)
    *maxValueLength = largestData;
  return ERROR_SUCCESS;
}

LONG RegEnumKeyExA(HKEY key, DWORD index, std::string &name, DWORD *nameLength) {
  OpenKey open;
  RegistryKey *node = nullptr;
  if (const LONG status = keyFor(key, KEY_ENUMERATE_SUB_KEYS, open, node); status != ERROR_SUCCESS)
    return status;
  if (index >= node->subkeys.size())
    return ERROR_NO_MORE_ITEMS;
  return answerName(node->subkeys[index].name, name, nameLength);
}

LONG RegEnumValueA(HKEY key, DWORD index, std::string &name, DWORD *nameLength, DWORD *type,
                   std::span<BYTE> data, DWORD *dataSize) {
  OpenKey open;
  RegistryKey *node = nullptr;
  if (const LONG status = keyFor(key, KEY_QUERY_VALUE, open, node); status != ERROR_SUCCESS)
    return status;
  if (index >= node->values.size())
    return ERROR_NO_MORE_ITEMS;
  const RegistryValue &value = node->values[index];
  if (const LONG status = answerName(value.name, name, nameLength); status != ERROR_SUCCESS)
    return status;
  if (type)
    *type = value.type;
  return answerData(value.data, data, dataSize);
}

std::optional<std::string> registryHiveError(HKEY root) {
  RegistrySession &session = RegistrySession::current();
  const auto index = session.hiveIndexOf(root);
  if (!index)
    return std::nullopt;
  return session.hive(*index).error;
}

} // namespace win
