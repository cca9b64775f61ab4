/*
 * Collects stateless helpers: tolerant comparisons, geometry, text splitting, checks of cell
 * references, and descriptions of the system and its folders. GetAngle builds on the tolerant
 * comparisons, and GetOSVersionString picks a file-local helper by platform id. In the functions
 * that return int, 0 means no result, except in Split, where it means that no separator was found.
 */
#include "src/model/uti_func.h"

#include "src/model/cell_reference.h"

#include "platform/win/registry.h"
#include "platform/win/special_folders.h"
#include "platform/win/system_info.h"
#include "platform/win/text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace {

constexpr double kTolerance = 1e-6;
constexpr unsigned kCadPlatformVersion = 0x850;
constexpr std::size_t kProductTypeBufferSize = 80;

char servicePackLetter(const win::OSVERSIONINFOA &info) {
  // The letter is expected after one leading character, as in " B". A shorter text gives a zero
  // character, which matches none of the letters tested.
  return info.szCSDVersion.size() > 1 ? info.szCSDVersion[1] : '\0';
}

std::string windows95FamilyName(const win::OSVERSIONINFOA &info) {
  // An unknown major or minor version gives an empty text, which GetOSVersionString passes on as
  // it is.
  if (info.dwMajorVersion != 4)
    return {};
  const char letter = servicePackLetter(info);
  switch (info.dwMinorVersion) {
  case 0:
    return std::string("Microsoft Windows 95 ") + (letter == 'C' || letter == 'B' ? "OSR2 " : "");
  case 10:
    return std::string("Microsoft Windows 98 ") + (letter == 'A' ? "SE " : "");
  case 90:
    return "Microsoft Windows Me ";
  default:
    return {};
  }
}

// The edition word from the product options; nothing when the value is missing or too long.
std::string ntEditionName() {
  win::HKEY key;
  if (win::RegOpenKeyExA(win::HKEY_LOCAL_MACHINE,
                         "SYSTEM\\CurrentControlSet\\Control\\ProductOptions", win::KEY_QUERY_VALUE,
                         key) != win::ERROR_SUCCESS)
    return {};
  std::array<win::BYTE, kProductTypeBufferSize> buffer{};
  win::DWORD size = buffer.size();
  const auto status = win::RegQueryValueExA(key, "ProductType", nullptr, buffer, &size);
  // Closed before the status is checked, so the failure path does not leak the key.
  win::RegCloseKey(key);
  if (status != win::ERROR_SUCCESS)
    return {};
  std::string productType(reinterpret_cast<const char *>(buffer.data()),
                          std::min<std::size_t>(size, buffer.size()));
  // The stored size normally counts the terminating zero; left in the string, it would make all
  // three comparisons below fail.
  if (const auto end = productType.find('\0'); end != std::string::npos)
    productType.resize(end);
  if (win::equalsNoCase(productType, "WINNT"))
    return "Professional ";
  if (win::equalsNoCase(productType, "LANMANNT"))
    return "Server ";
  if (win::equalsNoCase(productType, "SERVERNT"))
    return "Advanced Server ";
  return {};
}

std::string ntFamilyName(const win::OSVERSIONINFOA &info) {
  std::string text;
  // Other versions get no family name. Version 6.1 with edition "WINNT", "Service Pack 1" and
  // build 7601 gives "Professional Service Pack 1 (Build 7601)" and a line break.
  if (info.dwMajorVersion <= 4)
    text = "Microsoft Windows NT ";
  else if (info.dwMajorVersion == 5 && info.dwMinorVersion == 0)
    text = "Microsoft Windows 2000 ";
  else if (info.dwMajorVersion == 5 && info.dwMinorVersion == 1)
    text = "Microsoft Windows XP ";
  text += ntEditionName();
  char line[512];
  if (info.dwMajorVersion <= 4)
    std::snprintf(line, sizeof line, "version %d.%d %s (Build %d)\n",
                  static_cast<int>(info.dwMajorVersion), static_cast<int>(info.dwMinorVersion),
                  info.szCSDVersion.c_str(), static_cast<int>(info.dwBuildNumber & 0xFFFF));
  else
    std::snprintf(line, sizeof line, "%s (Build %d)\n", info.szCSDVersion.c_str(),
                  static_cast<int>(info.dwBuildNumber));
  return text + line;
}

} // namespace

bool CUtiFunc::IsEqual(double a, double b) { return std::fabs(a - b) < kTolerance; }
bool CUtiFunc::IsGreaterOrEqual(double a, double b) { return a - b > -kTolerance; }
bool CUtiFunc::IsGreater(double a, double b) { return a - b > kTolerance; }
bool CUtiFunc::IsLess(double a, double b) { return b - a > kTolerance; }
bool CUtiFunc::IsLessOrEqual(double a, double b) { return b - a > -kTolerance; }
void CUtiFunc::Swap(double &a, double &b) { std::swap(a, b); }

// The angle is in radians in the xy plane; z is carried over unchanged.
DPoint3d CUtiFunc::PolarPoint(const DPoint3d &point, double angle, double distance) {
  return {point.x + std::cos(angle) * distance, point.y + std::sin(angle) * distance, point.z};
}

double CUtiFunc::GetAngle(const DPoint3d &from, const DPoint3d &to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  // Points that coincide in x and y have no direction and give 0, whatever their z.
  if (IsEqual(dx, 0.0) && IsEqual(dy, 0.0))
    return 0.0;
  const double angle = std::atan2(dy, dx);
  // atan2 gives -pi to pi, and negative angles are moved up a full turn: straight down is -pi/2
  // and becomes 3pi/2.
  return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}

double CUtiFunc::GetDistance(const DPoint3d &a, const DPoint3d &b) {
  // Counts z as well, unlike GetAngle.
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

int CUtiFunc::Split(std::string_view text, char separator, std::vector<std::string> &parts) {
  // The list is emptied before the text is read, so text must not view a string held in parts.
  parts.clear();
  auto next = text.find(separator);
  if (next == std::string_view::npos) {
    parts.emplace_back(text);
    return 0;
  }
  while (next != std::string_view::npos) {
    parts.emplace_back(text.substr(0, next));
    text.remove_prefix(next + 1);
    next = text.find(separator);
  }
  // An empty piece at the end is dropped, but inner ones are kept: "a,,b," gives "a", "", "b".
  if (!text.empty())
    parts.emplace_back(text);
  return 1;
}

int CUtiFunc::ParseCellRef(std::string_view reference, int &row, int &column) {
  // Only a reference that begins with a dollar sign is parsed; otherwise row and column are left
  // untouched.
  if (!reference.starts_with('$'))
    return 0;
  return ParseRangeStart(reference, row, column);
}

int CUtiFunc::ParseFirstCell(std::string_view range, int &row, int &column) {
  // Requires a colon, so a single cell such as "$A$1" gives 0 here although ParseCellRef may take
  // it.
  if (range.find(':') == std::string_view::npos)
    return 0;
  return ParseRangeStart(range, row, column);
}

std::string CUtiFunc::GetCadPlatformString() {
  char text[32];
  // The version is printed in hexadecimal, so 0x850 reads "MicroStation 850".
  std::snprintf(text, sizeof text, "MicroStation %X", kCadPlatformVersion);
  return text;
}

std::string CUtiFunc::GetOSVersionString() {
  win::OSVERSIONINFOEXA extended;
  win::OSVERSIONINFOA basic;
  const win::OSVERSIONINFOA *info = &extended;
  // The extended structure is tried first and the basic one only when that fails; info then points
  // at whichever was filled.
  if (!win::GetVersionExA(extended)) {
    if (!win::GetVersionExA(basic))
      return {};
    info = &basic;
  }
  switch (info->dwPlatformId) {
  case win::VER_PLATFORM_WIN32s:
    return "Microsoft Win32s ";
  case win::VER_PLATFORM_WIN32_WINDOWS:
    return windows95FamilyName(*info);
  case win::VER_PLATFORM_WIN32_NT:
    return ntFamilyName(*info);
  default:
    return {};
  }
}

int CUtiFunc::GetSpecialFolder(std::string &path, int csidl) {
  const auto folder = win::SHGetSpecialFolderPathA(csidl);
  if (!folder || folder->empty())
    return 0;
  // The caller's path changes only on success. It always ends in a backslash, so a file name can
  // be appended directly.
  path = *folder;
  if (!path.ends_with('\\'))
    path += '\\';
  return 1;
}
