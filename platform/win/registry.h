#pragma once

#include "platform/win/win_types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The registry: three hives kept as ".reg" text files in the platform root, read once per
// session and saved atomically after every change. Key and value names are compared without
// regard to case and keep their first spelling; values keep their insertion order, subkeys are
// listed in name order.
namespace win {

struct HKEY {
  std::uintptr_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(HKEY, HKEY) = default;
};

using REGSAM = DWORD;

inline constexpr HKEY HKEY_CLASSES_ROOT{0x80000000u};
inline constexpr HKEY HKEY_CURRENT_USER{0x80000001u};
inline constexpr HKEY HKEY_LOCAL_MACHINE{0x80000002u};

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// subKey: names joined by "\"; empty opens the key itself again.
LONG RegCreateKeyExA(HKEY key, std::string_view subKey, REGSAM access, HKEY &result,
                     DWORD *disposition = nullptr);
LONG RegOpenKeyExA(HKEY key, std::string_view subKey, REGSAM access, HKEY &result);
LONG RegCloseKey(HKEY key);

// Size-then-data: with a data span whose data() is null only the type and size are answered;
// a smaller buffer gives ERROR_MORE_DATA and the size needed. type and dataSize may be null.
LONG RegQueryValueExA(HKEY key, std::string_view valueName, DWORD *type, std::span<BYTE> data,
                      DWORD *dataSize);
// The bytes are stored as given (REG_SZ callers include the terminating zero).
LONG RegSetValueExA(HKEY key, std::string_view valueName, DWORD type, std::span<const BYTE> data);
LONG RegDeleteValueA(HKEY key, std::string_view valueName);
// Refuses a key that still has subkeys (ERROR_ACCESS_DENIED).
LONG RegDeleteKeyA(HKEY key, std::string_view subKey);

// Lengths in characters without the terminator, value sizes in bytes; any pointer may be null.
LONG RegQueryInfoKeyA(HKEY key, DWORD *subKeys, DWORD *maxSubKeyLength, DWORD *values,
                      DWORD *maxValueNameLength, DWORD *maxValueLength);
// nameLength: in, the name buffer's size in characters with the terminator; out, the name's
// length. A name that does not fit gives ERROR_MORE_DATA and name is left unchanged.
LONG RegEnumKeyExA(HKEY key, DWORD index, std::string &name, DWORD *nameLength);
LONG RegEnumValueA(HKEY key, DWORD index, std::string &name, DWORD *nameLength, DWORD *type,
                   std::span<BYTE> data, DWORD *dataSize);

// While one lives, changes stay in memory and each changed hive is saved once, when the
// outermost ends; a hive that cannot be saved then goes back to what it was when the batch
// began.
class RegistryBatch {
public:
  RegistryBatch();
  ~RegistryBatch();
  RegistryBatch(const RegistryBatch &) = delete;
  RegistryBatch &operator=(const RegistryBatch &) = delete;
};

// The refusal message when the hive file of a predefined key was damaged this session.
std::optional<std::string> registryHiveError(HKEY root);

} // namespace win
