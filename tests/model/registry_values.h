/*
 * Reads a registry value straight through the platform functions, so a test can check what is
 * stored, its type included, without CRegistry in between.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win/registry.h"

namespace modeltest {

// A value of HKEY_CURRENT_USER\Software\Quandrel\QuandrelV8\<section> as stored: its type and
// its text (REG_SZ, without the terminating zero) or number (REG_DWORD).
struct StoredValue {
  win::DWORD type = win::REG_NONE;
  std::string text;
  win::DWORD number = 0;
};

// Returns nothing when the key or the value is missing. The key is opened for reading, so a
// missing section is not created by the question.
inline std::optional<StoredValue> storedValue(std::string_view section, std::string_view entry) {
  win::HKEY key;
  if (win::RegOpenKeyExA(win::HKEY_CURRENT_USER,
                         "Software\\Quandrel\\QuandrelV8\\" + std::string(section), win::KEY_READ,
                         key) != 0) {
    return std::nullopt;
  }
  StoredValue value;
  win::DWORD size = 0;
  std::optional<StoredValue> result;
  // The first query passes an empty buffer to learn type and size; the second fills a buffer of
  // that size.
  if (win::RegQueryValueExA(key, entry, &value.type, {}, &size) == 0) {
    std::string bytes(size, '\0');
    win::RegQueryValueExA(
        key, entry, nullptr,
        std::span<win::BYTE>(reinterpret_cast<win::BYTE *>(bytes.data()), bytes.size()), &size);
    if (value.type == win::REG_DWORD && size == 4) {
      // Puts the little-endian bytes together: 0A 00 00 00 gives 10. The cast to unsigned char
      // comes first because a signed char of 0xFF would widen with its upper bits set.
      value.number = static_cast<win::DWORD>(static_cast<unsigned char>(bytes[0])) |
                     static_cast<win::DWORD>(static_cast<unsigned char>(bytes[1])) << 8 |
                     static_cast<win::DWORD>(static_cast<unsigned char>(bytes[2])) << 16 |
                     static_cast<win::DWORD>(static_cast<unsigned char>(bytes[3])) << 24;
    } else {
      // Anything but a four-byte DWORD is taken as text up to the first zero; without a zero, find
      // returns npos and the whole buffer is kept.
      value.text = bytes.substr(0, bytes.find('\0'));
    }
    result = value;
  }
  win::RegCloseKey(key);
  return result;
}

} // namespace modeltest
