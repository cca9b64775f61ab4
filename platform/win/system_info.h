#pragma once

#include "platform/win/win_types.h"

#include <optional>
#include <string>

namespace win {

inline constexpr DWORD VER_PLATFORM_WIN32s = 0;
inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
inline constexpr BYTE VER_NT_WORKSTATION = 1;

struct OSVERSIONINFOA {
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;
  std::string szCSDVersion; // service-pack text
};

struct OSVERSIONINFOEXA : OSVERSIONINFOA {
  WORD wServicePackMajor = 0;
  WORD wServicePackMinor = 0;
  WORD wSuiteMask = 0;
  BYTE wProductType = 0;
};

// The NT family with the kernel's own version (major.minor.build of its release), no service
// pack; or what overrideSystemVersion set for this platform session.
BOOL GetVersionExA(OSVERSIONINFOA &info);
BOOL GetVersionExA(OSVERSIONINFOEXA &info);

// Lets tests stand in other Windows versions until the platform root is switched: each record
// given is reported by its form of GetVersionExA, each left out makes that form fail.
void overrideSystemVersion(std::optional<OSVERSIONINFOEXA> extended,
                           std::optional<OSVERSIONINFOA> basic);

} // namespace win
