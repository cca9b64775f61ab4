#pragma once

#include "platform/win/registry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The system's settings in the registry, addressed as root key\software\company path\section
// \entry. Every call opens the keys it needs (creating missing ones) and closes them again.
class CRegistry {
public:
  virtual ~CRegistry() = default;

  static void SetRegistryKey(win::HKEY rootKey, std::string_view companyPath);

  // The company key, or a null key; the caller closes it.
  static win::HKEY GetAppRegistryKey();
  // The section key below the company key, or a null key; the caller closes it.
  static win::HKEY GetSectionKey(std::string_view section);

  // An integer only from a 4-byte REG_DWORD; otherwise the default.
  static int GetProfileInt(std::string_view section, std::string_view entry, int defaultValue);
  // The text up to its first zero byte, never past the value's size.
  static std::string GetProfileString(std::string_view section, std::string_view entry,
                                      std::string_view defaultValue);
  static int WriteProfileInt(std::string_view section, std::string_view entry, int value);
  static int WriteProfileString(std::string_view section, std::string_view entry,
                                std::string_view text);
  static int DeleteProfileValue(std::string_view section, std::string_view entry);

  // Flag 0: the name and text of every REG_SZ value of rootKey\subKey whose name and text fit
  // 260-character buffers; any other flag: the subkey names. The lists are appended to.
  static void EnumKeysOrValues(win::HKEY rootKey, std::string_view subKey, int flag,
                               std::vector<std::string> &names, std::vector<std::string> &texts);

  static std::optional<std::vector<std::uint8_t>> GetProfileBinary(std::string_view section,
                                                                   std::string_view entry);
  static int WriteProfileBinary(std::string_view section, std::string_view entry,
                                std::span<const std::uint8_t> bytes);
  static int DeleteSection(std::string_view section);
  static bool SoftwareKeyExists(std::string_view name);

private:
  // use(section key) when there is a company path and the section key opens, else fallback.
  template <typename Result, typename Use>
  static Result withSectionKey(std::string_view section, Result fallback, Use use);

  static win::HKEY rootKey_;
  static std::string companyPath_;
};
