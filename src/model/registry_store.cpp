/*
 * Reads and writes registry values below one root key and company path, kept in static members
 * that all callers share. SetRegistryKey must come first: while the company path is empty, the
 * profile calls return their fallback without touching the registry. Those calls go through
 * withSectionKey, which opens the section by way of the company key, runs the caller's lambda and
 * closes the key. EnumKeysOrValues and SoftwareKeyExists use neither static member; they open an
 * existing key for reading only.
 */
#include "src/model/registry_store.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace win;

namespace {

// Used for reading values too, because the same path creates missing keys. A key the user may read
// but not write therefore gives the fallback.
constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE;
constexpr DWORD kListBufferSize = 260;

// Text from registry bytes: up to the first zero byte, at most size bytes.
std::string textOf(std::span<const BYTE> bytes) {
  // Registry text need not end in a zero byte; without one the whole span is taken.
  const auto end = std::find(bytes.begin(), bytes.end(), BYTE{0});
  return std::string(bytes.begin(), end);
}

// Closes a key when it goes out of scope.
class KeyCloser {
public:
  // Takes over the handle: nobody else may close it afterwards.
  explicit KeyCloser(HKEY key) : key_(key) {}
  ~KeyCloser() {
    if (key_)
      RegCloseKey(key_);
  }
  // A copy would close the same handle a second time.
  KeyCloser(const KeyCloser &) = delete;
  KeyCloser &operator=(const KeyCloser &) = delete;

private:
  HKEY key_;
};

} // namespace

HKEY CRegistry::rootKey_{};
std::string CRegistry::companyPath_;

// Opens nothing; it only changes where each later profile call looks.
void CRegistry::SetRegistryKey(HKEY rootKey, std::string_view companyPath) {
  rootKey_ = rootKey;
  companyPath_ = companyPath;
}

HKEY CRegistry::GetAppRegistryKey() {
  HKEY softwareKey, companyKey;
  // The "software" key is opened and must exist, whereas the company path below it is created when
  // missing.
  if (RegOpenKeyExA(rootKey_, "software", kReadWrite, softwareKey) != ERROR_SUCCESS)
    return HKEY{};
  const LONG status = RegCreateKeyExA(softwareKey, companyPath_, kReadWrite, companyKey);
  // Closed before the status is looked at, so neither outcome leaks the parent key.
  RegCloseKey(softwareKey);
  return status == ERROR_SUCCESS ? companyKey : HKEY{};
}

// Creates the section when missing, so even a read of an unknown section leaves an empty key
// behind.
HKEY CRegistry::GetSectionKey(std::string_view section) {
  const HKEY companyKey = GetAppRegistryKey();
  if (!companyKey)
    return HKEY{};
  HKEY sectionKey;
  const LONG status = RegCreateKeyExA(companyKey, section, kReadWrite, sectionKey);
  RegCloseKey(companyKey);
  return status == ERROR_SUCCESS ? sectionKey : HKEY{};
}

template <typename Result, typename Use>
Result CRegistry::withSectionKey(std::string_view section, Result fallback, Use use) {
  // An empty path would name the "software" key itself, and sections would be created directly
  // below it.
  if (companyPath_.empty())
    return fallback;
  const HKEY key = GetSectionKey(section);
  if (!key)
    return fallback;
  // The key is closed once the result of use has been made, so the lambda must not hand the key
  // out.
  KeyCloser closer(key);
  return use(key);
}

int CRegistry::GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) {
  return withSectionKey(section, defaultValue, [&](HKEY key) {
    std::array<BYTE, 4> data{};
    DWORD type = REG_NONE, size = data.size();
    // A value longer than four bytes makes the query fail; a shorter one succeeds and is caught by
    // the size test.
    if (RegQueryValueExA(key, entry, &type, data, &size) != ERROR_SUCCESS || type != REG_DWORD ||
        size != data.size())
      return defaultValue;
    std::int32_t value;
    std::memcpy(&value, data.data(), sizeof value);
    return value;
  });
}

std::string CRegistry::GetProfileString(std::string_view section, std::string_view entry,
                                        std::string_view defaultValue) {
  return withSectionKey(section, std::string(defaultValue), [&](HKEY key) {
    // The first query asks only for the size, the second fetches the bytes. If the value grows in
    // between, the second fails and the default is returned.
    DWORD size = 0;
    if (RegQueryValueExA(key, entry, nullptr, {}, &size) != ERROR_SUCCESS)
      return std::string(defaultValue);
    std::vector<BYTE> data(size);
    if (RegQueryValueExA(key, entry, nullptr, data, &size) != ERROR_SUCCESS)
      return std::string(defaultValue);
    return textOf(std::span(data).first(std::min<std::size_t>(size, data.size())));
  });
}

int CRegistry::WriteProfileInt(std::string_view section, std::string_view entry, int value) {
  return withSectionKey(section, 0, [&](HKEY key) {
    std::array<BYTE, 4> data;
    std::memcpy(data.data(), &value, sizeof value);
    return int{RegSetValueExA(key, entry, REG_DWORD, data) == ERROR_SUCCESS};
  });
}

int CRegistry::WriteProfileString(std::string_view section, std::string_view entry,
                                  std::string_view text) {
  return withSectionKey(section, 0, [&](HKEY key) {
    std::vector<BYTE> data(text.begin(), text.end());
    // The size of REG_SZ data includes the terminating zero, so "abc" is stored as four bytes.
    data.push_back(0);
    return int{RegSetValueExA(key, entry, REG_SZ, data) == ERROR_SUCCESS};
  });
}

// Gives 1 when the value was deleted and 0 otherwise, also when there was no such value.
int CRegistry::DeleteProfileValue(std::string_view section, std::string_view entry) {
  return withSectionKey(
      section, 0, [&](HKEY key) { return int{RegDeleteValueA(key, entry) == ERROR_SUCCESS}; });
}

void CRegistry::EnumKeysOrValues(HKEY rootKey, std::string_view subKey, int flag,
                                 std::vector<std::string> &names, std::vector<std::string> &texts) {
  HKEY key;
  if (RegOpenKeyExA(rootKey, subKey, KEY_READ, key) != ERROR_SUCCESS)
    return;
  KeyCloser closer(key);
  DWORD subKeys = 0, values = 0;
  // The counts are taken once; an entry that can no longer be read during the loops is skipped.
  if (RegQueryInfoKeyA(key, &subKeys, nullptr, &values, nullptr, nullptr) != ERROR_SUCCESS)
    return;
  std::string name;
  if (flag != 0) {
    for (DWORD index = 0; index < subKeys; ++index) {
      // The call overwrites the length with that of the name found, so it must be set to the full
      // buffer size on each turn.
      DWORD nameLength = kListBufferSize;
      if (RegEnumKeyExA(key, index, name, &nameLength) == ERROR_SUCCESS)
        names.push_back(name);
    }
    return;
  }
  std::array<BYTE, kListBufferSize> data;
  for (DWORD index = 0; index < values; ++index) {
    DWORD nameLength = kListBufferSize, size = data.size(), type = REG_NONE;
    if (RegEnumValueA(key, index, name, &nameLength, &type, data, &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
      // Name and text are added together, so lists that start equally long stay matched index by
      // index.
      names.push_back(name);
      texts.push_back(textOf(std::span(data).first(size)));
    }
  }
}

std::optional<std::vector<std::uint8_t>> CRegistry::GetProfileBinary(std::string_view section,
                                                                     std::string_view entry) {
  using Bytes = std::optional<std::vector<std::uint8_t>>;
  return withSectionKey(section, Bytes{}, [&](HKEY key) -> Bytes {
    DWORD type = REG_NONE, size = 0;
    // The type is checked here, before anything is allocated for the data.
    if (RegQueryValueExA(key, entry, &type, {}, &size) != ERROR_SUCCESS || type != REG_BINARY)
      return std::nullopt;
    std::vector<std::uint8_t> data(size);
    if (RegQueryValueExA(key, entry, &type, data, &size) != ERROR_SUCCESS)
      return std::nullopt;
    // Trims the buffer if the value became shorter between the two queries.
    data.resize(size);
    return data;
  });
}

int CRegistry::WriteProfileBinary(std::string_view section, std::string_view entry,
                                  std::span<const std::uint8_t> bytes) {
  return withSectionKey(section, 0, [&](HKEY key) {
    return int{RegSetValueExA(key, entry, REG_BINARY, bytes) == ERROR_SUCCESS};
  });
}

int CRegistry::DeleteSection(std::string_view section) {
  if (companyPath_.empty())
    return 0;
  // Uses the company key and not GetSectionKey, which would create a missing section just to
  // delete it.
  const HKEY companyKey = GetAppRegistryKey();
  if (!companyKey)
    return 0;
  KeyCloser closer(companyKey);
  // RegDeleteKeyA refuses a key that still has subkeys, which gives 0 here.
  return RegDeleteKeyA(companyKey, section) == ERROR_SUCCESS;
}

// Looks in the local machine's software key whatever root is set, and creates nothing.
bool CRegistry::SoftwareKeyExists(std::string_view name) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\" + std::string(name), KEY_READ, key) !=
      ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}
