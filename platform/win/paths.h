#pragma once

#include "platform/win/win_types.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The Windows path functions, with Windows semantics ("\" and "/" both separate, drive letters,
// UNC paths, dot steps). Functions that Windows bounds by MAX_PATH fail instead of making a
// path of 260 characters or more. File access goes through the platform root's drive map.
namespace win {

inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

struct SplitPathResult {
  std::string drive; // "X:" or empty
  std::string dir;   // up to and with the last separator
  std::string fname;
  std::string ext; // from the last dot of the last name, with the dot
};

SplitPathResult _splitpath(std::string_view path);
// Nothing when the result would not fit in MAX_PATH.
std::optional<std::string> _makepath(std::string_view drive, std::string_view dir,
                                     std::string_view fname, std::string_view ext);

// A file or folder exists at the path.
bool PathFileExistsA(std::string_view path);
// Removes the last name and its separator ("D:\p\q\t.dgn" to "D:\p\q", "D:\p" to "D:\");
// false when there was nothing to remove.
bool PathRemoveFileSpecA(std::string &path);
// Adds "\" unless the path is empty or ends in one; false when the result would be too long.
bool PathAddBackslashA(std::string &path);
// Joins with one "\" and resolves dot steps; false (path unchanged) when too long.
bool PathAppendA(std::string &path, std::string_view more);
// Resolves "." and ".." steps; ".." never climbs above the root.
std::optional<std::string> PathCanonicalizeA(std::string_view path);
// A file with a drive or a UNC path stands alone; one starting with "\" goes on the root of dir;
// any other is joined to dir. The result is canonicalised.
std::optional<std::string> PathCombineA(std::string_view dir, std::string_view file);
// The path from `from` (a folder when fromAttributes has FILE_ATTRIBUTE_DIRECTORY, else a file
// whose folder counts) to `to`: ".\" when `to` is at or below it, one "..\" per folder up.
// Nothing when the two have different roots (another drive or share).
std::optional<std::string> PathRelativePathToA(std::string_view from, DWORD fromAttributes,
                                               std::string_view to, DWORD toAttributes);

struct FileStatus {
  std::uint64_t size = 0;
  std::time_t modificationTime = 0; // whole seconds since the epoch, UTC
  bool isDirectory = false;
};

std::optional<FileStatus> _stat(std::string_view path);

} // namespace win
