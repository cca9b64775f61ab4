#pragma once

#include "platform/win/refusal.h"
#include "platform/win/registry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A registry hive as a tree of keys and its ".reg" text form, apart from any file or session.
// Key and value names are compared without regard to case and keep their first spelling.
namespace win {

inline constexpr std::string_view kHiveHeader = "Windows Registry Editor Version 5.00";
// The largest hive text read or written.
inline constexpr std::size_t kMaxHiveTextSize = std::size_t{64} << 20;
inline constexpr std::size_t kMaxKeyNameLength = 255;
// Levels of keys below a hive's root, as Windows allows.
inline constexpr std::size_t kMaxKeyDepth = 512;

struct RegistryValue {
  std::string name;
  DWORD type = 0;
  std::vector<BYTE> data;
  friend bool operator==(const RegistryValue &, const RegistryValue &) = default;
};

struct RegistryKey {
  std::string name;
  std::vector<RegistryValue> values; // in insertion order
  std::vector<RegistryKey> subkeys;  // ordered by name without regard to case

  // Looked up by name through the order of subkeys.
  RegistryKey *findSubkey(std::string_view wanted);
  const RegistryKey *findSubkey(std::string_view wanted) const;
  RegistryKey &addSubkey(std::string_view newName);
  RegistryValue *findValue(std::string_view wanted);

  friend bool operator==(const RegistryKey &, const RegistryKey &) = default;
};

bool isAllowedKeyName(std::string_view name);
bool isAllowedValueName(std::string_view name);

// Splits "a\b\c"; a trailing backslash is allowed, a leading one or an empty name is not.
std::optional<std::vector<std::string>> splitKeyPath(std::string_view path);

// The text of the hive whose top key is top, rootName ("HKEY_CURRENT_USER") naming its keys.
// The same tree always gives the same bytes.
std::string hiveText(const RegistryKey &top, std::string_view rootName);
// The top key of a hive text; the whole text is refused at its first line that cannot be read,
// or when it is larger than kMaxHiveTextSize.
OrRefusal<RegistryKey> readHiveText(std::string_view text, std::string_view rootName);

} // namespace win
