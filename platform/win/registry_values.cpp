/*
 * Reads and writes single registry values through the handle-based registry calls, opening and
 * closing the key within each call so that no handle outlives it. The two readers share one helper
 * that fetches the raw bytes, then check type and shape themselves. The writer lays out a DWORD in
 * the byte order that its reader expects.
 */
#include "platform/win/registry_values.h"

#include <vector>

namespace win {

namespace {

// The value's type and bytes, or nothing when the key or the value is missing.
std::optional<std::pair<DWORD, std::vector<BYTE>>> readValue(HKEY root, std::string_view subKey,
                                                             std::string_view valueName) {
  HKEY key;
  if (RegOpenKeyExA(root, subKey, KEY_QUERY_VALUE, key) != ERROR_SUCCESS)
    return std::nullopt;
  DWORD type = REG_NONE;
  DWORD size = 0;
  std::optional<std::pair<DWORD, std::vector<BYTE>>> value;
  // The first query passes no buffer and learns the size; the second fetches the bytes. A value
  // that has outgrown the buffer by then yields nothing, and one that shrank is cut to its new
  // size.
  if (RegQueryValueExA(key, valueName, &type, {}, &size) == ERROR_SUCCESS) {
    std::vector<BYTE> data(size);
    if (RegQueryValueExA(key, valueName, &type, data, &size) == ERROR_SUCCESS &&
        size <= data.size()) {
      data.resize(size);
      value.emplace(type, std::move(data));
    }
  }
  RegCloseKey(key);
  return value;
}

} // namespace

std::optional<DWORD> readDwordValue(HKEY root, std::string_view subKey,
                                    std::string_view valueName) {
  const auto value = readValue(root, subKey, valueName);
  if (!value || value->first != REG_DWORD || value->second.size() != 4)
    return std::nullopt;
  const auto &bytes = value->second;
  // The lowest byte comes first, so 01 02 00 00 gives 0x201, which is 513, whatever the byte order
  // of the host.
  return DWORD{bytes[0]} | DWORD{bytes[1]} << 8 | DWORD{bytes[2]} << 16 | DWORD{bytes[3]} << 24;
}

std::optional<std::string> readStringValue(HKEY root, std::string_view subKey,
                                           std::string_view valueName) {
  const auto value = readValue(root, subKey, valueName);
  if (!value || value->first != REG_SZ)
    return std::nullopt;
  const auto &bytes = value->second;
  std::string text(bytes.begin(), bytes.end());
  const std::size_t end = text.find('\0');
  // An empty text still carries its NUL, so it comes back as an empty string and not as missing.
  if (end == std::string::npos)
    return std::nullopt;
  text.resize(end);
  return text;
}

bool writeDwordValue(HKEY root, std::string_view subKey, std::string_view valueName, DWORD value) {
  HKEY key;
  if (RegCreateKeyExA(root, subKey, KEY_WRITE, key) != ERROR_SUCCESS)
    return false;
  const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                         static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
  const bool written = RegSetValueExA(key, valueName, REG_DWORD, bytes) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}

} // namespace win
