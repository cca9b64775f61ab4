/*
 * Answers version queries from the release text of the running kernel, unless an override is in
 * place for the current machine. Both query forms look at the override first and otherwise share
 * the same parser.
 */
#include "platform/win/system_info.h"

#include "platform/win/platform_root.h"

#include <cstdlib>
#include <sys/utsname.h>

namespace win {
namespace {

struct VersionOverride {
  std::optional<OSVERSIONINFOEXA> extended;
  std::optional<OSVERSIONINFOA> basic;
};

// Empty means no override. An override that holds neither record still counts as one and makes
// both query forms fail.
std::optional<VersionOverride> &versionOverride() {
  static PerMachine<std::optional<VersionOverride>> current;
  return current.get();
}

// "6.1.0-18-amd64": 6, 1 and 0; missing numbers are 0.
OSVERSIONINFOEXA kernelVersion() {
  OSVERSIONINFOEXA info;
  info.dwPlatformId = VER_PLATFORM_WIN32_NT;
  info.wProductType = VER_NT_WORKSTATION;
  utsname names{};
  if (uname(&names) != 0)
    return info;
  DWORD *fields[] = {&info.dwMajorVersion, &info.dwMinorVersion, &info.dwBuildNumber};
  const char *text = names.release;
  for (DWORD *field : fields) {
    char *end = nullptr;
    const unsigned long number = std::strtoul(text, &end, 10);
    // Parsing stops at the first part without digits, and fields not reached keep 0: a release of
    // 5.10 gives 5, 10 and 0.
    if (end == text)
      break;
    *field = static_cast<DWORD>(number);
    if (*end != '.')
      break;
    text = end + 1;
  }
  return info;
}

} // namespace

BOOL GetVersionExA(OSVERSIONINFOA &info) {
  if (const auto &forced = versionOverride()) {
    if (!forced->basic)
      return 0;
    info = *forced->basic;
    return 1;
  }
  // Assigning to the basic record keeps the shared fields and drops the service-pack numbers,
  // suite mask and product type.
  info = kernelVersion();
  return 1;
}

BOOL GetVersionExA(OSVERSIONINFOEXA &info) {
  if (const auto &forced = versionOverride()) {
    if (!forced->extended)
      return 0;
    info = *forced->extended;
    return 1;
  }
  info = kernelVersion();
  return 1;
}

void overrideSystemVersion(std::optional<OSVERSIONINFOEXA> extended,
                           std::optional<OSVERSIONINFOA> basic) {
  versionOverride() = VersionOverride{std::move(extended), std::move(basic)};
}

} // namespace win
