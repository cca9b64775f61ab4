#pragma once

// Registration of the companion Excel add-in: its COM class through the library's own
// "DllRegisterServer" when the class is missing, and the current user's Excel add-in entry at
// every set-up.

#include <string>

inline constexpr const char *kCompanionClassId = "{385761CF-171B-4284-86E7-42824E4947CD}";

// Caption of the library's advisory boxes.
inline constexpr const char *kAdvisoryCaption = "Quandrel Gridmarq";
// The advisory text shown when the companion cannot be registered or Excel cannot be started.
extern const char *const kExcelStartFailureText;

// 1 when the companion is registered and its add-in entry written, else 0.
int RegisterExcelAddin();
// The companion library's full path; empty when the common application data folder is unknown.
std::string GetAddinDllPath();
// 1 and the common application data folder followed by "Microsoft\AddIns\", or 0.
int GetCommonAddinsFolder(std::string &folder);
